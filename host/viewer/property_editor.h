#pragma once
// The property editor: every property of one object, in groups (the HUD shader's by the item of
// the HUD they drive), each edited by its kind (check box, spin box, number field, text field,
// colour swatch with alpha, timecode field, object-list picker) through the SDK's property
// calls, so ranges clamp and list changes notify as from code. A group may carry a note: how a
// timecode is bound, an in frame after the out frame.

#include <vector>

#include <QScrollArea>

#include <fbsdk/fbsdk.h>

#include "property_groups.h"

class QLabel;

namespace viewer {

class EditHistory;

class PropertyEditor : public QScrollArea {
    Q_OBJECT
public:
    explicit PropertyEditor(QWidget* parent = nullptr);

    // The history that takes the colour dialog's choice as one step; null for none.
    void SetHistory(EditHistory* history) { mHistory = history; }
    // Edits object's properties; null shows nothing. Call it with null before the object may
    // go away. The same object again, with the same properties, keeps its fields (and the
    // field being typed in); with others, the scroll position.
    void ShowObject(ORSDK2015::FBComponent* object);
    ORSDK2015::FBComponent* Object() const { return mObject; }
    // Shows every value and note as it is now, but leaves alone the field being typed in.
    void Refresh();
    // Shows every value as it is now, the field being typed in too (after an undo, say).
    void ShowAllValues();
    // The field that edits the named property; null when there is none.
    QWidget* FieldOf(const char* propertyName) const;
    // The note under the group of that title; null when there is no such group or note.
    QLabel* NoteOf(const QString& groupTitle) const;

signals:
    // A property was set through the editor.
    void edited();

private:
    struct Row {
        ORSDK2015::FBProperty* property;
        QWidget* field;
    };
    struct GroupNote {
        QString group;
        QLabel* label;
        NoteFunction note;
    };

    void Build();
    bool ShowsPropertiesOf(ORSDK2015::FBComponent* object) const;
    QWidget* MakeField(ORSDK2015::FBProperty& property);
    QWidget* MakeColorButton(ORSDK2015::FBProperty& property);
    QWidget* MakeListPicker(ORSDK2015::FBPropertyBasicList& list);
    void ChooseColor(ORSDK2015::FBProperty& property);
    // Sets the property from text as the host's value kinds read it; a refusal is shown.
    void SetFromText(ORSDK2015::FBProperty& property, const QString& text);
    void ShowValue(const Row& row);
    void ShowNotes();
    void ShowTitle();

    ORSDK2015::FBComponent* mObject = nullptr;
    EditHistory* mHistory = nullptr;
    QWidget* mContent = nullptr;
    QLabel* mTitle = nullptr;
    QLabel* mMessage = nullptr;
    std::vector<Row> mRows;
    std::vector<GroupNote> mNotes;
};

} // namespace viewer
