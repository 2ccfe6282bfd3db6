/*
 * Encodes a picture as PNG in memory and then writes the bytes as one whole file, so an encoding
 * failure is reported before the target path is touched. A separate check tells whether a file
 * name suits a PNG.
 */
#include "hostkit/png_file.h"

#include <cctype>

#include <QBuffer>
#include <QImageWriter>

#include "hostkit/message_text.h"
#include "hostkit/whole_file.h"

namespace hostkit {

bool IsPngFileName(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // A dot that begins the name (".png", a hidden file) starts no extension.
    const std::string::size_type dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == name.size()) {
        // A name without an extension passes: "shot", "shot." and ".png" are accepted, "shot.PNG"
        // is too, "shot.jpg" is not.
        return true;
    }
    std::string extension = name.substr(dot + 1);
    for (char& c : extension) {
        // std::tolower is undefined for negative values, which a plain char above 0x7F can be.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return extension == "png";
}

bool EncodePng(const QImage& image, std::string* bytes, std::string* error) {
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image)) {
        *error = "the picture could not be made a PNG (" + writer.errorString().toStdString() + ")";
        return false;
    }
    *bytes = encoded.toStdString();
    return true;
}

bool WritePng(const QImage& image, const std::string& path, std::string* error) {
    std::string bytes;
    if (!EncodePng(image, &bytes, error)) {
        *error = "cannot write " + QuotedPath(path) + ": " + *error;
        return false;
    }
    return WriteWholeFile(path, bytes, error);
}

} // namespace hostkit
