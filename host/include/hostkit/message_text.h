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

} // namespace hostkit
