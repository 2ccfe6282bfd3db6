#pragma once
// What a HUD holds in memory: the bytes of GL textures (walked by name, sized from each level's
// dimensions and component sizes) and the process's resident set.

#include <set>

namespace gl_memory {

// Texture names that exist in the current GL context.
std::set<unsigned int> TextureNames();
// Bytes of every level of the textures in names, as the driver reports their sizes.
long long TextureBytes(const std::set<unsigned int>& names);
// Bytes of the textures that exist now and not in before.
long long TextureBytesSince(const std::set<unsigned int>& before);

// The process's resident memory, in bytes.
long long ResidentBytes();

} // namespace gl_memory
