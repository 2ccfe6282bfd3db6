/*
 * Holds the table through which the validator's cases are reached: a name, a sentence on what the
 * case shows and the function that runs it. A new case needs its declaration in cases.h and a row
 * here. Building the table runs no case; a caller picks a row and calls its function with a Run
 * and a Report.
 */
#include "cases.h"

namespace validator {

const std::vector<Case>& Cases() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid between calls. Rows are filled by position: their three values must follow the order
    // of Case's members.
    static const std::vector<Case> cases = {
        {"load-unload",
         "the library loaded and unloaded again and again, a pass between: resident memory and "
         "live heap blocks stay bounded",
         LoadUnload},
        {"create-destroy",
         "shaders created and destroyed in random order with passes between, and creations that "
         "fail for a missing face: nothing leaks, nothing is left behind",
         CreateDestroy},
        {"property-fuzz",
         "every property set to random and extreme values of its kind over random viewports and "
         "transport states: after every pass the GL state is the host's and no error is pending",
         PropertyFuzz},
        {"host-state",
         "shaders made and drawn over hostile host GL states from the GL's limits, alone and "
         "combined, at the four moments that matter, on plain, multisampled and sRGB viewers: the "
         "pixels of a plain viewer over the host's own state, the state, errors and depth buffer "
         "left as they were",
         HostState},
        {"two-panes",
         "shaders drawn in two panes whose contexts share nothing, new texts met in either: the "
         "same HUD in both, no error or state change in either, nothing of one deleted with the "
         "shader in the other",
         TwoPanes},
        {"full-atlas",
         "texts of thousands of distinct characters, most missing from the faces, then a text met "
         "later: every text as a shader that met no other draws it, the atlas holding what is in "
         "view",
         FullAtlas},
        {"scene-fuzz",
         "saved scenes mutated (bytes, cuts, duplicates, kinds, numbers, nesting, texts): each "
         "refused on one line with the scene unchanged, or loaded, drawn and saved again alike",
         SceneFuzz},
    };
    return cases;
}

} // namespace validator
