// host-state: a shader made and its pass drawn over the GL state a less tidy viewer leaves
// behind, one hostile state at a time and then seeded combinations of them. The HUD's pixels
// must be those it draws over the host's own state, and the GL state (and depth buffer) after
// the creation and the pass those before them.

#include <cmath>
#include <cstdio>
#include <vector>

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <hostkit/framebuffer.h>

#include "cases.h"
#include "gl_state.h"
#include "random_values.h"
#include "validator_host.h"

namespace validator {

namespace {

const int kWidth = 640;
const int kHeight = 360;

// GL objects a hostile state leaves bound.
struct HostObjects {
    GLuint program = 0;      // draws everything magenta
    GLuint unpackBuffer = 0; // full of noise
};

GLuint MagentaProgram() {
    const char* source = "void main() { gl_FragColor = vec4(1.0, 0.0, 1.0, 1.0); }";
    const GLuint shader = glCreateShader(GL_FRAGMENT_SHADER);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    const GLuint program = glCreateProgram();
    glAttachShader(program, shader);
    glLinkProgram(program);
    glDeleteShader(shader);
    return program;
}

GLuint NoiseBuffer() {
    std::vector<unsigned char> noise(1 << 16);
    for (std::size_t i = 0; i < noise.size(); ++i) {
        noise[i] = static_cast<unsigned char>(i * 2654435761u >> 13);
    }
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, buffer);
    glBufferData(GL_PIXEL_UNPACK_BUFFER, static_cast<GLsizeiptr>(noise.size()), noise.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    return buffer;
}

struct Hostile {
    const char* name;
    void (*apply)(const HostObjects& objects);
};

const GLubyte kStipple[128] = {0x55, 0xAA, 0x55, 0xAA, 0x0F, 0xF0, 0x33, 0xCC};

const Hostile kHostile[] = {
    {"depth test GL_LESS",
     [](const HostObjects&) {
         glEnable(GL_DEPTH_TEST);
         glDepthFunc(GL_LESS);
     }},
    {"depth test GL_NEVER",
     [](const HostObjects&) {
         glEnable(GL_DEPTH_TEST);
         glDepthFunc(GL_NEVER);
     }},
    {"geometry nearer than the HUD everywhere",
     [](const HostObjects&) {
         glEnable(GL_DEPTH_TEST);
         glDepthFunc(GL_LEQUAL);
         glClearDepth(0.0);
         glClear(GL_DEPTH_BUFFER_BIT);
     }},
    {"depth writes off", [](const HostObjects&) { glDepthMask(GL_FALSE); }},
    {"lighting on",
     [](const HostObjects&) {
         glEnable(GL_LIGHTING);
         glEnable(GL_LIGHT0);
     }},
    {"lighting with colour material",
     [](const HostObjects&) {
         glEnable(GL_LIGHTING);
         glEnable(GL_COLOR_MATERIAL);
         glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
     }},
    {"both faces culled",
     [](const HostObjects&) {
         glEnable(GL_CULL_FACE);
         glCullFace(GL_FRONT_AND_BACK);
     }},
    {"clockwise front faces, back faces culled",
     [](const HostObjects&) {
         glEnable(GL_CULL_FACE);
         glFrontFace(GL_CW);
     }},
    {"a GLSL program bound", [](const HostObjects& o) { glUseProgram(o.program); }},
    {"wireframe", [](const HostObjects&) { glPolygonMode(GL_FRONT_AND_BACK, GL_LINE); }},
    {"points", [](const HostObjects&) { glPolygonMode(GL_FRONT_AND_BACK, GL_POINT); }},
    {"colour writes off", [](const HostObjects&) { glColorMask(0, 0, 0, 0); }},
    {"red writes off", [](const HostObjects&) { glColorMask(0, 1, 1, 1); }},
    {"scissor box in a corner",
     [](const HostObjects&) {
         glEnable(GL_SCISSOR_TEST);
         glScissor(0, 0, 300, 200);
     }},
    {"alpha test GL_GREATER 0.99",
     [](const HostObjects&) {
         glEnable(GL_ALPHA_TEST);
         glAlphaFunc(GL_GREATER, 0.99f);
     }},
    {"stencil test GL_NEVER",
     [](const HostObjects&) {
         glEnable(GL_STENCIL_TEST);
         glStencilFunc(GL_NEVER, 1, 0xFF);
     }},
    {"blend equation reverse subtract",
     [](const HostObjects&) { glBlendEquation(GL_FUNC_REVERSE_SUBTRACT); }},
    {"blend equation max", [](const HostObjects&) { glBlendEquation(GL_MAX); }},
    {"blending off with GL_ONE, GL_ZERO",
     [](const HostObjects&) {
         glDisable(GL_BLEND);
         glBlendFunc(GL_ONE, GL_ZERO);
     }},
    {"GL_TEXTURE_2D enabled with the host's texture",
     [](const HostObjects&) { glEnable(GL_TEXTURE_2D); }},
    {"GL_TEXTURE_CUBE_MAP enabled", [](const HostObjects&) { glEnable(GL_TEXTURE_CUBE_MAP); }},
    {"texture coordinates generated",
     [](const HostObjects&) {
         glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
         glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
         glEnable(GL_TEXTURE_GEN_S);
         glEnable(GL_TEXTURE_GEN_T);
     }},
    {"texture environment GL_REPLACE",
     [](const HostObjects&) { glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE); }},
    {"unpacking skips rows and pixels",
     [](const HostObjects&) {
         glPixelStorei(GL_UNPACK_SKIP_ROWS, 3);
         glPixelStorei(GL_UNPACK_SKIP_PIXELS, 5);
     }},
    {"unpacking aligned to 8 with rows of 7",
     [](const HostObjects&) {
         glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
         glPixelStorei(GL_UNPACK_ROW_LENGTH, 7);
     }},
    {"unpacking bytes swapped, bits LSB first",
     [](const HostObjects&) {
         glPixelStorei(GL_UNPACK_SWAP_BYTES, 1);
         glPixelStorei(GL_UNPACK_LSB_FIRST, 1);
     }},
    {"a pixel unpack buffer bound",
     [](const HostObjects& o) { glBindBuffer(GL_PIXEL_UNPACK_BUFFER, o.unpackBuffer); }},
    {"line width 7", [](const HostObjects&) { glLineWidth(7.0f); }},
    {"line stipple",
     [](const HostObjects&) {
         glEnable(GL_LINE_STIPPLE);
         glLineStipple(1, 0x0F0F);
     }},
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
     }},
    {"smooth lines and polygons",
     [](const HostObjects&) {
         glEnable(GL_LINE_SMOOTH);
         glEnable(GL_POLYGON_SMOOTH);
     }},
    {"red linear fog",
     [](const HostObjects&) {
         const GLfloat red[4] = {1, 0, 0, 1};
         glEnable(GL_FOG);
         glFogi(GL_FOG_MODE, GL_LINEAR);
         glFogf(GL_FOG_START, 0.0f);
         glFogf(GL_FOG_END, 0.1f);
         glFogfv(GL_FOG_COLOR, red);
     }},
    {"logic op XOR",
     [](const HostObjects&) {
         glEnable(GL_COLOR_LOGIC_OP);
         glLogicOp(GL_XOR);
     }},
    {"a clip plane keeping x below 100",
     [](const HostObjects&) {
         const GLdouble plane[4] = {-1, 0, 0, 100};
         glMatrixMode(GL_MODELVIEW);
         glPushMatrix();
         glLoadIdentity();
         glClipPlane(GL_CLIP_PLANE0, plane);
         glPopMatrix();
         glEnable(GL_CLIP_PLANE0);
     }},
    {"odd matrices with the texture matrix current",
     [](const HostObjects&) {
         glMatrixMode(GL_PROJECTION);
         glLoadIdentity();
         glOrtho(-3, 5, -2, 7, -9, 9);
         glMatrixMode(GL_MODELVIEW);
         glTranslatef(40, 30, 0.5f);
         glMatrixMode(GL_TEXTURE);
         glScalef(3, 2, 1);
     }},
    {"flat shading, big points and the host's colour",
     [](const HostObjects&) {
         glShadeModel(GL_FLAT);
         glPointSize(9.0f);
         glColor4f(0.1f, 0.9f, 0.3f, 0.2f);
     }},
};
const int kHostileCount = sizeof(kHostile) / sizeof(kHostile[0]);

// Everything the HUD draws: every item, labels, the timeline with markers, the reticle, a
// recording whose bloop light flashes, a translucent font colour, and the save veil if asked.
void ShowEverything(hostkit::Host& host, ZRHUDShader& hud, bool saving, Report& report) {
    for (const char* name :
         {"Show Camera Name", "Show Interoccular", "Show Convergence", "Show Slate", "Show FPS",
          "Show Value 1", "Show Value 2", "Show Reticle", "Show Marker 1", "Show Marker 2",
          "Show Focal Length", "Show Character Timecode", "Show Camera Timecode"}) {
        Set(hud, name, "true", report);
    }
    Set(hud, "Saving", saving ? "true" : "false", report);
    Set(hud, "Font Color", "1,0.9,0.8,0.8", report);
    Set(hud, "Marker 1 Name", "ACTION", report);
    Set(hud, "Marker 1 Frame", "40", report);
    Set(hud, "Marker 2 Name", "CUT", report);
    Set(hud, "Marker 2 Frame", "250", report);
    Set(hud, "In Frame", "30", report);
    Set(hud, "Out Frame", "200", report);
    host.SetFrame(120);
    // Every item inside the viewport, overlapping its neighbours.
    const struct {
        const char* offset;
        const char* x;
    } layout[] = {{"Focal Length Offset", "10"},  {"Camera Name Offset", "100"},
                  {"Interoccular Offset", "190"}, {"Convergence Offset", "280"},
                  {"FQN Offset", "370"},          {"Slate Offset", "460"},
                  {"FPS Offset", "550"},          {"Frame Offset", "10"},
                  {"Scene TC Offset", "130"},     {"Character TC Offset", "250"},
                  {"Camera TC Offset", "370"},    {"Status Offset", "520"},
                  {"Value 1 Offset X", "60"},     {"Value 1 Offset Y", "150"},
                  {"Value 2 Offset X", "330"},    {"Value 2 Offset Y", "200"}};
    for (const auto& item : layout) {
        Set(hud, item.offset, item.x, report);
    }
}

std::vector<float> ReadDepth() {
    std::vector<float> depth(static_cast<std::size_t>(kWidth) * kHeight);
    glReadPixels(0, 0, kWidth, kHeight, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
    return depth;
}

int DifferentPixels(const hostkit::Framebuffer& a, const hostkit::Framebuffer& b) {
    int count = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            count += a.At(x, y) != b.At(x, y) ? 1 : 0;
        }
    }
    return count;
}

// A new shader made (its reticle uploaded), and its first pass drawn (its glyphs made), over
// the host's state changed by the hostile ones. Failures name the states.
hostkit::Framebuffer DrawOver(hostkit::Host& host, const HostObjects& objects,
                              const std::vector<int>& hostile, bool saving, const std::string& name,
                              Report& report) {
    host.SetRecording(false);
    host.BeginFrame();
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    for (int index : hostile) {
        kHostile[index].apply(objects);
    }
    // A hostile state may itself raise an error: that one is the host's, read here, so that
    // only the shader's own would show.
    while (glGetError() != GL_NO_ERROR) {
    }

    const testing_support::GlState beforeCreation = testing_support::CaptureGlState();
    ZRHUDShader* hud = AsHud(host.CreateShader());
    const std::string changedByCreation =
        testing_support::Differences(beforeCreation, testing_support::CaptureGlState());
    if (hud) {
        ShowEverything(host, *hud, saving, report);
    }
    host.SetRecording(true);
    host.SetPlaying(true);

    const std::vector<float> depthBefore = ReadDepth();
    const testing_support::GlState before = testing_support::CaptureGlState();
    host.DrawShaders();
    const std::string changed =
        testing_support::Differences(before, testing_support::CaptureGlState());
    const bool depthKept = ReadDepth() == depthBefore;
    glUseProgram(0);
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glPopClientAttrib();
    glPopAttrib();
    host.EndFrame();
    glFinish();
    const hostkit::Framebuffer pixels = host.Context().ReadPixels();
    if (!hud) {
        report.Fail(name + ": the shader was not made");
        return pixels;
    }
    host.DestroyShader(hud);

    if (!changedByCreation.empty()) {
        report.Fail(name + ": making the shader changed GL state: " + changedByCreation);
    }
    if (!changed.empty()) {
        report.Fail(name + ": the pass changed GL state: " + changed);
    }
    if (!depthKept) {
        report.Fail(name + ": the pass wrote the depth buffer");
    }
    return pixels;
}

void Compare(const hostkit::Framebuffer& drawn, const hostkit::Framebuffer& reference,
             const std::string& name, Report& report) {
    const int different = DifferentPixels(drawn, reference);
    if (different != 0) {
        report.Fail(name + ": " + std::to_string(different) + " pixels differ from the HUD " +
                    "over the host's own state");
    }
}

} // namespace

void HostState(const Run& run, Report& report) {
    Random random(run.seed);
    auto host = StartHost(kWidth, kHeight, hostkit::DefaultPluginPath(), report);
    if (!host) {
        return;
    }
    HostObjects objects;
    objects.program = MagentaProgram();
    objects.unpackBuffer = NoiseBuffer();

    int drawn = 0;
    for (bool saving : {false, true}) {
        const std::string veil = saving ? ", saving" : "";
        const hostkit::Framebuffer reference =
            DrawOver(*host, objects, {}, saving, "the host's own state" + veil, report);
        for (int i = 0; i < kHostileCount; ++i) {
            const std::string name = kHostile[i].name + veil;
            Compare(DrawOver(*host, objects, {i}, saving, name, report), reference, name, report);
            ++drawn;
        }
        for (int combination = run.Count(6, 150); combination > 0; --combination) {
            std::vector<int> hostile;
            std::string name;
            for (int n = 2 + random.Below(3); n > 0; --n) {
                hostile.push_back(random.Below(kHostileCount));
                name += (name.empty() ? "" : " + ") + std::string(kHostile[hostile.back()].name);
            }
            name += veil;
            Compare(DrawOver(*host, objects, hostile, saving, name, report), reference, name,
                    report);
            ++drawn;
        }
    }
    glDeleteProgram(objects.program);
    glDeleteBuffers(1, &objects.unpackBuffer);
    report.Figure(std::to_string(kHostileCount) + " hostile states, " + std::to_string(drawn) +
                  " passes over them and their combinations");
}

} // namespace validator
