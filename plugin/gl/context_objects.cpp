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

bool MarkerExists(const ContextObjects& objects) {
    return objects.markerKind == GL_VERTEX_ARRAY ? glIsVertexArray(objects.marker)
                                                 : glIsQuery(objects.marker);
}

// A context that ended may be followed by a new one at the same address, where the names the
// shader made are not its own (or are the host's): the marker tells.
bool StillOurs(const ContextObjects& objects) {
    if (!MarkerExists(objects)) {
        return false;
    }
    if (!Labels(objects.features)) {
        return true;
    }
    char label[sizeof(kLabel) + 1] = {};
    GLsizei length = 0;
    glGetObjectLabel(objects.markerKind, objects.marker, sizeof(label), &length, label);
    return std::strcmp(label, kLabel) == 0;
}

bool CanMark(const GlFeatures& features) {
    return features.vertexArrayObjects || features.timerQueries ||
           !features.occlusionQueries.empty();
}

bool Running(GLenum target) {
    GLint query = 0;
    glGetQueryiv(target, GL_CURRENT_QUERY, &query);
    return query != 0;
}

// A query target none of the host's queries runs on, or 0: a second query begun there would be
// an error.
GLenum FreeQueryTarget(const GlFeatures& features) {
    if (features.timerQueries && !Running(GL_TIME_ELAPSED)) {
        return GL_TIME_ELAPSED;
    }
    for (unsigned int target : features.occlusionQueries) {
        if (Running(target)) {
            return 0;
        }
    }
    return features.occlusionQueries.empty() ? 0 : features.occlusionQueries.front();
}

// A vertex array object, bound once so that it exists; without them a query, begun and ended
// at once. Neither leaves a binding changed.
void MakeMarker(ContextObjects* objects) {
    const GlFeatures& features = objects->features;
    if (features.vertexArrayObjects) {
        GLint bound = 0;
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &bound);
        glGenVertexArrays(1, &objects->marker);
        glBindVertexArray(objects->marker);
        glBindVertexArray(static_cast<GLuint>(bound));
        objects->markerKind = GL_VERTEX_ARRAY;
    } else {
        const GLenum target = FreeQueryTarget(features);
        if (target == 0) {
            return;
        }
        glGenQueries(1, &objects->marker);
        glBeginQuery(target, objects->marker);
        glEndQuery(target);
        objects->markerKind = GL_QUERY;
    }
    if (Labels(features)) {
        glObjectLabel(objects->markerKind, objects->marker, -1, kLabel);
    }
}

std::unique_ptr<ContextObjects> Make(const void* context) {
    std::unique_ptr<ContextObjects> objects(new ContextObjects);
    objects->context = context;
    objects->features = ReadGlFeatures();
    const GlFeatures& features = objects->features;
    if (!CanMark(features)) {
        return objects;
    }
    // Room for every capability and array the pass may switch, so that no pass allocates.
    objects->backup.switched.reserve(
        features.offWhileDrawing.size() + features.offWhenMultisampled.size() +
        static_cast<std::size_t>(features.textureUnits) * (features.textureTargets.size() + 4));
    objects->backup.arraysOff.reserve(
        static_cast<std::size_t>(features.textureCoordinateUnits + features.vertexAttributes) + 5);
    MakeMarker(objects.get());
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
        // Made again where the host ran a query of every kind the last time (nothing was made
        // with those objects), and where the names were another context's (left as they are).
        const bool pending = objects->marker == 0 && CanMark(objects->features);
        if (pending || (objects->marker != 0 && !StillOurs(*objects))) {
            objects = Make(context);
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
        if (objects->markerKind == GL_VERTEX_ARRAY) {
            glDeleteVertexArrays(1, &objects->marker);
        } else {
            glDeleteQueries(1, &objects->marker);
        }
        if (objects->atlasTexture != 0) {
            glDeleteTextures(1, &objects->atlasTexture);
        }
        if (objects->holdingPipeline != 0) {
            glDeleteProgramPipelines(1, &objects->holdingPipeline);
        }
        if (objects->vertexArray != 0) {
            glDeleteVertexArrays(1, &objects->vertexArray);
            glDeleteBuffers(1, &objects->vertexBuffer);
        }
    }
    mContexts.clear();
}
