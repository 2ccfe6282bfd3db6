#include "hostkit/property_text.h"

#include <fbhost/fbhost.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "value_kinds.h"

using namespace ORSDK2015;

namespace hostkit {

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

namespace {

// The shortest text of the form that reads back as exactly value, the form's precision counted
// up from least; the most precise when none does (a value that is not finite).
std::string Shortest(const char* format, int least, int most, double value) {
    char text[400];
    for (int precision = least; precision <= most; ++precision) {
        std::snprintf(text, sizeof(text), format, precision, value);
        if (std::strtod(text, nullptr) == value) {
            break;
        }
    }
    return text;
}

} // namespace

std::string FormatNumber(double value) {
    const std::string shortest = Shortest("%.*g", 1, 17, value);
    // People write 50 and 0.00002, not 5e+01 and 2e-05, which the shortest form is at times;
    // an exponent stays for the numbers that would be a long row of zeros without one.
    const double magnitude = std::fabs(value);
    if (shortest.find('e') == std::string::npos || magnitude < 1e-5 || magnitude >= 1e15) {
        return shortest;
    }
    return Shortest("%.*f", 0, 20, value);
}

std::string FormatPropertyValue(FBProperty& property) {
    const ValueKind* kind = KindOf(property);
    return kind ? kind->toText(property) : "";
}

bool SetPropertyFromText(FBProperty& property, const std::string& text, std::string* error) {
    const std::string name = fbhost::PropertyName(property);
    if (fbhost::IsReadOnly(property)) {
        *error = name + " cannot be set";
        return false;
    }
    const ValueKind* kind = KindOf(property);
    if (!kind) {
        *error = name + " cannot be set from text";
        return false;
    }
    return kind->fromText(property, text, error);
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
