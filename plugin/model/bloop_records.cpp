#include "bloop_records.h"

void BloopRecords::Append(const BloopRecord& record) {
    if (mCount == kMaxRecords) {
        for (int i = 1; i < kMaxRecords; ++i) {
            mRecords[i - 1] = mRecords[i];
        }
        --mCount;
    }
    mRecords[mCount++] = record;
}
