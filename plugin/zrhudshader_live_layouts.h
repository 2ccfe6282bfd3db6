#pragma once
// The HUD layouts that live, in the order their UICreate ran.
//
// The host calls a widget holder's creator with the parent widget alone, so the creator cannot
// tell which layout's holder asks. A host builds a layout's panel after its UICreate, and again
// once the panel it built is gone; so the layout to build for is the oldest one without a live
// panel, else (a second panel while the first still lives) the newest.

class ZRHUDShaderLayout;

void AddLiveLayout(ZRHUDShaderLayout* layout);
void RemoveLiveLayout(ZRHUDShaderLayout* layout);
// The layout the next panel is for; null when no layout lives.
ZRHUDShaderLayout* LayoutForNextPanel();
