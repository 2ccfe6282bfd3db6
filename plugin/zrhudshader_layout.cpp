#include "zrhudshader_layout.h"

#include "zrhudshader_widget.h"

int ZRHUDShaderLayout::TypeInfo = FBPlug::mGlobalTypeInfo++;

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

ZRHUDShaderLayout::~ZRHUDShaderLayout() = default;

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
    // The layout is only registered under the HUD shader's entry name.
    mShader = static_cast<ZRHUDShader*>(static_cast<FBShader*>(Shader));
    if (mShader) {
        mShaderLifetime = &mShader->mLifetime;
    }
    UICreate();
    UIConfigure();
    UIReset();
    FBSystem system;
    system.OnUIIdle.Add(this, static_cast<FBCallback>(&ZRHUDShaderLayout::OnUIIdle));
    return true;
}

void ZRHUDShaderLayout::FBDestroy() {
    FBSystem system;
    system.OnUIIdle.Remove(this, static_cast<FBCallback>(&ZRHUDShaderLayout::OnUIIdle));
}

void ZRHUDShaderLayout::UICreate() {
    AddRegion("QtHolder", "QtHolder", 5, kFBAttachLeft, "", 1.0, 5, kFBAttachTop, "", 1.0, 5,
              kFBAttachRight, "", 1.0, 5, kFBAttachBottom, "", 1.0);
    // The creator is handed this layout rather than a global, so that every panel edits the
    // shader of the layout that built it.
    mQtHolder.SetCreator(CreateQtWidget, this);
    SetControl("QtHolder", mQtHolder);
}

void ZRHUDShaderLayout::UIConfigure() {}
void ZRHUDShaderLayout::UIReset() {}

void ZRHUDShaderLayout::UIRefresh() {
    if (mPanel) {
        mPanel->Refresh();
    }
}

void ZRHUDShaderLayout::OnUIIdle(HISender, HKEvent) {
    UIRefresh();
}

QWidget* CreateQtWidget(QWidget* parent, void* data) {
    ZRHUDShaderLayout* layout = static_cast<ZRHUDShaderLayout*>(data);
    ZRHUDShader* shader = layout && layout->mShaderLifetime ? layout->mShader : nullptr;
    QtWidget* panel = new QtWidget(parent, shader);
    if (layout) {
        layout->mPanel = panel;
    }
    return panel;
}
