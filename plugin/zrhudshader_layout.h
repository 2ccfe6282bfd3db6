#pragma once
// ZRHUDShaderLayout: the shader's page in the host's property editor, one region holding the
// HUD control panel.

#include <QPointer>

#include <fbsdk/fbsdk.h>

#include "zrhudshader_shader.h"

class QWidget;
class QtWidget;

class ZRHUDShaderLayout : public ORSDK2015::FBShaderLayout {
public:
    explicit ZRHUDShaderLayout(ORSDK2015::FBShader* shader);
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

    // The shader while it lives; null once it is gone, or when the layout was made for a
    // shader of another class.
    ZRHUDShader* LiveShader() const;

    ZRHUDShader* mShader;
    ORSDK2015::FBWidgetHolder mQtHolder;
    // Null once the shader is gone; the layout then builds only empty panels.
    QPointer<QObject> mShaderLifetime;
    // The panel built for this layout last, while it exists.
    QPointer<QtWidget> mPanel;
};

// Carries the shader from UICreate to the next CreateQtWidget, which clears it.
extern ZRHUDShader* gpShader;

// The widget holder's creator: builds the control panel under parent, for the layout that the
// live layouts name (zrhudshader_live_layouts.h).
QWidget* CreateQtWidget(QWidget* parent);

// The layout's creator, as registered with the host, and its registration (once per load).
ORSDK2015::HIObject RegisterShaderLayoutZRHUDSHADER__LAYOUT(ORSDK2015::HIObject owner,
                                                            const char* name, void* data);
void FBModuleZRHUDShaderLayout();
