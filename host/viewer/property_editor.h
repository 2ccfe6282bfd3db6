#pragma once
// The property editor: every property of one object, each edited by its kind (check box, spin
// box, number field, text field, colour button with alpha, timecode field, object-list picker)
// through the SDK's property calls, so ranges clamp and list changes notify as from code.

#include <vector>

#include <QScrollArea>

#include <fbsdk/fbsdk.h>

class QFormLayout;
class QLabel;

namespace viewer {

class PropertyEditor : public QScrollArea {
    Q_OBJECT
public:
    explicit PropertyEditor(QWidget* parent = nullptr);

    // Edits object's properties; null shows nothing. Call it with null before the object may
    // go away.
    void ShowObject(ORSDK2015::FBComponent* object);
    ORSDK2015::FBComponent* Object() const { return mObject; }
    // Shows every value as it is now, but leaves alone the field being typed in.
    void Refresh();
    // The field that edits the named property; null when there is none.
    QWidget* FieldOf(const char* propertyName) const;

signals:
    // A property was set through the editor.
    void edited();

private:
    struct Row {
        ORSDK2015::FBProperty* property;
        QWidget* field;
    };

    QWidget* MakeField(ORSDK2015::FBProperty& property);
    QWidget* MakeColorButton(ORSDK2015::FBProperty& property);
    QWidget* MakeListPicker(ORSDK2015::FBPropertyBasicList& list);
    // Sets the property from text as the host's value kinds read it; a refusal is shown.
    void SetFromText(ORSDK2015::FBProperty& property, const QString& text);
    void ShowValue(const Row& row);

    ORSDK2015::FBComponent* mObject = nullptr;
    QWidget* mContent = nullptr;
    QLabel* mMessage = nullptr;
    std::vector<Row> mRows;
};

} // namespace viewer
