// The shader's page in the property editor: one region holding a widget holder, and the holder's
// creator that builds the control panel for the layout's own shader.

#include <memory>
#include <random>
#include <string>
#include <vector>

#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

#include "hud_host.h"

using namespace ORSDK2015;

using namespace testing_support;

namespace {

const fbhost::LayoutRegion* FindRegion(FBComponent* layout, const char* name) {
    if (!layout || !layout->Is(FBLayout::TypeInfo)) {
        return nullptr;
    }
    for (const fbhost::LayoutRegion& region : fbhost::Regions(*static_cast<FBLayout*>(layout))) {
        if (region.name == name) {
            return &region;
        }
    }
    return nullptr;
}

FBWidgetHolder* HolderOf(FBComponent* layout) {
    const fbhost::LayoutRegion* region = FindRegion(layout, "QtHolder");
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

std::string MarkerName(FBShader& hud, int slot) {
    return Get(hud, "Marker " + std::to_string(slot) + " Name");
}

TEST(ShaderLayout, IsTheShadersLayoutWithOneHolderRegionAttachedFiveInside) {
    auto host = StartHost(64, 64);
    FBShader* hud = CreateHud(*host);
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

    const std::vector<fbhost::LayoutRegion>& regions =
        fbhost::Regions(*static_cast<FBLayout*>(layout));
    ASSERT_EQ(regions.size(), 1u);
    const fbhost::LayoutRegion& region = regions[0];
    EXPECT_EQ(region.name, "QtHolder");
    EXPECT_EQ(region.title, "QtHolder");
    // Every edge sits 5 in from the layout's own edge, width and height offsets included.
    const struct {
        const char* edge;
        const fbhost::LayoutAttachment& attachment;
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
    EXPECT_NE(fbhost::CreatorOf(*holder), nullptr);
}

TEST(ShaderLayout, TheHolderBuildsAPanelForItsShaderEveryTimeItIsAsked) {
    auto host = StartHost(64, 64);
    FBShader* hud = CreateHud(*host);
    Set(*hud, "Marker 1 Name", "Cue");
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

// What the host does with layouts and their panels, one step at a time.
enum class Step {
    Create,     // makes a shader and its layout
    Build,      // builds a panel through the layout's holder
    DropPanel,  // deletes the layout's panel, as the editor does when it hides the layout
    Destroy,    // deletes the layout's panel and then the layout
    KillShader, // destroys the layout's shader and leaves its panel
};

struct HostStep {
    Step step;
    int layout; // by the order of its Create
};

// Plays steps on the host. Every panel built must show the name its layout's shader was made
// with, edit that shader alone, and be empty when that shader is gone.
class LayoutsAndPanels {
public:
    LayoutsAndPanels() : host(StartHost(64, 64)), parent(new QWidget) {}

    void Play(const HostStep& s) {
        SCOPED_TRACE(::testing::Message() << "step on layout " << s.layout);
        switch (s.step) {
        case Step::Create: {
            Entry entry;
            entry.shader = CreateHud(*host);
            ASSERT_NE(entry.shader, nullptr);
            entry.name = "layout " + std::to_string(entries.size());
            Set(*entry.shader, "Marker 1 Name", entry.name);
            entry.layout = host->CreateLayout(entry.shader);
            entry.holder = HolderOf(entry.layout);
            ASSERT_NE(entry.holder, nullptr);
            entries.push_back(entry);
            break;
        }
        case Step::Build:
            ASSERT_NO_FATAL_FAILURE(Build(entries.at(s.layout)));
            break;
        case Step::DropPanel:
            delete entries.at(s.layout).panel.data();
            break;
        case Step::Destroy:
            delete entries.at(s.layout).panel.data();
            host->DestroyLayout(entries.at(s.layout).layout);
            entries.at(s.layout).layout = nullptr;
            break;
        case Step::KillShader:
            host->DestroyShader(entries.at(s.layout).shader);
            entries.at(s.layout).shader = nullptr;
            break;
        }
    }

    struct Entry {
        FBShader* shader = nullptr;
        std::string name;
        FBComponent* layout = nullptr;
        FBWidgetHolder* holder = nullptr;
        QPointer<QWidget> panel;
    };

    std::unique_ptr<hostkit::Host> host;
    std::unique_ptr<QWidget> parent;
    std::vector<Entry> entries;

private:
    void Build(Entry& entry) {
        ASSERT_NE(entry.layout, nullptr) << "a layout that lives";
        QWidget* panel = fbhost::BuildHolderWidget(*entry.holder, parent.get());
        ASSERT_NE(panel, nullptr);
        EXPECT_STREQ(panel->metaObject()->className(), "QtWidget");
        entry.panel = panel;
        QList<QLineEdit*> names = NameEdits(panel);
        if (!entry.shader) {
            EXPECT_TRUE(names.isEmpty()) << "the shader is gone: an empty panel";
            return;
        }
        ASSERT_EQ(names.size(), 4) << "a panel with its rows";
        EXPECT_EQ(names[0]->text().toStdString(), entry.name);
        const std::string edit = "edited by the panel of " + entry.name;
        names[3]->setText(QString::fromStdString(edit));
        for (const Entry& other : entries) {
            if (other.shader) {
                EXPECT_EQ(MarkerName(*other.shader, 4) == edit, &other == &entry)
                    << "the panel of " << entry.name << " and the shader of " << other.name;
            }
        }
    }
};

TEST(ShaderLayout, EachPanelEditsTheShaderOfTheLayoutItIsBuiltFor) {
    const struct {
        const char* name;
        std::vector<HostStep> steps;
    } cases[] = {
        {"one layout after the other",
         {{Step::Create, 0}, {Step::Build, 0}, {Step::Create, 1}, {Step::Build, 1}}},
        {"two layouts before either creator call",
         {{Step::Create, 0}, {Step::Create, 1}, {Step::Build, 0}, {Step::Build, 1}}},
        {"a second creator call for the same holder, the first panel still there",
         {{Step::Create, 0}, {Step::Build, 0}, {Step::Build, 0}}},
        {"the older layout's panel built again once its first is gone",
         {{Step::Create, 0},
          {Step::Create, 1},
          {Step::Build, 0},
          {Step::Build, 1},
          {Step::DropPanel, 0},
          {Step::Build, 0}}},
        {"the first layout gone before the next is made",
         {{Step::Create, 0},
          {Step::Build, 0},
          {Step::Destroy, 0},
          {Step::Create, 1},
          {Step::Build, 1}}},
        {"a layout whose shader went before its panel was built",
         {{Step::Create, 0},
          {Step::KillShader, 0},
          {Step::Create, 1},
          {Step::Build, 0},
          {Step::Build, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutsAndPanels play;
        for (const HostStep& step : c.steps) {
            ASSERT_NO_FATAL_FAILURE(play.Play(step));
        }
    }
}

// Layouts made, shown, hidden and destroyed in a random order, as an editor switches between
// shaders: whenever the host builds panels, it builds them for its layouts without a panel,
// oldest first, as it made them.
TEST(ShaderLayout, ManyLayoutsInAnyOrderEachGetTheirOwnPanel) {
    const unsigned seed = 20261218;
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    LayoutsAndPanels play;
    for (int round = 0; round < 150; ++round) {
        SCOPED_TRACE(::testing::Message() << "round " << round);
        std::vector<int> live, shown;
        for (int i = 0; i < static_cast<int>(play.entries.size()); ++i) {
            if (play.entries[i].layout) {
                live.push_back(i);
                if (play.entries[i].panel) {
                    shown.push_back(i);
                }
            }
        }
        const int choice = static_cast<int>(random() % 4);
        if (choice == 0 || live.size() < 2) {
            if (live.size() < 6) {
                ASSERT_NO_FATAL_FAILURE(
                    play.Play({Step::Create, static_cast<int>(play.entries.size())}));
            }
        } else if (choice == 1 && !shown.empty()) {
            ASSERT_NO_FATAL_FAILURE(play.Play({Step::DropPanel, shown[random() % shown.size()]}));
        } else if (choice == 2) {
            ASSERT_NO_FATAL_FAILURE(play.Play({Step::Destroy, live[random() % live.size()]}));
        }
        for (int i : live) {
            if (play.entries[i].layout && !play.entries[i].panel) {
                ASSERT_NO_FATAL_FAILURE(play.Play({Step::Build, i}));
            }
        }
    }
}

TEST(ShaderLayout, ALayoutWhoseShaderIsGoneBuildsOnlyEmptyPanels) {
    auto host = StartHost(64, 64);
    FBShader* hud = CreateHud(*host);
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
    host->DestroyLayout(layout);
}

// The layout is registered under the HUD shader's entry name; a shader of another class that
// carries that name gets the layout, and an empty panel rather than one reading it as a HUD.
TEST(ShaderLayout, AShaderOfAnotherClassGetsAnEmptyPanel) {
    auto host = StartHost(64, 64);
    ASSERT_NE(CreateHud(*host), nullptr); // the plug-in's creators are registered
    FBShader other("Other");
    other.mRegisteredName = "Zorvane HUD Shader";
    FBComponent* layout = host->CreateLayout(&other);
    FBWidgetHolder* holder = HolderOf(layout);
    ASSERT_NE(holder, nullptr);
    auto parent = std::make_unique<QWidget>();
    QWidget* panel = fbhost::BuildHolderWidget(*holder, parent.get());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->layout(), nullptr);
    EXPECT_TRUE(panel->children().isEmpty());
    parent.reset();
    host->DestroyLayout(layout);
}

} // namespace
