#include "compose/compose_hud.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "text/utf8.h"

namespace {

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
void FormatTimecode(char* value, std::size_t size, const int fields[4]) {
    const bool direct = size >= sizeof("00:00:00:00") &&
                        std::all_of(fields, fields + 4, [](int f) { return f >= 0 && f <= 99; });
    if (!direct) {
        std::snprintf(value, size, "%02d:%02d:%02d:%02d", fields[0], fields[1], fields[2],
                      fields[3]);
        return;
    }
    char* out = value;
    for (int i = 0; i < 4; ++i) {
        *out++ = static_cast<char>('0' + fields[i] / 10);
        *out++ = static_cast<char>('0' + fields[i] % 10);
        *out++ = ':';
    }
    out[-1] = '\0';
}

// FTGL crashes when asked to draw with a font that failed to load its face.
bool Usable(const HudFont* font) {
    return font && font->Error() == 0;
}

void ToFloat(const double color[4], float out[4]) {
    for (int i = 0; i < 4; ++i) {
        out[i] = static_cast<float>(color[i]);
    }
}

// The upper corner of text's box as drawn from the origin, measured again only when the text
// of that slot changes.
FTPoint UpperCorner(HudText::Measured& measured, HudFont& font, const char* text) {
    if (measured.font != &font || measured.text != text) {
        measured.font = &font;
        measured.text.assign(text);
        measured.upper =
            font.BBox(ValidUtf8(text, measured.valid), -1, FTPoint(0, 0, 0), FTPoint(0, 0, 0))
                .Upper();
    }
    return measured.upper;
}

// The save message's pen, which centres it in the viewport by the upper corner of its box.
FTPoint SaveMessagePen(HudText& text, const char* message, int w, int h) {
    const FTPoint upper =
        UpperCorner(text.measured[HudText::kMeasuredTexts - 1], *text.message, message);
    return FTPoint((w / 2) - 0.5 * upper.X(), (h / 2) - 0.5 * upper.Y(), 0);
}

const float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};

// The timeline shifts "Mask Color" by this much for its band and cursor.
const double kColorShift = 0.55f;

// One pass's composition: the snapshot, the list, and the next of the kept texts.
class Composer {
public:
    Composer(const FrameSnapshot& snapshot, HudText& text, DrawList& list)
        : s(snapshot), mText(text), mList(list) {
        ToFloat(s.fontColor, mFontColor);
    }

    void Compose() {
        ComposeBloop();
        ComposeMask();
        ComposeTimeline();
        ComposeReticle();
        ComposeItems();
        ComposeStatus();
        if (s.saving) {
            ComposeSaveMessage();
        }
    }

private:
    void ComposeBloop();
    void ComposeMask();
    void ComposeTimeline();
    void ComposeTimelineOutline(int bottom, int top);
    void ComposeReticle();
    void ComposeItems();
    void ComposeStatus();
    void ComposeSaveMessage();
    void ComposeItem(const char* value, int x, int y, const char* label, const float color[4]);
    void ComposeText(HudFont& font, const char* text, FTPoint position, double spacing,
                     const float color[4]);

    const FrameSnapshot& s;
    HudText& mText;
    DrawList& mList;
    float mFontColor[4];
    int mNextLaidOut = 0;
};

// A translucent red cross for the first "Bloop Light Duration" passes of each recording.
void Composer::ComposeBloop() {
    if (!s.bloop) {
        return;
    }
    const int w = s.width;
    const int h = s.height;
    mList.SetColor(1.0f, 0.0f, 0.0f, 0.25f);
    mList.AddShape(0, h - 75, w - 75, 0, w, 40, 40, h);
    mList.AddShape(0, 75, 75, 0, w, h - 75, w - 75, h);
}

// The frame mask: a bar along the top and one along the bottom, leaving the "Aspect" frame.
void Composer::ComposeMask() {
    const int w = s.width;
    const int h = s.height;
    const int bar = MaskBarHeight(w, h, s.aspect);
    float mask[4];
    ToFloat(s.maskColor, mask);
    mList.SetColor(mask);
    const int barBottom = Pixel(static_cast<double>(h) - bar);
    mList.AddShape(0, h, 0, barBottom, w, barBottom, w, h);
    mList.AddShape(0, bar, 0, 0, w, 0, w, bar);
}

void Composer::ComposeTimeline() {
    if (!s.showTimeline) {
        return;
    }
    const int w = s.width;
    // The strip's heights, formed wide: "Timeline Offset" may lie at either end of the int range.
    const double v = s.timelineOffset;
    const int stripBottom = Pixel(v);
    const int stripTop = Pixel(v + 20);
    const int insideLower = Pixel(v + 1);
    const int insideUpper = Pixel(v + 19);
    const int apex = Pixel(v + 11);
    ComposeTimelineOutline(stripBottom, stripTop);

    const int start = s.start;
    const int end = s.end;
    // An empty range has no frame-to-pixel mapping: the outline alone stands for it.
    if (end == start) {
        return;
    }
    const int bandIn = s.inFrame < start ? start : std::min(s.inFrame, end);
    const int bandOut = std::min(std::max(bandIn, s.outFrame), end);

    const float length = static_cast<float>(w - 20);
    const int cursorX = TimelineX(s.current, start, end, length);
    const int inX = TimelineX(bandIn, start, end, length);
    const int outX = TimelineX(bandOut, start, end, length);

    const double* mask = s.maskColor;
    mList.SetColor(static_cast<float>(mask[0] - kColorShift),
                   static_cast<float>(mask[1] + kColorShift),
                   static_cast<float>(mask[2] - kColorShift), 0.25f);
    mList.AddShape(inX, insideUpper, inX, insideLower, outX, insideLower, outX, insideUpper);

    for (int slot = 0; slot < 4; ++slot) {
        const FrameSnapshot::Marker& marker = s.markers[slot];
        if (!marker.shown || marker.frame < start || marker.frame > end) {
            continue;
        }
        const int x = TimelineX(marker.frame, start, end, length);
        mList.SetColor(mFontColor);
        mList.AddShape(x, apex, x - 10, insideLower, x + 10, insideLower, x + 10, insideLower);
        if (Usable(mText.label)) {
            const char* name = marker.name.c_str();
            const FTPoint upper = UpperCorner(mText.measured[slot], *mText.label, name);
            ComposeText(*mText.label, name, FTPoint(x - 0.5 * upper.X(), v - upper.Y() - 5.0, 0),
                        0.0, mFontColor);
        }
    }

    mList.SetColor(static_cast<float>(mask[0] + kColorShift),
                   static_cast<float>(mask[1] - kColorShift),
                   static_cast<float>(mask[2] - kColorShift), 1.0f);
    mList.AddShape(cursorX - 2, insideUpper, cursorX - 2, insideLower, cursorX + 2, insideLower,
                   cursorX + 2, insideUpper);
}

// The strip's outline, a line loop from (10, bottom) to (w - 10, top). Lines on pixel edges
// light the row below and the column to the left of the edge, each side without its last
// pixel, so the loop is four one-pixel rectangles (the top right pixel lit by two of them, as
// by the loop) and joins the quads. A strip too narrow to be a rectangle that way, and one
// that reaches the viewport's edge (where clipping moves the lines' ends), keeps the loop.
void Composer::ComposeTimelineOutline(int bottom, int top) {
    const int right = s.width - 10;
    mList.SetColor(mFontColor);
    if (right > 10 && bottom > 0 && top < s.height) {
        mList.AddRect(9, bottom, 10, top);            // left: column 9
        mList.AddRect(10, bottom - 1, right, bottom); // bottom: the row under the strip
        mList.AddRect(right - 1, bottom, right, top); // right: column w - 11
        mList.AddRect(10, top - 1, right, top);       // top: the strip's top row
        return;
    }
    const int loop[] = {10, top, 10, bottom, right, bottom, right, top};
    mList.AddLineLoop(loop, 4);
}

void Composer::ComposeReticle() {
    if (!s.showReticle || !s.reticleGateOpen) {
        return;
    }
    // Corners formed wide: a size at either end of the int range overhangs every edge.
    const int size = s.reticleSize;
    const int x0 = Pixel(s.width * 0.5 + size * (-0.5));
    const int y0 = Pixel(s.height * 0.5 + size * (-0.5));
    const int x1 = Pixel(static_cast<double>(x0) + size);
    const int y1 = Pixel(static_cast<double>(y0) + size);
    float color[4];
    ToFloat(s.reticleColor, color);
    mList.SetColor(color);
    mList.AddCornerImage(x0, y0, x1, y1);
}

// The shown items along the bottom and the top edge, and the two free values.
void Composer::ComposeItems() {
    // One buffer serves every formatted value in turn; snprintf cuts what does not fit.
    char value[256];
    for (int i = 0; i < kTextItemCount; ++i) {
        const TextItem& item = kTextItems[i];
        const FrameSnapshot::Item& shown = s.items[i];
        if (!shown.shown) {
            continue;
        }
        const char* text = value;
        switch (item.format) {
        case ItemFormat::kFrameNumber:
            std::snprintf(value, sizeof(value), "%05lld", shown.whole);
            break;
        case ItemFormat::kTimecode:
            FormatTimecode(value, sizeof(value), shown.fields);
            break;
        case ItemFormat::kTenths:
            std::snprintf(value, sizeof(value), "%0.01f", shown.number);
            break;
        case ItemFormat::kName: {
            // Cut by the buffer between two characters, never inside one.
            const char* name = shown.text.c_str();
            std::snprintf(value, sizeof(value), "%.*s",
                          static_cast<int>(WholeCharactersWithin(name, sizeof(value) - 1)), name);
            break;
        }
        case ItemFormat::kText:
            text = shown.text.c_str();
            break;
        }
        const char* label = item.label ? item.label : shown.label.c_str();
        ComposeItem(text, shown.x, shown.y, label, mFontColor);
    }
}

// "READY", " REC " or "STDBY" in green, red or yellow, at the font colour's alpha.
void Composer::ComposeStatus() {
    const float alpha = mFontColor[3];
    if (s.recording) {
        const float red[4] = {1.0f, 0.0f, 0.0f, alpha};
        ComposeItem(" REC ", s.statusOffset, kBottomRowY, nullptr, red);
    } else if (s.standby) {
        const float yellow[4] = {1.0f, 1.0f, 0.0f, alpha};
        ComposeItem("STDBY", s.statusOffset, kBottomRowY, nullptr, yellow);
    } else {
        const float green[4] = {0.0f, 1.0f, 0.0f, alpha};
        ComposeItem("READY", s.statusOffset, kBottomRowY, nullptr, green);
    }
}

// The view dimmed and the save message in the middle of it.
void Composer::ComposeSaveMessage() {
    const int w = s.width;
    const int h = s.height;
    mList.SetColor(0.0f, 0.0f, 0.0f, 0.85f);
    mList.AddShape(0, 0, w, 0, w, h, 0, h);
    if (Usable(mText.message)) {
        const char* message = s.saveMessage.c_str();
        ComposeText(*mText.message, message, SaveMessagePen(mText, message, w, h), 0.0, kWhite);
    }
}

// A value, drawn 5 pixels tighter a character than its face, and its label under it.
void Composer::ComposeItem(const char* value, int x, int y, const char* label,
                           const float color[4]) {
    if (Usable(mText.value)) {
        ComposeText(*mText.value, value, FTPoint(x, y, 0), -5.0, color);
    }
    if (s.showLabels && label && Usable(mText.label)) {
        // Formed wide: an offset at the end of the int range has no room for 5 more.
        const double labelX = static_cast<double>(x) + 5;
        const double labelY = static_cast<double>(y) - 16;
        ComposeText(*mText.label, label, FTPoint(labelX, labelY, 0), 0.0, color);
    }
}

// A text, any bytes, at the pen (x, y), through the pass's next kept text while there is one.
void Composer::ComposeText(HudFont& font, const char* text, FTPoint position, double spacing,
                           const float color[4]) {
    const FTPoint between(spacing, 0, 0);
    if (mNextLaidOut < HudText::kLaidOutTexts) {
        font.Draw(mText.laidOut[mNextLaidOut++], text, position, between, color);
    } else {
        std::string valid;
        font.Draw(ValidUtf8(text, valid), position, between, color);
    }
}

} // namespace

void ComposeHud(const FrameSnapshot& snapshot, HudText& text, DrawList& list) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        list.Begin(snapshot.width, snapshot.height);
        Composer(snapshot, text, list).Compose();
        if (!list.Overflowed()) {
            break;
        }
        list.Atlas().StartOver();
    }
    list.End();
}

void LayOutSaveMessage(const char* message, int width, int height, HudText& text, DrawList& list) {
    list.Begin(width, height);
    if (Usable(text.message)) {
        text.message->Draw(text.laidOut[0], message, SaveMessagePen(text, message, width, height),
                           FTPoint(0, 0, 0), kWhite);
    }
    list.End();
}
