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

std::vector<FBPropertyRare*>& SpareRareParts() {
    static std::vector<FBPropertyRare*>* parts = new std::vector<FBPropertyRare*>;
    return *parts;
}

} // namespace

FBPropertyRare& FBPropertyData::RareToChange() {
    if (!rare) {
        std::vector<FBPropertyRare*>& parts = SpareRareParts();
        if (parts.empty()) {
            rare = new FBPropertyRare;
        } else {
            rare = parts.back();
            parts.pop_back();
        }
    }
    return *rare;
}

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
    // assignment would keep it): a kept record or part then never grows to fit every text it
    // held.
    FBPropertyRare* rare = record->rare;
    record->~FBPropertyData();
    new (record) FBPropertyData;
    SpareRecords().push_back(record);
    if (rare) {
        rare->~FBPropertyRare();
        new (rare) FBPropertyRare;
        SpareRareParts().push_back(rare);
    }
}

} // namespace ORSDK2015
