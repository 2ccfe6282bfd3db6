// Loading the plug-in library as the host does: its registrations, entry points, class
// identities and unloading.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QFile>

#include "hud_host.h"

using namespace ORSDK2015;

using namespace testing_support;

namespace {

using EntryPoint = void (*)(kFBDllOperation);

// What the bundle held at each registration, seen from the registration itself.
struct BundleAtRegistration {
    std::string group;
    bool hasValueFace;
    bool hasLabelFace;
    bool hasReticle;
};
// Global because the observer is a plain function with no object to write to. A test that uses it
// clears it first, so that records from an earlier load are not counted.
std::vector<BundleAtRegistration> gBundleAtRegistrations;

// Called from within a registration, so each `QFile::exists` answer is the state of the bundle at
// that moment. Asking after the load would only show that the bundle was opened at some point, not
// that it came before the classes.
void LookIntoTheBundle(const fbhost::Registration& registration) {
    gBundleAtRegistrations.push_back({registration.group, QFile::exists(":resources/OratorStd.otf"),
                                      QFile::exists(":resources/Arial.ttf"),
                                      QFile::exists(":resources/reticle-15-circle.png")});
}

TEST(Library, ItsBundleIsOpenBeforeItsClassesRegister) {
    // A bundle still open from an earlier load would make every record below read true whatever
    // the order, so the test stops here if it finds one.
    ASSERT_FALSE(QFile::exists(":resources/Arial.ttf")) << "no bundle may be open before the load";
    gBundleAtRegistrations.clear();
    // Has to be in place before `StartHost`, which loads the plug-in and so triggers the
    // registrations. It is taken out again right after, or the loads of later tests would keep
    // adding records.
    fbhost::SetRegistrationObserver(LookIntoTheBundle);
    auto host = StartHost(64, 64);
    fbhost::SetRegistrationObserver(nullptr);

    // Without this count the loop below would pass on an empty list, having checked nothing.
    ASSERT_EQ(gBundleAtRegistrations.size(), 3u);
    for (const BundleAtRegistration& seen : gBundleAtRegistrations) {
        SCOPED_TRACE(seen.group);
        EXPECT_TRUE(seen.hasValueFace);
        EXPECT_TRUE(seen.hasLabelFace);
        EXPECT_TRUE(seen.hasReticle);
    }
}

TEST(Library, RegistersTheShaderInTwoGroupsAndItsLayoutInOne) {
    auto host = StartHost(64, 64);
    const std::vector<fbhost::Registration> registrations = host->Plugin().Registrations();
    ASSERT_EQ(registrations.size(), 3u);
    const struct {
        const char* group;
        const char* description;
    } expected[] = {
        {"renderer/usershader/ogl", "Zorvane HUD Shader"},
        {"FbxStorable/Shader", "Zorvane HUD Shader"},
        {"renderer/usershader/ui", "Zorvane HUD Shader Shader Layout"},
    };
    // Compared by index, so the order of registration is part of what is checked: the two shader
    // groups first, the layout last.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(registrations[i].group, expected[i].group);
        EXPECT_EQ(registrations[i].entry, "Zorvane HUD Shader");
        EXPECT_EQ(registrations[i].description, expected[i].description);
        EXPECT_TRUE(registrations[i].flag);
        EXPECT_EQ(registrations[i].icon, "openreality_noicon.png");
    }
    // One creator serves both shader groups, while the layout has its own. Two creators in the
    // shader groups could build objects that differ by the group they were asked from.
    EXPECT_EQ(registrations[0].creator, registrations[1].creator);
    EXPECT_NE(registrations[2].creator, registrations[0].creator);
}

TEST(Library, EntryPointRegistersNothingAfterTheFirstLoadOperation) {
    auto host = StartHost(64, 64);
    auto entryPoint =
        reinterpret_cast<EntryPoint>(host->Plugin().Symbol("EntryPointorshaderscreen"));
    auto kdsoInit = reinterpret_cast<void (*)()>(host->Plugin().Symbol("KdsoInitorshaderscreen"));
    auto kdsoDone = reinterpret_cast<void (*)()>(host->Plugin().Symbol("KdsoDoneorshaderscreen"));
    ASSERT_NE(entryPoint, nullptr);
    ASSERT_NE(kdsoInit, nullptr);
    ASSERT_NE(kdsoDone, nullptr);
    // Taken after `StartHost` has loaded the plug-in, so the count already holds its registrations
    // and any further one shows as a difference.
    const std::size_t registered = fbhost::Registrations().size();
    // The cast lets plain integers through, -1 and 99 included. The count is read after every
    // call, so that a failure names the operation that registered something.
    for (int operation : {0, 1, 2, -1, 99}) {
        entryPoint(static_cast<kFBDllOperation>(operation));
        EXPECT_EQ(fbhost::Registrations().size(), registered) << "operation " << operation;
    }
    kdsoInit();
    kdsoDone();
    EXPECT_EQ(fbhost::Registrations().size(), registered);
}

TEST(Library, ExportsItsEntryPointsAndHidesItsClasses) {
    auto host = StartHost(64, 64);
    for (const char* entry : {"LIBRARY_INIT", "EntryPointorshaderscreen", "KdsoInitorshaderscreen",
                              "KdsoDoneorshaderscreen"}) {
        EXPECT_NE(host->Plugin().Symbol(entry), nullptr) << entry;
    }
    // ZRHUDShader::TypeInfo, the layout's creator and the panel's meta-object.
    for (const char* hidden : {"_ZN11ZRHUDShader8TypeInfoE", "_Z14CreateQtWidgetP7QWidgetPv",
                               "_ZN8QtWidget16staticMetaObjectE"}) {
        // The names are mangled C++ symbols, so they depend on the exact class, function and
        // parameter types. When one of those declarations changes, its string has to change too,
        // or the lookup is for a symbol that cannot exist and finds nothing for the wrong reason.
        EXPECT_EQ(host->Plugin().Symbol(hidden), nullptr) << hidden;
    }
}

TEST(Library, EachClassAnswersIsForItselfAndItsBasesOnly) {
    auto host = StartHost(64, 64);
    FBShader* shader = CreateHud(*host);
    FBComponent* layout = host->CreateLayout(shader);
    ASSERT_NE(layout, nullptr);
    const int shaderId = shader->GetTypeId();
    const int layoutId = layout->GetTypeId();
    EXPECT_NE(shaderId, layoutId);
    EXPECT_EQ(layoutId, shaderId + 1) << "type ids are taken in load order, shader first";
    EXPECT_STREQ(shader->ClassName(), "ZRHUDShader");
    EXPECT_STREQ(layout->ClassName(), "ZRHUDShaderLayout");

    for (int id :
         {shaderId, FBShader::TypeInfo, FBBox::TypeInfo, FBComponent::TypeInfo, FBPlug::TypeInfo}) {
        EXPECT_TRUE(shader->Is(id)) << id;
    }
    for (int id : {layoutId, FBShaderLayout::TypeInfo, FBLayout::TypeInfo,
                   FBVisualComponent::TypeInfo, FBModel::TypeInfo}) {
        EXPECT_FALSE(shader->Is(id)) << id;
    }
    for (int id : {layoutId, FBShaderLayout::TypeInfo, FBLayout::TypeInfo,
                   FBVisualComponent::TypeInfo, FBComponent::TypeInfo, FBPlug::TypeInfo}) {
        EXPECT_TRUE(layout->Is(id)) << id;
    }
    for (int id : {shaderId, FBShader::TypeInfo, FBBox::TypeInfo}) {
        EXPECT_FALSE(layout->Is(id)) << id;
    }
}

TEST(Library, ShadersFromTheOpenGlAndTheStorableGroupsAreAlike) {
    auto host = StartHost(64, 64);
    FBShader* fromOgl = host->CreateShader(hostkit::kShaderGroup);
    FBShader* fromStorable = host->CreateShader(hostkit::kStorableGroup);
    ASSERT_NE(fromOgl, nullptr);
    ASSERT_NE(fromStorable, nullptr);
    EXPECT_STREQ(fromOgl->ClassName(), fromStorable->ClassName());
    EXPECT_EQ(fromOgl->GetTypeId(), fromStorable->GetTypeId());
    EXPECT_STREQ(fromOgl->mRegisteredName, "Zorvane HUD Shader");
    EXPECT_STREQ(fromStorable->mRegisteredDescription, "Zorvane HUD Shader");
    ASSERT_EQ(fbhost::PropertyCount(*fromOgl), fbhost::PropertyCount(*fromStorable));
    // Every property but the object's own name reads the same.
    for (int i = 1; i < fbhost::PropertyCount(*fromOgl); ++i) {
        FBProperty* a = fbhost::PropertyAt(*fromOgl, i);
        FBProperty* b = fbhost::PropertyAt(*fromStorable, i);
        EXPECT_STREQ(fbhost::PropertyName(*a), fbhost::PropertyName(*b));
        EXPECT_EQ(hostkit::FormatPropertyValue(*a), hostkit::FormatPropertyValue(*b))
            << fbhost::PropertyName(*a);
    }
}

TEST(Library, UnloadingForgetsItsClassesAndItsBundleAndAReloadWorks) {
    auto host = StartHost(64, 64);
    host->DestroyShader(CreateHud(*host));
    // Only the number leaves the lambda. The shader is destroyed before the unload, because its
    // code lives in the library and could not be called afterwards.
    const int firstShaderId = [&] {
        FBShader* shader = host->CreateShader();
        const int id = shader->GetTypeId();
        host->DestroyShader(shader);
        return id;
    }();
    // Seen open here, so that its absence after `Unload` can only come from the unloading.
    EXPECT_TRUE(QFile::exists(":resources/Arial.ttf"));

    host->Plugin().Unload();
    EXPECT_EQ(fbhost::FindRegistration(hostkit::kShaderGroup, hostkit::kShaderEntry), nullptr);
    EXPECT_EQ(fbhost::FindRegistration(hostkit::kShaderLayoutGroup, hostkit::kShaderEntry),
              nullptr);
    EXPECT_FALSE(QFile::exists(":resources/Arial.ttf"));
    // With the registration gone there is no creator to call, and the host answers null instead of
    // a shader.
    EXPECT_EQ(host->CreateShader(), nullptr);

    std::string error;
    ASSERT_TRUE(host->Plugin().Load(hostkit::DefaultPluginPath(), &error)) << error;
    // Three again and not six: the entries of the first load do not pile up under the second.
    EXPECT_EQ(host->Plugin().Registrations().size(), 3u);
    FBShader* again = host->CreateShader();
    ASSERT_NE(again, nullptr);
    // Strictly greater, so an id from before the unload is not handed out again: if the first
    // shader had 40, this one must be above 40.
    EXPECT_GT(again->GetTypeId(), firstShaderId) << "a new load takes new type ids";
    // Draws with the reloaded shader in the scene, so the new load is exercised beyond creating an
    // object.
    host->DrawPass();
}

} // namespace
