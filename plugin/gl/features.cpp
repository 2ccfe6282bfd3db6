#include "gl/features.h"

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

namespace {

class Extensions {
public:
    explicit Extensions(int version) {
        if (version >= 30) {
            // The one string is gone from core contexts; the list is there in every 3.0 one.
            GLint count = 0;
            glGetIntegerv(GL_NUM_EXTENSIONS, &count);
            for (GLint i = 0; i < count; ++i) {
                const GLubyte* name = glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i));
                if (name) {
                    mNames.insert(reinterpret_cast<const char*>(name));
                }
            }
            return;
        }
        const GLubyte* all = glGetString(GL_EXTENSIONS);
        std::string names = all ? reinterpret_cast<const char*>(all) : "";
        std::size_t start = 0;
        while (start < names.size()) {
            std::size_t end = names.find(' ', start);
            if (end == std::string::npos) {
                end = names.size();
            }
            if (end > start) {
                mNames.insert(names.substr(start, end - start));
            }
            start = end + 1;
        }
    }
    bool Has(const char* name) const { return mNames.count(name) != 0; }

private:
    std::set<std::string> mNames;
};

// A part of the GL: there from a version on (0: no version has it as core) or with an
// extension (null: with none).
struct Part {
    GLenum capability;
    int version;
    const char* extension;
    const char* otherExtension;
};

bool Present(const Part& part, int version, const Extensions& extensions) {
    return (part.version > 0 && version >= part.version) ||
           (part.extension && extensions.Has(part.extension)) ||
           (part.otherExtension && extensions.Has(part.otherExtension));
}

// Each state that would hide, clip, tint or reshape a fragment of the HUD: the fixed-function
// tests and stages, and every kind of program that would take the place of the fixed pipeline.
const Part kOffWhileDrawing[] = {
    {GL_DEPTH_TEST, 10, nullptr, nullptr},
    {GL_LIGHTING, 10, nullptr, nullptr},
    // With it on, the pass's colours would also change the host's material.
    {GL_COLOR_MATERIAL, 10, nullptr, nullptr},
    {GL_CULL_FACE, 10, nullptr, nullptr},
    {GL_ALPHA_TEST, 10, nullptr, nullptr},
    {GL_SCISSOR_TEST, 10, nullptr, nullptr},
    {GL_STENCIL_TEST, 10, nullptr, nullptr},
    {GL_FOG, 10, nullptr, nullptr},
    {GL_COLOR_LOGIC_OP, 11, nullptr, nullptr},
    {GL_LINE_SMOOTH, 10, nullptr, nullptr},
    {GL_POLYGON_SMOOTH, 10, nullptr, nullptr},
    {GL_LINE_STIPPLE, 10, nullptr, nullptr},
    {GL_POLYGON_STIPPLE, 10, nullptr, nullptr},
    // The colours exactly as given, wherever a GL would dither them.
    {GL_DITHER, 10, nullptr, nullptr},
    // Adds the secondary colour, the host's current one, to every textured fragment.
    {GL_COLOR_SUM, 14, "GL_EXT_secondary_color", nullptr},
    {GL_RASTERIZER_DISCARD, 30, "GL_EXT_transform_feedback", nullptr},
    // Writes to an sRGB framebuffer as they are, as to any other.
    {GL_FRAMEBUFFER_SRGB, 30, "GL_ARB_framebuffer_sRGB", "GL_EXT_framebuffer_sRGB"},
    {GL_VERTEX_PROGRAM_ARB, 0, "GL_ARB_vertex_program", "GL_NV_vertex_program"},
    {GL_FRAGMENT_PROGRAM_ARB, 0, "GL_ARB_fragment_program", "GL_NV_fragment_program"},
    {GL_GEOMETRY_PROGRAM_NV, 0, "GL_NV_geometry_program4", nullptr},
    {GL_TESS_CONTROL_PROGRAM_NV, 0, "GL_NV_tessellation_program5", nullptr},
    {GL_TESS_EVALUATION_PROGRAM_NV, 0, "GL_NV_tessellation_program5", nullptr},
    {GL_FRAGMENT_SHADER_ATI, 0, "GL_ATI_fragment_shader", nullptr},
    {GL_VERTEX_SHADER_EXT, 0, "GL_EXT_vertex_shader", nullptr},
    {GL_REGISTER_COMBINERS_NV, 0, "GL_NV_register_combiners", nullptr},
    {GL_TEXTURE_SHADER_NV, 0, "GL_NV_texture_shader", nullptr},
    {GL_DEPTH_BOUNDS_TEST_EXT, 0, "GL_EXT_depth_bounds_test", nullptr},
    {GL_CONSERVATIVE_RASTERIZATION_NV, 0, "GL_NV_conservative_raster", nullptr},
    {GL_CONSERVATIVE_RASTERIZATION_INTEL, 0, "GL_INTEL_conservative_rasterization", nullptr},
    {GL_RASTER_MULTISAMPLE_EXT, 0, "GL_EXT_raster_multisample", nullptr},
    {GL_FRAGMENT_COVERAGE_TO_COLOR_NV, 0, "GL_NV_fragment_coverage_to_color", nullptr},
};

// On a multisampled framebuffer: antialiased edges and coverage from alpha, masks or sample
// shading, none of which a plain framebuffer has.
const Part kOffWhenMultisampled[] = {
    {GL_MULTISAMPLE, 13, "GL_ARB_multisample", nullptr},
    {GL_SAMPLE_ALPHA_TO_COVERAGE, 13, "GL_ARB_multisample", nullptr},
    {GL_SAMPLE_ALPHA_TO_ONE, 13, "GL_ARB_multisample", nullptr},
    {GL_SAMPLE_COVERAGE, 13, "GL_ARB_multisample", nullptr},
    {GL_SAMPLE_MASK, 32, "GL_ARB_texture_multisample", nullptr},
    {GL_SAMPLE_SHADING, 40, "GL_ARB_sample_shading", nullptr},
};

const Part kOffWhileUploading[] = {
    {GL_COLOR_TABLE, 0, "GL_ARB_imaging", nullptr},
    {GL_POST_CONVOLUTION_COLOR_TABLE, 0, "GL_ARB_imaging", nullptr},
    {GL_POST_COLOR_MATRIX_COLOR_TABLE, 0, "GL_ARB_imaging", nullptr},
    {GL_CONVOLUTION_1D, 0, "GL_ARB_imaging", nullptr},
    {GL_CONVOLUTION_2D, 0, "GL_ARB_imaging", nullptr},
    {GL_SEPARABLE_2D, 0, "GL_ARB_imaging", nullptr},
    {GL_HISTOGRAM, 0, "GL_ARB_imaging", nullptr},
    {GL_MINMAX, 0, "GL_ARB_imaging", nullptr},
};

const Part kOcclusionQueries[] = {
    {GL_SAMPLES_PASSED, 15, "GL_ARB_occlusion_query", nullptr},
    {GL_ANY_SAMPLES_PASSED, 33, "GL_ARB_occlusion_query2", nullptr},
    {GL_ANY_SAMPLES_PASSED_CONSERVATIVE, 43, "GL_ARB_ES3_compatibility", nullptr},
};

const Part kTextureTargets[] = {
    {GL_TEXTURE_1D, 10, nullptr, nullptr},
    {GL_TEXTURE_2D, 10, nullptr, nullptr},
    {GL_TEXTURE_3D, 12, "GL_EXT_texture3D", nullptr},
    {GL_TEXTURE_CUBE_MAP, 13, "GL_ARB_texture_cube_map", "GL_EXT_texture_cube_map"},
    {GL_TEXTURE_RECTANGLE, 31, "GL_ARB_texture_rectangle", "GL_NV_texture_rectangle"},
};

template <std::size_t count>
void AddPresent(const Part (&parts)[count], int version, const Extensions& extensions,
                std::vector<unsigned int>* present) {
    for (const Part& part : parts) {
        if (Present(part, version, extensions)) {
            present->push_back(part.capability);
        }
    }
}

int Version() {
    const GLubyte* text = glGetString(GL_VERSION);
    int major = 1, minor = 0;
    if (!text || std::sscanf(reinterpret_cast<const char*>(text), "%d.%d", &major, &minor) != 2) {
        return 10;
    }
    return major * 10 + minor;
}

bool Has(int version, int since, const Extensions& extensions, const char* extension) {
    return version >= since || (extension && extensions.Has(extension));
}

} // namespace

GlFeatures ReadGlFeatures() {
    // On the host's drawing thread, as every GL call.
    static int contextsRead = 0;
    GlFeatures features;
    features.context = ++contextsRead;
    const int version = Version();
    const Extensions extensions(version);
    features.version = version;

    GLint units = 1, coordinateUnits = 1;
    if (Has(version, 13, extensions, "GL_ARB_multitexture")) {
        glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
        coordinateUnits = units;
    }
    if (Has(version, 20, extensions, "GL_ARB_fragment_program")) {
        glGetIntegerv(GL_MAX_TEXTURE_COORDS, &coordinateUnits);
    }
    features.textureUnits = units > 0 ? units : 1;
    features.textureCoordinateUnits = coordinateUnits > 0 ? coordinateUnits : 1;
    AddPresent(kTextureTargets, version, extensions, &features.textureTargets);

    AddPresent(kOffWhileDrawing, version, extensions, &features.offWhileDrawing);
    GLint clipPlanes = 0;
    glGetIntegerv(GL_MAX_CLIP_PLANES, &clipPlanes);
    for (GLint plane = 0; plane < clipPlanes; ++plane) {
        features.offWhileDrawing.push_back(GL_CLIP_PLANE0 + static_cast<GLenum>(plane));
    }
    AddPresent(kOffWhenMultisampled, version, extensions, &features.offWhenMultisampled);
    AddPresent(kOffWhileUploading, version, extensions, &features.offWhileUploading);
    // Without the first there is no occlusion query at all.
    if (Present(kOcclusionQueries[0], version, extensions)) {
        AddPresent(kOcclusionQueries, version, extensions, &features.occlusionQueries);
    }

    features.programs = Has(version, 20, extensions, nullptr);
    if (features.programs) {
        glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &features.vertexAttributes);
    }
    features.programPipelines = Has(version, 41, extensions, "GL_ARB_separate_shader_objects");
    features.samplers = Has(version, 33, extensions, "GL_ARB_sampler_objects");
    features.vertexArrayObjects = Has(version, 30, extensions, "GL_ARB_vertex_array_object");
    features.timerQueries =
        Has(version, 33, extensions, "GL_ARB_timer_query") || extensions.Has("GL_EXT_timer_query");
    features.unpackBuffers = Has(version, 21, extensions, "GL_ARB_pixel_buffer_object");
    features.clipControl = Has(version, 45, extensions, "GL_ARB_clip_control");
    features.vertexColorClamp = Has(version, 30, extensions, "GL_ARB_color_buffer_float");
    features.indexedBlendEnable = Has(version, 30, extensions, nullptr);
    features.indexedBlendFunctions = Has(version, 40, extensions, nullptr);
    features.indexedScissor = Has(version, 41, extensions, nullptr);
    features.imaging = extensions.Has("GL_ARB_imaging");
    GLint textureSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &textureSize);
    features.maxTextureSize = textureSize;
    return features;
}
