#include "hostkit/property_text.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <fbhost/fbhost.h>

namespace hostkit {

namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    while (true) {
        const std::string::size_type end = text.find(separator, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) {
            return parts;
        }
        start = end + 1;
    }
}

bool ParseNumber(const std::string& text, double* value) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) {
        return false;
    }
    errno = 0;
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    if (errno == ERANGE || *end != '\0' || !std::isfinite(parsed)) {
        return false;
    }
    *value = parsed;
    return true;
}

bool ParseBool(const std::string& text, bool* value) {
    if (text == "true" || text == "1") {
        *value = true;
        return true;
    }
    if (text == "false" || text == "0") {
        *value = false;
        return true;
    }
    return false;
}

bool ParseTimecode(const std::string& text, int fields[4]) {
    const std::vector<std::string> parts = Split(text, ':');
    if (parts.size() != 4) {
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        if (!ParseWholeNumber(parts[i], 0, INT_MAX, &fields[i]) || parts[i][0] == '-') {
            return false;
        }
    }
    return fields[1] <= 59 && fields[2] <= 59;
}

std::string FormatTimecode(const FBTimeCode& timecode) {
    const long long seconds = static_cast<long long>(timecode.GetSeconds());
    char text[64];
    std::snprintf(text, sizeof(text), "%02lld:%02lld:%02lld:%02lld", seconds / 3600,
                  (seconds / 60) % 60, seconds % 60, static_cast<long long>(timecode.GetFrame()));
    return text;
}

} // namespace

bool ParseWholeNumber(const std::string& text, long long low, long long high, int* value) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])) || text[0] == '+') {
        return false;
    }
    errno = 0;
    char* end = nullptr;
    const long long parsed = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || parsed < low || parsed > high) {
        return false;
    }
    *value = static_cast<int>(parsed);
    return true;
}

std::string FormatNumber(double value) {
    char text[64];
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(text, sizeof(text), "%.*g", precision, value);
        if (std::strtod(text, nullptr) == value) {
            break;
        }
    }
    return text;
}

std::string FormatPropertyValue(FBProperty& property) {
    if (FBPropertyBasicList* list = dynamic_cast<FBPropertyBasicList*>(&property)) {
        std::string names;
        for (int i = 0; i < list->GetCount(); ++i) {
            if (i > 0) {
                names += ",";
            }
            names += static_cast<FBString>(list->GetAt(i)->Name).Buffer();
        }
        return names;
    }
    switch (property.GetPropertyType()) {
    case kFBPT_bool: {
        bool value = false;
        property.GetData(&value, sizeof(value));
        return value ? "true" : "false";
    }
    case kFBPT_int:
    case kFBPT_enum: {
        int value = 0;
        property.GetData(&value, sizeof(value));
        return std::to_string(value);
    }
    case kFBPT_double: {
        double value = 0.0;
        property.GetData(&value, sizeof(value));
        return FormatNumber(value);
    }
    case kFBPT_charptr: {
        const char* text = nullptr;
        property.GetData(&text, sizeof(text));
        return text ? text : "";
    }
    case kFBPT_ColorRGBA: {
        FBColorAndAlpha color;
        property.GetData(&color, sizeof(color));
        return FormatNumber(color[0]) + "," + FormatNumber(color[1]) + "," +
               FormatNumber(color[2]) + "," + FormatNumber(color[3]);
    }
    case kFBPT_TimeCode: {
        FBTimeCode timecode;
        property.GetData(&timecode, sizeof(timecode));
        return FormatTimecode(timecode);
    }
    default:
        return "";
    }
}

bool SetPropertyFromText(FBProperty& property, const std::string& text, std::string* error) {
    const std::string name = property.GetName();
    auto refuse = [&](const std::string& expected) {
        *error = "\"" + text + "\" is not " + expected + " for " + name;
        return false;
    };
    if (property.IsReadOnly()) {
        *error = name + " cannot be set";
        return false;
    }
    if (FBPropertyBasicList* list = dynamic_cast<FBPropertyBasicList*>(&property)) {
        std::vector<FBComponent*> entries;
        if (!text.empty()) {
            for (const std::string& entry : Split(text, ',')) {
                FBComponent* component = fbhost::FindSceneObject(entry.c_str());
                if (!component) {
                    *error = "the scene has no object named \"" + entry + "\" for " + name;
                    return false;
                }
                if (!list->Accepts(component)) {
                    *error = "\"" + entry + "\" cannot be listed in " + name;
                    return false;
                }
                entries.push_back(component);
            }
        }
        list->RemoveAll();
        for (FBComponent* component : entries) {
            list->Add(component);
        }
        return true;
    }
    switch (property.GetPropertyType()) {
    case kFBPT_bool: {
        bool value = false;
        if (!ParseBool(text, &value)) {
            return refuse("a boolean (true, false, 1 or 0)");
        }
        return property.SetData(&value);
    }
    case kFBPT_int:
    case kFBPT_enum: {
        int integer = 0;
        if (!ParseWholeNumber(text, INT_MIN, INT_MAX, &integer)) {
            return refuse("an integer");
        }
        return property.SetData(&integer);
    }
    case kFBPT_double: {
        double value = 0.0;
        if (!ParseNumber(text, &value)) {
            return refuse("a number");
        }
        return property.SetData(&value);
    }
    case kFBPT_charptr: {
        const char* value = text.c_str();
        return property.SetData(&value);
    }
    case kFBPT_ColorRGBA: {
        const std::vector<std::string> parts = Split(text, ',');
        FBColorAndAlpha color;
        if (parts.size() != 4) {
            return refuse("a colour r,g,b,a");
        }
        for (int i = 0; i < 4; ++i) {
            if (!ParseNumber(parts[i], &color[i])) {
                return refuse("a colour r,g,b,a");
            }
        }
        return property.SetData(&color);
    }
    case kFBPT_TimeCode: {
        int fields[4] = {0, 0, 0, 0};
        FBTimeCode current;
        property.GetData(&current, sizeof(current));
        FBTimeCode timecode(current.GetFrameRate());
        if (!ParseTimecode(text, fields) ||
            !timecode.SetTimeCode(fields[0], fields[1], fields[2], static_cast<float>(fields[3]))) {
            return refuse("a timecode hh:mm:ss:ff");
        }
        return property.SetData(&timecode);
    }
    default:
        *error = name + " cannot be set from text";
        return false;
    }
}

FBProperty* CreatePropertyForText(FBComponent& component, const std::string& name,
                                  const std::string& text) {
    double number = 0.0;
    FBPropertyType type = kFBPT_charptr;
    if (text == "true" || text == "false") {
        type = kFBPT_bool;
    } else if (ParseNumber(text, &number)) {
        type = kFBPT_double;
    }
    return component.PropertyCreate(name.c_str(), type, "", false, true, nullptr);
}

} // namespace hostkit
