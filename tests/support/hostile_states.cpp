#include "hostile_states.h"

#include <EGL/egl.h>

namespace testing_support {

namespace {

// The assembly programs' and ATI's entry points, which the GL library the validator links does
// not export: asked of the GL, as a host asks for extensions.
struct Extensions {
    PFNGLGENPROGRAMSARBPROC genPrograms;
    PFNGLBINDPROGRAMARBPROC bindProgram;
    PFNGLPROGRAMSTRINGARBPROC programString;
    PFNGLDELETEPROGRAMSARBPROC deletePrograms;
    PFNGLGENFRAGMENTSHADERSATIPROC genFragmentShaders;
    PFNGLBINDFRAGMENTSHADERATIPROC bindFragmentShader;
    PFNGLDELETEFRAGMENTSHADERATIPROC deleteFragmentShader;
    PFNGLBEGINFRAGMENTSHADERATIPROC beginFragmentShader;
    PFNGLENDFRAGMENTSHADERATIPROC endFragmentShader;
    PFNGLSETFRAGMENTSHADERCONSTANTATIPROC setConstant;
    PFNGLCOLORFRAGMENTOP1ATIPROC colorOp1;
    PFNGLALPHAFRAGMENTOP1ATIPROC alphaOp1;
};

template <typename Function> Function Find(const char* name) {
    return reinterpret_cast<Function>(eglGetProcAddress(name));
}

const Extensions& Ext() {
    static const Extensions extensions = {
        Find<PFNGLGENPROGRAMSARBPROC>("glGenProgramsARB"),
        Find<PFNGLBINDPROGRAMARBPROC>("glBindProgramARB"),
        Find<PFNGLPROGRAMSTRINGARBPROC>("glProgramStringARB"),
        Find<PFNGLDELETEPROGRAMSARBPROC>("glDeleteProgramsARB"),
        Find<PFNGLGENFRAGMENTSHADERSATIPROC>("glGenFragmentShadersATI"),
        Find<PFNGLBINDFRAGMENTSHADERATIPROC>("glBindFragmentShaderATI"),
        Find<PFNGLDELETEFRAGMENTSHADERATIPROC>("glDeleteFragmentShaderATI"),
        Find<PFNGLBEGINFRAGMENTSHADERATIPROC>("glBeginFragmentShaderATI"),
        Find<PFNGLENDFRAGMENTSHADERATIPROC>("glEndFragmentShaderATI"),
        Find<PFNGLSETFRAGMENTSHADERCONSTANTATIPROC>("glSetFragmentShaderConstantATI"),
        Find<PFNGLCOLORFRAGMENTOP1ATIPROC>("glColorFragmentOp1ATI"),
        Find<PFNGLALPHAFRAGMENTOP1ATIPROC>("glAlphaFragmentOp1ATI"),
    };
    return extensions;
}

GLint Get(GLenum what) {
    GLint value = 0;
    glGetIntegerv(what, &value);
    return value;
}

GLuint Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

const char kMagenta[] = "void main() { gl_FragColor = vec4(1.0, 0.0, 1.0, 1.0); }";

GLuint MagentaProgram() {
    const GLuint shader = Compile(GL_FRAGMENT_SHADER, kMagenta);
    const GLuint program = glCreateProgram();
    glAttachShader(program, shader);
    glLinkProgram(program);
    glDeleteShader(shader);
    return program;
}

GLuint AssemblyProgram(GLenum target, const char* source) {
    GLuint program = 0;
    Ext().genPrograms(1, &program);
    Ext().bindProgram(target, program);
    Ext().programString(target, GL_PROGRAM_FORMAT_ASCII_ARB,
                        static_cast<GLsizei>(std::char_traits<char>::length(source)), source);
    Ext().bindProgram(target, 0);
    return program;
}

GLuint MagentaAtiShader() {
    const GLfloat magenta[4] = {1, 0, 1, 1};
    const GLuint shader = Ext().genFragmentShaders(1);
    Ext().bindFragmentShader(shader);
    Ext().beginFragmentShader();
    Ext().setConstant(GL_CON_0_ATI, magenta);
    Ext().colorOp1(GL_MOV_ATI, GL_REG_0_ATI, GL_NONE, GL_NONE, GL_CON_0_ATI, GL_NONE, GL_NONE);
    Ext().alphaOp1(GL_MOV_ATI, GL_REG_0_ATI, GL_NONE, GL_CON_0_ATI, GL_NONE, GL_NONE);
    Ext().endFragmentShader();
    Ext().bindFragmentShader(0);
    return shader;
}

GLuint Noise(GLenum target) {
    std::vector<unsigned char> noise(1 << 16);
    for (std::size_t i = 0; i < noise.size(); ++i) {
        noise[i] = static_cast<unsigned char>(i * 2654435761u >> 13);
    }
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(target, buffer);
    glBufferData(target, static_cast<GLsizeiptr>(noise.size()), noise.data(), GL_STATIC_DRAW);
    glBindBuffer(target, 0);
    return buffer;
}

// A texture of one colour, complete at level 0, of a target; for a cube map, every face.
GLuint Plain(GLenum target, const GLubyte rgba[4]) {
    const GLubyte texels[16] = {rgba[0], rgba[1], rgba[2], rgba[3], rgba[0], rgba[1],
                                rgba[2], rgba[3], rgba[0], rgba[1], rgba[2], rgba[3],
                                rgba[0], rgba[1], rgba[2], rgba[3]};
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(target, texture);
    if (target == GL_TEXTURE_3D) {
        glTexImage3D(target, 0, GL_RGBA, 2, 2, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    } else if (target == GL_TEXTURE_CUBE_MAP) {
        for (GLenum face = 0; face < 6; ++face) {
            glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_RGBA, 2, 2, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, texels);
        }
    } else {
        glTexImage2D(target, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    }
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(target, 0);
    return texture;
}

// On every fixed-function unit, the unit's state set by apply; unit 0 active after.
template <typename Apply> void OnEveryUnit(const HostObjects& o, Apply apply) {
    for (GLint unit = 0; unit < o.limits.textureUnits; ++unit) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        apply(unit);
    }
    glActiveTexture(GL_TEXTURE0);
}

// Pushes on the current stack until it is full.
void FillMatrixStack(GLenum mode, GLenum depth, GLint limit) {
    glMatrixMode(mode);
    for (GLint d = Get(depth); d < limit; ++d) {
        glPushMatrix();
    }
}

const GLubyte kStipple[128] = {0x55, 0xAA, 0x55, 0xAA, 0x0F, 0xF0, 0x33, 0xCC};

// The arrays a host's own drawing leaves behind: a bound buffer, normal, colour and second
// unit's coordinate arrays, generic attributes, pointers of its own.
void HostArrays(const HostObjects& o) {
    glBindBuffer(GL_ARRAY_BUFFER, o.arrayBuffer);
    glNormalPointer(GL_FLOAT, 0, nullptr);
    glEnableClientState(GL_NORMAL_ARRAY);
    glColorPointer(3, GL_FLOAT, 0, reinterpret_cast<void*>(16));
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(4, GL_SHORT, 8, reinterpret_cast<void*>(64));
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnableVertexAttribArray(3);
    glClientActiveTexture(GL_TEXTURE1);
    glTexCoordPointer(2, GL_FLOAT, 0, reinterpret_cast<void*>(32));
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glClientActiveTexture(GL_TEXTURE0);
    glTexCoordPointer(3, GL_FLOAT, 12, reinterpret_cast<void*>(48));
}

const GLubyte kRed[4] = {255, 0, 0, 255};
const GLubyte kGreen[4] = {0, 255, 0, 255};

} // namespace

HostObjects MakeHostObjects() {
    HostObjects o;
    o.limits.textureUnits = Get(GL_MAX_TEXTURE_UNITS);
    o.limits.coordinateUnits = Get(GL_MAX_TEXTURE_COORDS);
    o.limits.imageUnits = Get(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS);
    o.limits.clipPlanes = Get(GL_MAX_CLIP_PLANES);
    o.limits.attributeStack = Get(GL_MAX_ATTRIB_STACK_DEPTH);
    o.limits.clientStack = Get(GL_MAX_CLIENT_ATTRIB_STACK_DEPTH);
    o.limits.modelviewStack = Get(GL_MAX_MODELVIEW_STACK_DEPTH);
    o.limits.projectionStack = Get(GL_MAX_PROJECTION_STACK_DEPTH);
    o.limits.textureStack = Get(GL_MAX_TEXTURE_STACK_DEPTH);
    o.program = MagentaProgram();
    const char* source = kMagenta;
    o.separable = glCreateShaderProgramv(GL_FRAGMENT_SHADER, 1, &source);
    glGenProgramPipelines(1, &o.pipeline);
    glUseProgramStages(o.pipeline, GL_FRAGMENT_SHADER_BIT, o.separable);
    o.vertexProgram = AssemblyProgram(GL_VERTEX_PROGRAM_ARB, "!!ARBvp1.0\n"
                                                             "MOV result.position, {2, 2, 0, 1};\n"
                                                             "END\n");
    o.fragmentProgram = AssemblyProgram(GL_FRAGMENT_PROGRAM_ARB, "!!ARBfp1.0\n"
                                                                 "MOV result.color, {1, 0, 1, 1};\n"
                                                                 "END\n");
    o.atiShader = MagentaAtiShader();
    glGenSamplers(1, &o.sampler);
    glBindSampler(0, o.sampler);
    glBindSampler(0, 0);
    o.red = Plain(GL_TEXTURE_2D, kRed);
    o.volume = Plain(GL_TEXTURE_3D, kGreen);
    o.cube = Plain(GL_TEXTURE_CUBE_MAP, kGreen);
    o.rectangle = Plain(GL_TEXTURE_RECTANGLE, kGreen);
    o.unpackBuffer = Noise(GL_PIXEL_UNPACK_BUFFER);
    o.arrayBuffer = Noise(GL_ARRAY_BUFFER);
    glGenVertexArrays(1, &o.vertexArray);
    glBindVertexArray(o.vertexArray);
    HostArrays(o);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
    return o;
}

void DeleteHostObjects(const HostObjects& o) {
    glDeleteProgram(o.program);
    glDeleteProgram(o.separable);
    glDeleteProgramPipelines(1, &o.pipeline);
    Ext().deletePrograms(1, &o.vertexProgram);
    Ext().deletePrograms(1, &o.fragmentProgram);
    Ext().deleteFragmentShader(o.atiShader);
    glDeleteSamplers(1, &o.sampler);
    for (GLuint texture : {o.red, o.volume, o.cube, o.rectangle}) {
        glDeleteTextures(1, &texture);
    }
    glDeleteBuffers(1, &o.unpackBuffer);
    glDeleteBuffers(1, &o.arrayBuffer);
    glDeleteVertexArrays(1, &o.vertexArray);
}

void ResetUnstackedState(const HostObjects& o) {
    glUseProgram(0);
    glBindProgramPipeline(0);
    Ext().bindProgram(GL_VERTEX_PROGRAM_ARB, 0);
    Ext().bindProgram(GL_FRAGMENT_PROGRAM_ARB, 0);
    Ext().bindFragmentShader(0);
    for (GLint unit = 0; unit < o.limits.imageUnits; ++unit) {
        glBindSampler(static_cast<GLuint>(unit), 0);
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    glDisable(GL_RASTERIZER_DISCARD);
    glClipControl(GL_LOWER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
    glClampColor(GL_CLAMP_VERTEX_COLOR, GL_TRUE);
    glSampleMaski(0, ~0u);
    const GLfloat zero = 0;
    for (GLenum map :
         {GL_PIXEL_MAP_R_TO_R, GL_PIXEL_MAP_G_TO_G, GL_PIXEL_MAP_B_TO_B, GL_PIXEL_MAP_A_TO_A}) {
        glPixelMapfv(map, 1, &zero);
    }
}

const std::vector<Hostile>& HostileStates() {
    static const std::vector<Hostile> states = {
        // Depth, lighting, culling and the other tests and stages of the fixed pipeline.
        {"depth test GL_LESS",
         [](const HostObjects&) {
             glEnable(GL_DEPTH_TEST);
             glDepthFunc(GL_LESS);
         },
         false},
        {"depth test GL_NEVER",
         [](const HostObjects&) {
             glEnable(GL_DEPTH_TEST);
             glDepthFunc(GL_NEVER);
         },
         false},
        {"geometry nearer than the HUD everywhere",
         [](const HostObjects&) {
             glEnable(GL_DEPTH_TEST);
             glDepthFunc(GL_LEQUAL);
             glClearDepth(0.0);
             glClear(GL_DEPTH_BUFFER_BIT);
         },
         false},
        {"depth writes off", [](const HostObjects&) { glDepthMask(GL_FALSE); }, false},
        {"lighting on",
         [](const HostObjects&) {
             glEnable(GL_LIGHTING);
             glEnable(GL_LIGHT0);
         },
         false},
        {"lighting with colour material",
         [](const HostObjects&) {
             glEnable(GL_LIGHTING);
             glEnable(GL_COLOR_MATERIAL);
             glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
         },
         false},
        {"both faces culled",
         [](const HostObjects&) {
             glEnable(GL_CULL_FACE);
             glCullFace(GL_FRONT_AND_BACK);
         },
         false},
        {"clockwise front faces, back faces culled",
         [](const HostObjects&) {
             glEnable(GL_CULL_FACE);
             glFrontFace(GL_CW);
         },
         false},
        {"wireframe", [](const HostObjects&) { glPolygonMode(GL_FRONT_AND_BACK, GL_LINE); }, false},
        {"points", [](const HostObjects&) { glPolygonMode(GL_FRONT_AND_BACK, GL_POINT); }, false},
        {"colour writes off", [](const HostObjects&) { glColorMask(0, 0, 0, 0); }, false},
        {"red writes off", [](const HostObjects&) { glColorMask(0, 1, 1, 1); }, false},
        {"scissor box in a corner",
         [](const HostObjects&) {
             glEnable(GL_SCISSOR_TEST);
             glScissor(0, 0, 300, 200);
         },
         false},
        {"scissor test of viewport 1 alone",
         [](const HostObjects&) { glEnablei(GL_SCISSOR_TEST, 1); }, false},
        {"alpha test GL_GREATER 0.99",
         [](const HostObjects&) {
             glEnable(GL_ALPHA_TEST);
             glAlphaFunc(GL_GREATER, 0.99f);
         },
         false},
        {"stencil test GL_NEVER",
         [](const HostObjects&) {
             glEnable(GL_STENCIL_TEST);
             glStencilFunc(GL_NEVER, 1, 0xFF);
         },
         false},
        {"blend equation reverse subtract",
         [](const HostObjects&) { glBlendEquation(GL_FUNC_REVERSE_SUBTRACT); }, false},
        {"blend equation max", [](const HostObjects&) { glBlendEquation(GL_MAX); }, false},
        {"advanced blending: multiply",
         [](const HostObjects&) { glBlendEquation(GL_MULTIPLY_KHR); }, false},
        {"blending off with GL_ONE, GL_ZERO",
         [](const HostObjects&) {
             glDisable(GL_BLEND);
             glBlendFunc(GL_ONE, GL_ZERO);
         },
         false},
        {"the pass's own blending already, alpha blended otherwise",
         [](const HostObjects&) {
             glEnable(GL_BLEND);
             glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ZERO);
         },
         false},
        {"draw buffer 1 blending and masked otherwise",
         [](const HostObjects&) {
             glEnablei(GL_BLEND, 1);
             glBlendFunci(1, GL_ONE, GL_ONE);
             glBlendEquationi(1, GL_MIN);
             glColorMaski(1, 0, 1, 0, 1);
         },
         false},
        {"line width 7", [](const HostObjects&) { glLineWidth(7.0f); }, false},
        {"line stipple",
         [](const HostObjects&) {
             glEnable(GL_LINE_STIPPLE);
             glLineStipple(1, 0x0F0F);
         },
         false},
        {"polygon stipple",
         [](const HostObjects&) {
             // The pattern is read as pixels: with the default unpacking, whatever came before.
             glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
             const GLenum defaults[][2] = {{GL_UNPACK_ROW_LENGTH, 0},  {GL_UNPACK_SKIP_ROWS, 0},
                                           {GL_UNPACK_SKIP_PIXELS, 0}, {GL_UNPACK_ALIGNMENT, 4},
                                           {GL_UNPACK_LSB_FIRST, 0},   {GL_UNPACK_SWAP_BYTES, 0}};
             for (const auto& store : defaults) {
                 glPixelStorei(store[0], static_cast<GLint>(store[1]));
             }
             glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
             glEnable(GL_POLYGON_STIPPLE);
             glPolygonStipple(kStipple);
             glPopClientAttrib();
         },
         false},
        {"smooth lines and polygons",
         [](const HostObjects&) {
             glEnable(GL_LINE_SMOOTH);
             glEnable(GL_POLYGON_SMOOTH);
         },
         false},
        {"red linear fog",
         [](const HostObjects&) {
             const GLfloat red[4] = {1, 0, 0, 1};
             glEnable(GL_FOG);
             glFogi(GL_FOG_MODE, GL_LINEAR);
             glFogf(GL_FOG_START, 0.0f);
             glFogf(GL_FOG_END, 0.1f);
             glFogfv(GL_FOG_COLOR, red);
         },
         false},
        {"logic op XOR",
         [](const HostObjects&) {
             glEnable(GL_COLOR_LOGIC_OP);
             glLogicOp(GL_XOR);
         },
         false},
        {"colour sum with a green secondary colour",
         [](const HostObjects&) {
             glEnable(GL_COLOR_SUM);
             glSecondaryColor3f(0.0f, 0.8f, 0.0f);
         },
         false},
        {"dithering off", [](const HostObjects&) { glDisable(GL_DITHER); }, false},
        {"rasterizer discard", [](const HostObjects&) { glEnable(GL_RASTERIZER_DISCARD); }, false},
        {"sRGB conversion on", [](const HostObjects&) { glEnable(GL_FRAMEBUFFER_SRGB); }, false},
        {"vertex colours unclamped",
         [](const HostObjects&) { glClampColor(GL_CLAMP_VERTEX_COLOR, GL_FALSE); }, false},
        {"clip origin at the upper left",
         [](const HostObjects&) { glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE); }, false},
        // Clip planes.
        {"a clip plane keeping x below 100",
         [](const HostObjects&) {
             const GLdouble plane[4] = {-1, 0, 0, 100};
             glMatrixMode(GL_MODELVIEW);
             glPushMatrix();
             glLoadIdentity();
             glClipPlane(GL_CLIP_PLANE0, plane);
             glPopMatrix();
             glEnable(GL_CLIP_PLANE0);
         },
         false},
        {"the last clip plane the GL has, keeping nothing",
         [](const HostObjects& o) {
             const GLdouble nothing[4] = {0, 0, 0, -1};
             const GLenum last = GL_CLIP_PLANE0 + static_cast<GLenum>(o.limits.clipPlanes - 1);
             glClipPlane(last, nothing);
             glEnable(last);
         },
         false},
        {"every clip plane the GL has, each keeping nothing",
         [](const HostObjects& o) {
             const GLdouble nothing[4] = {0, 0, 0, -1};
             for (GLint plane = 0; plane < o.limits.clipPlanes; ++plane) {
                 glClipPlane(GL_CLIP_PLANE0 + static_cast<GLenum>(plane), nothing);
                 glEnable(GL_CLIP_PLANE0 + static_cast<GLenum>(plane));
             }
         },
         false},
        // Multisampling: only a multisampled viewer shows these.
        {"alpha to coverage", [](const HostObjects&) { glEnable(GL_SAMPLE_ALPHA_TO_COVERAGE); },
         false},
        {"alpha to one", [](const HostObjects&) { glEnable(GL_SAMPLE_ALPHA_TO_ONE); }, false},
        {"sample coverage of a half, inverted",
         [](const HostObjects&) {
             glEnable(GL_SAMPLE_COVERAGE);
             glSampleCoverage(0.5f, GL_TRUE);
         },
         false},
        {"a sample mask of one sample",
         [](const HostObjects&) {
             glEnable(GL_SAMPLE_MASK);
             glSampleMaski(0, 0x1);
         },
         false},
        {"sample shading of every sample",
         [](const HostObjects&) {
             glEnable(GL_SAMPLE_SHADING);
             glMinSampleShading(1.0f);
         },
         false},
        {"multisampling off", [](const HostObjects&) { glDisable(GL_MULTISAMPLE); }, false},
        // Programs of every kind.
        {"a GLSL program bound", [](const HostObjects& o) { glUseProgram(o.program); }, false},
        {"a GLSL program bound and flagged for deletion",
         [](const HostObjects&) {
             const GLuint program = MagentaProgram();
             glUseProgram(program);
             glDeleteProgram(program);
         },
         false},
        {"a program pipeline bound",
         [](const HostObjects& o) { glBindProgramPipeline(o.pipeline); }, false},
        {"an assembly vertex program enabled",
         [](const HostObjects& o) {
             Ext().bindProgram(GL_VERTEX_PROGRAM_ARB, o.vertexProgram);
             glEnable(GL_VERTEX_PROGRAM_ARB);
         },
         false},
        {"an assembly fragment program enabled",
         [](const HostObjects& o) {
             Ext().bindProgram(GL_FRAGMENT_PROGRAM_ARB, o.fragmentProgram);
             glEnable(GL_FRAGMENT_PROGRAM_ARB);
         },
         false},
        {"an ATI fragment shader enabled",
         [](const HostObjects& o) {
             Ext().bindFragmentShader(o.atiShader);
             glEnable(GL_FRAGMENT_SHADER_ATI);
         },
         false},
        // Texture units, targets and samplers.
        {"GL_TEXTURE_2D enabled with the host's texture",
         [](const HostObjects&) { glEnable(GL_TEXTURE_2D); }, false},
        {"GL_TEXTURE_CUBE_MAP enabled", [](const HostObjects&) { glEnable(GL_TEXTURE_CUBE_MAP); },
         false},
        {"3-D, cube-map and rectangle textures enabled on every unit",
         [](const HostObjects& o) {
             OnEveryUnit(o, [&](GLint) {
                 glBindTexture(GL_TEXTURE_3D, o.volume);
                 glBindTexture(GL_TEXTURE_CUBE_MAP, o.cube);
                 glBindTexture(GL_TEXTURE_RECTANGLE, o.rectangle);
                 glEnable(GL_TEXTURE_3D);
                 glEnable(GL_TEXTURE_CUBE_MAP);
                 glEnable(GL_TEXTURE_RECTANGLE);
             });
         },
         false},
        {"a red texture modulating on every other unit",
         [](const HostObjects& o) {
             OnEveryUnit(o, [&](GLint unit) {
                 if (unit > 0) {
                     glBindTexture(GL_TEXTURE_2D, o.red);
                     glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
                     glEnable(GL_TEXTURE_2D);
                 }
             });
         },
         false},
        {"the last fixed-function texture unit active",
         [](const HostObjects& o) {
             glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(o.limits.textureUnits - 1));
         },
         false},
        {"a texture unit past the fixed-function ones active",
         [](const HostObjects& o) {
             glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(o.limits.imageUnits - 1));
         },
         false},
        {"the last client texture unit active",
         [](const HostObjects& o) {
             glClientActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(o.limits.coordinateUnits - 1));
         },
         false},
        {"a sampler at its defaults bound on unit 0",
         [](const HostObjects& o) { glBindSampler(0, o.sampler); }, false},
        {"a sampler bound on every texture image unit",
         [](const HostObjects& o) {
             for (GLint unit = 0; unit < o.limits.imageUnits; ++unit) {
                 glBindSampler(static_cast<GLuint>(unit), o.sampler);
             }
         },
         false},
        {"texture coordinates generated",
         [](const HostObjects&) {
             glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
             glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
             glEnable(GL_TEXTURE_GEN_S);
             glEnable(GL_TEXTURE_GEN_T);
         },
         false},
        {"texture environment GL_REPLACE",
         [](const HostObjects&) { glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE); },
         false},
        // Vertex arrays.
        {"the host's arrays in the default vertex array object",
         [](const HostObjects& o) { HostArrays(o); }, false},
        {"a vertex array object of the host's bound",
         [](const HostObjects& o) { glBindVertexArray(o.vertexArray); }, false},
        // Uploads: unpacking and pixel transfer.
        {"unpacking skips rows and pixels",
         [](const HostObjects&) {
             glPixelStorei(GL_UNPACK_SKIP_ROWS, 3);
             glPixelStorei(GL_UNPACK_SKIP_PIXELS, 5);
         },
         false},
        {"unpacking aligned to 8 with rows of 7",
         [](const HostObjects&) {
             glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
             glPixelStorei(GL_UNPACK_ROW_LENGTH, 7);
         },
         false},
        {"unpacking bytes swapped, bits LSB first",
         [](const HostObjects&) {
             glPixelStorei(GL_UNPACK_SWAP_BYTES, 1);
             glPixelStorei(GL_UNPACK_LSB_FIRST, 1);
         },
         false},
        {"a pixel unpack buffer bound",
         [](const HostObjects& o) { glBindBuffer(GL_PIXEL_UNPACK_BUFFER, o.unpackBuffer); }, false},
        {"pixel transfer scales and biases",
         [](const HostObjects&) {
             glPixelTransferf(GL_RED_SCALE, 0.0f);
             glPixelTransferf(GL_GREEN_BIAS, 0.5f);
             glPixelTransferf(GL_ALPHA_SCALE, 0.5f);
             glPixelTransferf(GL_ALPHA_BIAS, 0.25f);
         },
         false},
        {"pixel transfer colour maps",
         [](const HostObjects&) {
             const GLfloat inverted[2] = {1.0f, 0.0f};
             for (GLenum map : {GL_PIXEL_MAP_R_TO_R, GL_PIXEL_MAP_G_TO_G, GL_PIXEL_MAP_B_TO_B,
                                GL_PIXEL_MAP_A_TO_A}) {
                 glPixelMapfv(map, 2, inverted);
             }
             glPixelTransferi(GL_MAP_COLOR, GL_TRUE);
         },
         false},
        {"pixel transfer index shift and offset",
         [](const HostObjects&) {
             glPixelTransferi(GL_INDEX_SHIFT, 3);
             glPixelTransferi(GL_INDEX_OFFSET, 7);
         },
         false},
        // Matrices and stacks.
        {"odd matrices with the texture matrix current",
         [](const HostObjects&) {
             glMatrixMode(GL_PROJECTION);
             glLoadIdentity();
             glOrtho(-3, 5, -2, 7, -9, 9);
             glMatrixMode(GL_MODELVIEW);
             glTranslatef(40, 30, 0.5f);
             glMatrixMode(GL_TEXTURE);
             glScalef(3, 2, 1);
         },
         false},
        {"flat shading, big points and the host's colour",
         [](const HostObjects&) {
             glShadeModel(GL_FLAT);
             glPointSize(9.0f);
             glColor4f(0.1f, 0.9f, 0.3f, 0.2f);
         },
         false},
        {"the attribute stack full",
         [](const HostObjects& o) {
             for (GLint depth = Get(GL_ATTRIB_STACK_DEPTH); depth < o.limits.attributeStack;
                  ++depth) {
                 glPushAttrib(GL_CURRENT_BIT);
             }
         },
         true},
        {"the client attribute stack full",
         [](const HostObjects& o) {
             for (GLint depth = Get(GL_CLIENT_ATTRIB_STACK_DEPTH); depth < o.limits.clientStack;
                  ++depth) {
                 glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
             }
         },
         true},
        {"the model-view stack full",
         [](const HostObjects& o) {
             FillMatrixStack(GL_MODELVIEW, GL_MODELVIEW_STACK_DEPTH, o.limits.modelviewStack);
         },
         true},
        {"the projection stack full",
         [](const HostObjects& o) {
             FillMatrixStack(GL_PROJECTION, GL_PROJECTION_STACK_DEPTH, o.limits.projectionStack);
         },
         true},
        {"unit 0's texture matrix stack full",
         [](const HostObjects& o) {
             glActiveTexture(GL_TEXTURE0);
             FillMatrixStack(GL_TEXTURE, GL_TEXTURE_STACK_DEPTH, o.limits.textureStack);
         },
         true},
    };
    return states;
}

} // namespace testing_support
