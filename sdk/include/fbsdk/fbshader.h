#pragma once
// Shaders: components that the host calls while it draws the models carrying them.

#include "fbfbxobject.h"
#include "fbsystem.h"

namespace ORSDK2015 {

// The host's settings for the frame being drawn; valid only during the ShadeModel call.
class FBRenderOptions {
public:
    FBRenderOptions() = default;
};

// What the host knows of one model while it draws it; valid only during the ShadeModel call.
class FBShaderModelInfo {
public:
    FBShaderModelInfo() = default;
};

class FBShader : public FBBox {
public:
    FBShader(const char* name, HIObject object = nullptr);
    const char* ClassName() override;
    bool Is(int typeId) override;
    int GetTypeId() override;
    static int TypeInfo;

    // [drawing thread, the viewer's GL context current] Called once for each model carrying the
    // shader, in each drawing pass the shader asks for (RenderingPass). The host expects its
    // GL state as it was when the call returns.
    virtual void ShadeModel(FBRenderOptions* options, FBShaderModelInfo* info,
                            FBRenderingPass pass);
    // [main thread, no GL context: make no GL call] Called while the host writes the shader
    // into a scene file, after its properties; the shader adds fields of its own. Returns false
    // when it could not.
    virtual bool FbxStore(FBFbxObject* object);
    // [main thread, no GL context: make no GL call] Called while the host reads the shader
    // back, after its properties are restored. The renderer is the host's, not owned.
    virtual bool FbxRetrieve(FBFbxObject* object, FBRenderer* renderer);

    // The host draws an enabled shader only.
    FBPropertyBool Enable; // "Enable", true
    // The drawing passes (FBRenderingPass bits) in which the host calls ShadeModel.
    FBPropertyInt RenderingPass; // "Rendering Pass", kFBPassPostRender

    // The registered entry name and description, set by the shader registration pattern; the
    // host writes the entry name into scene files to find the creator again.
    const char* mRegisteredName;
    const char* mRegisteredDescription;
};

} // namespace ORSDK2015
