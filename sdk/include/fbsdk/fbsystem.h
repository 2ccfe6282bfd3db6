#pragma once
// The scene and the host's live state: system, renderer, cameras, devices, transport.
//
// FBSystem, FBPlayerControl and FBEvaluateManager are views: any number of them may exist, and
// their properties read the host's state at the moment of reading. A view owns nothing of that
// state; FBSystem and FBPlayerControl are transient, made where they are read (making one
// takes nothing from the heap).

#include "fbcomponent.h"
#include "fbevent.h"

namespace ORSDK2015 {

class FBShader;

// A scene element with a name.
class FBBox : public FBComponent {
public:
    explicit FBBox(const char* name, HIObject object = nullptr);
    const char* ClassName() override;
    bool Is(int typeId) override;
    int GetTypeId() override;
    static int TypeInfo;
};

// An object of the scene; the host draws each model's shaders.
class FBModel : public FBBox {
public:
    explicit FBModel(const char* name, HIObject object = nullptr);
    ~FBModel() override;
    const char* ClassName() override;
    bool Is(int typeId) override;
    int GetTypeId() override;
    static int TypeInfo;

    FBPropertyBool Selected; // "Selected"
};

// Which of a camera's settings fixes its view.
enum FBCameraApertureMode {
    kFBApertureVertical = 0,    // vertical field of view over the film height
    kFBApertureHorizontal = 1,  // field of view over the film width
    kFBApertureVertHoriz = 2,   // horizontal field of view over the film width
    kFBApertureFocalLength = 3, // the focal length itself
};

class FBCamera : public FBModel {
public:
    explicit FBCamera(const char* name, HIObject object = nullptr);
    const char* ClassName() override;
    bool Is(int typeId) override;
    int GetTypeId() override;
    static int TypeInfo;

    FBPropertyDouble FilmSizeWidth;                    // "FilmSizeWidth", inches
    FBPropertyDouble FilmSizeHeight;                   // "FilmSizeHeight", inches
    FBPropertyBase<FBCameraApertureMode> ApertureMode; // "ApertureMode"
    FBPropertyAnimatableDouble FieldOfView;            // "FieldOfView", degrees
    FBPropertyAnimatableDouble FieldOfViewX;           // "FieldOfViewX", degrees
    FBPropertyAnimatableDouble FocalLength;            // "FocalLength", millimetres
};

// An input device of the scene, such as a timecode reader.
class FBDevice : public FBBox {
public:
    explicit FBDevice(const char* name, HIObject object = nullptr);
    const char* ClassName() override;
    bool Is(int typeId) override;
    int GetTypeId() override;
    static int TypeInfo;

    FBPropertyBool Selected; // "Selected"
};

typedef FBPropertyListComponent<FBDevice> FBPropertyListDevice;

// The host's one scene, owned by the host. It owns its objects.
class FBScene : public FBComponent {
public:
    FBScene();
    const char* ClassName() override;
    bool Is(int typeId) override;
    int GetTypeId() override;
    static int TypeInfo;

    FBPropertyListDevice Devices; // "Devices"
};

// The host's renderer of the viewer.
class FBRenderer : public FBComponent {
public:
    FBRenderer();
    const char* ClassName() override;
    bool Is(int typeId) override;
    int GetTypeId() override;
    static int TypeInfo;

    FBPropertyBaseComponent<FBCamera> CurrentCamera; // "CurrentCamera": null when there is none
};

class FBSystem : public FBComponent {
public:
    FBSystem();
    const char* ClassName() override;
    bool Is(int typeId) override;
    int GetTypeId() override;
    static int TypeInfo;

    FBPropertyTime LocalTime;                           // "LocalTime": the scene's current time
    FBPropertyTime SystemTime;                          // "SystemTime": the host's clock
    FBPropertyBaseComponent<FBRenderer> Renderer;       // "Renderer"
    FBPropertyBaseComponent<FBScene> Scene;             // "Scene"
    FBPropertyEventConnectionNotify OnConnectionNotify; // "OnConnectionNotify", [main thread]
};

// The transport, as a transient view.
class FBPlayerControl : public FBComponent {
public:
    explicit FBPlayerControl(HIObject object = nullptr);
    const char* ClassName() override;
    bool Is(int typeId) override;
    int GetTypeId() override;
    static int TypeInfo;

    FBPropertyBool IsRecording;     // "IsRecording"
    FBPropertyBool IsPlaying;       // "IsPlaying"
    FBPropertyTime LoopStart;       // "LoopStart": the transport's range
    FBPropertyTime LoopStop;        // "LoopStop"
    FBPropertyTime ZoomWindowStart; // "ZoomWindowStart": the part of the range in view
    FBPropertyTime ZoomWindowStop;  // "ZoomWindowStop"
};

class FBEvaluateManager : public FBComponent {
public:
    // The one manager, owned by the host and alive for the whole process.
    static FBEvaluateManager& TheOne();
    const char* ClassName() override;
    bool Is(int typeId) override;
    int GetTypeId() override;
    static int TypeInfo;

    // [drawing thread] Raised at each point of the evaluation pipeline of every rendered frame,
    // its timing telling which (FBEventEvalGlobalCallback).
    FBPropertyEventCallbackRenderPipeline OnRenderingPipelineEvent; // "OnRenderingPipelineEvent"

private:
    FBEvaluateManager();
};

// A list of models filled by the host; it does not own them.
class FBModelList {
public:
    int GetCount() const { return static_cast<int>(mModels.size()); }
    FBModel* GetAt(int index) const;

private:
    friend void FBGetSelectedModels(FBModelList& list, FBModel* parent, bool selected,
                                    bool sortBySelectOrder);
    std::vector<FBModel*> mModels;
};

// Fills list with the scene's models whose "Selected" is as asked, in scene order. The scene is
// flat: a non-null parent has no models below it. The host keeps no selection order, so
// sortBySelectOrder gives scene order too.
void FBGetSelectedModels(FBModelList& list, FBModel* parent = nullptr, bool selected = true,
                         bool sortBySelectOrder = false);

} // namespace ORSDK2015
