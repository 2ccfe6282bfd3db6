#include "compose/compose_hud.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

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

// x of a frame on the timeline strip, from S at x = left to E at x = left + length. The
// differences are formed wide: frames and range may span the whole int range.
int TimelineX(int frame, int start, int end, float length, float left) {
    const long long fromStart = static_cast<long long>(frame) - start;
    const long long span = static_cast<long long>(end) - start;
    const float fraction = static_cast<float>(fromStart) / static_cast<float>(span);
    return Pixel(fraction * length + left);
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

// snprintf's "%05lld" of a frame into value's size bytes; a frame of up to five digits, as on
// every pass but of odd scenes, is written directly.
void FormatFrameNumber(char* value, std::size_t size, long long frame) {
    if (size < sizeof("00000") || frame < 0 || frame > 99999) {
        std::snprintf(value, size, "%05lld", frame);
        return;
    }
    for (int i = 4; i >= 0; --i) {
        value[i] = static_cast<char>('0' + frame % 10);
        frame /= 10;
    }
    value[5] = '\0';
}

// snprintf's "%0.01f" of number into the slot's text, formatted again only when the number
// changes: the number of a value that did not change is written as before.
const char* FormatTenths(HudText::Tenths& slot, double number) {
    if (!slot.written || std::memcmp(&slot.number, &number, sizeof(number)) != 0) {
        std::snprintf(slot.text, sizeof(slot.text), "%0.01f", number);
        slot.number = number;
        slot.written = true;
    }
    return slot.text;
}

void ToFloat(const double color[4], float out[4]) {
    for (int i = 0; i < 4; ++i) {
        out[i] = static_cast<float>(color[i]);
    }
}

// The box of text as drawn from the origin with the spacing, measured again only when the
// text of that slot, its font or the spacing changes.
const FTBBox& MeasuredBox(HudText::Measured& measured, HudFont& font, const char* text,
                          FTPoint spacing) {
    if (measured.font != &font || measured.generation != font.Generation() ||
        measured.spacing != spacing || measured.text != text) {
        measured.font = &font;
        measured.generation = font.Generation();
        measured.spacing = spacing;
        measured.text.assign(text);
        measured.box = font.BBox(ValidUtf8(text, measured.valid), -1, FTPoint(0, 0, 0), spacing);
    }
    return measured.box;
}

// The upper corner of text's box as drawn from the origin.
FTPoint UpperCorner(HudText::Measured& measured, HudFont& font, const char* text) {
    return MeasuredBox(measured, font, text, FTPoint(0, 0, 0)).Upper();
}

// The save message's pen, which centres it in the viewport by the upper corner of its box.
FTPoint SaveMessagePen(HudText& text, HudFont& font, const char* message, int w, int h) {
    const FTPoint upper = UpperCorner(text.measured[HudText::kMeasuredTexts - 1], font, message);
    return FTPoint((w / 2) - 0.5 * upper.X(), (h / 2) - 0.5 * upper.Y(), 0);
}

// A font of the role at its own size times the scale: the own one at its size, else one of
// text's other sizes.
HudFont* ScaledFont(HudText& text, HudFont* own, ScaledFonts::Role role, double scale) {
    if (!Usable(own)) {
        return nullptr;
    }
    const unsigned int pixels = ScaledPixels(own->PixelSize(), scale);
    if (pixels == own->PixelSize() || !text.sizes) {
        return own;
    }
    return text.sizes->AtSize(role, pixels);
}

// Keep On Screen leaves this much of the viewport's width free on each side of the save
// message.
const double kMessageMargin = 0.05;

// The message font for the save message at the scale; with keepInside, shrunk so that the
// message's box fits the width less the margins. The box grows with the size as the outlines
// do, nearly in proportion; a size that still overflows is shrunk once more.
HudFont* MessageFont(HudText& text, const char* message, double scale, bool keepInside, int w) {
    HudFont* font = ScaledFont(text, text.message, ScaledFonts::kMessage, scale);
    if (!font || !keepInside || !text.sizes) {
        return font;
    }
    const double room = w * (1.0 - 2.0 * kMessageMargin);
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::string valid;
        const double width =
            font->BBox(ValidUtf8(message, valid), -1, FTPoint(0, 0, 0), FTPoint(0, 0, 0))
                .Upper()
                .X();
        if (width <= room || font->PixelSize() <= 1) {
            break;
        }
        const double fits = std::floor(font->PixelSize() * room / width);
        const unsigned int pixels =
            fits < 1.0 ? 1u : std::min(font->PixelSize() - 1, static_cast<unsigned int>(fits));
        font = text.sizes->AtSize(ScaledFonts::kMessage, pixels);
        if (!font) {
            break;
        }
    }
    return font;
}

const float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};

// The timeline shifts "Mask Color" by this much for its band and cursor.
const double kColorShift = 0.55f;

// A text item placed: its texts, its pen, its colour, and for Keep On Screen how far its ink
// reaches from the pen.
struct PlacedItem {
    const char* value;
    const char* label; // null: none drawn
    int x;
    int y;
    const float* color;
    double right;  // the box's right edge, from x
    double bottom; // its lowest edge, from y (0 or below)
};

// One pass's composition: the snapshot, the list, and the next of the kept texts.
class Composer {
public:
    Composer(const FrameSnapshot& snapshot, HudText& text, DrawList& list)
        : s(snapshot), mText(text), mList(list) {
        ToFloat(s.fontColor, mFontColor);
        ToFloat(s.driftColor, mDriftColor);
        mValueFont = ScaledFont(text, text.value, ScaledFonts::kValue, s.scale);
        mLabelFont = ScaledFont(text, text.label, ScaledFonts::kLabel, s.scale);
    }

    void Compose() {
        ComposeBloop();
        ComposeMask();
        ComposeTimeline();
        ComposeReticle();
        ComposeItems();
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
    const float* StatusColor(float color[4]) const;
    void Measure(PlacedItem& item, int place);
    void KeepOnScreen(PlacedItem* items, int count);
    void ComposeSaveMessage();
    void ComposeItem(const PlacedItem& item);
    void ComposeText(HudFont& font, const char* text, FTPoint position, double spacing,
                     const float color[4]);

    // A length of the layout at the pass's scale, in whole pixels.
    double Scaled(double length) const { return std::floor(length * s.scale + 0.5); }
    // The same, at least a pixel: the timeline's thin parts stay in view at every scale.
    double ScaledThin(double length) const { return std::max(1.0, Scaled(length)); }

    const FrameSnapshot& s;
    HudText& mText;
    DrawList& mList;
    float mFontColor[4];
    float mDriftColor[4];
    HudFont* mValueFont;
    HudFont* mLabelFont;
    int mNextLaidOut = 0;
};

// A translucent red cross for the first "Bloop Light Duration" passes of each recording.
void Composer::ComposeBloop() {
    if (!s.bloop) {
        return;
    }
    const int w = s.width;
    const int h = s.height;
    const int band = Pixel(Scaled(75));
    const int corner = Pixel(Scaled(40));
    mList.SetColor(1.0f, 0.0f, 0.0f, 0.25f);
    mList.AddShape(0, h - band, w - band, 0, w, corner, corner, h);
    mList.AddShape(0, band, band, 0, w, h - band, w - band, h);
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
    const double v = Scaled(s.timelineOffset);
    const double stripHeight = ScaledThin(20);
    const double inset = ScaledThin(1);
    const int stripBottom = Pixel(v);
    const int stripTop = Pixel(v + stripHeight);
    const int insideLower = Pixel(v + inset);
    const int insideUpper = Pixel(v + stripHeight - inset);
    const int apex = Pixel(v + Scaled(11));
    const int margin = Pixel(Scaled(10));
    ComposeTimelineOutline(stripBottom, stripTop);

    const int start = s.start;
    const int end = s.end;
    // An empty range has no frame-to-pixel mapping: the outline alone stands for it.
    if (end == start) {
        return;
    }
    const int bandIn = s.inFrame < start ? start : std::min(s.inFrame, end);
    const int bandOut = std::min(std::max(bandIn, s.outFrame), end);

    const float length = static_cast<float>(w - 2 * margin);
    const float left = static_cast<float>(margin);
    const int cursorX = TimelineX(s.current, start, end, length, left);
    const int inX = TimelineX(bandIn, start, end, length, left);
    const int outX = TimelineX(bandOut, start, end, length, left);
    const int markerHalf = Pixel(Scaled(10));
    const int cursorHalf = Pixel(ScaledThin(2));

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
        const int x = TimelineX(marker.frame, start, end, length, left);
        mList.SetColor(mFontColor);
        mList.AddShape(x, apex, x - markerHalf, insideLower, x + markerHalf, insideLower,
                       x + markerHalf, insideLower);
        if (mLabelFont) {
            const char* name = marker.name.c_str();
            const FTPoint upper = UpperCorner(mText.measured[slot], *mLabelFont, name);
            ComposeText(*mLabelFont, name,
                        FTPoint(x - 0.5 * upper.X(), v - upper.Y() - Scaled(5), 0), 0.0,
                        mFontColor);
        }
    }

    mList.SetColor(static_cast<float>(mask[0] + kColorShift),
                   static_cast<float>(mask[1] - kColorShift),
                   static_cast<float>(mask[2] - kColorShift), 1.0f);
    mList.AddShape(cursorX - cursorHalf, insideUpper, cursorX - cursorHalf, insideLower,
                   cursorX + cursorHalf, insideLower, cursorX + cursorHalf, insideUpper);
}

// The strip's outline, a line loop from (10, bottom) to (w - 10, top). Lines on pixel edges
// light the row below and the column to the left of the edge, each side without its last
// pixel, so the loop is four one-pixel rectangles (the top right pixel lit by two of them, as
// by the loop) and joins the quads. A strip too narrow to be a rectangle that way, and one
// that reaches the viewport's edge (where clipping moves the lines' ends), keeps the loop.
void Composer::ComposeTimelineOutline(int bottom, int top) {
    const int left = Pixel(Scaled(10));
    const int right = s.width - left;
    mList.SetColor(mFontColor);
    if (right > left && left > 0 && bottom > 0 && top < s.height) {
        mList.AddRect(left - 1, bottom, left, top);     // left: the column before the strip
        mList.AddRect(left, bottom - 1, right, bottom); // bottom: the row under the strip
        mList.AddRect(right - 1, bottom, right, top);   // right: column w - left - 1
        mList.AddRect(left, top - 1, right, top);       // top: the strip's top row
        return;
    }
    const int loop[] = {left, top, left, bottom, right, bottom, right, top};
    mList.AddLineLoop(loop, 4);
}

void Composer::ComposeReticle() {
    if (!s.showReticle || !s.reticleGateOpen) {
        return;
    }
    // Corners formed wide: a size at either end of the int range overhangs every edge.
    const double size = Scaled(s.reticleSize);
    const int x0 = Pixel(s.width * 0.5 + size * (-0.5));
    const int y0 = Pixel(s.height * 0.5 + size * (-0.5));
    const int x1 = Pixel(static_cast<double>(x0) + size);
    const int y1 = Pixel(static_cast<double>(y0) + size);
    float color[4];
    ToFloat(s.reticleColor, color);
    mList.SetColor(color);
    mList.AddCornerImage(x0, y0, x1, y1);
}

// The shown items along the bottom and the top edge, the two free values and the status word,
// each at its place at the pass's scale, moved in first when Keep On Screen is on.
void Composer::ComposeItems() {
    // A buffer for each formatted value: Keep On Screen places them all before any is drawn.
    // snprintf cuts what does not fit.
    char values[kTextItemCount][HudText::kValueBytes];
    PlacedItem placed[kTextItemCount + 1];
    int count = 0;
    for (int i = 0; i < kTextItemCount; ++i) {
        const TextItem& item = kTextItems[i];
        const FrameSnapshot::Item& shown = s.items[i];
        if (!shown.shown) {
            continue;
        }
        char* value = values[i];
        const std::size_t size = sizeof(values[i]);
        const char* text = value;
        switch (item.format) {
        case ItemFormat::kFrameNumber:
            FormatFrameNumber(value, size, shown.whole);
            break;
        case ItemFormat::kTimecode:
            FormatTimecode(value, size, shown.fields);
            if (shown.drifts) {
                // The difference after the value, a blank between.
                const std::size_t used = std::strlen(value);
                std::snprintf(value + used, size - used, " %s", shown.drift.c_str());
            }
            break;
        case ItemFormat::kTenths:
            text = FormatTenths(mText.tenths[i], shown.number);
            break;
        case ItemFormat::kName: {
            // Cut by the buffer between two characters, never inside one.
            const char* name = shown.text.c_str();
            const std::size_t length = WholeCharactersWithin(name, size - 1);
            std::memcpy(value, name, length);
            value[length] = '\0';
            break;
        }
        case ItemFormat::kText:
            text = shown.text.c_str();
            break;
        }
        const double offsetY = item.row == ItemRow::kBottom ? Scaled(kBottomRowY)
                               : item.row == ItemRow::kTop  ? s.height - Scaled(kTopRowBelowEdge)
                                                            : Scaled(shown.y);
        PlacedItem& at = placed[count++];
        at.value = text;
        at.label = item.label ? item.label : shown.label.c_str();
        at.x = Pixel(Scaled(shown.x));
        at.y = Pixel(offsetY);
        at.color = shown.drifts ? mDriftColor : mFontColor;
    }
    float statusColor[4];
    PlacedItem& status = placed[count++];
    status.value = s.recording ? " REC " : s.standby ? "STDBY" : "READY";
    status.label = nullptr;
    status.x = Pixel(Scaled(s.statusOffset));
    status.y = Pixel(Scaled(kBottomRowY));
    status.color = StatusColor(statusColor);

    if (s.keepOnScreen) {
        KeepOnScreen(placed, count);
    }
    for (int i = 0; i < count; ++i) {
        ComposeItem(placed[i]);
    }
}

// "READY", " REC " or "STDBY" in green, red or yellow, at the font colour's alpha.
const float* Composer::StatusColor(float color[4]) const {
    const float green[3] = {0.0f, 1.0f, 0.0f};
    const float red[3] = {1.0f, 0.0f, 0.0f};
    const float yellow[3] = {1.0f, 1.0f, 0.0f};
    const float* rgb = s.recording ? red : s.standby ? yellow : green;
    std::copy(rgb, rgb + 3, color);
    color[3] = mFontColor[3];
    return color;
}

// How far the item's value and label reach from its pen, as their boxes say; the place's
// boxes are measured again only when its texts change.
void Composer::Measure(PlacedItem& item, int place) {
    item.right = 0;
    item.bottom = 0;
    if (mValueFont) {
        const FTBBox& box = MeasuredBox(mText.placedBoxes[2 * place], *mValueFont, item.value,
                                        FTPoint(-Scaled(5), 0, 0));
        item.right = std::max(item.right, box.Upper().X());
        item.bottom = std::min(item.bottom, box.Lower().Y());
    }
    if (s.showLabels && item.label && mLabelFont) {
        const FTBBox& box = MeasuredBox(mText.placedBoxes[2 * place + 1], *mLabelFont, item.label,
                                        FTPoint(0, 0, 0));
        item.right = std::max(item.right, Scaled(5) + box.Upper().X());
        item.bottom = std::min(item.bottom, box.Lower().Y() - Scaled(16));
    }
}

// Items whose box passes the right or the bottom edge move in just far enough to be whole.
// Along a row (the items of one baseline) they keep their order from left to right: an item
// moved in pushes those to its left that it would pass, as far as the left edge.
void Composer::KeepOnScreen(PlacedItem* items, int count) {
    int order[kTextItemCount + 1];
    for (int i = 0; i < count; ++i) {
        Measure(items[i], i);
        order[i] = i;
        const double lowest = items[i].y + items[i].bottom;
        if (lowest < 0) {
            items[i].y = Pixel(items[i].y - std::floor(lowest));
        }
    }
    // By row, and along it from right to left; items at one x keep the order they are drawn in.
    std::stable_sort(order, order + count, [items](int a, int b) {
        return items[a].y != items[b].y ? items[a].y < items[b].y : items[a].x > items[b].x;
    });
    double limit = 0;
    for (int n = 0; n < count; ++n) {
        PlacedItem& item = items[order[n]];
        if (n == 0 || item.y != items[order[n - 1]].y) {
            limit = s.width;
        }
        const double rightmost = limit - item.right;
        if (item.x > rightmost) {
            item.x = Pixel(std::max(0.0, std::floor(rightmost)));
            limit = item.x;
        }
    }
}

// The view dimmed and the save message in the middle of it.
void Composer::ComposeSaveMessage() {
    const int w = s.width;
    const int h = s.height;
    mList.SetColor(0.0f, 0.0f, 0.0f, 0.85f);
    mList.AddShape(0, 0, w, 0, w, h, 0, h);
    const char* message = s.saveMessage.c_str();
    HudFont* font = MessageFont(mText, message, s.scale, s.keepOnScreen, w);
    if (font) {
        ComposeText(*font, message, SaveMessagePen(mText, *font, message, w, h), 0.0, kWhite);
    }
}

// A value, drawn 5 pixels (at the scale) tighter a character than its face, and its label under
// it.
void Composer::ComposeItem(const PlacedItem& item) {
    if (mValueFont) {
        ComposeText(*mValueFont, item.value, FTPoint(item.x, item.y, 0), -Scaled(5), item.color);
    }
    if (s.showLabels && item.label && mLabelFont) {
        // Formed wide: an offset at the end of the int range has no room for 5 more.
        const double labelX = static_cast<double>(item.x) + Scaled(5);
        const double labelY = static_cast<double>(item.y) - Scaled(16);
        ComposeText(*mLabelFont, item.label, FTPoint(labelX, labelY, 0), 0.0, item.color);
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
        text.message->Draw(text.laidOut[0], message,
                           SaveMessagePen(text, *text.message, message, width, height),
                           FTPoint(0, 0, 0), kWhite);
    }
    list.End();
}
