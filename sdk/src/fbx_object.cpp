#include <fbsdk/fbfbxobject.h>

namespace ORSDK2015 {

bool FBFbxObject::FieldWriteBegin(const char* name) {
    if (!name || !*name || mWriting) {
        return false;
    }
    mFields.push_back({name, {}});
    mWriting = true;
    return true;
}

void FBFbxObject::FieldWriteC(const char* text) {
    if (mWriting) {
        mFields.back().values.push_back({true, text ? text : "", 0});
    }
}

void FBFbxObject::FieldWriteI(int value) {
    if (mWriting) {
        mFields.back().values.push_back({false, std::string(), value});
    }
}

void FBFbxObject::FieldWriteEnd() {
    mWriting = false;
}

bool FBFbxObject::FieldReadBegin(const char* name) {
    mReading = nullptr;
    mReadIndex = 0;
    if (!name) {
        return false;
    }
    for (const Field& field : mFields) {
        if (field.name == name) {
            mReading = &field;
            return true;
        }
    }
    return false;
}

const FBFbxObject::Value* FBFbxObject::NextValue() {
    if (!mReading || mReadIndex >= mReading->values.size()) {
        return nullptr;
    }
    return &mReading->values[mReadIndex++];
}

const char* FBFbxObject::FieldReadC() {
    const Value* value = NextValue();
    return value && value->isText ? value->text.c_str() : nullptr;
}

int FBFbxObject::FieldReadI() {
    const Value* value = NextValue();
    return value && !value->isText ? value->integer : 0;
}

void FBFbxObject::FieldReadEnd() {
    mReading = nullptr;
    mReadIndex = 0;
}

} // namespace ORSDK2015
