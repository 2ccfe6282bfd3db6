#pragma once
// ZRHUDShaderLayout: the shader's page in the host's property editor, one region holding the
// HUD control panel.

#include <QPointer>

#include <fbsdk/fbsdk.h>

#include "zrhudshader_shader.h"

class QWidget;
class QtWidget;

class ZRHUDShaderLayout : public FBShaderLayout {
public:
    explicit ZRHUDShaderLayout(FBShader* shader);
    ~ZRHUDShaderLayout() override;

    const char* ClassName() override;
    bool Is(int typeId) override;
    int GetTypeId() override;
    static int TypeInfo;

    void FBDelete() override;
    bool FBCreate() override;
    void FBDestroy() override;

    void UICreate();
    void UIConfigure();
    void UIReset();
    // Shows the shader's current values in the panel.
    void UIRefresh();
    // The host's idle event: the panel follows changes made elsewhere (property views, scene
    // loads), which raise no notification of their own.
    void OnUIIdle(HISender sender, HKEvent event);

    ZRHUDShader* mShader;
    FBWidgetHolder mQtHolder;
    // Null once the shader is gone; the layout then builds only empty panels.
    QPointer<QObject> mShaderLifetime;
    // The panel the holder built last, while it exists.
    QPointer<QtWidget> mPanel;
};

// The widget holder's creator, given the layout as its data: builds the control panel under
// parent for that layout's shader, however often and in whatever order holders ask.
QWidget* CreateQtWidget(QWidget* parent, void* layout);

// The layout's creator, as registered with the host, and its registration (once per load).
HIObject RegisterShaderLayoutZRHUDSHADER__LAYOUT(HIObject owner, const char* name, void* data);
void FBModuleZRHUDShaderLayout();
