#include <fbsdk/fbfbxobject.h>

#include <fbhost/fbhost.h>

namespace ORSDK2015 {

namespace {

// The handle is the address of the record's fields (fbhost::FbxRecord).
std::vector<fbhost::FbxField>& FieldsOf(HIObject object) {
    return *reinterpret_cast<std::vector<fbhost::FbxField>*>(object);
}

} // namespace

FBFbxObject::FBFbxObject(HIObject object)
    : mObject(object), mWriting(false), mReadField(-1), mReadIndex(0) {}

bool FBFbxObject::FieldWriteBegin(const char* name) {
    // Fields do not nest: a second begin is refused, and later writes still go to the open field.
    if (!name || !*name || mWriting) {
        return false;
    }
    FieldsOf(mObject).push_back({name, {}});
    mWriting = true;
    return true;
}

void FBFbxObject::FieldWriteC(const char* text) {
    if (mWriting) {
        FieldsOf(mObject).back().values.push_back({true, text ? text : "", 0});
    }
}

void FBFbxObject::FieldWriteI(int value) {
    if (mWriting) {
        FieldsOf(mObject).back().values.push_back({false, std::string(), value});
    }
}

void FBFbxObject::FieldWriteEnd() {
    mWriting = false;
}

bool FBFbxObject::FieldReadBegin(const char* name) {
    mReadField = -1;
    mReadIndex = 0;
    if (!name) {
        return false;
    }
    const std::vector<fbhost::FbxField>& fields = FieldsOf(mObject);
    // Of several fields with the same name, the first one written is found.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].name == name) {
            mReadField = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

namespace {

const fbhost::FbxValue* NextValue(HIObject object, int field, std::size_t* index) {
    if (field < 0) {
        return nullptr;
    }
    const std::vector<fbhost::FbxValue>& values = FieldsOf(object)[field].values;
    if (*index >= values.size()) {
        return nullptr;
    }
    // The cursor moves on whatever the value's type. With the values "a" and 5, a first FieldReadI
    // gives 0 and the second gives 5.
    return &values[(*index)++];
}

} // namespace

// The text belongs to the record; copy it if it must outlast the record's value.
const char* FBFbxObject::FieldReadC() {
    const fbhost::FbxValue* value = NextValue(mObject, mReadField, &mReadIndex);
    return value && value->isText ? value->text.c_str() : nullptr;
}

int FBFbxObject::FieldReadI() {
    const fbhost::FbxValue* value = NextValue(mObject, mReadField, &mReadIndex);
    return value && !value->isText ? value->integer : 0;
}

void FBFbxObject::FieldReadEnd() {
    mReadField = -1;
    mReadIndex = 0;
}

} // namespace ORSDK2015

namespace fbhost {

FbxRecord::FbxRecord(std::vector<FbxField> fields)
    : mFields(std::move(fields)), mObject(reinterpret_cast<ORSDK2015::HIObject>(&mFields)) {}

} // namespace fbhost
