#include "hostkit/viewer_context.h"

#include <vector>

#include <GL/gl.h>

namespace hostkit {

Framebuffer ViewerContext::ReadPixels() {
    MakeCurrent();
    const int width = Width();
    const int height = Height();
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glPopClientAttrib();
    return Framebuffer(width, height, std::move(rgba));
}

} // namespace hostkit
