// The HUD control panel as the property editor shows it: built through the shader's layout and
// driven with Qt's test events, it edits the markers, the in and out frames and the timecode
// sources straight in the shader's properties.

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "hud_host.h"

using namespace ORSDK2015;

using namespace testing_support;

namespace {

// One marker row and its controls.
struct Row {
    // These pointers own nothing: the widgets belong to the panel under the window, so a Row is
    // stale once Build() has replaced that window.
    QWidget* widget = nullptr;
    QCheckBox* enable = nullptr;
    QLineEdit* name = nullptr;
    QSpinBox* frame = nullptr;
    QPushButton* markNow = nullptr;
};

// Gives null both for no such child and for several, so an assertion on the result also catches an
// unexpected second control.
template <class T> T* OnlyDirectChild(QWidget* parent) {
    // Direct children only: a spin box has a line edit of its own.
    QList<T*> found = parent->findChildren<T*>(QString(), Qt::FindDirectChildrenOnly);
    return found.size() == 1 ? found[0] : nullptr;
}

// Compares the class name in the meta-object, so the panel's classes need not be declared here. A
// null object, such as a layout item without a widget gives, is simply false.
bool IsClass(const QObject* object, const char* name) {
    return object && QByteArray(object->metaObject()->className()) == name;
}

class ControlPanel : public ::testing::Test {
public:
    // Leaves the panel unbuilt, so that a test can first set the marker values the panel is to
    // start with.
    void SetUp() override {
        host = StartHost(64, 64);
        hud = CreateHud(*host);
    }

    // Builds the panel the way the property editor does: the shader's layout, its holder
    // region, the holder's widget under a shown window. Fills rows from the "Markers" group.
    void Build() {
        // A panel built again is the property editor showing the shader anew.
        window.reset();
        // Null on the first build. On a later one the old widgets have just been deleted, so none
        // of them is left when their layout goes.
        if (layout) {
            host->DestroyLayout(layout);
        }
        layout = host->CreateLayout(hud);
        // A failed ASSERT returns from Build() alone. Callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE, or they would go on with a null panel or missing rows.
        ASSERT_NE(layout, nullptr);
        ASSERT_TRUE(layout->Is(FBLayout::TypeInfo));
        const std::vector<fbhost::LayoutRegion>& regions =
            fbhost::Regions(*static_cast<FBLayout*>(layout));
        ASSERT_EQ(regions.size(), 1u);
        // The type is checked before the cast to FBWidgetHolder below.
        ASSERT_TRUE(regions[0].control && regions[0].control->Is(FBWidgetHolder::TypeInfo));
        window = std::make_unique<QWidget>();
        panel = fbhost::BuildHolderWidget(*static_cast<FBWidgetHolder*>(regions[0].control),
                                          window.get());
        ASSERT_NE(panel, nullptr);
        window->resize(900, 500);
        // Resizing a window does not resize a child that no layout manages, so the panel is given
        // its size by itself.
        panel->resize(900, 500);
        window->show();

        // Cleared first, so that a group from an earlier build cannot pass for a new one.
        markers = nullptr;
        for (QGroupBox* group : panel->findChildren<QGroupBox*>()) {
            if (group->title() == "Markers") {
                markers = group;
            }
        }
        ASSERT_NE(markers, nullptr);
        ASSERT_NE(markers->layout(), nullptr);
        rows.clear();
        for (int i = 0; i < markers->layout()->count(); ++i) {
            Row row;
            row.widget = markers->layout()->itemAt(i)->widget();
            // A spacer or nested layout has no widget and fails here, so the rows keep the order
            // and positions of the layout's items.
            ASSERT_TRUE(IsClass(row.widget, "MarkerWidget")) << "item " << i;
            row.enable = OnlyDirectChild<QCheckBox>(row.widget);
            row.name = OnlyDirectChild<QLineEdit>(row.widget);
            row.frame = OnlyDirectChild<QSpinBox>(row.widget);
            row.markNow = OnlyDirectChild<QPushButton>(row.widget);
            ASSERT_TRUE(row.enable && row.name && row.frame && row.markNow) << "row " << i;
            rows.push_back(row);
        }
        // The tests index rows 0 to 3 without checking, and rely on this count.
        ASSERT_EQ(rows.size(), 4u);
    }

    // Searches the whole panel and returns the first match. A text that several buttons share,
    // such as "Mark Now", needs the button from its Row instead. A missing button fails the test
    // without ending it, and gives null.
    QPushButton* Button(const char* text) {
        for (QPushButton* button : panel->findChildren<QPushButton*>()) {
            if (button->text() == text) {
                return button;
            }
        }
        ADD_FAILURE() << "no button " << text;
        return nullptr;
    }

    // Sends a mouse press and release as a user would. A missing button has already been reported
    // by Button(), so null is just passed over.
    void Click(const char* text) {
        if (QPushButton* button = Button(text)) {
            QTest::mouseClick(button, Qt::LeftButton);
        }
    }

    // Marker slots count from 1, rows from 0.
    std::string Name(int slot) { return Get(*hud, "Marker " + std::to_string(slot) + " Name"); }
    int Frame(int slot) {
        return std::stoi(Get(*hud, "Marker " + std::to_string(slot) + " Frame"));
    }
    bool Shown(int slot) { return Get(*hud, "Show Marker " + std::to_string(slot)) == "true"; }
    void SetMarker(int slot, const char* name, int frame, bool shown) {
        const std::string number = std::to_string(slot);
        Set(*hud, "Marker " + number + " Name", name);
        Set(*hud, "Marker " + number + " Frame", std::to_string(frame));
        Set(*hud, "Show Marker " + number, shown ? "true" : "false");
    }

    // Checks that the name, frame and button agree and returns their common state. The enable box
    // is left out, since it has to stay usable to switch the row back on.
    static bool ControlsEnabled(const Row& row) {
        const bool name = row.name->isEnabled();
        EXPECT_EQ(row.frame->isEnabled(), name) << "the three controls go together";
        EXPECT_EQ(row.markNow->isEnabled(), name) << "the three controls go together";
        return name;
    }

    std::unique_ptr<hostkit::Host> host;
    FBShader* hud = nullptr;
    FBComponent* layout = nullptr;
    // After the host: the panel goes before the shader it edits.
    std::unique_ptr<QWidget> window;
    // panel, markers and the pointers in rows lead into the widgets under window, and are replaced
    // by the next Build().
    QWidget* panel = nullptr;
    QGroupBox* markers = nullptr;
    std::vector<Row> rows;
};

// Walks down from the panel one layout at a time, so a widget slipped in between fails at the
// level where it appears.
TEST_F(ControlPanel, ScrollsAMarkersGroupOfFourRowsOverASetupGroupOfSixButtons) {
    ASSERT_NO_FATAL_FAILURE(Build());
    EXPECT_STREQ(panel->metaObject()->className(), "QtWidget");
    auto* outer = qobject_cast<QVBoxLayout*>(panel->layout());
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->spacing(), 0);
    EXPECT_EQ(outer->contentsMargins(), QMargins(0, 0, 0, 0));
    ASSERT_EQ(outer->count(), 1);
    auto* scroll = qobject_cast<QScrollArea*>(outer->itemAt(0)->widget());
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->parentWidget(), panel);
    // With this off, the scroll area keeps the content at its own size and scrolls to it, instead
    // of fitting it to the viewport.
    EXPECT_FALSE(scroll->widgetResizable());

    QWidget* content = scroll->widget();
    ASSERT_NE(content, nullptr);
    auto* contentLayout = qobject_cast<QVBoxLayout*>(content->layout());
    ASSERT_NE(contentLayout, nullptr);
    EXPECT_EQ(contentLayout->spacing(), 5);
    ASSERT_EQ(contentLayout->count(), 2);
    auto* markersGroup = qobject_cast<QGroupBox*>(contentLayout->itemAt(0)->widget());
    auto* setup = qobject_cast<QGroupBox*>(contentLayout->itemAt(1)->widget());
    ASSERT_TRUE(markersGroup && setup);
    EXPECT_EQ(markersGroup->title().toStdString(), "Markers");
    EXPECT_EQ(setup->title().toStdString(), "Setup");
    EXPECT_EQ(markersGroup->parentWidget(), content);
    EXPECT_EQ(setup->parentWidget(), content);
    EXPECT_NE(qobject_cast<QVBoxLayout*>(markersGroup->layout()), nullptr);

    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Row& row = rows[i];
        EXPECT_EQ(row.widget->parentWidget(), markersGroup);
        EXPECT_EQ(row.enable->text().toStdString(), "Enable Marker " + std::to_string(i + 1));
        EXPECT_EQ(row.markNow->text().toStdString(), "Mark Now");
        // A QSpinBox starts with a range of 0 to 99 and clamps what lies outside; marker frames
        // such as -5 or 150000 would be shown wrongly.
        EXPECT_EQ(row.frame->minimum(), INT_MIN) << "the frame property's whole range";
        EXPECT_EQ(row.frame->maximum(), INT_MAX);
        // Left to right: switch, name (the one that stretches), frame, button.
        auto* line = qobject_cast<QHBoxLayout*>(row.widget->layout());
        ASSERT_NE(line, nullptr);
        ASSERT_EQ(line->count(), 4);
        const QWidget* order[] = {row.enable, row.name, row.frame, row.markNow};
        for (int item = 0; item < 4; ++item) {
            EXPECT_EQ(line->itemAt(item)->widget(), order[item]) << "item " << item;
            EXPECT_EQ(line->stretch(item), item == 1 ? 1 : 0) << "item " << item;
        }
        // Tab follows the order the controls were made in, the frame before the name.
        std::vector<const QWidget*> chain;
        QWidget* w = row.enable;
        // The focus chain is a ring that also passes through other widgets, such as the spin box's
        // inner line edit. Those are skipped, and the 64 steps end the walk even if a control is
        // missing from the chain.
        for (int step = 0; step < 64 && chain.size() < 4; ++step, w = w->nextInFocusChain()) {
            for (const QWidget* control : order) {
                if (w == control) {
                    chain.push_back(control);
                }
            }
        }
        const std::vector<const QWidget*> creation = {row.enable, row.frame, row.name, row.markNow};
        // Compares order as well as membership: a control missing from the chain leaves it shorter
        // than four.
        EXPECT_EQ(chain, creation);
    }

    auto* grid = qobject_cast<QGridLayout*>(setup->layout());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->count(), 6);
    // Row 2 and column 1 hold no button, so the positions are not simply consecutive.
    const struct {
        const char* text;
        int row, column;
    } cells[] = {
        {"Set Action In", 0, 0},
        {"Set Action Out", 1, 0},
        {"Character Timecode Connect", 0, 2},
        {"Character Timecode Disconnect", 1, 2},
        {"Camera Timecode Connect", 3, 2},
        {"Camera Timecode Disconnect", 4, 2},
    };
    for (const auto& cell : cells) {
        SCOPED_TRACE(cell.text);
        QPushButton* button = Button(cell.text);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->parentWidget(), setup);
        // indexOf gives -1 for a button that is not directly in this grid, which would make the
        // position lookup below meaningless.
        const int index = grid->indexOf(button);
        ASSERT_GE(index, 0);
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        EXPECT_EQ(row, cell.row);
        EXPECT_EQ(column, cell.column);
        EXPECT_EQ(rowSpan, 1);
        EXPECT_EQ(columnSpan, 1);
    }
}

TEST_F(ControlPanel, RowsShowTheMarkersAndWriteNothingBackUntilEdited) {
    // Frames beyond the spin box's default range, a negative one and the lowest int show any
    // clamping; shown and hidden rows, and an empty name, cover both states of the controls.
    const struct {
        const char* name;
        int frame;
        bool shown;
    } markerStates[] = {
        {"Start", 12, true},
        {"Far", 150000, true},
        {"", -5, false},
        {"Last", INT_MIN, false},
    };
    // Set before Build(), so the panel has to read these values while it is being made.
    for (int slot = 1; slot <= 4; ++slot) {
        const auto& m = markerStates[slot - 1];
        SetMarker(slot, m.name, m.frame, m.shown);
    }
    ASSERT_NO_FATAL_FAILURE(Build());
    for (int slot = 1; slot <= 4; ++slot) {
        SCOPED_TRACE(slot);
        const auto& m = markerStates[slot - 1];
        const Row& row = rows[slot - 1];
        EXPECT_EQ(row.name->text().toStdString(), m.name);
        EXPECT_EQ(row.frame->value(), m.frame);
        EXPECT_EQ(row.enable->isChecked(), m.shown);
        EXPECT_TRUE(row.enable->isEnabled());
        EXPECT_EQ(ControlsEnabled(row), m.shown);
        // Filling a control emits its change signals, which could write a clamped or half-filled
        // row back. The properties are therefore compared again after the controls.
        EXPECT_EQ(Name(slot), m.name);
        EXPECT_EQ(Frame(slot), m.frame);
        EXPECT_EQ(Shown(slot), m.shown);
    }

    // One step down in row 1, which is slot 2: 150000 becomes 149999, while slot 3 keeps its -5.
    QTest::keyClick(rows[1].frame, Qt::Key_Down);
    EXPECT_EQ(Frame(2), 149999);
    EXPECT_EQ(Frame(3), -5);
}

TEST_F(ControlPanel, TheEnableBoxSwitchesTheRowAndTheMarkersShownFlag) {
    // Marker 1 starts shown and the others hidden, so a click that reached the wrong row, or all
    // of them, would show.
    SetMarker(1, "kept", 0, true);
    ASSERT_NO_FATAL_FAILURE(Build());
    const Row& row = rows[2];
    // The signal is named as text, which needs no declaration of the row's class. A name that does
    // not exist gives an invalid spy, caught on the next line; without that check it would merely
    // count nothing.
    QSignalSpy states(row.widget, SIGNAL(enabledChanged(int)));
    ASSERT_TRUE(states.isValid());

    // The signal carries Qt's check state and not a bool: 2 for checked, 0 for unchecked.
    const struct {
        int state;
        bool on;
    } clicks[] = {{Qt::Checked, true}, {Qt::Unchecked, false}, {Qt::Checked, true}};
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.state);
        // Emptied before each click, so the count of one below belongs to that click alone.
        states.clear();
        QTest::mouseClick(row.enable, Qt::LeftButton);
        ASSERT_EQ(states.count(), 1);
        EXPECT_EQ(states.at(0).at(0).toInt(), click.state);
        EXPECT_EQ(ControlsEnabled(row), click.on);
        EXPECT_TRUE(row.enable->isEnabled());
        EXPECT_EQ(Shown(3), click.on);
        EXPECT_TRUE(Shown(1)) << "only the clicked row's marker changes";
        EXPECT_FALSE(Shown(2));
        EXPECT_FALSE(Shown(4));
    }
}

TEST_F(ControlPanel, TypingANameWritesThatMarkerAtEveryKeystroke) {
    // The neighbours have names of their own, so a keystroke written to the wrong slot would
    // replace something visible.
    SetMarker(1, "one", 0, true);
    SetMarker(2, "", 0, true);
    SetMarker(3, "three", 0, true);
    ASSERT_NO_FATAL_FAILURE(Build());
    const Row& row = rows[1];
    QSignalSpy texts(row.widget, SIGNAL(valueChanged(const QString&)));
    ASSERT_TRUE(texts.isValid());

    // Each entry is one key and the whole name after it: "a", "ab", then back to "a" and to the
    // empty name, which must be written as well.
    const struct {
        Qt::Key key;
        const char* name;
    } keys[] = {
        {Qt::Key_A, "a"}, {Qt::Key_B, "ab"}, {Qt::Key_Backspace, "a"}, {Qt::Key_Backspace, ""}};
    for (const auto& key : keys) {
        SCOPED_TRACE(key.name);
        const int before = texts.count();
        QTest::keyClick(row.name, key.key);
        // Exactly one signal for each key; none would lose the edit, and two would write it twice.
        EXPECT_EQ(texts.count(), before + 1);
        EXPECT_EQ(Name(2), key.name);
    }
    EXPECT_EQ(Name(1), "one");
    EXPECT_EQ(Name(3), "three");
    EXPECT_EQ(Name(4), "");

    // Backspace in an empty field changes no text, so nothing is sent.
    const int before = texts.count();
    QTest::keyClick(row.name, Qt::Key_Backspace);
    EXPECT_EQ(texts.count(), before);
}

TEST_F(ControlPanel, MarkNowPutsTheCurrentFrameIntoTheRowAndItsMarker) {
    SetMarker(3, "", 0, true);
    SetMarker(2, "", 33, true);
    ASSERT_NO_FATAL_FAILURE(Build());
    const Row& row = rows[2];
    QSignalSpy frames(row.widget, SIGNAL(valueChanged(int)));
    ASSERT_TRUE(frames.isValid());

    // Before each click the marker is moved behind the panel's back, so that a click that writes
    // nothing leaves that value.
    const int untouched = 7;
    const struct {
        int hostFrame;
        bool written;
    } cases[] = {
        {480, true},    {480, false}, // the box already shows it: no change, no signal
        {150000, true}, {-10, true},  {-10, false}, {0, true}, {-2000000, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hostFrame);
        Set(*hud, "Marker 3 Frame", std::to_string(untouched));
        frames.clear();
        host->SetFrame(c.hostFrame);
        QTest::mouseClick(row.markNow, Qt::LeftButton);
        EXPECT_EQ(row.frame->value(), c.hostFrame);
        if (c.written) {
            ASSERT_EQ(frames.count(), 1);
            EXPECT_EQ(frames.at(0).at(0).toInt(), c.hostFrame);
            EXPECT_EQ(Frame(3), c.hostFrame);
        } else {
            EXPECT_EQ(frames.count(), 0);
            EXPECT_EQ(Frame(3), untouched);
        }
        EXPECT_EQ(Frame(2), 33);
        EXPECT_EQ(Frame(1), 0);
    }
}

TEST_F(ControlPanel, ActionInAndOutTakeTheHostsFrameUnbounded) {
    ASSERT_NO_FATAL_FAILURE(Build());
    const struct {
        const char* button;
        const char* set;
        const char* other;
    } buttons[] = {
        {"Set Action In", "In Frame", "Out Frame"},
        {"Set Action Out", "Out Frame", "In Frame"},
    };
    for (const auto& b : buttons) {
        for (int frame : {250, -15, 150000}) {
            SCOPED_TRACE(::testing::Message() << b.button << " at " << frame);
            Set(*hud, b.other, "11");
            host->SetFrame(frame);
            Click(b.button);
            EXPECT_EQ(Get(*hud, b.set), std::to_string(frame));
            EXPECT_EQ(Get(*hud, b.other), "11");
        }
    }
}

// The pointer coming into the panel, as the window system reports it.
void EnterWith(QWidget* panel) {
    QEvent enter(QEvent::Enter);
    // sendEvent delivers the event before it returns and does not take ownership, so the event can
    // live on the stack and the panel's reaction is complete afterwards.
    QApplication::sendEvent(panel, &enter);
}

// Moves the focus from a field outside the panel into the panel's widget.
void FocusFromOutside(QWidget* outside, QWidget* inside) {
    outside->setFocus();
    // Qt reports no focus widget while the window is inactive, so callers first wait for the
    // window to become active. The check also makes sure that the next step really is an arrival
    // from outside.
    ASSERT_EQ(QApplication::focusWidget(), outside);
    inside->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), inside);
}

// Changes made elsewhere (the property editor, a script, a scene) raise nothing the panel
// hears; it shows them again whenever it may be about to be used.
TEST_F(ControlPanel, FollowsChangesMadeElsewhereWhenShownEnteredFocusedOrRetrieved) {
    // The functions capture nothing, as plain function pointers require, and so are handed the
    // test and the outside field.
    const struct {
        const char* when;
        void (*refresh)(ControlPanel& test, QLineEdit& outside);
    } whens[] = {
        {"shown again",
         [](ControlPanel& test, QLineEdit&) {
             // Showing a visible window does nothing; it has to be hidden first for the panel to
             // be shown again.
             test.window->hide();
             test.window->show();
         }},
        {"the pointer enters", [](ControlPanel& test, QLineEdit&) { EnterWith(test.panel); }},
        {"it takes the focus",
         [](ControlPanel& test, QLineEdit& outside) {
             // The enable box can take the focus whatever the marker's state, unlike the other
             // controls of a row.
             FocusFromOutside(&outside, test.rows[0].enable);
         }},
        {"the shader's markers are read back from a scene",
         [](ControlPanel& test, QLineEdit&) {
             // What the host reads back here is what the properties already hold.
             fbhost::FbxRecord record;
             test.hud->FbxStore(&record.Object());
             fbhost::FbxRecord loaded(record.Fields());
             test.hud->FbxRetrieve(&loaded.Object(), &fbhost::Renderer());
         }},
    };
    for (const auto& when : whens) {
        SCOPED_TRACE(when.when);
        // Back to the starting values with a new panel in each round, since the round before left
        // the changed ones.
        SetMarker(1, "Start", 12, true);
        SetMarker(2, "", 0, false);
        ASSERT_NO_FATAL_FAILURE(Build());
        // A child of the window, but on the stack: it is destroyed at the end of the round while
        // the window still lives, and so leaves its parent before the window deletes its children.
        QLineEdit outside(window.get());
        outside.show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QSignalSpy frames(rows[0].widget, SIGNAL(valueChanged(int)));

        // Written by property name as an editor would, without touching the panel's controls.
        Set(*hud, "Marker 1 Name", "Moved");
        Set(*hud, "Marker 1 Frame", "-40");
        Set(*hud, "Show Marker 2", "true");
        Set(*hud, "Marker 2 Frame", "300000");
        // Shows that the row is out of date at this point; otherwise the checks below could pass
        // without any refresh.
        EXPECT_EQ(rows[0].name->text().toStdString(), "Start") << "nothing heard yet";
        when.refresh(*this, outside);
        EXPECT_EQ(rows[0].name->text().toStdString(), "Moved");
        EXPECT_EQ(rows[0].frame->value(), -40);
        EXPECT_TRUE(rows[1].enable->isChecked());
        // Marker 2 started hidden, so its controls must have been switched on by the refresh and
        // not by the build.
        EXPECT_TRUE(ControlsEnabled(rows[1])) << "the row follows its switch";
        EXPECT_EQ(rows[1].frame->value(), 300000);
        // The frame goes from 12 to -40 in a single step; an intermediate value would add a second
        // signal.
        EXPECT_EQ(frames.count(), 1) << "the row shows the change";
        EXPECT_EQ(Name(1), "Moved") << "showing writes nothing back";
        EXPECT_EQ(Frame(2), 300000);
    }
}

TEST_F(ControlPanel, FocusMovingInsideThePanelLeavesATypedFieldAsItIs) {
    SetMarker(4, "", 0, true);
    ASSERT_NO_FATAL_FAILURE(Build());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    rows[3].name->setFocus();
    QTest::keyClicks(rows[3].name, "ab");
    QTest::keyClick(rows[3].name, Qt::Key_Left);
    Set(*hud, "Marker 1 Frame", "6");
    // Within the panel nothing is shown anew; coming in again refreshes, and a field whose
    // text is the shader's keeps its cursor.
    rows[3].frame->setFocus();
    EXPECT_EQ(rows[0].frame->value(), 0);
    rows[3].name->setFocus();
    EnterWith(panel);
    EXPECT_EQ(rows[0].frame->value(), 6);
    EXPECT_EQ(rows[3].name->text().toStdString(), "ab");
    EXPECT_EQ(rows[3].name->cursorPosition(), 1);
    EXPECT_EQ(Name(4), "ab");
}

// "Mark Now" sets the row's frame box; a box still showing a frame the marker no longer has
// would take the click onto that frame as no change and write nothing.
TEST_F(ControlPanel, MarkNowAfterTheMarkerMovedElsewhereMarksTheCurrentFrame) {
    SetMarker(3, "", 480, true);
    ASSERT_NO_FATAL_FAILURE(Build());
    Set(*hud, "Marker 3 Frame", "7"); // in the property editor, say
    host->SetFrame(480);
    // The refresh takes the box from 480 to 7. The click then changes it from 7 to 480, which
    // emits the signal that writes the marker.
    EnterWith(panel); // the pointer comes to the button
    QTest::mouseClick(rows[2].markNow, Qt::LeftButton);
    EXPECT_EQ(rows[2].frame->value(), 480);
    EXPECT_EQ(Frame(3), 480);
}

TEST_F(ControlPanel, APanelWhoseShaderIsGoneIsDisabledAndTouchesNothing) {
    SetMarker(1, "kept", 5, true);
    ASSERT_NO_FATAL_FAILURE(Build());
    EXPECT_TRUE(panel->isEnabled());
    host->DestroyShader(hud);
    hud = nullptr;
    EXPECT_FALSE(panel->isEnabled());

    // A shader made now may well take the freed memory; the old panel must not edit it.
    FBShader* next = CreateHud(*host);
    ASSERT_NE(next, nullptr);
    host->SetFrame(250);
    for (const char* button : {"Set Action In", "Set Action Out", "Character Timecode Connect",
                               "Camera Timecode Connect", "Character Timecode Disconnect",
                               "Camera Timecode Disconnect"}) {
        Button(button)->click(); // a disabled button ignores the mouse, not its slot
    }
    rows[0].name->setText("written");
    rows[0].frame->setValue(99);
    rows[0].enable->setChecked(false);
    QMetaObject::invokeMethod(rows[0].markNow, "click");
    EnterWith(panel);
    EXPECT_EQ(Get(*next, "In Frame"), "0");
    EXPECT_EQ(Get(*next, "Out Frame"), "0");
    EXPECT_EQ(Get(*next, "Marker 1 Name"), "");
    EXPECT_EQ(Get(*next, "Marker 1 Frame"), "0");
    EXPECT_EQ(rows[0].name->text().toStdString(), "written") << "no refresh from a dead shader";
}

// The selection the timecode buttons pick from: two models with timecode properties, and two
// devices with the four timecode fields; only the second of each kind selected at first.
class TimecodeButtons : public ControlPanel {
protected:
    void SetUp() override {
        ControlPanel::SetUp();
        FBScene& scene = fbhost::Scene();
        for (const char* name : {"Actor", "Prop"}) {
            FBModel* model = new FBModel(name);
            fbhost::SceneModels().Add(model);
            models.push_back(model);
            timecodes.push_back(model->PropertyCreate("master", kFBPT_TimeCode, "", false, true));
        }
        for (const char* name : {"Deck", "Slate"}) {
            FBDevice* device = new FBDevice(name);
            scene.Devices.Add(device);
            devices.push_back(device);
            std::vector<FBProperty*> fields;
            for (const char* field : {"TCHour", "TCMinute", "TCSecond", "TCFrame"}) {
                fields.push_back(device->PropertyCreate(field, kFBPT_int, "", false, true));
            }
            hours.push_back(fields[0]);
        }
        models[1]->Selected = true;
        devices[1]->Selected = true;
        ASSERT_NO_FATAL_FAILURE(Build());
    }

    // What a test needs of one button pair, so that the same steps run for the character and the
    // camera. otherSources is the opposite pair's list, which those steps must leave empty.
    struct Group {
        const char* name;
        const char* connect;
        const char* disconnect;
        FBPropertyListObject* sources;
        FBProperty* timecode;
        FBProperty* hour;
        FBPropertyListObject* otherSources;
    };

    std::vector<Group> Groups() {
        auto* character =
            static_cast<FBPropertyListObject*>(&Property(*hud, "Character Timecode Source"));
        auto* camera =
            static_cast<FBPropertyListObject*>(&Property(*hud, "Camera Timecode Source"));
        return {
            {"character", "Character Timecode Connect", "Character Timecode Disconnect", character,
             &Property(*hud, "Character Timecode"), &Property(*hud, "Character Hour"), camera},
            {"camera", "Camera Timecode Connect", "Camera Timecode Disconnect", camera,
             &Property(*hud, "Camera Timecode"), &Property(*hud, "Camera Hour"), character},
        };
    }

    // The group's one source, and what it is bound to.
    static void ExpectSource(const Group& group, FBComponent* source, FBProperty* timecode,
                             FBProperty* hour) {
        ASSERT_EQ(group.sources->GetCount(), 1);
        EXPECT_EQ(group.sources->GetAt(0), source);
        EXPECT_EQ(group.timecode->GetSrcCount(), timecode ? 1 : 0);
        if (timecode) {
            EXPECT_EQ(fbhost::SourceAt(*group.timecode, 0), timecode);
        }
        EXPECT_EQ(group.hour->GetSrcCount(), hour ? 1 : 0);
        if (hour) {
            EXPECT_EQ(fbhost::SourceAt(*group.hour, 0), hour);
        }
    }

    // The list and both kinds of binding are checked, as either could outlast the other.
    static void ExpectCleared(const Group& group) {
        EXPECT_EQ(group.sources->GetCount(), 0);
        EXPECT_EQ(group.timecode->GetSrcCount(), 0);
        EXPECT_EQ(group.hour->GetSrcCount(), 0);
    }

    std::vector<FBModel*> models;
    std::vector<FBProperty*> timecodes;
    std::vector<FBDevice*> devices;
    std::vector<FBProperty*> hours;
};

TEST_F(TimecodeButtons, ConnectTakesTheFirstSelectedModelThenTheFirstSelectedDevice) {
    for (const Group& group : Groups()) {
        SCOPED_TRACE(group.name);
        // Each pass sets the whole selection again, since the one before ends with both devices
        // selected and no model.
        models[0]->Selected = false;
        models[1]->Selected = true;
        devices[0]->Selected = false;
        devices[1]->Selected = true;
        Click(group.connect);
        // A device is selected as well, so this also shows that a model goes before a device.
        ExpectSource(group, models[1], timecodes[1], nullptr);

        // Both models: the first of the scene's selection wins over the later one.
        models[0]->Selected = true;
        Click(group.connect);
        ExpectSource(group, models[0], timecodes[0], nullptr);

        // No model: the selected device, bound through its four fields.
        models[0]->Selected = false;
        models[1]->Selected = false;
        Click(group.connect);
        // The timecode property has to lose the model's source, while the hour is now bound to the
        // field of the second device.
        ExpectSource(group, devices[1], nullptr, hours[1]);
        devices[0]->Selected = true;
        Click(group.connect);
        // The first device was selected last and still wins, so the order in the scene counts and
        // not the order of selecting.
        ExpectSource(group, devices[0], nullptr, hours[0]);

        EXPECT_EQ(group.otherSources->GetCount(), 0) << "the other group is left alone";
        // Clearing here also matters for the next pass, which expects this group's list to be
        // empty.
        Click(group.disconnect);
        ExpectCleared(group);
    }
}

TEST_F(TimecodeButtons, ConnectWithNothingSelectedClearsLikeDisconnect) {
    for (const Group& group : Groups()) {
        SCOPED_TRACE(group.name);
        // Both ways of clearing go through the same steps. The connection made first gives them
        // something to clear; on an empty group the check would pass whatever the button did.
        for (const char* clearing : {group.disconnect, group.connect}) {
            SCOPED_TRACE(clearing);
            models[1]->Selected = true;
            devices[1]->Selected = true;
            Click(group.connect);
            ExpectSource(group, models[1], timecodes[1], nullptr);
            // With neither a model nor a device selected, Connect has nothing to bind, while
            // Disconnect does not depend on the selection.
            models[1]->Selected = false;
            devices[1]->Selected = false;
            Click(clearing);
            ExpectCleared(group);
        }
    }
}

TEST_F(ControlPanel, NamesTravelAsUtf8BothWays) {
    // Two, three and four bytes per character in UTF-8. The last is one character but two 16-bit
    // units in a QString, so converting unit by unit would break it.
    const struct {
        QString text;
        const char* utf8;
    } names[] = {
        {QStringLiteral("Caf\u00e9"), "Caf\xC3\xA9"},
        {QStringLiteral("\u2713 \u6771\u4eac"), "\xE2\x9C\x93 \xE6\x9D\xB1\xE4\xBA\xAC"},
        {QStringLiteral("\U0001F600"), "\xF0\x9F\x98\x80"}, // outside the 16-bit range
    };
    for (int slot = 1; slot <= 3; ++slot) {
        // The first three markers check the way from the property to the box; the fourth, left
        // empty, takes the typed names for the way back.
        SetMarker(slot, names[slot - 1].utf8, 0, true);
    }
    SetMarker(4, "", 0, true);
    ASSERT_NO_FATAL_FAILURE(Build());
    for (int slot = 1; slot <= 3; ++slot) {
        SCOPED_TRACE(slot);
        // Compared as QString, so the check does not rest on a further conversion that could hide
        // a wrong one.
        EXPECT_TRUE(rows[slot - 1].name->text() == names[slot - 1].text)
            << rows[slot - 1].name->text().toStdString();
    }

    // Typed into the last row, as a keyboard sends text.
    for (const auto& name : names) {
        SCOPED_TRACE(name.utf8);
        rows[3].name->clear();
        // The key itself is unknown, and the line edit inserts the text that comes with the event,
        // so characters without a key of their own can be typed.
        QTest::sendKeyEvent(QTest::Click, rows[3].name, Qt::Key_unknown, name.text, Qt::NoModifier);
        EXPECT_TRUE(rows[3].name->text() == name.text);
        // The marker must hold the exact UTF-8 bytes, and nothing of the name typed before.
        EXPECT_EQ(Name(4), name.utf8);
    }
}

} // namespace
