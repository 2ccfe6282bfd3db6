/*
 * Takes a snapshot of the current context's OpenGL state as a list of named number vectors, and
 * describes how two snapshots differ. CaptureGlState reads the pending errors first, then the
 * plain state, then what each texture unit, draw buffer, viewport and vertex array keeps of its
 * own. The helpers append to one list, and Differences pairs the entries by position, so the order
 * of the captures is part of the contract. Some state can only be read by switching the active
 * unit or the bound array; those helpers put it back, so that a capture leaves the bindings as it
 * found them.
 */
#include "gl_state.h"

#include <cstdint>
#include <sstream>
#include <string>

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

namespace testing_support {

namespace {

// The buffer holds 16 values, the size of a matrix. Count may not exceed that, and it should be
// the number of values the GL writes for this name. A query the GL refuses writes nothing, so
// zeros are recorded.
void Integers(GlState& state, const char* name, GLenum what, int count) {
    GLint values[16] = {};
    glGetIntegerv(what, values);
    state.values.push_back({name, std::vector<double>(values, values + count)});
}

// For values with fractions, such as matrices and widths, which an integer query would round.
void Doubles(GlState& state, const char* name, GLenum what, int count) {
    GLdouble values[16] = {};
    glGetDoublev(what, values);
    state.values.push_back({name, std::vector<double>(values, values + count)});
}

// Recorded as 1 or 0. A capability the GL does not know reads as 0.
void Enabled(GlState& state, const char* name, GLenum what) {
    state.values.push_back({name, {static_cast<double>(glIsEnabled(what))}});
}

// Takes the name as a string, so that a numbered name can be passed without c_str().
void Floats(GlState& state, const std::string& name, GLenum what, int count) {
    GLfloat values[16] = {};
    glGetFloatv(what, values);
    state.values.push_back({name, std::vector<double>(values, values + count)});
}

// Reads one integer, be it a limit or a binding. It must not be used for names that give several
// values, since the GL would write past the single variable.
GLint Limit(GLenum what) {
    GLint value = 0;
    glGetIntegerv(what, &value);
    return value;
}

// Numbered("GL_CLIP_PLANE", 3) gives "GL_CLIP_PLANE[3]".
std::string Numbered(const char* name, int n) {
    return std::string(name) + "[" + std::to_string(n) + "]";
}

// Each fixed-function texture unit's state that a draw without a program reads, and every
// unit's sampler; the active units are put back.
void TextureUnits(GlState& state) {
    // This is the enum GL_TEXTURE0 + n and not the index n, so it can be handed back to
    // glActiveTexture as it is.
    const GLint active = Limit(GL_ACTIVE_TEXTURE);
    const GLint units = Limit(GL_MAX_TEXTURE_UNITS);
    const GLint imageUnits = Limit(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS);
    const struct {
        const char* name;
        GLenum what;
    } enables[] = {{"GL_TEXTURE_1D", GL_TEXTURE_1D},
                   {"GL_TEXTURE_2D", GL_TEXTURE_2D},
                   {"GL_TEXTURE_3D", GL_TEXTURE_3D},
                   {"GL_TEXTURE_CUBE_MAP", GL_TEXTURE_CUBE_MAP},
                   {"GL_TEXTURE_RECTANGLE", GL_TEXTURE_RECTANGLE},
                   {"GL_TEXTURE_GEN_S", GL_TEXTURE_GEN_S},
                   {"GL_TEXTURE_GEN_T", GL_TEXTURE_GEN_T},
                   {"GL_TEXTURE_GEN_R", GL_TEXTURE_GEN_R},
                   {"GL_TEXTURE_GEN_Q", GL_TEXTURE_GEN_Q}};
    // The queries below have no unit argument and answer for the active one, so each unit is made
    // active in turn.
    for (GLint unit = 0; unit < imageUnits; ++unit) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        Integers(state, Numbered("GL_SAMPLER_BINDING", unit).c_str(), GL_SAMPLER_BINDING, 1);
        // The units past the fixed pipeline's have samplers but no enables, environment or matrix,
        // and asking for those would raise an error. With 8 fixed units out of 32, units 8 to 31
        // add one entry each.
        if (unit >= units) {
            continue;
        }
        for (const auto& enable : enables) {
            state.values.push_back(
                {Numbered(enable.name, unit), {static_cast<double>(glIsEnabled(enable.what))}});
        }
        Integers(state, Numbered("GL_TEXTURE_BINDING_2D", unit).c_str(), GL_TEXTURE_BINDING_2D, 1);
        GLint envMode = 0;
        // The environment mode has no glGet name of its own and needs this separate call.
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &envMode);
        state.values.push_back({Numbered("GL_TEXTURE_ENV_MODE", unit), {double(envMode)}});
        Floats(state, Numbered("GL_TEXTURE_MATRIX", unit), GL_TEXTURE_MATRIX, 16);
        Integers(state, Numbered("GL_TEXTURE_STACK_DEPTH", unit).c_str(), GL_TEXTURE_STACK_DEPTH,
                 1);
    }
    // Without this the last unit would stay active, and both the code under test and the next
    // capture would work on the wrong unit.
    glActiveTexture(static_cast<GLenum>(active));
}

// The arrays of the vertex array object bound, and of the context's default one: what each
// array is, where it points and whether it is on; the bindings are put back.
void VertexArrays(GlState& state) {
    const GLint bound = Limit(GL_VERTEX_ARRAY_BINDING);
    const GLint clientActive = Limit(GL_CLIENT_ACTIVE_TEXTURE);
    const GLint coordinateUnits = Limit(GL_MAX_TEXTURE_COORDS);
    const GLint attributes = Limit(GL_MAX_VERTEX_ATTRIBS);
    // Array state lives in the bound object, so reading the default one means binding 0 for a
    // while. The object in use is read first.
    for (GLint object : {bound, 0}) {
        glBindVertexArray(static_cast<GLuint>(object));
        // Tells the two passes apart in the names.
        const std::string of = object == bound ? " (bound)" : " (default)";
        for (GLenum array :
             {GL_VERTEX_ARRAY, GL_NORMAL_ARRAY, GL_COLOR_ARRAY, GL_SECONDARY_COLOR_ARRAY,
              GL_FOG_COORD_ARRAY, GL_INDEX_ARRAY, GL_EDGE_FLAG_ARRAY}) {
            // The array's enum stands in the name as a decimal number: GL_VERTEX_ARRAY gives
            // "array enabled 32884 (bound)".
            state.values.push_back({"array enabled " + std::to_string(array) + of,
                                    {static_cast<double>(glIsEnabled(array))}});
        }
        const struct {
            const char* name;
            // These are the names to query for each array, not the values themselves.
            GLenum size, type, stride, buffer, pointer;
        } pointed[] = {{"vertex", GL_VERTEX_ARRAY_SIZE, GL_VERTEX_ARRAY_TYPE,
                        GL_VERTEX_ARRAY_STRIDE, GL_VERTEX_ARRAY_BUFFER_BINDING,
                        GL_VERTEX_ARRAY_POINTER},
                       {"colour", GL_COLOR_ARRAY_SIZE, GL_COLOR_ARRAY_TYPE, GL_COLOR_ARRAY_STRIDE,
                        GL_COLOR_ARRAY_BUFFER_BINDING, GL_COLOR_ARRAY_POINTER}};
        for (const auto& array : pointed) {
            void* pointer = nullptr;
            glGetPointerv(array.pointer, &pointer);
            // The address is kept as a double, which is exact up to 2^53. With a buffer bound to
            // the array it is an offset into that buffer, so the two are recorded together.
            state.values.push_back(
                {std::string(array.name) + " array" + of,
                 {double(Limit(array.size)), double(Limit(array.type)), double(Limit(array.stride)),
                  double(Limit(array.buffer)), double(reinterpret_cast<std::uintptr_t>(pointer))}});
        }
        for (GLint unit = 0; unit < coordinateUnits; ++unit) {
            // Coordinate arrays follow the client's active unit, which is separate from the one
            // glActiveTexture sets; it is put back at the end.
            glClientActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
            void* pointer = nullptr;
            glGetPointerv(GL_TEXTURE_COORD_ARRAY_POINTER, &pointer);
            state.values.push_back({Numbered("texture coordinate array", unit) + of,
                                    {double(glIsEnabled(GL_TEXTURE_COORD_ARRAY)),
                                     double(Limit(GL_TEXTURE_COORD_ARRAY_SIZE)),
                                     double(Limit(GL_TEXTURE_COORD_ARRAY_TYPE)),
                                     double(Limit(GL_TEXTURE_COORD_ARRAY_STRIDE)),
                                     double(Limit(GL_TEXTURE_COORD_ARRAY_BUFFER_BINDING)),
                                     double(reinterpret_cast<std::uintptr_t>(pointer))}});
        }
        // Of the generic attributes only the switch is recorded, not where they point.
        for (GLint attribute = 0; attribute < attributes; ++attribute) {
            GLint enabled = 0;
            glGetVertexAttribiv(static_cast<GLuint>(attribute), GL_VERTEX_ATTRIB_ARRAY_ENABLED,
                                &enabled);
            state.values.push_back(
                {Numbered("generic attribute enabled", attribute) + of, {double(enabled)}});
        }
        // The default object was the one bound, so a second pass would read the same arrays again.
        if (bound == 0) {
            break;
        }
    }
    // Puts back the object first read into bound; left at 0, later draws would take their arrays
    // from the default object.
    glBindVertexArray(static_cast<GLuint>(bound));
    glClientActiveTexture(static_cast<GLenum>(clientActive));
}

// What each draw buffer and each viewport keeps of its own.
void PerBufferAndViewport(GlState& state) {
    // The plain blend and mask queries in CaptureGlState answer for draw buffer 0. The indexed
    // forms used here also see a change made to one of the others.
    for (GLint buffer = 0; buffer < Limit(GL_MAX_DRAW_BUFFERS); ++buffer) {
        const GLuint i = static_cast<GLuint>(buffer);
        GLint values[8] = {};
        glGetIntegeri_v(GL_BLEND_SRC_RGB, i, &values[0]);
        glGetIntegeri_v(GL_BLEND_DST_RGB, i, &values[1]);
        glGetIntegeri_v(GL_BLEND_SRC_ALPHA, i, &values[2]);
        glGetIntegeri_v(GL_BLEND_DST_ALPHA, i, &values[3]);
        glGetIntegeri_v(GL_BLEND_EQUATION_RGB, i, &values[4]);
        glGetIntegeri_v(GL_BLEND_EQUATION_ALPHA, i, &values[5]);
        values[6] = glIsEnabledi(GL_BLEND, i);
        GLboolean mask[4] = {};
        glGetBooleani_v(GL_COLOR_WRITEMASK, i, mask);
        // Folds the four channels into bits 0 to 3, red lowest: all on gives 15, red and alpha
        // alone give 9.
        values[7] = mask[0] | mask[1] << 1 | mask[2] << 2 | mask[3] << 3;
        state.values.push_back({Numbered("blending and colour mask of draw buffer", buffer),
                                std::vector<double>(values, values + 8)});
    }
    // Scissoring can be switched for one viewport at a time, which the plain GL_SCISSOR_TEST
    // query, answering for viewport 0, would not show.
    for (GLint viewport = 0; viewport < Limit(GL_MAX_VIEWPORTS); ++viewport) {
        state.values.push_back(
            {Numbered("GL_SCISSOR_TEST", viewport),
             {double(glIsEnabledi(GL_SCISSOR_TEST, static_cast<GLuint>(viewport)))}});
    }
}

// Every error flag raised and not yet read, in the order glGetError gives them (reading them
// clears them). A query of the capture itself cannot raise one before this: it comes first.
void PendingErrors(GlState& state) {
    std::vector<double> errors;
    // At most 16 errors are kept. The bound also ends the loop where glGetError never comes to
    // GL_NO_ERROR, as can happen without a usable context.
    for (GLenum error = glGetError(); error != GL_NO_ERROR && errors.size() < 16;
         error = glGetError()) {
        errors.push_back(error);
    }
    // The entry is added even when there are no errors, with no values, so that the entries after
    // it keep their positions.
    state.values.push_back({"glGetError", errors});
}

} // namespace

// The active unit's texture state exists for the units of the fixed pipeline alone (the
// others have bindings and samplers only); past them, it is read as nothing.
bool FixedUnitActive() {
    // Turns the enum into an index: with GL_TEXTURE0 + 3 active, unit is 3.
    const GLint unit = Limit(GL_ACTIVE_TEXTURE) - GL_TEXTURE0;
    // Both limits count, because the matrix and the current coordinates belong to coordinate units
    // while the enables and the environment belong to texture units.
    return unit < Limit(GL_MAX_TEXTURE_UNITS) && unit < Limit(GL_MAX_TEXTURE_COORDS);
}

void OfActiveUnit(GlState& state, const char* name, GLenum what, int count) {
    if (FixedUnitActive()) {
        Doubles(state, name, what, count);
    } else {
        // An entry without values keeps the positions of the two snapshots in step. It also
        // differs from any real reading, so a move between a fixed unit and a later one shows
        // here.
        state.values.push_back({name, {}});
    }
}

// The counterpart of OfActiveUnit for switches, with the same empty entry past the fixed units.
void EnabledOnActiveUnit(GlState& state, const char* name, GLenum what) {
    if (FixedUnitActive()) {
        Enabled(state, name, what);
    } else {
        state.values.push_back({name, {}});
    }
}

GlState CaptureGlState() {
    GlState state;
    // Has to stay first: the queries below may raise errors of their own, which would then be
    // taken for those of the code under test.
    PendingErrors(state);

    Integers(state, "GL_MATRIX_MODE", GL_MATRIX_MODE, 1);
    Doubles(state, "GL_MODELVIEW_MATRIX", GL_MODELVIEW_MATRIX, 16);
    Doubles(state, "GL_PROJECTION_MATRIX", GL_PROJECTION_MATRIX, 16);
    // There is one texture matrix per unit, so this one depends on which unit is active.
    // TextureUnits reads the others.
    OfActiveUnit(state, "GL_TEXTURE_MATRIX", GL_TEXTURE_MATRIX, 16);
    // The depths show a push without its pop, which the matrices alone would hide when the top
    // copy was left unchanged.
    Integers(state, "GL_MODELVIEW_STACK_DEPTH", GL_MODELVIEW_STACK_DEPTH, 1);
    Integers(state, "GL_PROJECTION_STACK_DEPTH", GL_PROJECTION_STACK_DEPTH, 1);
    OfActiveUnit(state, "GL_TEXTURE_STACK_DEPTH", GL_TEXTURE_STACK_DEPTH, 1);
    Integers(state, "GL_ATTRIB_STACK_DEPTH", GL_ATTRIB_STACK_DEPTH, 1);
    Integers(state, "GL_CLIENT_ATTRIB_STACK_DEPTH", GL_CLIENT_ATTRIB_STACK_DEPTH, 1);
    Integers(state, "GL_VIEWPORT", GL_VIEWPORT, 4);
    Doubles(state, "GL_DEPTH_RANGE", GL_DEPTH_RANGE, 2);

    // Enables.
    Enabled(state, "GL_BLEND", GL_BLEND);
    Enabled(state, "GL_DEPTH_TEST", GL_DEPTH_TEST);
    Enabled(state, "GL_LIGHTING", GL_LIGHTING);
    Enabled(state, "GL_COLOR_MATERIAL", GL_COLOR_MATERIAL);
    Enabled(state, "GL_CULL_FACE", GL_CULL_FACE);
    Enabled(state, "GL_ALPHA_TEST", GL_ALPHA_TEST);
    // Answers for viewport 0; PerBufferAndViewport goes through them all.
    Enabled(state, "GL_SCISSOR_TEST", GL_SCISSOR_TEST);
    Enabled(state, "GL_STENCIL_TEST", GL_STENCIL_TEST);
    Enabled(state, "GL_FOG", GL_FOG);
    Enabled(state, "GL_COLOR_LOGIC_OP", GL_COLOR_LOGIC_OP);
    Enabled(state, "GL_LINE_SMOOTH", GL_LINE_SMOOTH);
    Enabled(state, "GL_POLYGON_SMOOTH", GL_POLYGON_SMOOTH);
    Enabled(state, "GL_LINE_STIPPLE", GL_LINE_STIPPLE);
    Enabled(state, "GL_POLYGON_STIPPLE", GL_POLYGON_STIPPLE);
    EnabledOnActiveUnit(state, "GL_TEXTURE_1D", GL_TEXTURE_1D);
    EnabledOnActiveUnit(state, "GL_TEXTURE_2D", GL_TEXTURE_2D);
    EnabledOnActiveUnit(state, "GL_TEXTURE_3D", GL_TEXTURE_3D);
    EnabledOnActiveUnit(state, "GL_TEXTURE_CUBE_MAP", GL_TEXTURE_CUBE_MAP);
    EnabledOnActiveUnit(state, "GL_TEXTURE_GEN_S", GL_TEXTURE_GEN_S);
    EnabledOnActiveUnit(state, "GL_TEXTURE_GEN_T", GL_TEXTURE_GEN_T);
    EnabledOnActiveUnit(state, "GL_TEXTURE_GEN_R", GL_TEXTURE_GEN_R);
    EnabledOnActiveUnit(state, "GL_TEXTURE_GEN_Q", GL_TEXTURE_GEN_Q);
    // Six planes are the fewest a GL may offer, so these names exist everywhere. The loop over
    // GL_MAX_CLIP_PLANES further down covers any beyond them.
    Enabled(state, "GL_CLIP_PLANE0", GL_CLIP_PLANE0);
    Enabled(state, "GL_CLIP_PLANE1", GL_CLIP_PLANE1);
    Enabled(state, "GL_CLIP_PLANE2", GL_CLIP_PLANE2);
    Enabled(state, "GL_CLIP_PLANE3", GL_CLIP_PLANE3);
    Enabled(state, "GL_CLIP_PLANE4", GL_CLIP_PLANE4);
    Enabled(state, "GL_CLIP_PLANE5", GL_CLIP_PLANE5);

    // Fragment tests, blending and the colour buffer.
    Integers(state, "GL_BLEND_SRC_RGB", GL_BLEND_SRC_RGB, 1);
    Integers(state, "GL_BLEND_DST_RGB", GL_BLEND_DST_RGB, 1);
    Integers(state, "GL_BLEND_SRC_ALPHA", GL_BLEND_SRC_ALPHA, 1);
    Integers(state, "GL_BLEND_DST_ALPHA", GL_BLEND_DST_ALPHA, 1);
    Integers(state, "GL_BLEND_EQUATION_RGB", GL_BLEND_EQUATION_RGB, 1);
    Integers(state, "GL_BLEND_EQUATION_ALPHA", GL_BLEND_EQUATION_ALPHA, 1);
    Doubles(state, "GL_BLEND_COLOR", GL_BLEND_COLOR, 4);
    // Four values, one per channel, each 0 or 1.
    Integers(state, "GL_COLOR_WRITEMASK", GL_COLOR_WRITEMASK, 4);
    Integers(state, "GL_DEPTH_FUNC", GL_DEPTH_FUNC, 1);
    Integers(state, "GL_DEPTH_WRITEMASK", GL_DEPTH_WRITEMASK, 1);
    Integers(state, "GL_ALPHA_TEST_FUNC", GL_ALPHA_TEST_FUNC, 1);
    // Read as a double because the reference lies between 0 and 1.
    Doubles(state, "GL_ALPHA_TEST_REF", GL_ALPHA_TEST_REF, 1);
    Integers(state, "GL_SCISSOR_BOX", GL_SCISSOR_BOX, 4);
    Integers(state, "GL_STENCIL_FUNC", GL_STENCIL_FUNC, 1);
    Integers(state, "GL_STENCIL_WRITEMASK", GL_STENCIL_WRITEMASK, 1);
    Integers(state, "GL_LOGIC_OP_MODE", GL_LOGIC_OP_MODE, 1);

    // Rasterising.
    Integers(state, "GL_POLYGON_MODE", GL_POLYGON_MODE, 2);
    Integers(state, "GL_CULL_FACE_MODE", GL_CULL_FACE_MODE, 1);
    Integers(state, "GL_FRONT_FACE", GL_FRONT_FACE, 1);
    Integers(state, "GL_SHADE_MODEL", GL_SHADE_MODEL, 1);
    // A width may be fractional: 1.5 set in place of 2 would be lost in an integer query.
    Doubles(state, "GL_LINE_WIDTH", GL_LINE_WIDTH, 1);
    Integers(state, "GL_LINE_STIPPLE_PATTERN", GL_LINE_STIPPLE_PATTERN, 1);
    Integers(state, "GL_CURRENT_PROGRAM", GL_CURRENT_PROGRAM, 1);

    // Current values and texturing.
    Doubles(state, "GL_CURRENT_COLOR", GL_CURRENT_COLOR, 4);
    OfActiveUnit(state, "GL_CURRENT_TEXTURE_COORDS", GL_CURRENT_TEXTURE_COORDS, 4);
    Integers(state, "GL_ACTIVE_TEXTURE", GL_ACTIVE_TEXTURE, 1);
    // Every image unit has a 2D binding, so this needs no check for a fixed unit.
    Integers(state, "GL_TEXTURE_BINDING_2D", GL_TEXTURE_BINDING_2D, 1);
    // The mode comes from glGetTexEnviv, which OfActiveUnit cannot call, so its check and its
    // empty entry are repeated here.
    if (FixedUnitActive()) {
        GLint envMode = 0;
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &envMode);
        state.values.push_back({"GL_TEXTURE_ENV_MODE", {static_cast<double>(envMode)}});
    } else {
        state.values.push_back({"GL_TEXTURE_ENV_MODE", {}});
    }
    // glCallLists adds this base to each list number, so a leftover one would make later text
    // drawn from display lists call the wrong lists.
    Integers(state, "GL_LIST_BASE", GL_LIST_BASE, 1);

    // Pixel storage and the buffers it reads from and writes to.
    Integers(state, "GL_UNPACK_ALIGNMENT", GL_UNPACK_ALIGNMENT, 1);
    // The row length and the skips apply to every later upload. A value left behind would make the
    // next texture read its rows from the wrong places.
    Integers(state, "GL_UNPACK_ROW_LENGTH", GL_UNPACK_ROW_LENGTH, 1);
    Integers(state, "GL_UNPACK_SKIP_ROWS", GL_UNPACK_SKIP_ROWS, 1);
    Integers(state, "GL_UNPACK_SKIP_PIXELS", GL_UNPACK_SKIP_PIXELS, 1);
    Integers(state, "GL_UNPACK_IMAGE_HEIGHT", GL_UNPACK_IMAGE_HEIGHT, 1);
    Integers(state, "GL_UNPACK_SKIP_IMAGES", GL_UNPACK_SKIP_IMAGES, 1);
    Integers(state, "GL_UNPACK_SWAP_BYTES", GL_UNPACK_SWAP_BYTES, 1);
    Integers(state, "GL_UNPACK_LSB_FIRST", GL_UNPACK_LSB_FIRST, 1);
    // While a buffer is bound here, the pointer given to an upload is taken as an offset into it,
    // so a leftover binding breaks uploads from plain memory.
    Integers(state, "GL_PIXEL_UNPACK_BUFFER_BINDING", GL_PIXEL_UNPACK_BUFFER_BINDING, 1);
    Integers(state, "GL_PACK_ALIGNMENT", GL_PACK_ALIGNMENT, 1);
    Integers(state, "GL_PACK_ROW_LENGTH", GL_PACK_ROW_LENGTH, 1);
    Integers(state, "GL_PIXEL_PACK_BUFFER_BINDING", GL_PIXEL_PACK_BUFFER_BINDING, 1);
    Integers(state, "GL_FRAMEBUFFER_BINDING", GL_FRAMEBUFFER_BINDING, 1);

    // Every unit, clip plane, draw buffer and viewport the GL has.
    TextureUnits(state);
    // The planes are consecutive enums, so plane n is GL_CLIP_PLANE0 + n.
    for (GLint plane = 0; plane < Limit(GL_MAX_CLIP_PLANES); ++plane) {
        state.values.push_back(
            {Numbered("GL_CLIP_PLANE", plane),
             {double(glIsEnabled(GL_CLIP_PLANE0 + static_cast<GLenum>(plane)))}});
    }
    PerBufferAndViewport(state);
    Integers(state, "GL_CLIENT_ACTIVE_TEXTURE", GL_CLIENT_ACTIVE_TEXTURE, 1);
    // Keep this ahead of VertexArrays, which adds one set of entries when 0 is bound and two
    // otherwise. If the binding changed between the snapshots, this entry still lines up and
    // reports it.
    Integers(state, "GL_VERTEX_ARRAY_BINDING", GL_VERTEX_ARRAY_BINDING, 1);
    Integers(state, "GL_ARRAY_BUFFER_BINDING", GL_ARRAY_BUFFER_BINDING, 1);
    VertexArrays(state);

    // Programs of every kind, and the stages and per-sample states around the fixed pipeline.
    Integers(state, "GL_PROGRAM_PIPELINE_BINDING", GL_PROGRAM_PIPELINE_BINDING, 1);
    // Programs of these older kinds are switched on by an enable and not by glUseProgram, so
    // GL_CURRENT_PROGRAM does not show them.
    Enabled(state, "GL_VERTEX_PROGRAM_ARB", GL_VERTEX_PROGRAM_ARB);
    Enabled(state, "GL_FRAGMENT_PROGRAM_ARB", GL_FRAGMENT_PROGRAM_ARB);
    Enabled(state, "GL_FRAGMENT_SHADER_ATI", GL_FRAGMENT_SHADER_ATI);
    Enabled(state, "GL_RASTERIZER_DISCARD", GL_RASTERIZER_DISCARD);
    Enabled(state, "GL_COLOR_SUM", GL_COLOR_SUM);
    Enabled(state, "GL_DITHER", GL_DITHER);
    Enabled(state, "GL_FRAMEBUFFER_SRGB", GL_FRAMEBUFFER_SRGB);
    Enabled(state, "GL_MULTISAMPLE", GL_MULTISAMPLE);
    Enabled(state, "GL_SAMPLE_ALPHA_TO_COVERAGE", GL_SAMPLE_ALPHA_TO_COVERAGE);
    Enabled(state, "GL_SAMPLE_ALPHA_TO_ONE", GL_SAMPLE_ALPHA_TO_ONE);
    Enabled(state, "GL_SAMPLE_COVERAGE", GL_SAMPLE_COVERAGE);
    Enabled(state, "GL_SAMPLE_MASK", GL_SAMPLE_MASK);
    Enabled(state, "GL_SAMPLE_SHADING", GL_SAMPLE_SHADING);
    // The fraction of samples covered, from 0 to 1, hence a double.
    Doubles(state, "GL_SAMPLE_COVERAGE_VALUE", GL_SAMPLE_COVERAGE_VALUE, 1);
    Integers(state, "GL_CLIP_ORIGIN", GL_CLIP_ORIGIN, 1);
    Integers(state, "GL_CLIP_DEPTH_MODE", GL_CLIP_DEPTH_MODE, 1);
    Integers(state, "GL_CLAMP_VERTEX_COLOR", GL_CLAMP_VERTEX_COLOR, 1);
    Integers(state, "GL_CLAMP_FRAGMENT_COLOR", GL_CLAMP_FRAGMENT_COLOR, 1);

    // Pixel transfer, which every upload goes through.
    for (const auto& transfer : {std::make_pair("GL_MAP_COLOR", GL_MAP_COLOR),
                                 {"GL_RED_SCALE", GL_RED_SCALE},
                                 {"GL_GREEN_SCALE", GL_GREEN_SCALE},
                                 {"GL_BLUE_SCALE", GL_BLUE_SCALE},
                                 {"GL_ALPHA_SCALE", GL_ALPHA_SCALE},
                                 {"GL_RED_BIAS", GL_RED_BIAS},
                                 {"GL_GREEN_BIAS", GL_GREEN_BIAS},
                                 {"GL_BLUE_BIAS", GL_BLUE_BIAS},
                                 {"GL_ALPHA_BIAS", GL_ALPHA_BIAS},
                                 {"GL_INDEX_SHIFT", GL_INDEX_SHIFT},
                                 {"GL_INDEX_OFFSET", GL_INDEX_OFFSET}}) {
        // The scales and biases are fractions. The same call serves the flag GL_MAP_COLOR, which
        // reads as 0 or 1, and the whole numbers of the index shift and offset.
        Doubles(state, transfer.first, transfer.second, 1);
    }
    return state;
}

// Gives one line per entry that changed, and an empty string when nothing did. A depth test moved
// from GL_LESS to GL_LEQUAL reads "GL_DEPTH_FUNC: 513 -> 515". Names are taken from the first
// snapshot, so both must come from captures of the same context.
std::string Differences(const GlState& before, const GlState& after) {
    std::ostringstream out;
    // Stops at the end of the shorter list; entries only one snapshot has are not compared.
    for (std::size_t i = 0; i < before.values.size() && i < after.values.size(); ++i) {
        // An exact comparison suits values that were only read and stored, never computed. Vectors
        // of different lengths count as different, which is how an empty entry is told from a real
        // one.
        if (before.values[i].second != after.values[i].second) {
            out << before.values[i].first << ":";
            // Prints nothing for an empty entry, so a unit that became readable shows as
            // "GL_TEXTURE_2D: -> 1". The stream keeps six significant digits, so two long values,
            // such as addresses, can be reported as different and still look alike.
            for (double v : before.values[i].second) {
                out << ' ' << v;
            }
            out << " ->";
            for (double v : after.values[i].second) {
                out << ' ' << v;
            }
            out << '\n';
        }
    }
    return out.str();
}

} // namespace testing_support
