// The shader's panel, the transport and the property editor, worked with real events while the
// viewer shows what they change: every change is on the HUD at the next redraw.

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include "property_editor.h"
#include "scene_list.h"
#include "transport_bar.h"
#include "viewer_widget.h"
#include "viewer_window.h"

using namespace ORSDK2015;

using namespace window_testing;

namespace {

const int kTimelineOffset = 90; // the default "Timeline Offset": the strip's lower edge

bool White(QRgb pixel) {
    return qRed(pixel) > 200 && qGreen(pixel) > 200 && qBlue(pixel) > 200;
}

// x of a frame on the timeline of a viewport w wide spanning frames start to stop.
int TimelineX(int frame, int start, int stop, int w) {
    return static_cast<int>(static_cast<float>(frame - start) / static_cast<float>(stop - start) *
                                static_cast<float>(w - 20) +
                            10.0f);
}

// A marker's triangle is on the strip at x: white a few pixels above the strip's lower edge,
// where the triangle is still wide, and not beyond its base.
void ExpectMarkerAt(const QImage& picture, int x) {
    const int y = kTimelineOffset + 3;
    EXPECT_TRUE(White(HudPixel(picture, x - 5, y)) && White(HudPixel(picture, x + 5, y)))
        << "no marker at x " << x;
    EXPECT_FALSE(White(HudPixel(picture, x - 14, y)) || White(HudPixel(picture, x + 14, y)))
        << "the marker at x " << x << " is wider than its triangle";
}

// A point of the bloop light's first bar, the diagonal from the top-left corner to the
// bottom-right, where nothing else of the HUD or the host's scene is drawn.
QRgb BloopPoint(const QImage& picture) {
    const double w = picture.width(), h = picture.height(), t = 0.35;
    return HudPixel(picture, static_cast<int>(20 + t * (w - 57.5)),
                    static_cast<int>(h - 37.5 - t * (h - 57.5)));
}

bool Reddened(QRgb pixel) {
    return qRed(pixel) > qGreen(pixel) + 30;
}

class PanelAndHud : public ViewerWindow {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Open(viewer::ViewerOptions(), 640, 360));
        hud = static_cast<FBShader*>(window->Host()->FindShader());
        ASSERT_NE(hud, nullptr);
        rows = PanelRows();
        ASSERT_EQ(rows.size(), 4u);
    }

    QWidget* TransportField(const char* name) {
        QWidget* field = window->Transport()->findChild<QWidget*>(name);
        EXPECT_NE(field, nullptr) << name;
        return field;
    }

    QPushButton* TransportButton(const char* text) {
        for (QPushButton* button : window->Transport()->findChildren<QPushButton*>()) {
            if (button->text() == text) {
                return button;
            }
        }
        ADD_FAILURE() << "no transport button " << text;
        return nullptr;
    }

    FBShader* hud = nullptr;
    std::vector<PanelRow> rows;
};

TEST_F(PanelAndHud, AMarkerSetInThePanelIsOnTheTimelineAtItsFrameAtTheNextRedraw) {
    const int x = TimelineX(150, 0, 300, 640);
    EXPECT_FALSE(White(HudPixel(LastPass(), x, kTimelineOffset + 3)));

    QTest::mouseClick(rows[0].enable, Qt::LeftButton);
    ASSERT_TRUE(RedrawsAfter([&]() { TypeInto(rows[0].frame, "150"); }))
        << "the panel's edit redraws the viewer";
    EXPECT_TRUE(BoolOf(Property(*hud, "Show Marker 1")));
    EXPECT_EQ(IntOf(Property(*hud, "Marker 1 Frame")), 150);
    ExpectMarkerAt(LastPass(), x);
    ExpectMarkerAt(ViewerPicture(), x);

    // Off again: gone at the next redraw.
    ASSERT_TRUE(RedrawsAfter([&]() { QTest::mouseClick(rows[0].enable, Qt::LeftButton); }));
    EXPECT_FALSE(White(HudPixel(LastPass(), x + 5, kTimelineOffset + 3)));
}

TEST_F(PanelAndHud, MarkNowAtANegativeFrameMarksThatFrame) {
    TypeInto(TransportField("loopStart"), "-50");
    TypeInto(TransportField("frame"), "-10");
    QTest::mouseClick(rows[1].enable, Qt::LeftButton);
    QTest::mouseClick(rows[1].markNow, Qt::LeftButton);
    EXPECT_EQ(rows[1].frame->value(), -10);
    EXPECT_EQ(IntOf(Property(*hud, "Marker 2 Frame")), -10);

    // The cursor moves away, so that it does not cover the marker.
    ASSERT_TRUE(RedrawsAfter([&]() { TypeInto(TransportField("frame"), "0"); }));
    ExpectMarkerAt(LastPass(), TimelineX(-10, -50, 300, 640));
    ExpectMarkerAt(ViewerPicture(), TimelineX(-10, -50, 300, 640));
}

TEST_F(PanelAndHud, EveryRecordingStartsWithTheBloopLight) {
    EXPECT_FALSE(Reddened(BloopPoint(LastPass())));
    const int duration = IntOf(Property(*hud, "Bloop Light Duration"));
    ASSERT_GT(duration, 1);
    for (int recording = 1; recording <= 2; ++recording) {
        SCOPED_TRACE(recording);
        PassLog log(*window);
        QTest::mouseClick(TransportButton("Record"), Qt::LeftButton);
        // Nothing is drawn until the event loop runs again, so the screenshot's pass is the
        // recording's first.
        const QImage shown = ViewerPicture();
        ASSERT_EQ(log.Pictures().size(), 1u);
        EXPECT_TRUE(Reddened(BloopPoint(log.Pictures()[0]))) << "the recording's first pass";
        EXPECT_TRUE(shown.convertToFormat(QImage::Format_RGB32) ==
                    log.Pictures()[0].convertToFormat(QImage::Format_RGB32))
            << "the window shows that pass";

        // While the transport plays the viewer draws on by itself, and the light goes out
        // after its passes.
        ASSERT_TRUE(log.Holds(duration + 1));
        for (int pass = 1; pass <= duration + 1; ++pass) {
            EXPECT_EQ(Reddened(BloopPoint(log.Pictures()[pass - 1])), pass <= duration)
                << "the recording's pass " << pass;
        }
        QTest::mouseClick(TransportButton("Stop"), Qt::LeftButton);
        ASSERT_TRUE(Settled());
    }
}

TEST_F(PanelAndHud, SavingFromThePropertyEditorShowsTheVeil) {
    window->Scene()->SetCurrentObject(hud);
    QCheckBox* saving = qobject_cast<QCheckBox*>(window->Editor()->FieldOf("Saving"));
    ASSERT_NE(saving, nullptr);
    const QRgb open = HudPixel(LastPass(), 5, 200);

    ASSERT_TRUE(RedrawsAfter([&]() { QTest::mouseClick(saving, Qt::LeftButton); }));
    EXPECT_TRUE(BoolOf(Property(*hud, "Saving")));
    for (const QImage& picture : {LastPass(), ViewerPicture()}) {
        const QRgb veiled = HudPixel(picture, 5, 200);
        EXPECT_LT(qGreen(veiled), qGreen(open) / 4) << "a dark veil over the whole viewport";
        int white = 0;
        for (int x = 0; x < picture.width(); ++x) {
            white += White(HudPixel(picture, x, picture.height() / 2)) ? 1 : 0;
        }
        EXPECT_GT(white, 20) << "the save message across the middle";
    }
}

} // namespace
