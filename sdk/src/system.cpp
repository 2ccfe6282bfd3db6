// Views of the host's live state: system, transport and evaluation manager.

#include <cstring>

#include <fbsdk/fbsystem.h>

#include "host_state.h"

namespace ORSDK2015 {

namespace {

// Copies exactly sizeof(T) bytes, with T taken from the argument. The host field must therefore
// have the same type as the property's raw value, or the property would read wrong bytes.
template <class T> void Give(const T& value, void* data) {
    std::memcpy(data, &value, sizeof(T));
}

// Getters run at each read, so a property shows the host's present value and stores none itself.
// They ignore the handle because there is only one host state.
void GetLocalTime(HIObject, void* data) {
    Give(TheHostState().localTime, data);
}
void GetSystemTime(HIObject, void* data) {
    Give(TheHostState().systemTime, data);
}
void GetRenderer(HIObject, void* data) {
    // The address is what gets copied, since an object property's raw value is a pointer; the
    // reader gets the host's own renderer, not a copy.
    Give(&HostRenderer(), data);
}
void GetScene(HIObject, void* data) {
    Give(&HostScene(), data);
}

// The transport getters all read the one transport in the host state, so any two player controls
// agree with each other.
void GetRecording(HIObject, void* data) {
    Give(TheHostState().transport.recording, data);
}
void GetPlaying(HIObject, void* data) {
    Give(TheHostState().transport.playing, data);
}
void GetLoopStart(HIObject, void* data) {
    Give(TheHostState().transport.loopStart, data);
}
void GetLoopStop(HIObject, void* data) {
    Give(TheHostState().transport.loopStop, data);
}
void GetZoomStart(HIObject, void* data) {
    Give(TheHostState().transport.zoomWindowStart, data);
}
void GetZoomStop(HIObject, void* data) {
    Give(TheHostState().transport.zoomWindowStop, data);
}

} // namespace

FBSystem::FBSystem() : FBComponent(nullptr) {
    Name = "System";
    // Only a getter is given here; with no setter, IsReadOnly is true and SetData refuses writes.
    BindReadOnly(LocalTime, this, "LocalTime", GetLocalTime);
    BindReadOnly(SystemTime, this, "SystemTime", GetSystemTime);
    BindReadOnly(Renderer, this, "Renderer", GetRenderer);
    BindReadOnly(Scene, this, "Scene", GetScene);
    // The event belongs to the host state, so handlers added through one FBSystem are not lost
    // when that object goes away.
    BindEvent(OnConnectionNotify, this, "OnConnectionNotify", TheHostState().connectionNotify);
}
const char* FBSystem::ClassName() {
    return "FBSystem";
}
bool FBSystem::Is(int typeId) {
    return typeId == TypeInfo || FBComponent::Is(typeId);
}
int FBSystem::GetTypeId() {
    return TypeInfo;
}

// Making a player control is cheap in state: it binds views and copies nothing from the transport,
// so a short-lived one reads the same values as one kept for long.
FBPlayerControl::FBPlayerControl(HIObject object) : FBComponent(object) {
    Name = "Player Control";
    BindReadOnly(IsRecording, this, "IsRecording", GetRecording);
    BindReadOnly(IsPlaying, this, "IsPlaying", GetPlaying);
    BindReadOnly(LoopStart, this, "LoopStart", GetLoopStart);
    BindReadOnly(LoopStop, this, "LoopStop", GetLoopStop);
    BindReadOnly(ZoomWindowStart, this, "ZoomWindowStart", GetZoomStart);
    BindReadOnly(ZoomWindowStop, this, "ZoomWindowStop", GetZoomStop);
}
const char* FBPlayerControl::ClassName() {
    return "FBPlayerControl";
}
bool FBPlayerControl::Is(int typeId) {
    return typeId == TypeInfo || FBComponent::Is(typeId);
}
int FBPlayerControl::GetTypeId() {
    return TypeInfo;
}

FBEvaluateManager::FBEvaluateManager() : FBComponent(nullptr) {
    Name = "Evaluate Manager";
    // Binds the host's own event, as FBSystem does, so handlers added here are kept in the host
    // state.
    BindEvent(OnRenderingPipelineEvent, this, "OnRenderingPipelineEvent",
              TheHostState().renderingPipeline);
}
FBEvaluateManager& FBEvaluateManager::TheOne() {
    // Made at the first call and never deleted, so references to it stay valid while other statics
    // are destroyed at exit.
    static FBEvaluateManager* manager = new FBEvaluateManager;
    return *manager;
}
const char* FBEvaluateManager::ClassName() {
    return "FBEvaluateManager";
}
bool FBEvaluateManager::Is(int typeId) {
    return typeId == TypeInfo || FBComponent::Is(typeId);
}
int FBEvaluateManager::GetTypeId() {
    return TypeInfo;
}

} // namespace ORSDK2015
