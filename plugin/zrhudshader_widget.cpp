#include "zrhudshader_widget.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include <climits>

#include "zrhudshader_shader.h"

using namespace ORSDK2015;

namespace {

// The local time as a frame number, counted at the rate of the default time mode, so the same
// moment gives another number after that rate changes.
int CurrentFrame() {
    FBSystem system;
    return static_cast<int>(FBTime(system.LocalTime).GetFrame(kFBTimeModeDefault));
}

} // namespace

// =============================================================================================
// MarkerWidget

MarkerWidget::MarkerWidget(int index, QWidget* parent) : QWidget(parent, Qt::WindowFlags()) {
    mIndex = index;
    QHBoxLayout* layout = new QHBoxLayout(this);
    mEnableCheckBox = new QCheckBox(QString("Enable Marker %1").arg(index + 1), this);
    mFrameSpinBox = new QSpinBox(this);
    // The whole range of the frame property, so that any frame the host reports is kept.
    mFrameSpinBox->setRange(INT_MIN, INT_MAX);
    mNameEdit = new QLineEdit(this);
    mMarkNowButton = new QPushButton("Mark Now", this);

    layout->addWidget(mEnableCheckBox, 0);
    layout->addWidget(mNameEdit, 1);
    layout->addWidget(mFrameSpinBox, 0);
    layout->addWidget(mMarkNowButton, 0);

    // The signature text picks between the two valueChanged overloads, and Qt checks it only at
    // run time: a mistyped one compiles and then connects nothing.
    connect(mFrameSpinBox, SIGNAL(valueChanged(int)), this, SIGNAL(valueChanged(int)));
    connect(mNameEdit, SIGNAL(textChanged(const QString&)), this,
            SIGNAL(valueChanged(const QString&)));
    connect(mMarkNowButton, SIGNAL(clicked()), this, SLOT(handleClicked()));
    connect(mEnableCheckBox, SIGNAL(stateChanged(int)), this, SIGNAL(enabledChanged(int)));
    connect(mEnableCheckBox, SIGNAL(stateChanged(int)), this, SLOT(handleEnabled(int)));

    // A new check box is unchecked, and leaving it so raises no stateChanged, so the row of a
    // hidden marker would otherwise start with usable fields.
    handleEnabled(0);
}

MarkerWidget::~MarkerWidget() = default;

// Goes through the spin box, so the new frame reaches the shader by the same signal as a typed
// one.
void MarkerWidget::handleClicked() {
    mFrameSpinBox->setValue(CurrentFrame());
}

// Takes Qt's check state: 0 is unchecked, and a checked box sends 2.
void MarkerWidget::handleEnabled(int state) {
    const bool enabled = state != 0;
    mFrameSpinBox->setEnabled(enabled);
    mNameEdit->setEnabled(enabled);
    mMarkNowButton->setEnabled(enabled);
}

// =============================================================================================
// QtWidget

QtWidget::QtWidget(QWidget* parent, ZRHUDShader* shader)
    : QWidget(parent, Qt::WindowFlags()), mShader(shader), mRows(), mRefreshing(false) {
    // The return comes before any child or connection is made, and mRows stays null; Refresh stops
    // at the same test, so those null rows are not reached.
    if (!mShader) {
        return;
    }
    QWidget* content = new QWidget();
    QVBoxLayout* contentLayout = new QVBoxLayout(content);
    contentLayout->setSpacing(5);

    QGroupBox* markers = new QGroupBox("Markers", content);
    contentLayout->addWidget(markers);
    QVBoxLayout* markersLayout = new QVBoxLayout(markers);
    for (int index = 0; index < 4; ++index) {
        MarkerWidget* row = new MarkerWidget(index, markers);
        mRows[index] = row;
        // Filled before the panel's slots are connected: mRefreshing is still false here, so
        // connecting first would write the values straight back to the shader.
        ShowMarker(index);
        markersLayout->addWidget(row);
        connect(row, SIGNAL(valueChanged(const QString&)), this,
                SLOT(MarkerNameChanged(const QString&)));
        connect(row, SIGNAL(valueChanged(int)), this, SLOT(MarkerFrameChanged(int)));
        connect(row, SIGNAL(enabledChanged(int)), this, SLOT(MarkerEnabledChanged(int)));
    }

    QGroupBox* setup = new QGroupBox("Setup", content);
    contentLayout->addWidget(setup);
    QGridLayout* setupLayout = new QGridLayout(setup);
    QPushButton* actionIn = new QPushButton("Set Action In", setup);
    QPushButton* actionOut = new QPushButton("Set Action Out", setup);
    QPushButton* characterConnect = new QPushButton("Character Timecode Connect", setup);
    QPushButton* cameraConnect = new QPushButton("Camera Timecode Connect", setup);
    QPushButton* characterDisconnect = new QPushButton("Character Timecode Disconnect", setup);
    QPushButton* cameraDisconnect = new QPushButton("Camera Timecode Disconnect", setup);
    setupLayout->addWidget(actionIn, 0, 0);
    setupLayout->addWidget(actionOut, 1, 0);
    setupLayout->addWidget(characterConnect, 0, 2);
    setupLayout->addWidget(characterDisconnect, 1, 2);
    setupLayout->addWidget(cameraConnect, 3, 2);
    setupLayout->addWidget(cameraDisconnect, 4, 2);
    connect(actionIn, SIGNAL(clicked()), this, SLOT(handleInFrame()));
    connect(actionOut, SIGNAL(clicked()), this, SLOT(handleOutFrame()));
    connect(characterConnect, SIGNAL(clicked()), this, SLOT(handleCharTC()));
    connect(cameraConnect, SIGNAL(clicked()), this, SLOT(handleCamTC()));
    connect(characterDisconnect, SIGNAL(clicked()), this, SLOT(handleRemoveCharTC()));
    connect(cameraDisconnect, SIGNAL(clicked()), this, SLOT(handleRemoveCamTC()));

    QScrollArea* scrollArea = new QScrollArea(this);
    // The scroll area takes ownership of content, which has no parent until now. It is handed over
    // after its layout is filled, since its size is taken from that layout.
    scrollArea->setWidget(content);

    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scrollArea);

    // mLifetime is a QObject held by the shader, so its destroyed() tells the panel that mShader
    // is about to dangle.
    connect(&mShader->mLifetime, SIGNAL(destroyed()), this, SLOT(handleShaderDestroyed()));
    connect(&mShader->mLifetime, SIGNAL(markersRetrieved()), this, SLOT(Refresh()));
    connect(qApp, SIGNAL(focusChanged(QWidget*, QWidget*)), this,
            SLOT(handleFocusChanged(QWidget*, QWidget*)));
}

QtWidget::~QtWidget() = default;

void QtWidget::Refresh() {
    if (!mShader) {
        return;
    }
    // The setters raise their signals before they return, so the flag covers them. Without it, a
    // name that is not valid UTF-8 would be written back with replacement characters in place of
    // its bad bytes.
    mRefreshing = true;
    for (int index = 0; index < 4; ++index) {
        ShowMarker(index);
    }
    mRefreshing = false;
}

// Sets only what differs, so that a field being typed in keeps its text and cursor.
void QtWidget::ShowMarker(int index) {
    ZRHUDShader::MarkerSlot& slot = mShader->mMarkers[index];
    MarkerWidget* row = mRows[index];
    const char* name = nullptr;
    // A text property hands over a pointer to its characters, hence the address of a pointer; null
    // is shown as an empty name.
    slot.Name.GetData(&name, sizeof(name));
    const QString text = QString::fromUtf8(name ? name : "");
    if (row->mNameEdit->text() != text) {
        row->mNameEdit->setText(text);
    }
    if (row->mFrameSpinBox->value() != slot.Frame) {
        row->mFrameSpinBox->setValue(slot.Frame);
    }
    // The row's own handleEnabled does not look at mRefreshing, so its fields are switched along
    // with the box even during a refresh.
    if (row->mEnableCheckBox->isChecked() != slot.Shown) {
        row->mEnableCheckBox->setChecked(slot.Shown);
    }
}

// Changes made elsewhere (the host's property views, a script) raise nothing the panel could
// hear, and the values it shows are what a click works from: "Mark Now" onto a frame the row
// still shows writes nothing. So the rows are shown anew before the panel can be used.
bool QtWidget::event(QEvent* event) {
    if (event->type() == QEvent::Show || event->type() == QEvent::Enter) {
        Refresh();
    }
    return QWidget::event(event);
}

// Hears of focus moves in the whole application and acts only on one that enters the panel. From a
// name field to a spin box both ends are inside and nothing happens; from another application old
// is null, so the rows are refreshed. isAncestorOf leaves out the widget itself, hence the extra
// comparison.
void QtWidget::handleFocusChanged(QWidget* old, QWidget* now) {
    const bool wasInside = old && (old == this || isAncestorOf(old));
    const bool isInside = now && (now == this || isAncestorOf(now));
    if (isInside && !wasInside) {
        Refresh();
    }
}

void QtWidget::handleShaderDestroyed() {
    // Cleared first, so that whatever disabling the panel sets off already finds no shader.
    mShader = nullptr;
    setEnabled(false);
}

void QtWidget::MarkerNameChanged(const QString& name) {
    // The sender is the row, not the line edit, because the row re-emits the signal as its own.
    MarkerWidget* row = qobject_cast<MarkerWidget*>(sender());
    if (!mShader || !row || mRefreshing) {
        return;
    }
    // Held in a local because data points into it and must stay valid during SetData.
    const QByteArray text = name.toUtf8();
    const char* data = text.constData();
    mShader->mMarkers[row->mIndex].Name.SetData(&data);
}

// The spin box reports while digits are typed: entering 120 in an emptied field can write 1, 12
// and then 120.
void QtWidget::MarkerFrameChanged(int frame) {
    MarkerWidget* row = qobject_cast<MarkerWidget*>(sender());
    if (!mShader || !row || mRefreshing) {
        return;
    }
    mShader->mMarkers[row->mIndex].Frame = frame;
}

void QtWidget::MarkerEnabledChanged(int enabled) {
    MarkerWidget* row = qobject_cast<MarkerWidget*>(sender());
    if (!mShader || !row || mRefreshing) {
        return;
    }
    mShader->mMarkers[row->mIndex].Shown = enabled != 0;
}

void QtWidget::handleInFrame() {
    if (mShader) {
        mShader->InFrame = CurrentFrame();
    }
}

void QtWidget::handleOutFrame() {
    if (mShader) {
        mShader->OutFrame = CurrentFrame();
    }
}

void QtWidget::handleCharTC() {
    if (mShader) {
        // With nothing selected this passes null, which empties the source list just as the
        // disconnect button does.
        mShader->setCharacterTimecodeSource(FindSelectedObject());
    }
}

void QtWidget::handleCamTC() {
    if (mShader) {
        mShader->setCameraTimecodeSource(FindSelectedObject());
    }
}

void QtWidget::handleRemoveCamTC() {
    if (mShader) {
        mShader->setCameraTimecodeSource(nullptr);
    }
}

void QtWidget::handleRemoveCharTC() {
    if (mShader) {
        mShader->setCharacterTimecodeSource(nullptr);
    }
}

// Models come before devices: with one of each selected, the model is returned and the devices are
// not looked at.
FBComponent* FindSelectedObject() {
    FBModelList models;
    // The last argument leaves the list unsorted by selection order, so among several selected
    // models the first need not be the one picked first.
    FBGetSelectedModels(models, nullptr, true, false);
    if (models.GetCount() > 0) {
        return models.GetAt(0);
    }
    FBSystem system;
    FBScene* scene = system.Scene;
    for (int i = 0; i < scene->Devices.GetCount(); ++i) {
        FBDevice* device = scene->Devices.GetAt(i);
        if (device && device->Selected) {
            return device;
        }
    }
    return nullptr;
}
