#pragma once
// How large the HUD is drawn, as a factor on its pixel sizes and positions: 1 is the HUD laid out
// for a 1080-pixel viewer.

// The factor for a viewport of the given height: "HUD Scale" itself when it is above 0, and
// when it is 0 (or below) the viewer's height over 1080, never less than 0.4, so that a small
// viewer keeps its text readable. A value that is no number is taken as 1; every factor is at
// most 10, so that no value a user types makes glyphs larger than any viewer.
double EffectiveHudScale(double hudScale, int viewportHeight);
