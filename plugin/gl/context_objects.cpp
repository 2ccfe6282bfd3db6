#include "gl/context_objects.h"

#include <cstring>

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include "gl/current_context.h"

namespace {

// The marker's label, where the GL keeps labels (4.3 and later).
const char kLabel[] = "ZRHUD context marker";

bool Labels(const GlFeatures& features) {
    return features.version >= 43;
}

// A context that ended may be followed by a new one at the same address, where the names the
// shader made are not its own (or are the host's): the marker tells.
bool StillOurs(const ContextObjects& objects) {
    if (!glIsVertexArray(objects.marker)) {
        return false;
    }
    if (!Labels(objects.features)) {
        return true;
    }
    char label[sizeof(kLabel) + 1] = {};
    GLsizei length = 0;
    glGetObjectLabel(GL_VERTEX_ARRAY, objects.marker, sizeof(label), &length, label);
    return std::strcmp(label, kLabel) == 0;
}

std::unique_ptr<ContextObjects> Make(const void* context) {
    std::unique_ptr<ContextObjects> objects(new ContextObjects);
    objects->context = context;
    objects->features = ReadGlFeatures();
    const GlFeatures& features = objects->features;
    if (!features.vertexArrayObjects) {
        return objects;
    }
    // Room for every capability and array the pass may switch, so that no pass allocates.
    objects->backup.switched.reserve(
        features.offWhileDrawing.size() + features.offWhenMultisampled.size() +
        static_cast<std::size_t>(features.textureUnits) * (features.textureTargets.size() + 4));
    objects->backup.arraysOff.reserve(
        static_cast<std::size_t>(features.textureCoordinateUnits + features.vertexAttributes) + 5);
    GLint bound = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &bound);
    glGenVertexArrays(1, &objects->marker);
    glBindVertexArray(objects->marker);
    glBindVertexArray(static_cast<GLuint>(bound));
    if (Labels(features)) {
        glObjectLabel(GL_VERTEX_ARRAY, objects->marker, -1, kLabel);
    }
    return objects;
}

} // namespace

ContextObjects* ContextObjectsList::Current() {
    const void* context = CurrentGlContext();
    if (!context) {
        return nullptr;
    }
    for (std::unique_ptr<ContextObjects>& objects : mContexts) {
        if (objects->context != context) {
            continue;
        }
        if (objects->marker != 0 && !StillOurs(*objects)) {
            objects = Make(context); // the names were another context's: left as they are
        }
        return objects->marker != 0 ? objects.get() : nullptr;
    }
    mContexts.push_back(Make(context));
    return mContexts.back()->marker != 0 ? mContexts.back().get() : nullptr;
}

ContextObjects* ContextObjectsList::Existing() {
    const void* context = CurrentGlContext();
    for (std::unique_ptr<ContextObjects>& objects : mContexts) {
        if (context && objects->context == context && objects->marker != 0 && StillOurs(*objects)) {
            return objects.get();
        }
    }
    return nullptr;
}

void ContextObjectsList::Release() {
    ContextObjects* objects = Existing();
    if (objects) {
        glDeleteVertexArrays(1, &objects->marker);
        if (objects->atlasTexture != 0) {
            glDeleteTextures(1, &objects->atlasTexture);
        }
        if (objects->holdingPipeline != 0) {
            glDeleteProgramPipelines(1, &objects->holdingPipeline);
        }
    }
    mContexts.clear();
}
