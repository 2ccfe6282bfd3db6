// The shader's page in the property editor: one region holding a widget holder, and the holder's
// creator that builds the control panel for the layout's own shader.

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

TEST(ShaderLayout, TheHolderBuildsAPanelForItsShaderEveryTimeItIsAsked) {
    auto host = StartHost(64, 64);
    ZRHUDShader* hud = CreateHud(*host);
    hud->mMarkers[0].Name = "Cue";
    FBWidgetHolder* holder = HolderOf(host->CreateLayout(hud));
    ASSERT_NE(holder, nullptr);

    auto parent = std::make_unique<QWidget>();
    QPointer<QWidget> panels[3];
    for (int build = 0; build < 3; ++build) {
        SCOPED_TRACE(build);
        panels[build] = fbhost::BuildHolderWidget(*holder, parent.get());
        ASSERT_NE(panels[build], nullptr);
        EXPECT_STREQ(panels[build]->metaObject()->className(), "QtWidget");
        EXPECT_EQ(panels[build]->parentWidget(), parent.get());
        QList<QLineEdit*> names = NameEdits(panels[build]);
        ASSERT_EQ(names.size(), 4) << "a rebuilt holder is not left empty";
        EXPECT_EQ(names[0]->text().toStdString(), "Cue");
        names[1]->setText("edit " + QString::number(build));
        EXPECT_EQ(MarkerName(*hud, 2), "edit " + std::to_string(build));
    }

    // All belong to the parent and go with it.
    parent.reset();
    for (const QPointer<QWidget>& panel : panels) {
        EXPECT_TRUE(panel.isNull());
    }
}

TEST(ShaderLayout, EachLayoutsPanelEditsThatLayoutsShaderInWhateverOrderTheyAreBuilt) {
    // Layouts made in this order, then their panels built in the given order.
    const struct {
        const char* name;
        std::vector<int> builds;
    } orders[] = {
        {"in order", {0, 1}},
        {"reversed", {1, 0}},
        {"one twice around the other", {1, 0, 1}},
    };
    for (const auto& order : orders) {
        SCOPED_TRACE(order.name);
        auto host = StartHost(64, 64);
        ZRHUDShader* shaders[2] = {CreateHud(*host), CreateHud(*host)};
        FBWidgetHolder* holders[2] = {};
        for (int i = 0; i < 2; ++i) {
            shaders[i]->mMarkers[0].Name = i == 0 ? "first" : "second";
            holders[i] = HolderOf(host->CreateLayout(shaders[i]));
            ASSERT_NE(holders[i], nullptr);
        }
        auto parent = std::make_unique<QWidget>();
        for (int i : order.builds) {
            QWidget* panel = fbhost::BuildHolderWidget(*holders[i], parent.get());
            ASSERT_NE(panel, nullptr);
            QList<QLineEdit*> names = NameEdits(panel);
            ASSERT_EQ(names.size(), 4);
            EXPECT_EQ(names[0]->text().toStdString(), i == 0 ? "first" : "second");
            names[3]->setText("edited " + QString::number(i));
            EXPECT_EQ(MarkerName(*shaders[i], 4), "edited " + std::to_string(i));
            EXPECT_NE(MarkerName(*shaders[1 - i], 4), "edited " + std::to_string(i))
                << "the other layout's shader is left alone";
        }
    }
}

TEST(ShaderLayout, ALayoutWhoseShaderIsGoneBuildsOnlyEmptyPanels) {
    auto host = StartHost(64, 64);
    ZRHUDShader* hud = CreateHud(*host);
    FBComponent* layout = host->CreateLayout(hud);
    FBWidgetHolder* holder = HolderOf(layout);
    ASSERT_NE(holder, nullptr);
    host->DestroyShader(hud);

    auto parent = std::make_unique<QWidget>();
    QWidget* empty = fbhost::BuildHolderWidget(*holder, parent.get());
    ASSERT_NE(empty, nullptr);
    EXPECT_STREQ(empty->metaObject()->className(), "QtWidget");
    EXPECT_EQ(empty->layout(), nullptr);
    EXPECT_TRUE(empty->children().isEmpty());
    fbhost::RaiseUIIdle(); // the layout's idle refresh has no shader to read
    host->DestroyLayout(layout);
    EXPECT_EQ(fbhost::UIIdleHandlerCount(nullptr), 0) << "the layout stops listening when it goes";
}

} // namespace
