#pragma once
// Layouts: what the host's property editor shows for a component.

#include "fbshader.h"

class QWidget;

namespace ORSDK2015 {

// How one edge of a region is placed: against an edge of the relative region (the layout
// itself for an empty name), or not at all.
enum FBAttachType {
    kFBAttachLeft = 0,
    kFBAttachRight = 1,
    kFBAttachTop = 2,
    kFBAttachBottom = 3,
};

class FBVisualComponent : public FBComponent {
public:
    explicit FBVisualComponent(HIObject object = nullptr);
    const char* ClassName() override;
    bool Is(int typeId) override;
    int GetTypeId() override;
    static int TypeInfo;
};

// A page of the host's property editor, made of named regions that show controls. The host
// keeps the regions.
class FBLayout : public FBVisualComponent {
public:
    explicit FBLayout(HIObject object = nullptr);
    ~FBLayout() override;
    const char* ClassName() override;
    bool Is(int typeId) override;
    int GetTypeId() override;
    static int TypeInfo;

    // Adds a region placed by four attachments; false when the name is empty or taken.
    bool AddRegion(const char* name, const char* title, int x, FBAttachType xType,
                   const char* xRelative, double xMultiplier, int y, FBAttachType yType,
                   const char* yRelative, double yMultiplier, int w, FBAttachType wType,
                   const char* wRelative, double wMultiplier, int h, FBAttachType hType,
                   const char* hRelative, double hMultiplier);
    // Shows control in the named region; false when there is no such region. The layout does
    // not own the control.
    bool SetControl(const char* region, FBVisualComponent& control);
};

class FBShaderLayout : public FBLayout {
public:
    explicit FBShaderLayout(FBShader* shader, HIObject object = nullptr);
    const char* ClassName() override;
    bool Is(int typeId) override;
    int GetTypeId() override;
    static int TypeInfo;

    FBPropertyBaseComponent<FBShader> Shader; // "Shader": the shader being edited, not owned
};

// The function a widget holder calls to build its widget under the given parent. [Qt's thread]
// The parent owns the returned widget and deletes it with itself.
typedef QWidget* (*FBWidgetHolderCreator)(QWidget* parent);

// A control whose content is a Qt widget of the plug-in's.
class FBWidgetHolder : public FBVisualComponent {
public:
    explicit FBWidgetHolder(HIObject object = nullptr);
    ~FBWidgetHolder() override;
    const char* ClassName() override;
    bool Is(int typeId) override;
    int GetTypeId() override;
    static int TypeInfo;

    // The host calls the creator each time it shows the holder.
    void SetCreator(FBWidgetHolderCreator creator);
};

} // namespace ORSDK2015
