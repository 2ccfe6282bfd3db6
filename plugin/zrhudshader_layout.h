#pragma once
// ZRHUDShaderLayout: the shader's page in the host's property editor, one region holding the
// HUD control panel.

#include <fbsdk/fbsdk.h>

#include "zrhudshader_shader.h"

class QWidget;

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
    void UIRefresh();

    ZRHUDShader* mShader;
    FBWidgetHolder mQtHolder;
};

// Carries the shader from UICreate to the next CreateQtWidget, which clears it.
extern ZRHUDShader* gpShader;

// The widget holder's creator: builds the control panel under parent for gpShader.
QWidget* CreateQtWidget(QWidget* parent);

// The layout's creator, as registered with the host, and its registration (once per load).
HIObject RegisterShaderLayoutZRHUDSHADER__LAYOUT(HIObject owner, const char* name, void* data);
void FBModuleZRHUDShaderLayout();
