/*
 * Builds a form of one object's properties, a field a row, and carries values both ways between
 * the fields and the properties. ShowObject makes the page and its rows; each field's signal
 * handler writes to its property and emits edited(), on which the main window draws again.
 * ShowValue brings values back, at creation, from Refresh when the window is idle, and after text
 * was entered. The rows and the handlers hold plain pointers to the object's properties, so
 * ShowObject(nullptr) has to come before the object is destroyed.
 */
#include "property_editor.h"

#include <climits>
#include <cmath>

#include <QCheckBox>
#include <QColorDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <hostkit/property_text.h>
#include <hostkit/value_kind.h>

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
    // Limits round inwards, so that the box offers no integer outside the range: a minimum of 0.5
    // gives 1, a maximum of 9.5 gives 9. The inner min and max keep the value within int before
    // the cast, which would be undefined beyond it; a minimum of 3e9 becomes INT_MAX.
    if (property.IsMinClamp() && property.GetMin() > INT_MIN) {
        *low = static_cast<int>(std::ceil(std::min(property.GetMin(), double(INT_MAX))));
    }
    if (property.IsMaxClamp() && property.GetMax() < INT_MAX) {
        *high = static_cast<int>(std::floor(std::max(property.GetMax(), double(INT_MIN))));
    }
}

// Every object of the scene, each once: models (cameras among them), devices, shaders.
std::vector<FBComponent*> SceneObjects() {
    FBSystem system;
    FBScene* scene = system.Scene;
    std::vector<FBComponent*> objects;
    FBPropertyBasicList* lists[] = {&scene->Models, &scene->Devices, &scene->Shaders};
    for (FBPropertyBasicList* list : lists) {
        for (int i = 0; i < list->GetCount(); ++i) {
            objects.push_back(list->GetAt(i));
        }
    }
    return objects;
}

} // namespace

PropertyEditor::PropertyEditor(QWidget* parent) : QScrollArea(parent) {
    setWidgetResizable(true);
    // Builds the empty page at once, so that mContent and mMessage point to widgets from the
    // start.
    ShowObject(nullptr);
}

void PropertyEditor::ShowObject(FBComponent* object) {
    mObject = object;
    // The rows go before their fields: setWidget below deletes the old page, and a row left over
    // would have Refresh follow a dangling pointer.
    mRows.clear();
    mContent = new QWidget();
    QVBoxLayout* outer = new QVBoxLayout(mContent);
    QLabel* title = new QLabel(mContent);
    title->setObjectName("title");
    outer->addWidget(title);
    mMessage = new QLabel(mContent);
    mMessage->setObjectName("message");
    mMessage->setWordWrap(true);
    mMessage->setStyleSheet("color: #c03030");
    mMessage->hide();
    outer->addWidget(mMessage);
    QFormLayout* form = new QFormLayout();
    outer->addLayout(form);
    outer->addStretch(1);

    if (!mObject) {
        title->setText("Nothing selected");
    } else {
        // The title is rich text, so a name such as "<A>" must be escaped or it would be read as a
        // tag. Both values go into one arg call, which leaves a "%2" inside the name as it is;
        // chained calls would replace it.
        title->setText(QString("<b>%1</b> (%2)")
                           .arg(QString::fromUtf8(static_cast<const char*>(FBString(mObject->Name)))
                                    .toHtmlEscaped(),
                                mObject->ClassName()));
        for (int i = 0; i < mObject->PropertyList.GetCount(); ++i) {
            FBProperty* property = mObject->PropertyList[i];
            if (property->GetPropertyType() == kFBPT_event) {
                continue;
            }
            QWidget* field = MakeField(*property);
            field->setObjectName(QString::fromUtf8(property->GetName()));
            // Read once, when the page is made: a property that turns read-only later keeps its
            // enabled field until ShowObject runs again.
            field->setEnabled(!property->IsReadOnly() && FieldFor(*property) != Field::ValueText);
            form->addRow(QString::fromUtf8(property->GetName()), field);
            mRows.push_back({property, field});
            ShowValue(mRows.back());
        }
    }
    setWidget(mContent); // deletes the previous content, and with it the old fields
    mContent->show();    // which a shown scroll area leaves to its caller
}

// Skips the field with the focus, since setting its text would overwrite what is half typed. That
// field catches up on the first refresh after the focus has left it.
void PropertyEditor::Refresh() {
    for (const Row& row : mRows) {
        if (!row.field->hasFocus()) {
            ShowValue(row);
        }
    }
}

// Names are compared as UTF-8, and the first match wins. The field returned lives only until the
// next ShowObject.
QWidget* PropertyEditor::FieldOf(const char* propertyName) const {
    for (const Row& row : mRows) {
        if (QString::fromUtf8(row.property->GetName()) == QString::fromUtf8(propertyName)) {
            return row.field;
        }
    }
    return nullptr;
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
    FBProperty* target = &property;
    connect(button, &QPushButton::clicked, this, [this, target, button]() {
        // Kept as the property's own type, not as a QColor, so that Cancel restores components
        // which the dialog cannot show, such as 1.5. Handlers copy it because open() returns at
        // once and this function is over before they run.
        const FBColorAndAlpha before = ColorOf(*target);
        // The button is the parent, so rebuilding the page takes an open dialog down with it. The
        // starting colour is given before currentColorChanged is connected and is not written
        // back.
        QColorDialog* dialog = new QColorDialog(QColorOf(before), button);
        dialog->setObjectName("colorDialog");
        dialog->setOption(QColorDialog::ShowAlphaChannel);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // The HUD shows the colour while it is chosen; Cancel puts the old one back.
        connect(dialog, &QColorDialog::currentColorChanged, this, [this, target](const QColor& c) {
            FBColorAndAlpha color(c.redF(), c.greenF(), c.blueF(), c.alphaF());
            target->SetData(&color);
            emit edited();
        });
        connect(dialog, &QColorDialog::rejected, this, [this, target, before]() {
            FBColorAndAlpha color = before;
            target->SetData(&color);
            emit edited();
        });
        dialog->open();
    });
    return button;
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
        // Deletes the actions of the last opening along with their connections, so objects that
        // have since left the scene are no longer offered.
        menu->clear();
        for (FBComponent* object : SceneObjects()) {
            if (!target->Accepts(object)) {
                continue;
            }
            QAction* action = menu->addAction(
                QString::fromUtf8(static_cast<const char*>(FBString(object->Name))));
            action->setCheckable(true);
            // Checked before toggled is connected; the other way round, opening the menu would add
            // each listed object again.
            action->setChecked(target->Find(object) >= 0);
            connect(action, &QAction::toggled, this, [this, target, object](bool listed) {
                if (listed) {
                    target->Add(object);
                } else {
                    target->Remove(object);
                }
                emit edited();
            });
        }
    });
    return button;
}

void PropertyEditor::SetFromText(FBProperty& property, const QString& text) {
    std::string error;
    // A refusal stays on show until a later text is accepted or the page is rebuilt.
    if (hostkit::SetPropertyFromText(property, text.toStdString(), &error)) {
        mMessage->hide();
        emit edited();
    } else {
        mMessage->setText(QString::fromStdString(error));
        mMessage->show();
    }
    // Done here and not left to Refresh, which would pass over this field: after Enter it still
    // has the focus.
    for (const Row& row : mRows) {
        if (row.property == &property) {
            ShowValue(row); // the value as stored: clamped, or unchanged when refused
        }
    }
}

void PropertyEditor::ShowValue(const Row& row) {
    FBProperty& property = *row.property;
    // Without the blocker, showing a value in a check box or spin box would run its handler, write
    // the value back and report an edit nobody made. It also keeps a number outside the box's
    // range from being overwritten by the clamped one.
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
        // Setting the same text again would still move the cursor and drop the selection.
        if (edit->text() != text) {
            edit->setText(text);
        }
        break;
    }
    case Field::ColorButton: {
        QPushButton* button = static_cast<QPushButton*>(row.field);
        const QString text = TextOf(property);
        // The button's text doubles as the record of the colour last styled, so text and style
        // must be set together.
        if (button->text() == text) {
            break; // restyling every refresh would cost more than the rest of the editor
        }
        button->setText(text);
        const QColor shown = QColorOf(ColorOf(property));
        // The label is black only on a light and fairly opaque colour: white at alpha 1 gives 1.0
        // and black text, while white at alpha 0.4 gives 0.4 and white text.
        button->setStyleSheet(
            QString("text-align: left; padding: 2px 6px; border: 1px solid #666; "
                    "background: rgba(%1, %2, %3, %4); color: %5")
                .arg(shown.red())
                .arg(shown.green())
                .arg(shown.blue())
                .arg(shown.alpha())
                .arg(shown.lightnessF() * shown.alphaF() > 0.5 ? "black" : "white"));
        break;
    }
    case Field::ListPicker: {
        const QString names = TextOf(property);
        // An empty list still needs a label, or the button would be blank.
        static_cast<QToolButton*>(row.field)->setText(names.isEmpty() ? "(none)" : names);
        break;
    }
    case Field::ValueText:
        static_cast<QLabel*>(row.field)->setText(TextOf(property));
        break;
    }
}

} // namespace viewer
