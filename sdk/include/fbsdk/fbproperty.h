#pragma once
// Properties: named, typed values that a component publishes and the host stores.
//
// A property object is unbound until CreateInternal (or FBPropertyAnimatable::Init) binds it to
// its owner under a display name; from then on the host keeps its value, and reads and writes
// go through GetData and SetData with the raw value of the property's kind:
//   kFBPT_int, kFBPT_enum   a 4-byte int          kFBPT_bool       a 1-byte bool
//   kFBPT_double            a double
//   kFBPT_charptr           a const char* (GetData gives a pointer to the stored text, valid
//                           until the next change; SetData takes the address of one)
//   kFBPT_Time              an FBTime              kFBPT_TimeCode   an FBTimeCode, 24 bytes
//   kFBPT_ColorRGBA         four doubles           kFBPT_object     a component pointer
// Object lists (FBPropertyBasicList) hold components instead and have no raw value.

#include <type_traits>

#include "fbplug.h"
#include "fbtime.h"

namespace ORSDK2015 {

class FBComponent;
class FBEvaluateInfo;
struct FBPropertyData; // the host's storage behind a bound property

// A handler that reads (get) or writes (set) a property's raw value for the host object that
// owns it, instead of the host's storage. Called on whichever thread reads or writes.
typedef void (*fbExternalGetSetHandler)(HIObject object, void* data);

class FBProperty : public FBPlug {
public:
    FBProperty();
    ~FBProperty() override;

    const char* ClassName() override;
    bool Is(int typeId) override;
    int GetTypeId() override;
    static int TypeInfo;

    // Binds the property to its owner under the display name and adds nothing to the owner's
    // list (FBComponent::PropertyAdd does). Null handlers: the host stores the value. Returns
    // this property. The caller keeps owning the property (typically a member of the owner).
    FBProperty* CreateInternal(FBComponent* parent, const char* name, fbExternalGetSetHandler get,
                               fbExternalGetSetHandler set);

    virtual FBPropertyType GetPropertyType() const;

    // Reads the current value (the source's, when the property is connected) into data, which
    // holds size bytes. False when unbound or when size is too small for the raw value.
    bool GetData(void* data, int size, FBEvaluateInfo* info = nullptr);
    // Writes the raw value at data, clamped to an active range. False when unbound or read-only.
    bool SetData(void* data);

    // A range for a numeric property; each limit only clamps while its flag is set.
    void SetMinMax(double min, double max, bool minClamp = true, bool maxClamp = true);

    bool ConnectSrc(FBPlug* source, FBConnectionType type = kFBConnectionTypeNone) override;
    bool DisconnectAllSrc() override;
    int GetSrcCount() override;

protected:
    // The host's storage; null while unbound. Only the host reads it.
    friend struct FBPropertyData;
    FBPropertyData* mData;
};

// The property kind that a value type is stored as.
template <class T, class Enable = void> struct FBPropertyKindOf;
template <> struct FBPropertyKindOf<int> { static constexpr FBPropertyType value = kFBPT_int; };
template <> struct FBPropertyKindOf<bool> { static constexpr FBPropertyType value = kFBPT_bool; };
template <> struct FBPropertyKindOf<double> {
    static constexpr FBPropertyType value = kFBPT_double;
};
template <> struct FBPropertyKindOf<FBTime> { static constexpr FBPropertyType value = kFBPT_Time; };
template <> struct FBPropertyKindOf<FBTimeCode> {
    static constexpr FBPropertyType value = kFBPT_TimeCode;
};
template <> struct FBPropertyKindOf<FBColorAndAlpha> {
    static constexpr FBPropertyType value = kFBPT_ColorRGBA;
};
template <class T> struct FBPropertyKindOf<T*, void> {
    static constexpr FBPropertyType value = kFBPT_object;
};
template <class T>
struct FBPropertyKindOf<T, typename std::enable_if<std::is_enum<T>::value>::type> {
    static constexpr FBPropertyType value = kFBPT_enum;
};

// A property that can be animated or driven; created with Init instead of CreateInternal.
class FBPropertyAnimatable : public FBProperty {
public:
    // Binds the property to its owner with its data-type name ("Bool", "Integer", "Number",
    // "ColorAndAlpha", "TimeCode") and its default value as doubles (one, or four for a
    // colour; a timecode's one is its whole seconds). Adds it to the owner's property list.
    // False, and nothing bound, when the data-type name does not fit the property's kind.
    bool Init(FBComponent* parent, const char* name, const char* dataTypeName,
              const double* defaultValue);
    void SetAnimated(bool animated);
};

// A property (plain or animatable, as Base) holding one value of type T, read and written by
// conversion and assignment.
template <class T, class Base> class FBPropertyOf : public Base {
public:
    FBPropertyType GetPropertyType() const override { return FBPropertyKindOf<T>::value; }
    // A read changes nothing of the property, though GetData is not const.
    operator T() const {
        T value{};
        const_cast<FBPropertyOf*>(this)->GetData(&value, sizeof(T));
        return value;
    }
    FBPropertyOf& operator=(const T& value) {
        T copy = value;
        this->SetData(&copy);
        return *this;
    }
};

template <class T> using FBPropertyBase = FBPropertyOf<T, FBProperty>;
template <class T> using FBPropertyBaseAnimatable = FBPropertyOf<T, FBPropertyAnimatable>;

// A property pointing at a component, with -> to reach it.
template <class T> class FBPropertyBaseComponent : public FBPropertyBase<T*> {
public:
    T* operator->() const { return static_cast<T*>(*this); }
    FBPropertyBaseComponent& operator=(T* value) {
        FBPropertyBase<T*>::operator=(value);
        return *this;
    }
};

typedef FBPropertyBase<int> FBPropertyInt;
typedef FBPropertyBase<bool> FBPropertyBool;
typedef FBPropertyBase<double> FBPropertyDouble;
typedef FBPropertyBase<FBTime> FBPropertyTime;

// A text property (kFBPT_charptr).
class FBPropertyString : public FBProperty {
public:
    FBPropertyType GetPropertyType() const override { return kFBPT_charptr; }
    operator FBString() const;
    FBPropertyString& operator=(const char* text);
};

typedef FBPropertyBaseAnimatable<bool> FBPropertyAnimatableBool;
typedef FBPropertyBaseAnimatable<int> FBPropertyAnimatableInt;
typedef FBPropertyBaseAnimatable<double> FBPropertyAnimatableDouble;
typedef FBPropertyBaseAnimatable<FBColorAndAlpha> FBPropertyAnimatableColorAndAlpha;
typedef FBPropertyBaseAnimatable<FBTimeCode> FBPropertyAnimatableTimeCode;

// The handlers of one host event. Handlers run, in the order added, until removed; a handler
// removed while the event is being dispatched is not called again. The event holds plain
// pointers: an owner must remove its handlers before it is destroyed.
class FBPropertyEvent : public FBProperty {
public:
    FBPropertyType GetPropertyType() const override { return kFBPT_event; }
    void Add(ICallback* owner, FBCallback handler);
    void Remove(ICallback* owner, FBCallback handler);
};

class FBPropertyEventConnectionNotify : public FBPropertyEvent {};
class FBPropertyEventCallbackRenderPipeline : public FBPropertyEvent {};

} // namespace ORSDK2015
