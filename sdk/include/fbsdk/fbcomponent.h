#pragma once
// Components: host objects that own a list of properties.

#include <cstddef>
#include <vector>

#include "fbproperty.h"

namespace ORSDK2015 {

// The properties of one component, in the order they were added. The component owns the list,
// not the properties, except those it made with PropertyCreate.
class FBPropertyManager {
public:
    // The property with this display name, or null. Names are matched exactly; the flag (also
    // match the untranslated names) changes nothing, as the host keeps one name a property.
    FBProperty* Find(const char* name, bool multilang = true) const;

private:
    // The list changes as properties are published (FBComponent) and destroyed (FBProperty).
    friend class FBComponent;
    friend class FBProperty;
    friend struct FBPropertyData; // the host lists them
    int Add(FBProperty* property);
    void Remove(FBProperty* property);
    int IndexOf(const FBProperty* property) const; // -1 when not listed

    // The first properties sit in place, so that a component with few (a transient view such
    // as a player control) takes nothing from the heap; the rest are kept in mMore.
    static constexpr int kInPlace = 8;
    FBProperty* mInPlace[kInPlace] = {};
    std::vector<FBProperty*> mMore;
    int mCount = 0;
};

class FBComponent : public FBPlug {
public:
    explicit FBComponent(HIObject object = nullptr);
    ~FBComponent() override;

    const char* ClassName() override;
    bool Is(int typeId) override;
    int GetTypeId() override;
    static int TypeInfo;

    // [main thread] Destroys the object: FBDestroy, then the destructor. The host calls it;
    // objects made by a registered creator are freed with FBComponent::operator delete.
    virtual void FBDelete();
    // [main thread, GL context current] The creation hook, called once right after
    // construction; false makes the creator destroy the object at once, without FBDestroy.
    virtual bool FBCreate();
    // [main thread, GL context current] The destruction hook, called once before the object
    // is destroyed; handlers the object added must be removed here at the latest.
    virtual void FBDestroy();

    // The host's component allocator; every component is allocated with it.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory);

    // Publishes a property bound with CreateInternal to this component; returns its index (a
    // listed property keeps its place), or -1 for one bound to another component or to none. The
    // component does not own it: the property leaves the list when it is destroyed.
    int PropertyAdd(FBProperty* property);
    // Creates a property owned by this component and publishes it. Types kFBPT_int, kFBPT_bool,
    // kFBPT_double, kFBPT_charptr, kFBPT_TimeCode, kFBPT_ColorRGBA and kFBPT_object (an object
    // list) are supported; any other type returns null. The component owns the returned
    // property and destroys it with itself; callers must not delete it.
    FBProperty* PropertyCreate(const char* name, FBPropertyType type, const char* dataTypeName,
                               bool animatable, bool isUser = false,
                               FBProperty* reference = nullptr);

    FBPropertyManager PropertyList;
    FBPropertyString Name;

    // Set by the layout registration pattern: a registered creator made this object.
    bool mAllocated;

private:
    std::vector<FBProperty*> mCreatedProperties;
};

// Resolves a host handle to its component; null for a null handle or one that is not a
// component. Ownership does not change.
FBComponent* FBGetFBComponent(HIObject object, bool evenIfNotAComponent = false);

// An object-list property: an ordered set of components. Adding and removing raise the
// system's connection notification, with this list as destination plug, once before the change
// (kFBConnectSrc, kFBDisconnectSrc) and once after it (kFBConnectedSrc, kFBDisconnectedSrc).
// A component that is destroyed leaves every list it was in, with the same notifications.
// The list does not own its components.
class FBPropertyBasicList : public FBProperty {
public:
    FBPropertyType GetPropertyType() const override { return kFBPT_object; }

    int GetCount() const;
    FBComponent* GetAt(int index) const; // null outside 0 to GetCount() - 1
    // Appends the component and returns its index; a listed component is not added again (its
    // index is returned), and one the list does not take is refused (-1): a list of one class,
    // such as the scene's devices, takes only components of that class.
    int Add(FBComponent* component);
    void RemoveAll();
};

class FBPropertyListObject : public FBPropertyBasicList {};

// A list whose entries are all of class T.
template <class T> class FBPropertyListComponent : public FBPropertyBasicList {
public:
    T* GetAt(int index) const { return static_cast<T*>(FBPropertyBasicList::GetAt(index)); }
    int Add(T* component) { return FBPropertyBasicList::Add(component); }
};

} // namespace ORSDK2015
