#pragma once
// Values as the window shows them beside a field: numbers as people write them, colours as
// their four components rounded for the eye.

#include <QString>

#include <fbsdk/fbsdk.h>

namespace viewer {

// A number as it reads back exactly: 50, 0.5, 2.35.
QString NumberText(double value);
// A colour's red, green, blue and alpha, each rounded to three decimals: "1, 0, 0, 0.902".
QString ColorText(const ORSDK2015::FBColorAndAlpha& color);

} // namespace viewer
