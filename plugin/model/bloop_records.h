#pragma once
// Where each recording's bloop flash began: the scene frame and the scene timecode on its first
// pass, the latest few kept, oldest first.

#include "timecode_drift.h"

struct BloopRecord {
    int frame;
    TimecodeFields timecode;
};

class BloopRecords {
public:
    // As many as a scene file keeps beside its four markers; the oldest goes to make room.
    static const int kMaxRecords = 16;

    BloopRecords() : mCount(0) {}

    void Append(const BloopRecord& record);
    void Clear() { mCount = 0; }
    int Count() const { return mCount; }
    // The index-th oldest; index from 0 to Count() - 1.
    const BloopRecord& At(int index) const { return mRecords[index]; }
    // The latest; null while there is none.
    const BloopRecord* Last() const { return mCount > 0 ? &mRecords[mCount - 1] : nullptr; }

private:
    BloopRecord mRecords[kMaxRecords];
    int mCount;
};
