// Type ids of the SDK's classes, given in one place so that their order is fixed: each class
// takes the global counter's value at load and increments it.

#include <fbsdk/fbsdk.h>

namespace ORSDK2015 {

int FBPlug::mGlobalTypeInfo = 1;

int FBPlug::TypeInfo = FBPlug::mGlobalTypeInfo++;
int FBComponent::TypeInfo = FBPlug::mGlobalTypeInfo++;
int FBProperty::TypeInfo = FBPlug::mGlobalTypeInfo++;
int FBBox::TypeInfo = FBPlug::mGlobalTypeInfo++;
int FBModel::TypeInfo = FBPlug::mGlobalTypeInfo++;
int FBCamera::TypeInfo = FBPlug::mGlobalTypeInfo++;
int FBDevice::TypeInfo = FBPlug::mGlobalTypeInfo++;
int FBScene::TypeInfo = FBPlug::mGlobalTypeInfo++;
int FBRenderer::TypeInfo = FBPlug::mGlobalTypeInfo++;
int FBSystem::TypeInfo = FBPlug::mGlobalTypeInfo++;
int FBPlayerControl::TypeInfo = FBPlug::mGlobalTypeInfo++;
int FBEvaluateManager::TypeInfo = FBPlug::mGlobalTypeInfo++;
int FBShader::TypeInfo = FBPlug::mGlobalTypeInfo++;
int FBVisualComponent::TypeInfo = FBPlug::mGlobalTypeInfo++;
int FBLayout::TypeInfo = FBPlug::mGlobalTypeInfo++;
int FBShaderLayout::TypeInfo = FBPlug::mGlobalTypeInfo++;
int FBWidgetHolder::TypeInfo = FBPlug::mGlobalTypeInfo++;

} // namespace ORSDK2015
