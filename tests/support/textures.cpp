#include "textures.h"

#include <algorithm>

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

namespace testing_support {

std::vector<unsigned int> TextureNames(unsigned int limit) {
    std::vector<unsigned int> names;
    for (GLuint name = 1; name < limit; ++name) {
        if (glIsTexture(name)) {
            names.push_back(name);
        }
    }
    return names;
}

std::vector<unsigned int> NewTextures(const std::vector<unsigned int>& before) {
    std::vector<unsigned int> made;
    for (unsigned int name : TextureNames()) {
        if (std::find(before.begin(), before.end(), name) == before.end()) {
            made.push_back(name);
        }
    }
    return made;
}

unsigned char AlphaTexture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return 0;
    }
    return texels[static_cast<std::size_t>(y) * width + x];
}

AlphaTexture ReadAlphaTexture(unsigned int name) {
    GLint bound = 0;
    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, name);
    AlphaTexture texture;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &texture.width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &texture.height);
    texture.texels.resize(static_cast<std::size_t>(texture.width) * texture.height);
    GLint packAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (!texture.texels.empty()) {
        glGetTexImage(GL_TEXTURE_2D, 0, GL_ALPHA, GL_UNSIGNED_BYTE, texture.texels.data());
    }
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    glActiveTexture(static_cast<GLenum>(active));
    return texture;
}

int ChangedTexels(const AlphaTexture& before, const AlphaTexture& after) {
    const int width = std::max(before.width, after.width);
    const int height = std::max(before.height, after.height);
    int changed = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            changed += before.At(x, y) != after.At(x, y) ? 1 : 0;
        }
    }
    return changed;
}

int LitTexels(const AlphaTexture& texture) {
    return static_cast<int>(std::count_if(texture.texels.begin(), texture.texels.end(),
                                          [](unsigned char t) { return t != 0; }));
}

} // namespace testing_support
