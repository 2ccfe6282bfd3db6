#include "large_scene.h"

#include <cstdio>

#include <hostkit/property_text.h>

namespace validator {

namespace {

// A number with few digits, as a user types one; written in the host's own shortest form, which
// reads back as the same double.
std::string ShortNumber(Random& random) {
    const double number = (random.Below(2001) - 1000) / 10.0;
    return hostkit::FormatNumber(number);
}

struct Value {
    const char* kind;
    bool mayAnimate;
    std::string json;
    std::string shown;
};

Value BoolValue(Random& random) {
    const std::string flag = random.Chance(0.5) ? "true" : "false";
    return {"bool", true, flag, flag};
}

Value IntValue(Random& random) {
    const std::string number = std::to_string(random.Below(1000));
    return {"int", true, number, number};
}

Value NumberValue(Random& random) {
    const std::string number = ShortNumber(random);
    return {"number", true, number, number};
}

Value TextValue(Random& random) {
    // Now and then an escaped quote or a character beyond ASCII, as slates and notes hold.
    switch (random.Below(8)) {
    case 0:
        return {"text", false, "\"A \\\"b\\\" take\"", "A \"b\" take"};
    case 1:
        return {"text", false, "\"caf\xC3\xA9\"", "caf\xC3\xA9"};
    default: {
        const std::string take = "take " + std::to_string(random.Below(1000));
        return {"text", false, "\"" + take + "\"", take};
    }
    }
}

Value ColorValue(Random& random) {
    std::string json, shown;
    for (int i = 0; i < 4; ++i) {
        const std::string component = hostkit::FormatNumber(random.Below(101) / 100.0);
        json += (i ? "," : "") + component;
        shown += (i ? "," : "") + component;
    }
    return {"color", true, "[" + json + "]", shown};
}

Value TimecodeValue(Random& random) {
    const int seconds = random.Below(86400);
    const int frame = random.Below(30);
    const int rate = random.Below(9);
    char shown[32];
    std::snprintf(shown, sizeof(shown), "%02d:%02d:%02d:%02d", seconds / 3600, (seconds / 60) % 60,
                  seconds % 60, frame);
    return {"timecode", true,
            "{\"seconds\":" + std::to_string(seconds) + ",\"frame\":" + std::to_string(frame) +
                ",\"rate\":" + std::to_string(rate) + "}",
            shown};
}

// Mostly flags and whole numbers, fewer numbers and texts, a few colours and timecodes: the mix
// that keeps 4,096 properties of 180 objects within a file's 32 MiB.
Value AnyValue(Random& random) {
    const int pick = random.Below(200);
    if (pick < 120) {
        return BoolValue(random);
    }
    if (pick < 170) {
        return IntValue(random);
    }
    if (pick < 186) {
        return NumberValue(random);
    }
    if (pick < 194) {
        return TextValue(random);
    }
    return pick < 197 ? ColorValue(random) : TimecodeValue(random);
}

} // namespace

LargeScene MakeLargeScene(Random& random, int objects, int properties) {
    LargeScene scene;
    std::string& text = scene.text;
    text = "{\"format\":\"zrhud-scene\",\"version\":1,"
           "\"transport\":{\"frame\":0,\"start\":0,\"stop\":300},"
           "\"currentCamera\":\"Camera 1\",\"objects\":[\n";
    for (int o = 0; o < objects; ++o) {
        LargeSceneObject object;
        object.camera = o % 2 == 0;
        object.name = (object.camera ? "Camera " : "Mocap ") + std::to_string(o / 2 + 1);
        // One object a line, as a tool that writes compact JSON would.
        text += std::string(o ? ",\n" : "") + "{\"kind\":\"" +
                (object.camera ? "camera" : "device") + "\",\"name\":\"" + object.name +
                "\",\"properties\":[";
        for (int p = 0; p < properties; ++p) {
            const Value value = AnyValue(random);
            const std::string name = std::string(1, value.kind[0]) + std::to_string(p);
            const bool animatable = value.mayAnimate && random.Chance(0.01);
            text += std::string(p ? "," : "") + "{\"name\":\"" + name + "\",\"kind\":\"" +
                    value.kind + "\"," + (animatable ? "\"animatable\":true," : "") +
                    "\"value\":" + value.json + "}";
            object.properties.push_back({name, value.shown});
        }
        text += "]}";
        scene.objects.push_back(std::move(object));
    }
    text += "]}\n";
    return scene;
}

} // namespace validator
