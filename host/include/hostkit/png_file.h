#pragma once
// Pictures written as PNG files, whole or not at all.

#include <string>

#include <QImage>

namespace hostkit {

// Whether the file name at the end of path may hold a PNG: it ends in ".png" (in any case) or
// has no extension. A name whose extension names another format is not written as PNG.
bool IsPngFileName(const std::string& path);

// The image as the bytes of a PNG file; false with a reason.
bool EncodePng(const QImage& image, std::string* bytes, std::string* error);

// Writes image to path as whole_file.h writes (path as bytes, a new file that replaces path only
// once all of it is on the disk). False, with "cannot write "PATH": reason", when it cannot.
bool WritePng(const QImage& image, const std::string& path, std::string* error);

} // namespace hostkit
