/*
 * Measures memory two ways: GL textures by asking for each level's size, and the process by
 * reading its resident pages. A caller takes TextureNames before making something and passes that
 * set to TextureBytesSince afterwards. The texture functions need a current GL context.
 */
#include "gl_memory.h"

#include <cstdio>

#include <unistd.h>

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

namespace gl_memory {
namespace {

// Names are handed out from 1 upwards; far more than any run here makes.
const unsigned int kHighestName = 20000;

long long LevelBytes(GLuint texture, GLint level) {
    GLint width = 0, height = 0, depth = 0;
    glGetTextureLevelParameteriv(texture, level, GL_TEXTURE_WIDTH, &width);
    glGetTextureLevelParameteriv(texture, level, GL_TEXTURE_HEIGHT, &height);
    glGetTextureLevelParameteriv(texture, level, GL_TEXTURE_DEPTH, &depth);
    // A level that does not exist reports zero size, which TextureBytes takes as the end of the
    // chain.
    if (width == 0 || height == 0) {
        return 0;
    }
    const GLenum sizes[] = {GL_TEXTURE_RED_SIZE,       GL_TEXTURE_GREEN_SIZE,
                            GL_TEXTURE_BLUE_SIZE,      GL_TEXTURE_ALPHA_SIZE,
                            GL_TEXTURE_LUMINANCE_SIZE, GL_TEXTURE_INTENSITY_SIZE,
                            GL_TEXTURE_DEPTH_SIZE,     GL_TEXTURE_STENCIL_SIZE};
    GLint bits = 0;
    for (GLenum size : sizes) {
        GLint componentBits = 0;
        glGetTextureLevelParameteriv(texture, level, size, &componentBits);
        bits += componentBits;
    }
    // Widened to 64 bits before multiplying, and turned from bits to bytes last: 256 by 128 at 32
    // bits gives 131072.
    return static_cast<long long>(width) * height * (depth > 0 ? depth : 1) * bits / 8;
}

} // namespace

std::set<unsigned int> TextureNames() {
    std::set<unsigned int> names;
    for (unsigned int name = 1; name <= kHighestName; ++name) {
        // A name generated but never bound is not yet a texture and is left out.
        if (glIsTexture(name)) {
            names.insert(name);
        }
    }
    return names;
}

long long TextureBytes(const std::set<unsigned int>& names) {
    long long bytes = 0;
    for (unsigned int name : names) {
        for (GLint level = 0; level < 16; ++level) {
            const long long levelBytes = LevelBytes(name, level);
            if (levelBytes == 0) {
                break;
            }
            bytes += levelBytes;
        }
    }
    return bytes;
}

long long TextureBytesSince(const std::set<unsigned int>& before) {
    std::set<unsigned int> made;
    for (unsigned int name : TextureNames()) {
        // Compares names alone, so a texture already in before is not counted even if it has since
        // grown.
        if (!before.count(name)) {
            made.insert(name);
        }
    }
    return TextureBytes(made);
}

long long ResidentBytes() {
    long long pages = 0, resident = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm) {
        if (std::fscanf(statm, "%lld %lld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    // The second statm field counts pages, so 1000 pages of 4096 bytes make 4096000; a failed read
    // gives 0.
    return resident * sysconf(_SC_PAGESIZE);
}

} // namespace gl_memory
