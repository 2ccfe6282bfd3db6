#include <fbsdk/fbshader.h>

#include "host_state.h"

namespace ORSDK2015 {

FBShader::FBShader(const char* name, HIObject object)
    : FBBox(name, object), mRegisteredName(nullptr), mRegisteredDescription(nullptr) {
    BindStored(Enable, this, "Enable");
    BindStored(RenderingPass, this, "Rendering Pass");
    Enable = true;
    RenderingPass = static_cast<int>(fbhost::kFBPassLighted);
}
const char* FBShader::ClassName() {
    return "FBShader";
}
bool FBShader::Is(int typeId) {
    return typeId == TypeInfo || FBBox::Is(typeId);
}
int FBShader::GetTypeId() {
    return TypeInfo;
}

void FBShader::ShadeModel(FBRenderOptions*, FBShaderModelInfo*, FBRenderingPass) {}
bool FBShader::FbxStore(FBFbxObject*) {
    return true;
}
bool FBShader::FbxRetrieve(FBFbxObject*, FBRenderer*) {
    return true;
}

} // namespace ORSDK2015
