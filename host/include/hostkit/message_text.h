#pragma once
// What a user typed or a file held, as a message quotes it: on one line whatever it holds, and
// short whatever its length.

#include <string>

namespace hostkit {

// The text with backslash, double quote and every control character escaped (\\, \", \n, \r,
// \t, else \xNN), each byte that is not part of UTF-8 text as \xNN too, and cut between two
// characters after its first 64 bytes, "..." standing for the rest.
std::string Escaped(const std::string& text);

// Escaped, in double quotes: "a\nb".
std::string Quoted(const std::string& text);

// A file's path as messages show it: escaped the same way, but cut only after 256 bytes, since
// a path's end (the file's own name) is what tells one file from another. A path is bytes, and
// its bytes that are not UTF-8 show as \xNN.
std::string EscapedPath(const std::string& path);
// EscapedPath, in double quotes.
std::string QuotedPath(const std::string& path);

} // namespace hostkit
