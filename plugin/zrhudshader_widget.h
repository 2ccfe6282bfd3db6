#pragma once
// The HUD control panel in the shader's layout: the four marker rows, the action in/out
// buttons and the timecode source buttons. It writes straight into the shader's properties and
// shows their current values again whenever it may be about to be used: when it is shown, when
// the pointer enters it, when it takes the focus, and when the shader's markers are read back
// from a scene.

#include <QWidget>

#include <fbsdk/fbsdk.h>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class ZRHUDShader;

// One marker: shown switch, name, frame and "Mark Now". It knows nothing of the shader and
// re-emits its controls' changes; the panel maps them to the marker by the row's index.
class MarkerWidget : public QWidget {
    Q_OBJECT
public:
    MarkerWidget(int index, QWidget* parent);
    ~MarkerWidget() override;

    QSpinBox* mFrameSpinBox;
    QLineEdit* mNameEdit;
    QPushButton* mMarkNowButton;
    QCheckBox* mEnableCheckBox;
    int mIndex;

signals:
    void valueChanged(int frame);
    void valueChanged(const QString& name);
    void enabledChanged(int state);

protected slots:
    void handleClicked();
    void handleEnabled(int state);
};

class QtWidget : public QWidget {
    Q_OBJECT
public:
    // With a null shader the panel stays empty. Once the shader is gone the panel is disabled
    // and never touches it again.
    QtWidget(QWidget* parent, ZRHUDShader* shader);
    ~QtWidget() override;

    ZRHUDShader* mShader;

public slots:
    // Shows the markers as the shader now holds them; writes nothing back.
    void Refresh();

protected:
    bool event(QEvent* event) override;

protected slots:
    void MarkerNameChanged(const QString& name);
    void MarkerFrameChanged(int frame);
    void MarkerEnabledChanged(int enabled);
    void handleInFrame();
    void handleOutFrame();
    void handleCharTC();
    void handleCamTC();
    void handleRemoveCamTC();
    void handleRemoveCharTC();
    void handleShaderDestroyed();
    void handleFocusChanged(QWidget* old, QWidget* now);

private:
    void ShowMarker(int index);

    MarkerWidget* mRows[4];
    // While the rows are being filled from the shader, their changes are not written back.
    bool mRefreshing;
};

// The object to use as a timecode source: the first selected model, else the first selected
// device, else null.
ORSDK2015::FBComponent* FindSelectedObject();
