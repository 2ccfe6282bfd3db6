#include "spare_records.h"

#include <new>
#include <vector>

namespace ORSDK2015 {

namespace {

// Never destroyed, as the host's state: properties may go away at exit after the SDK's statics.
std::vector<FBPropertyData*>& SpareRecords() {
    static std::vector<FBPropertyData*>* records = new std::vector<FBPropertyData*>;
    return *records;
}

} // namespace

FBPropertyData* TakePropertyRecord() {
    std::vector<FBPropertyData*>& records = SpareRecords();
    if (records.empty()) {
        return new FBPropertyData;
    }
    FBPropertyData* record = records.back();
    records.pop_back();
    return record;
}

void ReleasePropertyRecord(FBPropertyData* record) {
    // Made anew in place, so that the texts' and lists' memory goes with the property (an
    // assignment would keep it): a kept record then never grows to fit every text it held. Its
    // rare part is kept, made anew too: a transient view's name is a text, and the next view
    // takes the record back without taking a new part from the heap.
    std::unique_ptr<FBPropertyRare> rare = record->TakeRare();
    record->~FBPropertyData();
    new (record) FBPropertyData;
    if (rare) {
        rare->~FBPropertyRare();
        new (rare.get()) FBPropertyRare;
        record->GiveRare(std::move(rare));
    }
    SpareRecords().push_back(record);
}

} // namespace ORSDK2015
