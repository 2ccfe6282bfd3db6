#pragma once
// Pictures written as PNG files, whole or not at all.

#include <string>

#include <QImage>

namespace hostkit {

// Writes image to path through a temporary file that replaces path only once complete. False,
// with "cannot write PATH: reason", when it cannot.
bool WritePng(const QImage& image, const std::string& path, std::string* error);

} // namespace hostkit
