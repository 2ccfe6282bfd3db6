#include "zrhudshader_shader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <FTGL/ftgl.h>
#include <GL/gl.h>

#include "zrhudshader_batched_font.h"
#include "zrhudshader_context_objects.h"
#include "zrhudshader_draw_batch.h"
#include "zrhudshader_readers.h"
#include "zrhudshader_utf8.h"

// The overlay pass and its elements (text, timeline, reticle, bloop light), the geometry they
// share, and the frame timing that the frame-rate item shows.

namespace {

void SetColor(const FBColorAndAlpha& color) {
    glColor4f(static_cast<float>(color[0]), static_cast<float>(color[1]),
              static_cast<float>(color[2]), static_cast<float>(color[3]));
}

void SetColor(DrawBatch& batch, const FBColorAndAlpha& color) {
    batch.SetColor(static_cast<float>(color[0]), static_cast<float>(color[1]),
                   static_cast<float>(color[2]), static_cast<float>(color[3]));
}

// ---------------------------------------------------------------------------------------------
// Geometry of the overlay.

// A coordinate formed wide (an offset at either end of the int range plus a few pixels, a
// frame far outside a short range), cut toward zero and held far off any viewport but well
// inside what GL's integers take.
int Pixel(double coordinate) {
    const double farOff = 1.0e8;
    if (std::isnan(coordinate)) {
        return static_cast<int>(-farOff);
    }
    return static_cast<int>(std::max(-farOff, std::min(coordinate, farOff)));
}

// Height of one frame-mask bar; the precision of each step is part of the result.
int MaskBarHeight(int w, int h, double aspect) {
    const float quotient = static_cast<float>(static_cast<double>(static_cast<float>(w)) / aspect);
    const float difference = static_cast<float>(h) - quotient;
    return Pixel(difference * 0.5f);
}

double HalfAngleTangent(double degrees) {
    return std::tan(degrees * M_PI / 180.0 * 0.5);
}

// Focal length in millimetres from the camera's film back (inches) and view.
double CameraFocalLength(FBCamera& camera) {
    const double width = camera.FilmSizeWidth;
    const double height = camera.FilmSizeHeight;
    // Read as a whole number: a mode outside the enumeration is no value of its type.
    int mode = kFBApertureVertical;
    camera.ApertureMode.GetData(&mode, sizeof(mode));
    switch (mode) {
    case kFBApertureVertical:
        return height * 2.54 * 10 * 0.5 / HalfAngleTangent(camera.FieldOfView);
    case kFBApertureHorizontal:
        return width * 2.54 * 10 * 0.5 / HalfAngleTangent(camera.FieldOfView);
    case kFBApertureVertHoriz:
        return width * 2.54 * 10 * 0.5 / HalfAngleTangent(camera.FieldOfViewX);
    case kFBApertureFocalLength:
        return camera.FocalLength;
    default:
        // Any other mode: the film width spans a 53.3333-degree horizontal view.
        return width * 2.54 * 10 * 0.5 / 0.5022185117656606;
    }
}

// x of a frame on the timeline strip, from S at x = 10 to E at x = 10 + length. The
// differences are formed wide: frames and range may span the whole int range.
int TimelineX(int frame, int start, int end, float length) {
    const long long fromStart = static_cast<long long>(frame) - start;
    const long long span = static_cast<long long>(end) - start;
    const float fraction = static_cast<float>(fromStart) / static_cast<float>(span);
    return Pixel(fraction * length + 10.0f);
}

// snprintf's "%02d:%02d:%02d:%02d" of a timecode's four fields into value's size bytes; fields
// inside a timecode's own range, as on every pass but of odd scenes, are written directly.
void FormatTimecode(char* value, std::size_t size, int hours, int minutes, int seconds,
                    int frames) {
    const int fields[4] = {hours, minutes, seconds, frames};
    const bool direct = size >= sizeof("00:00:00:00") &&
                        std::all_of(fields, fields + 4, [](int f) { return f >= 0 && f <= 99; });
    if (!direct) {
        std::snprintf(value, size, "%02d:%02d:%02d:%02d", hours, minutes, seconds, frames);
        return;
    }
    char* out = value;
    for (int field : fields) {
        *out++ = static_cast<char>('0' + field / 10);
        *out++ = static_cast<char>('0' + field % 10);
        *out++ = ':';
    }
    out[-1] = '\0';
}

// The pass's own state, then the batches' vertex arrays; what they change of the host's state
// is kept in the context's objects, to be put back in the reverse order.
void BeginPassState(ContextObjects& objects, int width, int height, DrawBatch& pass,
                    DrawBatch& message) {
    BeginRenderState(objects, width, height);
    BeginBatchDrawing(objects.features, &objects.arrays);
    pass.BeginDrawing(objects.features);
    message.BeginDrawing(objects.features);
}

void EndPassState(ContextObjects& objects, DrawBatch& pass, DrawBatch& message) {
    message.EndDrawing();
    pass.EndDrawing();
    EndBatchDrawing(objects.arrays);
    EndRenderState(objects);
}

// The timeline shifts "Mask Color" by this much for its band and cursor.
const double kColorShift = 0.55f;

// Where the text items stand: the bottom row's height, and the top row's below the top edge.
const int kBottomRow = 24;
const int kTopRowBelowEdge = 48;

} // namespace

// =============================================================================================
// Frame timing: the mean time between rendered frames, in windows of at least a second

void ZRHUDShader::OnPerFrameRenderingPipelineCallback(HISender, HKEvent event) {
    if (!Enable) {
        mTiming.Restart();
        return;
    }
    FBEventEvalGlobalCallback evaluation(event);
    if (evaluation.GetTiming() != kFBGlobalEvalCallbackAfterRender) {
        return;
    }
    const FBTime now = mSystem.SystemTime;
    mTiming.Count(static_cast<unsigned long long>(now.GetMilliSeconds()));
}

// =============================================================================================
// The overlay pass: back up, set up, draw, restore

// Besides the GL picture, a pass writes:
//  - the timecode groups' four fields and timecodes (_updateTimecodeProperties);
//  - mFocalLength and mCameraName, from the current camera when there is one;
//  - the bloop light's state (RenderBloop).
void ZRHUDShader::ShadeModel(FBRenderOptions*, FBShaderModelInfo* info, FBRenderingPass) {
    if (!info) {
        return;
    }
    _updateTimecodeProperties();
    ReadCurrentCamera();

    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int w = viewport[2];
    const int h = viewport[3];
    // A viewer collapsed to nothing: nothing to draw, and no GL state to touch (a pixel frame
    // of no size is no projection GL takes). The bloop light still counts the pass, so that
    // its flash spans the same passes of the recording as it would have.
    if (w <= 0 || h <= 0) {
        FBPlayerControl player(nullptr);
        StepBloop(player);
        return;
    }

    if (!mPassBatch || !mMessageBatch) {
        return;
    }
    // This context's objects, made on first use in it; none with no context current.
    mWorkingIn = mContextObjects->Current();
    if (!mWorkingIn) {
        return;
    }

    BeginPassState(*mWorkingIn, w, h, *mPassBatch, *mMessageBatch);
    mPassBatch->SetViewport(w, h);
    mMessageBatch->SetViewport(w, h);
    mNextLaidOut = 0;

    // Back to front. The shapes and the text gather in one batch, drawn with one call at the
    // end; only the reticle, which has a texture of its own, draws what is gathered under it
    // first. One view of the transport serves the whole pass.
    FBPlayerControl player(nullptr);
    RenderBloop(player, w, h);
    RenderMask(w, h);
    RenderTimeline(player, w, h);
    RenderReticle(w, h);
    RenderTextLayer(player, w, h);

    EndPassState(*mWorkingIn, *mPassBatch, *mMessageBatch);
    mWorkingIn = nullptr;
}

// At creation, in the context the shader works in: each kind of draw a pass makes, once,
// covering nothing. The driver makes ready its programs for the pass's states then, instead of
// in the middle of the first pass.
void ZRHUDShader::_warmDriver() {
    if (!mPassBatch || !mMessageBatch) {
        return;
    }
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    BeginPassState(*mWorkingIn, std::max(viewport[2], 1), std::max(viewport[3], 1), *mPassBatch,
                   *mMessageBatch);
    mPassBatch->DrawNothing();
    mMessageBatch->DrawNothing();
    const FBColorAndAlpha color = ReticleColor;
    DrawReticleQuad(0, 0, 0, 0, color);
    EndPassState(*mWorkingIn, *mPassBatch, *mMessageBatch);
}

// With no current camera the last focal length and name stay on show.
void ZRHUDShader::ReadCurrentCamera() {
    FBCamera* camera = mSystem.Renderer->CurrentCamera;
    if (camera) {
        mFocalLength = static_cast<float>(CameraFocalLength(*camera));
        mCameraName = TextOf(camera->Name);
    }
}

// The frame mask: a bar along the top and one along the bottom, leaving the "Aspect" frame.
void ZRHUDShader::RenderMask(int width, int height) {
    const int w = width;
    const int h = height;
    const int bar = MaskBarHeight(w, h, Aspect);
    SetColor(*mPassBatch, MaskColor);
    const int barBottom = Pixel(static_cast<double>(h) - bar);
    mPassBatch->AddShape(0, h, 0, barBottom, w, barBottom, w, h);
    mPassBatch->AddShape(0, bar, 0, 0, w, 0, w, bar);
}

// The text over everything else: the items, the recording status and, while saving, the save
// message. The fonts gather their quads after the shapes, each string in the colour current
// when it is laid out, in the order FTGL would have drawn them (the timeline's marker names are
// gathered already); then the pass's batch is drawn with one call, and while saving the veil
// and the message in the message's batch over all.
void ZRHUDShader::RenderTextLayer(FBPlayerControl& player, int width, int height) {
    _warmSaveMessage();

    const FBColorAndAlpha fontColor = FontColor;
    SetColor(fontColor);
    RenderItems(height);
    RenderStatus(player, static_cast<float>(fontColor[3]));

    mPassBatch->Draw();
    if (Saving) {
        RenderSaveMessage(width, height);
    }
}

// The shown items along the bottom and the top edge, and the two free values.
void ZRHUDShader::RenderItems(int height) {
    const FBTime now = mSystem.LocalTime;
    const long long sceneFrame = now.GetFrame(kFBTimeModeDefault);
    int hours = 0, minutes = 0, seconds = 0, frames = 0, field = 0, milliseconds = 0;
    now.GetTime(hours, minutes, seconds, frames, field, milliseconds, kFBTimeModeDefault);

    // One buffer serves every formatted value in turn; snprintf cuts what does not fit.
    char value[256];
    const int bottom = kBottomRow;
    const int top = height - kTopRowBelowEdge;
    if (ShowSceneFrame) {
        std::snprintf(value, sizeof(value), "%05lld", sceneFrame);
        RenderText(value, FrameOffset, bottom, "FRAME");
    }
    if (ShowSceneTimecode) {
        FormatTimecode(value, sizeof(value), hours, minutes, seconds, frames);
        RenderText(value, SceneTCOffset, bottom, "SCENE");
    }
    if (ShowCharacterTimecode) {
        FormatTimecode(value, sizeof(value), CharacterHour, CharacterMinute, CharacterSecond,
                       CharacterFrame);
        RenderText(value, CharacterTCOffset, bottom, "CHARACTER");
    }
    if (ShowCameraTimecode) {
        FormatTimecode(value, sizeof(value), CameraHour, CameraMinute, CameraSecond, CameraFrame);
        RenderText(value, CameraTCOffset, bottom, "CAMERA");
    }
    if (ShowFocalLength) {
        std::snprintf(value, sizeof(value), "%0.01f", mFocalLength);
        RenderText(value, FocalLengthOffset, top, "FOCAL LENGTH");
    }
    if (ShowCameraName) {
        // Cut by the buffer between two characters, never inside one.
        const char* name = mCameraName;
        std::snprintf(value, sizeof(value), "%.*s",
                      static_cast<int>(WholeCharactersWithin(name, sizeof(value) - 1)), name);
        RenderText(value, CameraNameOffset, top, "CAMERA");
    }
    if (ShowInteroccular) {
        std::snprintf(value, sizeof(value), "%0.01f", static_cast<double>(Interoccular));
        RenderText(value, InteroccularOffset, top, "IO");
    }
    if (ShowConvergence) {
        std::snprintf(value, sizeof(value), "%0.01f", static_cast<double>(Convergence));
        RenderText(value, ConvergenceOffset, top, "CONVERGENCE");
    }
    if (ShowFQN) {
        RenderText(TextOf(FQN), FQNOffset, top, "FQN");
    }
    if (ShowSlate) {
        RenderText(TextOf(Slate), SlateOffset, top, "SLATE");
    }
    if (ShowFPS) {
        const double period = mTiming.AverageFrameMs();
        std::snprintf(value, sizeof(value), "%0.01f", period > 0.0 ? 1.0 / (period / 1000.0) : 0.0);
        RenderText(value, FPSOffset, top, "FRAMERATE");
    }
    if (ShowValue1) {
        std::snprintf(value, sizeof(value), "%0.1f", static_cast<double>(Value1));
        RenderText(value, Value1OffsetX, Value1OffsetY, TextOf(Value1Label));
    }
    if (ShowValue2) {
        std::snprintf(value, sizeof(value), "%0.1f", static_cast<double>(Value2));
        RenderText(value, Value2OffsetX, Value2OffsetY, TextOf(Value2Label));
    }
}

// "READY", " REC " or "STDBY" in green, red or yellow, at the font colour's alpha.
void ZRHUDShader::RenderStatus(FBPlayerControl& player, float alpha) {
    const char* status = "READY";
    if (player.IsRecording) {
        glColor4f(1.0f, 0.0f, 0.0f, alpha);
        status = " REC ";
    } else if (Standby) {
        glColor4f(1.0f, 1.0f, 0.0f, alpha);
        status = "STDBY";
    } else {
        glColor4f(0.0f, 1.0f, 0.0f, alpha);
    }
    RenderText(status, StatusOffset, kBottomRow, nullptr);
}

// The view dimmed and the save message in the middle of it, drawn together with one call.
void ZRHUDShader::RenderSaveMessage(int width, int height) {
    const int w = width;
    const int h = height;
    mMessageBatch->SetColor(0.0f, 0.0f, 0.0f, 0.85f);
    mMessageBatch->AddShape(0, 0, w, 0, w, h, 0, h);
    if (Usable(mMessageFont)) {
        const char* message = ValidUtf8(TextOf(SaveMessage), mValidText);
        const FTPoint upper =
            mMessageFont->BBox(message, -1, FTPoint(0, 0, 0), FTPoint(0, 0, 0)).Upper();
        glColor3f(1.0f, 1.0f, 1.0f);
        mMessageFont->Render(message, -1,
                             FTPoint((w / 2) - 0.5 * upper.X(), (h / 2) - 0.5 * upper.Y(), 0),
                             FTPoint(0, 0, 0), FTGL::RENDER_ALL);
    }
    mMessageBatch->Draw();
}

// A value, drawn 5 pixels tighter a character than its face, and its label under it.
void ZRHUDShader::RenderText(const char* text, int x, int y, const char* label) {
    if (Usable(mValueFont)) {
        RenderLaidOut(*mValueFont, text, x, y, -5.0);
    }
    if (ShowLabels && label && Usable(mLabelFont)) {
        // Formed wide: an offset at the end of the int range has no room for 5 more.
        const double labelX = static_cast<double>(x) + 5;
        const double labelY = static_cast<double>(y) - 16;
        RenderLaidOut(*mLabelFont, label, labelX, labelY, 0.0);
    }
}

// A text, any bytes, at the pen (x, y), through the pass's next laid-out text while there is
// one.
void ZRHUDShader::RenderLaidOut(BatchedFont& font, const char* text, double x, double y,
                                double spacing) {
    const FTPoint position(x, y, 0);
    const FTPoint between(spacing, 0, 0);
    if (mLaidOut && mNextLaidOut < kLaidOutTexts) {
        font.Render(mLaidOut[mNextLaidOut++], text, position, between);
    } else {
        font.Render(ValidUtf8(text, mValidText), -1, position, between, FTGL::RENDER_ALL);
    }
}

void ZRHUDShader::RenderTimeline(FBPlayerControl& player, int width, int height) {
    if (!ShowTimeline) {
        return;
    }
    const int w = width;
    // The strip's heights, formed wide: "Timeline Offset" may lie at either end of the int range.
    const double v = static_cast<int>(TimelineOffset);
    const int stripBottom = Pixel(v);
    const int stripTop = Pixel(v + 20);
    const int insideLower = Pixel(v + 1);
    const int insideUpper = Pixel(v + 19);
    const int apex = Pixel(v + 11);
    const FBColorAndAlpha fontColor = FontColor;
    RenderTimelineOutline(w, height, stripBottom, stripTop, fontColor);

    const int start = static_cast<int>(FBTime(player.LoopStart).GetFrame(kFBTimeModeDefault));
    const int end = static_cast<int>(FBTime(player.LoopStop).GetFrame(kFBTimeModeDefault));
    // An empty range has no frame-to-pixel mapping: the outline alone stands for it.
    if (end == start) {
        return;
    }
    const int current = static_cast<int>(FBTime(mSystem.LocalTime).GetFrame(kFBTimeModeDefault));
    const int inFrame = InFrame;
    const int outFrame = OutFrame;
    const int bandIn = inFrame < start ? start : std::min(inFrame, end);
    const int bandOut = std::min(std::max(bandIn, outFrame), end);

    const float length = static_cast<float>(w - 20);
    const int cursorX = TimelineX(current, start, end, length);
    const int inX = TimelineX(bandIn, start, end, length);
    const int outX = TimelineX(bandOut, start, end, length);

    const FBColorAndAlpha mask = MaskColor;
    mPassBatch->SetColor(static_cast<float>(mask[0] - kColorShift),
                         static_cast<float>(mask[1] + kColorShift),
                         static_cast<float>(mask[2] - kColorShift), 0.25f);
    mPassBatch->AddShape(inX, insideUpper, inX, insideLower, outX, insideLower, outX, insideUpper);

    // The marker names are laid out in "Font Color", the current GL colour.
    SetColor(fontColor);
    for (MarkerSlot& slot : mMarkers) {
        const int frame = slot.Frame;
        if (!slot.Shown || frame < start || frame > end) {
            continue;
        }
        const int x = TimelineX(frame, start, end, length);
        SetColor(*mPassBatch, fontColor);
        mPassBatch->AddShape(x, apex, x - 10, insideLower, x + 10, insideLower, x + 10,
                             insideLower);
        // The name joins the label font's batch, drawn with the rest of the text.
        if (Usable(mLabelFont)) {
            const char* name = ValidUtf8(TextOf(slot.Name), mValidText);
            const FTPoint upper =
                mLabelFont->BBox(name, -1, FTPoint(0, 0, 0), FTPoint(0, 0, 0)).Upper();
            mLabelFont->Render(name, -1, FTPoint(x - 0.5 * upper.X(), v - upper.Y() - 5.0, 0),
                               FTPoint(0, 0, 0), FTGL::RENDER_ALL);
        }
    }

    mPassBatch->SetColor(static_cast<float>(mask[0] + kColorShift),
                         static_cast<float>(mask[1] - kColorShift),
                         static_cast<float>(mask[2] - kColorShift), 1.0f);
    mPassBatch->AddShape(cursorX - 2, insideUpper, cursorX - 2, insideLower, cursorX + 2,
                         insideLower, cursorX + 2, insideUpper);
}

// The strip's outline, a line loop from (10, bottom) to (w - 10, top). Lines on pixel edges
// light the row below and the column to the left of the edge, each side without its last
// pixel, so the loop is four one-pixel rectangles (the top right pixel lit by two of them, as
// by the loop) and joins the batch. A strip too narrow to be a rectangle that way, and one that
// reaches the viewport's edge (where clipping moves the lines' ends), keeps the loop.
void ZRHUDShader::RenderTimelineOutline(int w, int h, int bottom, int top,
                                        const FBColorAndAlpha& color) {
    const int right = w - 10;
    SetColor(*mPassBatch, color);
    if (right > 10 && bottom > 0 && top < h) {
        mPassBatch->AddRect(9, bottom, 10, top);            // left: column 9
        mPassBatch->AddRect(10, bottom - 1, right, bottom); // bottom: the row under the strip
        mPassBatch->AddRect(right - 1, bottom, right, top); // right: column w - 11
        mPassBatch->AddRect(10, top - 1, right, top);       // top: the strip's top row
        return;
    }
    const int loop[] = {10, top, 10, bottom, right, bottom, right, top};
    mPassBatch->DrawLineLoop(loop, 4);
}

void ZRHUDShader::RenderReticle(int width, int height) {
    if (!ShowReticle) {
        return;
    }
    // The current camera may switch the reticle off with a Boolean property; with no camera
    // there is no gate.
    FBCamera* camera = mSystem.Renderer->CurrentCamera;
    if (camera) {
        FBProperty* gate = camera->PropertyList.Find(TextOf(ReticleBoundProperty), true);
        if (!gate) {
            gate = camera->PropertyList.Find("ShowOpticalCenter", true);
        }
        if (gate && gate->GetPropertyType() == kFBPT_bool) {
            bool shown = true;
            gate->GetData(&shown, sizeof(shown), nullptr);
            if (!shown) {
                return;
            }
        }
    }

    // Corners formed wide: a size at either end of the int range overhangs every edge.
    const int size = ReticleSize;
    const int x0 = Pixel(width * 0.5 + size * (-0.5));
    const int y0 = Pixel(height * 0.5 + size * (-0.5));
    const int x1 = Pixel(static_cast<double>(x0) + size);
    const int y1 = Pixel(static_cast<double>(y0) + size);

    // What lies under the reticle is drawn first.
    mPassBatch->Draw();
    const FBColorAndAlpha color = ReticleColor;
    DrawReticleQuad(x0, y0, x1, y1, color);
}

// The reticle's texture over the pixels from (x0, y0) to (x1, y1), in the batch drawing state:
// a quad from an array laid out as the batches' own, so that the driver meets no other vertex
// layout.
void ZRHUDShader::DrawReticleQuad(int x0, int y0, int x1, int y1, const FBColorAndAlpha& color) {
    const float r = static_cast<float>(color[0]), g = static_cast<float>(color[1]),
                b = static_cast<float>(color[2]), a = static_cast<float>(color[3]);
    const float left = static_cast<float>(x0), bottom = static_cast<float>(y0),
                right = static_cast<float>(x1), top = static_cast<float>(y1);
    // t runs from the top edge (0) to the bottom edge (1).
    const float quad[4][8] = {{left, top, 0, 0, r, g, b, a},
                              {left, bottom, 0, 1, r, g, b, a},
                              {right, bottom, 1, 1, r, g, b, a},
                              {right, top, 1, 0, r, g, b, a}};
    glBindTexture(GL_TEXTURE_2D, _reticleTexture());
    glVertexPointer(2, GL_FLOAT, sizeof(quad[0]), &quad[0][0]);
    glTexCoordPointer(2, GL_FLOAT, sizeof(quad[0]), &quad[0][2]);
    glColorPointer(4, GL_FLOAT, sizeof(quad[0]), &quad[0][4]);
    glDrawArrays(GL_QUADS, 0, 4);
}

// A translucent red cross for the first "Bloop Light Duration" passes of each recording.
void ZRHUDShader::RenderBloop(FBPlayerControl& player, int width, int height) {
    if (!StepBloop(player)) {
        return;
    }
    const int w = width;
    const int h = height;
    mPassBatch->SetColor(1.0f, 0.0f, 0.0f, 0.25f);
    mPassBatch->AddShape(0, h - 75, w - 75, 0, w, 40, 40, h);
    mPassBatch->AddShape(0, 75, 75, 0, w, h - 75, w - 75, h);
}

// Advances the bloop light by one pass; true when the flash is drawn on it.
bool ZRHUDShader::StepBloop(FBPlayerControl& player) {
    const bool recording = player.IsRecording;
    const bool playing = recording && player.IsPlaying;
    const bool flashes =
        mBloop.Step(recording, playing, playing ? static_cast<int>(BloopLightDuration) : 0);
    if (flashes && mBloop.PassesFlashed() == 1) {
        _recordBloopStart();
    }
    return flashes;
}
