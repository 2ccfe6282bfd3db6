/*
 * Fills a HUD shader with a fixed, crowded content in one of two variants and counts the pixels in
 * which two pictures differ. Properties are set by name from text, with the report passed along to
 * each Set.
 */
#include "hud_content.h"

namespace validator {

void ShowEverything(hostkit::Host& host, ZRHUDShader& hud, bool later, Report& report) {
    for (const char* name :
         {"Show Camera Name", "Show Interoccular", "Show Convergence", "Show Slate", "Show FPS",
          "Show Value 1", "Show Value 2", "Show Reticle", "Show Marker 1", "Show Marker 2",
          "Show Focal Length", "Show Character Timecode", "Show Camera Timecode"}) {
        Set(hud, name, "true", report);
    }
    Set(hud, "Font Color", "1,0.9,0.8,0.8", report);
    Set(hud, "Marker 1 Name", "ACTION", report);
    Set(hud, "Marker 1 Frame", "40", report);
    // The properties that depend on later are written in both variants, so a call with false after
    // one with true brings the first texts back on the same shader.
    Set(hud, "Marker 2 Name", later ? "QUIET \xc3\x86\xc3\x98" : "CUT", report);
    Set(hud, "Marker 2 Frame", "250", report);
    Set(hud, "In Frame", "30", report);
    Set(hud, "Out Frame", "200", report);
    Set(hud, "Slate", later ? "W\xc3\x9c\xc3\x8b-9" : "999A1", report);
    Set(hud, "Value 1 Label", later ? "\xd0\x96\xd0\xa9 \xe6\xbc\xa2" : "Value 1", report);
    Set(hud, "Saving", later ? "true" : "false", report);
    Set(hud, "Save Message", later ? "Enregistr\xc3\xa9 !" : "Saving...", report);
    // Inside the in and out frames, 30 and 200, and between the markers at 40 and 250.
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
        // The value items have a row for each axis, so x here also carries their vertical offsets,
        // such as 150 for Value 1.
        Set(hud, item.offset, item.x, report);
    }
}

int DifferentPixels(const hostkit::Framebuffer& a, const hostkit::Framebuffer& b) {
    int count = 0;
    // The bounds are a's alone, so b must be at least as large. A pixel counts once however much
    // it differs.
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            count += a.At(x, y) != b.At(x, y) ? 1 : 0;
        }
    }
    return count;
}

} // namespace validator
