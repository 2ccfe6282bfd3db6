#include "zrhudshader_layout.h"

#include "zrhudshader_live_layouts.h"
#include "zrhudshader_widget.h"

using namespace ORSDK2015;

int ZRHUDShaderLayout::TypeInfo = FBPlug::mGlobalTypeInfo++;

ZRHUDShader* gpShader = nullptr;

HIObject RegisterShaderLayoutZRHUDSHADER__LAYOUT(HIObject, const char*, void* data) {
    FBComponent* component = FBGetFBComponent(static_cast<HIObject>(data), true);
    FBShader* shader = component && component->Is(FBShader::TypeInfo)
                           ? static_cast<FBShader*>(component)
                           : nullptr;
    // FBComponent's allocator; should a constructor throw, the parts already built are undone
    // and the memory returned by the new-expression itself.
    ZRHUDShaderLayout* layout = new ZRHUDShaderLayout(shader);
    layout->mAllocated = true;
    if (layout->FBCreate()) {
        return layout->GetHIObject();
    }
    delete layout;
    return nullptr;
}

void FBModuleZRHUDShaderLayout() {
    static const bool registered = FBObject_Register(
        "renderer/usershader/ui", "Zorvane HUD Shader", "Zorvane HUD Shader Shader Layout",
        RegisterShaderLayoutZRHUDSHADER__LAYOUT, true, "openreality_noicon.png");
    (void)registered;
}

ZRHUDShaderLayout::ZRHUDShaderLayout(FBShader* shader) : FBShaderLayout(shader), mShader(nullptr) {}

ZRHUDShaderLayout::~ZRHUDShaderLayout() {
    RemoveLiveLayout(this);
}

const char* ZRHUDShaderLayout::ClassName() {
    return "ZRHUDShaderLayout";
}

bool ZRHUDShaderLayout::Is(int typeId) {
    if (typeId == ZRHUDShaderLayout::TypeInfo || typeId == FBShaderLayout::TypeInfo ||
        typeId == FBLayout::TypeInfo || typeId == FBVisualComponent::TypeInfo) {
        return true;
    }
    return FBComponent::Is(typeId);
}

int ZRHUDShaderLayout::GetTypeId() {
    return ZRHUDShaderLayout::TypeInfo;
}

void ZRHUDShaderLayout::FBDelete() {
    FBComponent::FBDelete();
}

bool ZRHUDShaderLayout::FBCreate() {
    // The layout is registered under the HUD shader's entry name, which a shader of another
    // class may carry too.
    FBShader* shader = Shader;
    mShader =
        shader && shader->Is(ZRHUDShader::TypeInfo) ? static_cast<ZRHUDShader*>(shader) : nullptr;
    if (mShader) {
        mShaderLifetime = &mShader->mLifetime;
    }
    UICreate();
    UIConfigure();
    UIReset();
    return true;
}

void ZRHUDShaderLayout::FBDestroy() {}

void ZRHUDShaderLayout::UICreate() {
    AddRegion("QtHolder", "QtHolder", 5, kFBAttachLeft, "", 1.0, 5, kFBAttachTop, "", 1.0, 5,
              kFBAttachRight, "", 1.0, 5, kFBAttachBottom, "", 1.0);
    AddLiveLayout(this);
    gpShader = mShader;
    mQtHolder.SetCreator(CreateQtWidget);
    SetControl("QtHolder", mQtHolder);
}

void ZRHUDShaderLayout::UIConfigure() {}
void ZRHUDShaderLayout::UIReset() {}

void ZRHUDShaderLayout::UIRefresh() {
    if (mPanel) {
        mPanel->Refresh();
    }
}

ZRHUDShader* ZRHUDShaderLayout::LiveShader() const {
    return mShaderLifetime ? mShader : nullptr;
}

// gpShader holds the shader of the layout whose UICreate ran last, which is the right one only
// for that layout's first panel: with two layouts made before their panels, or a panel built
// again, it would give the wrong shader or none. The live layouts say which layout asks.
QWidget* CreateQtWidget(QWidget* parent) {
    ZRHUDShaderLayout* layout = LayoutForNextPanel();
    QtWidget* panel = new QtWidget(parent, layout ? layout->LiveShader() : nullptr);
    gpShader = nullptr;
    if (layout) {
        layout->mPanel = panel;
    }
    return panel;
}
