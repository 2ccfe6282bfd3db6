// property-fuzz: every property of the HUD (and of the camera and timecode source it reads) set
// to random and extreme values of its kind, over random viewports and transport states. After
// every pass the GL state must be the host's, with no error pending.

#include <climits>
#include <cstdio>
#include <vector>

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include "cases.h"
#include "gl_state.h"
#include "random_values.h"
#include "validator_host.h"

using namespace ORSDK2015;

namespace validator {

namespace {

// A value of the property's own kind, written through the host's generic call; what was
// written, for the failure lines.
std::string SetRandomly(FBProperty& property, Random& random, FBComponent* const* objects,
                        int objectCount, std::string* huge) {
    if (auto* list = dynamic_cast<FBPropertyBasicList*>(&property)) {
        list->RemoveAll();
        if (random.Chance(0.7)) {
            FBComponent* entry = objects[random.Below(objectCount)];
            list->Add(entry);
            const char* name = nullptr;
            entry->Name.GetData(&name, sizeof(name));
            return name ? name : "";
        }
        return "(empty)";
    }
    switch (property.GetPropertyType()) {
    case kFBPT_int:
    case kFBPT_enum: {
        int value = random.Int();
        property.SetData(&value);
        return std::to_string(value);
    }
    case kFBPT_bool: {
        bool value = random.Chance(0.5);
        property.SetData(&value);
        return value ? "true" : "false";
    }
    case kFBPT_double: {
        double value = random.Number();
        property.SetData(&value);
        char text[40];
        std::snprintf(text, sizeof(text), "%g", value);
        return text;
    }
    case kFBPT_charptr: {
        const std::string value = random.Text();
        const char* pointer = value.c_str();
        property.SetData(&pointer);
        if (Random::IsHuge(value)) {
            *huge = fbhost::PropertyName(property);
        }
        return "a text of " + std::to_string(value.size()) + " bytes";
    }
    case kFBPT_TimeCode: {
        double raw[3] = {random.Number(), random.Number(), static_cast<double>(random.Below(9))};
        property.SetData(raw);
        return "a raw timecode";
    }
    case kFBPT_ColorRGBA: {
        double color[4] = {random.Number(), random.Number(), random.Number(), random.Number()};
        property.SetData(color);
        return "a colour";
    }
    default:
        return "";
    }
}

struct Viewport {
    int width, height;
};

Viewport RandomViewport(Random& random) {
    // Viewports with no area, with one side of zero, of a single pixel, of odd sizes and of
    // extreme proportions. Six in ten draws come from here, the rest have sides of 1 to 2048.
    const Viewport sizes[] = {{0, 0},   {1, 1},     {0, 256},   {256, 0},
                              {37, 23}, {641, 359}, {8192, 64}, {64, 8192}};
    if (random.Chance(0.6)) {
        return sizes[random.Below(sizeof(sizes) / sizeof(sizes[0]))];
    }
    return {1 + random.Below(2048), 1 + random.Below(2048)};
}

void RandomTransport(hostkit::Host& host, Random& random) {
    host.SetRecording(random.Chance(0.5));
    host.SetPlaying(random.Chance(0.5));
    // The frame is drawn apart from the range, so it may lie outside it.
    host.SetFrame(random.Int());
    int start = random.Int();
    // One time in ten the range is a single frame, a length of zero for whatever divides by it.
    int end = random.Chance(0.1) ? start : random.Int();
    // The host is given start no later than end: a draw of 90 and 10 becomes 10 to 90.
    if (end < start) {
        std::swap(start, end);
    }
    host.SetRange(start, end);
}

// The properties a case may set: the component's, less the host's own base ones that decide
// whether the shader is drawn at all.
std::vector<FBProperty*> Fuzzable(FBComponent& component) {
    std::vector<FBProperty*> properties;
    for (int i = 0; i < fbhost::PropertyCount(component); ++i) {
        FBProperty* property = fbhost::PropertyAt(component, i);
        const std::string name = fbhost::PropertyName(*property);
        if (name != "Enable" && name != "Rendering Pass" && name != "Name") {
            properties.push_back(property);
        }
    }
    return properties;
}

} // namespace

void PropertyFuzz(const Run& run, Report& report) {
    Random random(run.seed);
    auto host = StartHost(256, 256, hostkit::DefaultPluginPath(), report);
    if (!host) {
        return;
    }
    FBShader* hud = host->CreateShader();
    if (!hud) {
        report.Fail("the shader was not made");
        return;
    }
    // A source object whose timecode and fields may hold anything.
    FBDevice* source = new FBDevice("Fuzzed Source");
    fbhost::Scene().Devices.Add(source);
    source->PropertyCreate("master", kFBPT_TimeCode, "", false, true);
    for (const char* field : {"TCHour", "TCMinute", "TCSecond", "TCFrame"}) {
        source->PropertyCreate(field, kFBPT_int, "", false, true);
    }
    FBCamera* camera = host->Camera();
    FBComponent* const objects[] = {source, camera, hud};

    struct Target {
        FBComponent* owner;
        std::vector<FBProperty*> properties;
    };
    const Target targets[] = {
        {hud, Fuzzable(*hud)}, {camera, Fuzzable(*camera)}, {source, Fuzzable(*source)}};

    const int passes = run.Count(1000, 20000);
    int settings = 0;
    for (int pass = 0; pass < passes; ++pass) {
        std::string made, huge;
        for (int n = 1 + random.Below(6); n > 0; --n) {
            const Target& target = targets[random.Below(10) < 7 ? 0 : 1 + random.Below(2)];
            FBProperty* property =
                target.properties[random.Below(static_cast<int>(target.properties.size()))];
            made += std::string(fbhost::PropertyName(*property)) + " = " +
                    SetRandomly(*property, random, objects, 3, &huge) + "; ";
            ++settings;
        }
        if (random.Chance(0.3)) {
            RandomTransport(*host, random);
        }
        fbhost::Renderer().CurrentCamera = random.Chance(0.05) ? nullptr : camera;
        const Viewport viewport = RandomViewport(random);

        host->BeginFrame();
        glViewport(0, 0, viewport.width, viewport.height);
        const testing_support::GlState before = testing_support::CaptureGlState();
        host->DrawShaders();
        const std::string changed =
            testing_support::Differences(before, testing_support::CaptureGlState());
        glViewport(0, 0, 256, 256);
        host->EndFrame();
        if (!changed.empty()) {
            report.Fail("pass " + std::to_string(pass) + " over " + std::to_string(viewport.width) +
                        " x " + std::to_string(viewport.height) + " after " + made + "changed " +
                        changed);
        }
        // A 1 MiB text is drawn on one pass only, so that the case stays quick.
        if (!huge.empty()) {
            FBProperty* property = hud->PropertyList.Find(huge.c_str(), true);
            const char* empty = "";
            if (property) {
                property->SetData(&empty);
            }
        }
    }
    report.Figure(std::to_string(passes) + " passes, " + std::to_string(settings) +
                  " property settings");
}

} // namespace validator
