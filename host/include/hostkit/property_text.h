#pragma once
// Property values as text, the way the host's command line shows and takes them:
//   booleans  true / false (also 1 / 0 when taken)     integers  decimal
//   numbers   the shortest form that reads back exactly (2.35)
//   texts     as they are                               colours   r,g,b,a
//   timecodes hh:mm:ss:ff                               object lists  entry names joined by ","

#include <string>

#include <fbsdk/fbsdk.h>

namespace hostkit {

// A decimal whole number from low to high, nothing before or after it (no sign but "-").
bool ParseWholeNumber(const std::string& text, long long low, long long high, int* value);
// A finite number as C reads one, with no space before it and nothing after it.
bool ParseNumber(const std::string& text, double* value);

std::string FormatNumber(double value);
std::string FormatPropertyValue(ORSDK2015::FBProperty& property);

// Sets the property from text through the host's generic property calls (the host clamps to an
// active range). False, with a reason and nothing changed, when the text does not parse for the
// property's kind, names an object the scene does not have, or the kind cannot be set.
bool SetPropertyFromText(ORSDK2015::FBProperty& property, const std::string& text,
                         std::string* error);

// Creates a property on the component for a value that has no property yet, its kind following
// the text: true / false a Boolean, a number a Number, anything else a text.
ORSDK2015::FBProperty* CreatePropertyForText(ORSDK2015::FBComponent& component,
                                             const std::string& name, const std::string& text);

} // namespace hostkit
