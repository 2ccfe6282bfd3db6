#include "cases.h"

namespace validator {

const std::vector<Case>& Cases() {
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
         "shaders made and drawn over hostile host GL states, alone and combined: the same "
         "pixels as over the host's own state, and the state and depth buffer left as they were",
         HostState},
        {"scene-fuzz",
         "saved scenes mutated (bytes, cuts, duplicates, kinds, numbers, nesting, texts): each "
         "refused on one line with the scene unchanged, or loaded, drawn and saved again alike",
         SceneFuzz},
    };
    return cases;
}

} // namespace validator
