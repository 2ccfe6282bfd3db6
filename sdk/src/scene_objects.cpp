// The objects a scene holds: boxes, models, cameras, devices, and the scene itself.

#include <fbsdk/fbshader.h>
#include <fbsdk/fbsystem.h>

#include "host_state.h"

using namespace ORSDK2015;

namespace ORSDK2015 {

// Sets the name for the whole family: models, cameras, devices and shaders pass theirs down to
// here.
FBBox::FBBox(const char* name, HIObject object) : FBComponent(object) {
    Name = name;
}
const char* FBBox::ClassName() {
    return "FBBox";
}
bool FBBox::Is(int typeId) {
    // Each class tests its own id and then asks its base, so a camera also answers true for
    // FBModel and FBBox. A new class must keep this chain, or typed lists such as the scene's will
    // refuse it.
    return typeId == TypeInfo || FBComponent::Is(typeId);
}
int FBBox::GetTypeId() {
    return TypeInfo;
}

FBModel::FBModel(const char* name, HIObject object) : FBBox(name, object) {
    BindStored(Selected, this, "Selected");
    BindList(TheHostState().modelShaders[this], this, "Shaders", FBShader::TypeInfo);
}
FBModel::~FBModel() {
    TheHostState().modelShaders.erase(this);
}
const char* FBModel::ClassName() {
    return "FBModel";
}
bool FBModel::Is(int typeId) {
    return typeId == TypeInfo || FBBox::Is(typeId);
}
int FBModel::GetTypeId() {
    return TypeInfo;
}

// Binding comes before the values, because SetData refuses a property that has no record yet.
FBCamera::FBCamera(const char* name, HIObject object) : FBModel(name, object) {
    const double zero = 0.0;
    BindStored(FilmSizeWidth, this, "FilmSizeWidth");
    BindStored(FilmSizeHeight, this, "FilmSizeHeight");
    BindStored(ApertureMode, this, "ApertureMode");
    // Init accepts "Number" only for a property of double kind, and reads a single double from the
    // default.
    FieldOfView.Init(this, "FieldOfView", "Number", &zero);
    FieldOfViewX.Init(this, "FieldOfViewX", "Number", &zero);
    FocalLength.Init(this, "FocalLength", "Number", &zero);
    // A 35 mm full-aperture film back with a 35 mm lens, set by its horizontal view.
    FilmSizeWidth = 0.980;
    FilmSizeHeight = 0.735;
    ApertureMode = kFBApertureHorizontal;
    // The angle follows from the film width and the lens: 0.980 in is 24.892 mm, and 2 *
    // atan(24.892 / 2 / 35) is about 39.15 degrees. These are separate stored values, so changing
    // one here means working out the others again.
    FieldOfView = 39.150773;
    FieldOfViewX = 39.150773;
    FocalLength = 35.0;
}
const char* FBCamera::ClassName() {
    return "FBCamera";
}
bool FBCamera::Is(int typeId) {
    return typeId == TypeInfo || FBModel::Is(typeId);
}
int FBCamera::GetTypeId() {
    return TypeInfo;
}

FBDevice::FBDevice(const char* name, HIObject object) : FBBox(name, object) {
    BindStored(Selected, this, "Selected");
}
const char* FBDevice::ClassName() {
    return "FBDevice";
}
bool FBDevice::Is(int typeId) {
    return typeId == TypeInfo || FBBox::Is(typeId);
}
int FBDevice::GetTypeId() {
    return TypeInfo;
}

FBScene::FBScene() : FBComponent(nullptr) {
    Name = "Scene";
    HostState& host = TheHostState();
    BindList(host.sceneModels, this, "Models", FBModel::TypeInfo);
    BindList(host.sceneCameras, this, "Cameras", FBCamera::TypeInfo);
    BindList(Devices, this, "Devices", FBDevice::TypeInfo);
    BindList(host.sceneShaders, this, "Shaders", FBShader::TypeInfo);
}
const char* FBScene::ClassName() {
    return "FBScene";
}
bool FBScene::Is(int typeId) {
    return typeId == TypeInfo || FBComponent::Is(typeId);
}
int FBScene::GetTypeId() {
    return TypeInfo;
}

FBRenderer::FBRenderer() : FBComponent(nullptr) {
    Name = "Renderer";
    BindStored(CurrentCamera, this, "CurrentCamera");
}
const char* FBRenderer::ClassName() {
    return "FBRenderer";
}
bool FBRenderer::Is(int typeId) {
    return typeId == TypeInfo || FBComponent::Is(typeId);
}
int FBRenderer::GetTypeId() {
    return TypeInfo;
}

FBModel* FBModelList::GetAt(int index) const {
    // The index is checked first, so a caller may go past the end and get null.
    if (index < 0 || index >= GetCount()) {
        return nullptr;
    }
    return mModels[index];
}

void FBGetSelectedModels(FBModelList& list, FBModel* parent, bool selected, bool) {
    list.mModels.clear();
    // The scene is flat: only the whole scene (a null parent) has models below it.
    if (parent) {
        return;
    }
    const fbhost::FBPropertyListModel& models = fbhost::SceneModels();
    for (int i = 0; i < models.GetCount(); ++i) {
        FBModel* model = models.GetAt(i);
        if (model && static_cast<bool>(model->Selected) == selected) {
            list.mModels.push_back(model);
        }
    }
}

} // namespace ORSDK2015

namespace fbhost {

FBPropertyListModel& SceneModels() {
    HostScene(); // the lists are the scene's properties from its making
    return TheHostState().sceneModels;
}

FBPropertyListCamera& SceneCameras() {
    HostScene();
    return TheHostState().sceneCameras;
}

FBPropertyListShader& SceneShaders() {
    HostScene();
    return TheHostState().sceneShaders;
}

FBPropertyListShader& ShadersOf(FBModel& model) {
    return TheHostState().modelShaders[&model];
}

} // namespace fbhost
