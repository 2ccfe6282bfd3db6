#pragma once
// What the GL-state cases have the HUD show, and how they compare its pictures.

#include <hostkit/framebuffer.h>
#include <hostkit/host.h>

#include "validator.h"
#include "validator_host.h"

namespace validator {

// Everything the HUD draws: every item, labels, the timeline with markers, the reticle, a
// recording whose bloop light flashes, a translucent font colour; later, new texts (new glyphs,
// characters the faces lack among them) under the save veil with a new message.
void ShowEverything(hostkit::Host& host, ZRHUDShader& hud, bool later, Report& report);

int DifferentPixels(const hostkit::Framebuffer& a, const hostkit::Framebuffer& b);

} // namespace validator
