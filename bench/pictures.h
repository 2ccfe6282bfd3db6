#pragma once
// Two pictures of the same viewport compared pixel by pixel: the peer's and the floor's must
// be the HUD's.

#include <string>

#include <hostkit/framebuffer.h>

struct PictureDifference {
    long pixels = 0; // that differ in any channel
    int largest = 0; // the largest difference of one channel
    // The smallest rectangle holding them, x and y from the bottom left (inclusive).
    int left = 0, bottom = 0, right = -1, top = -1;
};
PictureDifference Compare(const hostkit::Framebuffer& a, const hostkit::Framebuffer& b);
// "none", or how many pixels differ, by how much at most and where.
std::string Describe(const PictureDifference& difference);
