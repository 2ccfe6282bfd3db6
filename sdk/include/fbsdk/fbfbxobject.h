#pragma once
// The fields an object adds of its own to its record in a scene file.
//
// While saving, the host hands an object an FBFbxObject to write fields into; while loading,
// one holding the fields the file gave that object. The host owns it; it is valid only during
// the FbxStore or FbxRetrieve call. A field is a name and a sequence of values, each a text or
// a 32-bit integer.

#include <cstddef>

#include "fbtypes.h"

namespace ORSDK2015 {

class FBFbxObject {
public:
    // Writing: a field is opened, given its values in order, and closed. Values written
    // outside an open field are dropped; false for a null or empty name, or a field already open.
    bool FieldWriteBegin(const char* name);
    void FieldWriteC(const char* text); // null writes the empty text
    void FieldWriteI(int value);
    void FieldWriteEnd();

    // Reading: FieldReadBegin opens the field of that name (the first, if the record has two)
    // and reports false when the record has none; the reads then take its values in order.
    // FieldReadC gives null, and FieldReadI 0, for a value that is missing or of the other kind.
    // The text stays valid as long as this object.
    bool FieldReadBegin(const char* name);
    const char* FieldReadC();
    int FieldReadI();
    void FieldReadEnd();

protected:
    // Made by the host over its record of the object's fields.
    explicit FBFbxObject(HIObject object);

private:
    HIObject mObject;
    bool mWriting;          // the last field is open for values
    int mReadField;         // the field open for reading, -1 for none
    std::size_t mReadIndex; // the next value of it to read
};

} // namespace ORSDK2015
