#pragma once
// What the GL shows of the textures in the current context: which names are textures, and an
// alpha texture's size and texels. The tests find the HUD's atlas this way, as the one texture
// its creation made, and read what it holds.

#include <vector>

namespace testing_support {

// The names below limit that are textures in the current context.
std::vector<unsigned int> TextureNames(unsigned int limit = 1024);
// The names that are textures now and are not among before.
std::vector<unsigned int> NewTextures(const std::vector<unsigned int>& before);

// Level 0 of a 2-D texture as alpha bytes, rows as the texture holds them; the binding of
// unit 0 is left as it was.
struct AlphaTexture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> texels;
    unsigned char At(int x, int y) const;
};
AlphaTexture ReadAlphaTexture(unsigned int name);

// Texels that differ between two images of the same texture, compared at the same place; a
// texel outside one of them counts as 0 there.
int ChangedTexels(const AlphaTexture& before, const AlphaTexture& after);

// Texels that are not 0.
int LitTexels(const AlphaTexture& texture);

} // namespace testing_support
