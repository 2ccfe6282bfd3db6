#pragma once
// Instructions a steady pass, counted by callgrind, beside the times: they do not move with
// the machine's load. The benchmark runs itself under callgrind in counting mode; the counting
// child draws each view and size with the HUD, the peer and the floor and has callgrind count
// only their passes, in the drawing thread (the rasteriser's threads run outside them, as for
// the drawing-thread CPU figures).

#include <string>

namespace instruction_count {

// The counting child, under callgrind: for each size (3840 x 2160 only when largest) and view,
// passes steady passes of each contender and of the bare clear + glFinish, collected pass by
// pass and dumped under "SIZE VIEW WHO". Returns the process's exit status.
int CountUnderCallgrind(int passes, bool largest);

// Runs program (this benchmark) under callgrind in counting mode and records, for each view
// and size, thousands of instructions a pass less the bare clear + glFinish, ours, the peer's
// and the floor's and the ratios. False with a reason when callgrind cannot be run.
bool Record(const std::string& program, int passes, bool largest, std::string* error);

} // namespace instruction_count
