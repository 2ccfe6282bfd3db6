// The shader's page in the property editor: one region holding a widget holder, and the holder's
// creator that builds the control panel for the shader whose layout ran last.

#include <memory>

#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

#include "hud_host.h"

using namespace testing_support;

namespace {

const FBLayout::Region* FindRegion(FBComponent* layout, const char* name) {
    if (!layout || !layout->Is(FBLayout::TypeInfo)) {
        return nullptr;
    }
    for (const FBLayout::Region& region : static_cast<FBLayout*>(layout)->Regions()) {
        if (region.name == name) {
            return &region;
        }
    }
    return nullptr;
}

FBWidgetHolder* HolderOf(FBComponent* layout) {
    const FBLayout::Region* region = FindRegion(layout, "QtHolder");
    if (!region || !region->control || !region->control->Is(FBWidgetHolder::TypeInfo)) {
        return nullptr;
    }
    return static_cast<FBWidgetHolder*>(region->control);
}

// The marker rows' name fields, top to bottom (the spin boxes' own line edits left out).
QList<QLineEdit*> NameEdits(QWidget* panel) {
    QList<QLineEdit*> edits;
    for (QLineEdit* edit : panel->findChildren<QLineEdit*>()) {
        if (edit->parentWidget() &&
            edit->parentWidget()->metaObject()->className() == QByteArray("MarkerWidget")) {
            edits.append(edit);
        }
    }
    return edits;
}

std::string MarkerName(ZRHUDShader& hud, int slot) {
    return FBString(hud.mMarkers[slot - 1].Name).Buffer();
}

TEST(ShaderLayout, IsTheShadersLayoutWithOneHolderRegionAttachedFiveInside) {
    auto host = StartHost(64, 64);
    ZRHUDShader* hud = CreateHud(*host);
    FBComponent* layout = host->CreateLayout(hud);
    ASSERT_NE(layout, nullptr);
    EXPECT_STREQ(layout->ClassName(), "ZRHUDShaderLayout");
    const struct {
        const char* base;
        int typeId;
        bool is;
    } kinds[] = {
        {"FBShaderLayout", FBShaderLayout::TypeInfo, true},
        {"FBLayout", FBLayout::TypeInfo, true},
        {"FBVisualComponent", FBVisualComponent::TypeInfo, true},
        {"FBComponent", FBComponent::TypeInfo, true},
        {"FBWidgetHolder", FBWidgetHolder::TypeInfo, false},
        {"FBShader", FBShader::TypeInfo, false},
    };
    for (const auto& kind : kinds) {
        EXPECT_EQ(layout->Is(kind.typeId), kind.is) << kind.base;
        EXPECT_NE(layout->GetTypeId(), kind.typeId) << "a type id of its own, not " << kind.base;
    }
    EXPECT_TRUE(layout->Is(layout->GetTypeId()));
    ASSERT_TRUE(layout->Is(FBShaderLayout::TypeInfo));
    EXPECT_EQ(static_cast<FBShader*>(static_cast<FBShaderLayout*>(layout)->Shader), hud);

    const std::vector<FBLayout::Region>& regions = static_cast<FBLayout*>(layout)->Regions();
    ASSERT_EQ(regions.size(), 1u);
    const FBLayout::Region& region = regions[0];
    EXPECT_EQ(region.name, "QtHolder");
    EXPECT_EQ(region.title, "QtHolder");
    // Every edge sits 5 in from the layout's own edge, width and height offsets included.
    const struct {
        const char* edge;
        const FBLayout::Attachment& attachment;
        FBAttachType type;
    } edges[] = {
        {"x", region.x, kFBAttachLeft},
        {"y", region.y, kFBAttachTop},
        {"w", region.w, kFBAttachRight},
        {"h", region.h, kFBAttachBottom},
    };
    for (const auto& edge : edges) {
        SCOPED_TRACE(edge.edge);
        EXPECT_EQ(edge.attachment.offset, 5);
        EXPECT_EQ(edge.attachment.type, edge.type);
        EXPECT_EQ(edge.attachment.relative, "");
        EXPECT_EQ(edge.attachment.multiplier, 1.0);
    }
    FBWidgetHolder* holder = HolderOf(layout);
    ASSERT_NE(holder, nullptr) << "the region's control is a widget holder";
    EXPECT_NE(holder->GetCreator(), nullptr);
}

TEST(ShaderLayout, TheHolderBuildsOnePanelForTheShaderAndThenEmptyOnes) {
    auto host = StartHost(64, 64);
    ZRHUDShader* hud = CreateHud(*host);
    hud->mMarkers[0].Name = "Cue";
    FBWidgetHolder* holder = HolderOf(host->CreateLayout(hud));
    ASSERT_NE(holder, nullptr);

    auto parent = std::make_unique<QWidget>();
    QPointer<QWidget> panel = fbhost::BuildHolderWidget(*holder, parent.get());
    ASSERT_NE(panel, nullptr);
    EXPECT_STREQ(panel->metaObject()->className(), "QtWidget");
    EXPECT_EQ(panel->parentWidget(), parent.get());
    ASSERT_EQ(NameEdits(panel).size(), 4);
    EXPECT_EQ(NameEdits(panel)[0]->text().toStdString(), "Cue");

    // The first panel took the shader; the holder's next panel has none and so no content.
    QPointer<QWidget> empty = fbhost::BuildHolderWidget(*holder, parent.get());
    ASSERT_NE(empty, nullptr);
    EXPECT_STREQ(empty->metaObject()->className(), "QtWidget");
    EXPECT_EQ(empty->parentWidget(), parent.get());
    EXPECT_EQ(empty->layout(), nullptr);
    EXPECT_TRUE(empty->children().isEmpty());

    // Both belong to the parent and go with it.
    parent.reset();
    EXPECT_TRUE(panel.isNull());
    EXPECT_TRUE(empty.isNull());
}

TEST(ShaderLayout, OfTwoLayoutsMadeBeforeAnyPanelTheFirstPanelEditsTheLaterShader) {
    auto host = StartHost(64, 64);
    ZRHUDShader* first = CreateHud(*host);
    ZRHUDShader* later = CreateHud(*host);
    first->mMarkers[0].Name = "first";
    later->mMarkers[0].Name = "later";
    FBWidgetHolder* firstHolder = HolderOf(host->CreateLayout(first));
    FBWidgetHolder* laterHolder = HolderOf(host->CreateLayout(later));
    ASSERT_NE(firstHolder, nullptr);
    ASSERT_NE(laterHolder, nullptr);

    auto parent = std::make_unique<QWidget>();
    QWidget* panel = fbhost::BuildHolderWidget(*firstHolder, parent.get());
    ASSERT_NE(panel, nullptr);
    QList<QLineEdit*> names = NameEdits(panel);
    ASSERT_EQ(names.size(), 4);
    EXPECT_EQ(names[0]->text().toStdString(), "later");
    names[0]->setText("edited");
    EXPECT_EQ(MarkerName(*later, 1), "edited");
    EXPECT_EQ(MarkerName(*first, 1), "first");

    QWidget* empty = fbhost::BuildHolderWidget(*laterHolder, parent.get());
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->children().isEmpty());
}

} // namespace
