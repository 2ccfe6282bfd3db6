#include "property_editor.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <QCheckBox>
#include <QColorDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <hostkit/property_text.h>
#include <hostkit/value_kind.h>

#include "edit_history.h"
#include "value_text.h"

namespace viewer {

using namespace ORSDK2015;

namespace {

// The choice made here fixes the widget's class: MakeField creates it and ShowValue casts to it
// without a check, so a change to one switch needs the same change in the other.
enum class Field {
    CheckBox,
    SpinBox,
    NumberField,
    TextField,
    ColorButton,
    TimecodeField,
    ListPicker,
    ValueText, // a kind the host does not edit: its value as text, if it has one
};

// Each of the host's value kinds has its field.
Field FieldFor(FBProperty& property) {
    hostkit::Kind kind;
    if (!hostkit::KindOfProperty(property, &kind)) {
        return Field::ValueText;
    }
    switch (kind) {
    case hostkit::Kind::Bool:
        return Field::CheckBox;
    case hostkit::Kind::Int:
    // An enum shares the integer's field because both are read and written as an int.
    case hostkit::Kind::Enum:
        return Field::SpinBox;
    case hostkit::Kind::Number:
        return Field::NumberField;
    case hostkit::Kind::Text:
        return Field::TextField;
    case hostkit::Kind::Timecode:
        return Field::TimecodeField;
    case hostkit::Kind::Color:
        return Field::ColorButton;
    case hostkit::Kind::Objects:
        return Field::ListPicker;
    }
    return Field::ValueText;
}

QString TextOf(FBProperty& property) {
    return QString::fromStdString(hostkit::FormatPropertyValue(property));
}

FBColorAndAlpha ColorOf(FBProperty& property) {
    FBColorAndAlpha color;
    property.GetData(&color, sizeof(color));
    return color;
}

QColor QColorOf(const FBColorAndAlpha& color) {
    // Holds a component to 0..1: 1.5 becomes 1 and -0.2 becomes 0. Infinity gives 0, not 1,
    // because the finite test comes first.
    auto unit = [](double value) {
        return std::isfinite(value) ? std::min(1.0, std::max(0.0, value)) : 0.0;
    };
    return QColor::fromRgbF(unit(color[0]), unit(color[1]), unit(color[2]), unit(color[3]));
}

// The whole numbers an integer property takes: its active range, else every int.
void RangeOf(FBProperty& property, int* low, int* high) {
    *low = INT_MIN;
    *high = INT_MAX;
    if (fbhost::RangeOf(property).minClamp && fbhost::RangeOf(property).min > INT_MIN) {
        *low =
            static_cast<int>(std::ceil(std::min(fbhost::RangeOf(property).min, double(INT_MAX))));
    }
    if (fbhost::RangeOf(property).maxClamp && fbhost::RangeOf(property).max < INT_MAX) {
        *high =
            static_cast<int>(std::floor(std::max(fbhost::RangeOf(property).max, double(INT_MIN))));
    }
}

// Every object of the scene, each once: models (cameras among them), devices, shaders.
std::vector<FBComponent*> SceneObjects() {
    FBSystem system;
    FBScene* scene = system.Scene;
    std::vector<FBComponent*> objects;
    FBPropertyBasicList* lists[] = {&fbhost::SceneModels(), &scene->Devices,
                                    &fbhost::SceneShaders()};
    for (FBPropertyBasicList* list : lists) {
        for (int i = 0; i < list->GetCount(); ++i) {
            objects.push_back(list->GetAt(i));
        }
    }
    return objects;
}

// A colour as a small swatch: the colour over a checkerboard, which its alpha lets through.
QIcon SwatchOf(const QColor& color) {
    QPixmap swatch(28, 14);
    QPainter painter(&swatch);
    const int square = 7;
    for (int y = 0; y < swatch.height(); y += square) {
        for (int x = 0; x < swatch.width(); x += square) {
            const bool light = (x / square + y / square) % 2 == 0;
            painter.fillRect(x, y, square, square, light ? QColor(220, 220, 220) : Qt::gray);
        }
    }
    painter.fillRect(swatch.rect(), color);
    painter.setPen(QColor(90, 90, 90));
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    return QIcon(swatch);
}

const char* const kNoteStyle = "color: palette(dark)";
const char* const kFaultStyle = "color: #c03030";

} // namespace

PropertyEditor::PropertyEditor(QWidget* parent) : QScrollArea(parent) {
    setWidgetResizable(true);
    // A note may change with any edit (an in frame typed after the out frame, say).
    connect(this, &PropertyEditor::edited, this, &PropertyEditor::ShowNotes);
    ShowObject(nullptr);
}

void PropertyEditor::ShowObject(FBComponent* object) {
    if (object && object == mObject && ShowsPropertiesOf(object)) {
        Refresh();
        return;
    }
    const bool same = object == mObject;
    const int scrolled = verticalScrollBar()->value();
    mObject = object;
    Build();
    if (same) {
        verticalScrollBar()->setValue(scrolled);
    }
}

// Whether the fields are those of the object's properties as it has them now.
bool PropertyEditor::ShowsPropertiesOf(FBComponent* object) const {
    std::size_t row = 0;
    for (int i = 0; i < fbhost::PropertyCount(*object); ++i) {
        FBProperty* property = fbhost::PropertyAt(*object, i);
        if (property->GetPropertyType() == kFBPT_event) {
            continue;
        }
        bool shown = false;
        for (const Row& each : mRows) {
            shown = shown || each.property == property;
        }
        if (!shown) {
            return false;
        }
        ++row;
    }
    return row == mRows.size();
}

void PropertyEditor::Build() {
    mRows.clear();
    mNotes.clear();
    mContent = new QWidget();
    QVBoxLayout* outer = new QVBoxLayout(mContent);
    mTitle = new QLabel(mContent);
    mTitle->setObjectName("title");
    outer->addWidget(mTitle);
    mMessage = new QLabel(mContent);
    mMessage->setObjectName("message");
    mMessage->setWordWrap(true);
    mMessage->setStyleSheet(kFaultStyle);
    mMessage->hide();
    outer->addWidget(mMessage);

    ShowTitle();
    if (mObject) {
        const std::vector<PropertyGroup> groups = GroupsOf(*mObject);
        // One width for the names of every group, so that the fields line up down the editor.
        int nameWidth = 0;
        for (const PropertyGroup& group : groups) {
            for (FBProperty* property : group.properties) {
                nameWidth = std::max(nameWidth, fontMetrics().horizontalAdvance(QString::fromUtf8(
                                                    fbhost::PropertyName(*property))));
            }
        }
        for (const PropertyGroup& group : groups) {
            QGroupBox* box = new QGroupBox(group.title, mContent);
            box->setObjectName(group.title);
            outer->addWidget(box);
            QFormLayout* form = new QFormLayout(box);
            form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
            for (FBProperty* property : group.properties) {
                QWidget* field = MakeField(*property);
                field->setObjectName(QString::fromUtf8(fbhost::PropertyName(*property)));
                field->setEnabled(!fbhost::IsReadOnly(*property) &&
                                  FieldFor(*property) != Field::ValueText);
                QLabel* name = new QLabel(QString::fromUtf8(fbhost::PropertyName(*property)), box);
                name->setMinimumWidth(nameWidth);
                form->addRow(name, field);
                mRows.push_back({property, field});
                ShowValue(mRows.back());
            }
            if (group.note) {
                QLabel* note = new QLabel(box);
                note->setObjectName("note");
                note->setWordWrap(true);
                form->addRow(note);
                mNotes.push_back({group.title, note, group.note});
            }
        }
        ShowNotes();
    }
    outer->addStretch(1);
    setWidget(mContent); // deletes the previous content, and with it the old fields
    mContent->show();    // which a shown scroll area leaves to its caller
}

void PropertyEditor::Refresh() {
    for (const Row& row : mRows) {
        if (!row.field->hasFocus()) {
            ShowValue(row);
        }
    }
    ShowNotes();
    ShowTitle();
}

void PropertyEditor::ShowAllValues() {
    for (const Row& row : mRows) {
        ShowValue(row);
    }
    ShowNotes();
    ShowTitle();
}

// The object's name as it is now, which may have been edited since the editor was built.
void PropertyEditor::ShowTitle() {
    const QString title =
        mObject ? QString("<b>%1</b> (%2)")
                      .arg(QString::fromUtf8(static_cast<const char*>(FBString(mObject->Name)))
                               .toHtmlEscaped(),
                           mObject->ClassName())
                : QString("Nothing selected");
    if (mTitle->text() != title) {
        mTitle->setText(title);
    }
}

QWidget* PropertyEditor::FieldOf(const char* propertyName) const {
    for (const Row& row : mRows) {
        if (QString::fromUtf8(fbhost::PropertyName(*row.property)) ==
            QString::fromUtf8(propertyName)) {
            return row.field;
        }
    }
    return nullptr;
}

QLabel* PropertyEditor::NoteOf(const QString& groupTitle) const {
    for (const GroupNote& note : mNotes) {
        if (note.group == groupTitle) {
            return note.label;
        }
    }
    return nullptr;
}

void PropertyEditor::ShowNotes() {
    for (const GroupNote& each : mNotes) {
        const Note note = each.note(*mObject);
        if (each.label->text() != note.text) {
            each.label->setText(note.text);
        }
        each.label->setStyleSheet(note.fault ? kFaultStyle : kNoteStyle);
        each.label->setVisible(!note.text.isEmpty());
    }
}

// Returns a field without parent or value: the form takes ownership when the row is added, and
// ShowValue fills it in. The connections end when the field is deleted, so no handler outlives its
// page.
QWidget* PropertyEditor::MakeField(FBProperty& property) {
    FBProperty* target = &property;
    switch (FieldFor(property)) {
    case Field::CheckBox: {
        QCheckBox* box = new QCheckBox();
        box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed); // all of it clickable
        connect(box, &QCheckBox::toggled, this, [this, target](bool on) {
            target->SetData(&on);
            emit edited();
        });
        return box;
    }
    case Field::SpinBox: {
        QSpinBox* box = new QSpinBox();
        int low = 0, high = 0;
        RangeOf(property, &low, &high);
        // Set before the signal is connected: a new box holds 0, and a range of 5 to 10 moves it
        // to 5, which would otherwise be written to the property just by showing it.
        box->setRange(low, high);
        // Without this, typing 120 would write 1, then 12, then 120.
        box->setKeyboardTracking(false);
        connect(box, QOverload<int>::of(&QSpinBox::valueChanged), this, [this, target](int value) {
            target->SetData(&value);
            emit edited();
        });
        return box;
    }
    case Field::NumberField:
    case Field::TimecodeField: {
        QLineEdit* edit = new QLineEdit();
        if (FieldFor(property) == Field::TimecodeField) {
            edit->setPlaceholderText("hh:mm:ss:ff");
        }
        // Parsed only on Enter or when the focus leaves, because a partly typed timecode such as
        // "01:00:" is not yet a value to judge.
        connect(edit, &QLineEdit::editingFinished, this,
                [this, target, edit]() { SetFromText(*target, edit->text()); });
        return edit;
    }
    case Field::TextField: {
        QLineEdit* edit = new QLineEdit();
        // Any text is valid, so each keystroke is written. Unlike textChanged, textEdited stays
        // silent when setText changes the field.
        connect(edit, &QLineEdit::textEdited, this, [this, target](const QString& text) {
            const QByteArray utf8 = text.toUtf8();
            const char* data = utf8.constData();
            // SetData takes the address of the char pointer, not the characters; utf8 is a named
            // variable so that the bytes outlive the call.
            target->SetData(&data);
            emit edited();
        });
        return edit;
    }
    case Field::ColorButton:
        return MakeColorButton(property);
    case Field::ListPicker:
        return MakeListPicker(static_cast<FBPropertyBasicList&>(property));
    case Field::ValueText:
        break;
    }
    return new QLabel();
}

QWidget* PropertyEditor::MakeColorButton(FBProperty& property) {
    QPushButton* button = new QPushButton();
    button->setStyleSheet("text-align: left; padding: 2px 6px");
    FBProperty* target = &property;
    connect(button, &QPushButton::clicked, this, [this, target]() { ChooseColor(*target); });
    return button;
}

// The HUD shows the colour while it is chosen, and the choice is one step of the history: the
// colours passed through on the way are not. Cancel puts the old one back.
void PropertyEditor::ChooseColor(FBProperty& property) {
    FBProperty* target = &property;
    const FBColorAndAlpha before = ColorOf(property);
    // The editor's child, not the swatch's, so that it looks like any dialog of the window.
    QColorDialog* dialog = new QColorDialog(QColorOf(before), this);
    dialog->setObjectName("colorDialog");
    dialog->setOption(QColorDialog::ShowAlphaChannel);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto setColor = [this, target](const FBColorAndAlpha& color, bool asStep) {
        FBColorAndAlpha value = color;
        if (mHistory && !asStep) {
            EditHistory::Pause pause(*mHistory);
            target->SetData(&value);
        } else {
            target->SetData(&value);
        }
        emit edited();
    };
    connect(dialog, &QColorDialog::currentColorChanged, this, [setColor](const QColor& c) {
        setColor(FBColorAndAlpha(c.redF(), c.greenF(), c.blueF(), c.alphaF()), false);
    });
    connect(dialog, &QColorDialog::colorSelected, this, [this, setColor, before](const QColor& c) {
        setColor(before, false);
        if (mHistory) {
            mHistory->EndStep();
        }
        setColor(FBColorAndAlpha(c.redF(), c.greenF(), c.blueF(), c.alphaF()), true);
    });
    connect(dialog, &QColorDialog::rejected, this,
            [setColor, before]() { setColor(before, false); });
    dialog->open();
}

QWidget* PropertyEditor::MakeListPicker(FBPropertyBasicList& list) {
    QToolButton* button = new QToolButton();
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QMenu* menu = new QMenu(button);
    button->setMenu(menu);
    FBPropertyBasicList* target = &list;
    // The scene's objects that the list takes, offered afresh each time the menu opens.
    connect(menu, &QMenu::aboutToShow, this, [this, target, menu]() {
        menu->clear();
        for (FBComponent* object : SceneObjects()) {
            if (!fbhost::Accepts(*target, object)) {
                continue;
            }
            QAction* action = menu->addAction(
                QString::fromUtf8(static_cast<const char*>(FBString(object->Name))));
            action->setCheckable(true);
            action->setChecked(fbhost::IndexIn(*target, object) >= 0);
            connect(action, &QAction::toggled, this, [this, target, object](bool listed) {
                if (listed) {
                    target->Add(object);
                } else {
                    fbhost::RemoveFrom(*target, object);
                }
                emit edited();
            });
        }
    });
    return button;
}

void PropertyEditor::SetFromText(FBProperty& property, const QString& text) {
    std::string error;
    if (hostkit::SetPropertyFromText(property, text.toStdString(), &error)) {
        mMessage->hide();
        emit edited();
    } else {
        mMessage->setText(QString::fromStdString(error));
        mMessage->show();
    }
    for (const Row& row : mRows) {
        if (row.property == &property) {
            ShowValue(row); // the value as stored: clamped, or unchanged when refused
        }
    }
    ShowNotes();
}

void PropertyEditor::ShowValue(const Row& row) {
    FBProperty& property = *row.property;
    const QSignalBlocker blocker(row.field);
    switch (FieldFor(property)) {
    case Field::CheckBox: {
        bool on = false;
        property.GetData(&on, sizeof(on));
        static_cast<QCheckBox*>(row.field)->setChecked(on);
        break;
    }
    case Field::SpinBox: {
        int value = 0;
        property.GetData(&value, sizeof(value));
        QSpinBox* box = static_cast<QSpinBox*>(row.field);
        if (box->value() != value) {
            box->setValue(value); // which repaints the box even for the same value
        }
        break;
    }
    case Field::NumberField:
    case Field::TextField:
    case Field::TimecodeField: {
        QLineEdit* edit = static_cast<QLineEdit*>(row.field);
        const QString text = TextOf(property);
        if (edit->text() != text) {
            edit->setText(text);
        }
        break;
    }
    case Field::ColorButton: {
        QPushButton* button = static_cast<QPushButton*>(row.field);
        const FBColorAndAlpha color = ColorOf(property);
        const QString text = ColorText(color);
        if (button->text() != text) {
            button->setText(text);
            button->setIcon(SwatchOf(QColorOf(color)));
        }
        break;
    }
    case Field::ListPicker: {
        const QString names = TextOf(property);
        static_cast<QToolButton*>(row.field)->setText(names.isEmpty() ? "(none)" : names);
        break;
    }
    case Field::ValueText:
        static_cast<QLabel*>(row.field)->setText(TextOf(property));
        break;
    }
}

} // namespace viewer
