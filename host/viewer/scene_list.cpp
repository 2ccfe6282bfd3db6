#include "scene_list.h"

#include <QSignalBlocker>

#include <fbhost/fbhost.h>

namespace viewer {

using namespace ORSDK2015;

namespace {

// Null for an object without such a property or with one that is not a bool, which makes the cast
// below valid.
FBPropertyBool* SelectedOf(FBComponent* object) {
    FBProperty* property = object->PropertyList.Find("Selected");
    return property && property->GetPropertyType() == kFBPT_bool
               ? static_cast<FBPropertyBool*>(property)
               : nullptr;
}

} // namespace

SceneList::SceneList(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The signal does not tell which entries changed, so WriteSelection compares them all.
    connect(this, &QTreeWidget::itemSelectionChanged, this, &SceneList::WriteSelection);
    connect(this, &QTreeWidget::currentItemChanged, this, &SceneList::CurrentItemChanged);
}

void SceneList::Rebuild() {
    FBComponent* current = CurrentObject();
    bool currentListed = false;
    {
        const QSignalBlocker blocker(this);
        clear();
        FBSystem system;
        FBScene* scene = system.Scene;
        auto addGroup = [&](const char* title, FBPropertyBasicList& list, bool skipCameras) {
            QTreeWidgetItem* group = new QTreeWidgetItem(this, QStringList(title));
            group->setFlags(Qt::ItemIsEnabled);
            for (int i = 0; i < list.GetCount(); ++i) {
                FBComponent* object = list.GetAt(i);
                if (skipCameras && object->Is(FBCamera::TypeInfo)) {
                    continue; // listed under "Cameras"
                }
                QTreeWidgetItem* item = new QTreeWidgetItem(group); // ShowObjects names it
                item->setData(0, Qt::UserRole,
                              QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(object)));
                currentListed = currentListed || object == current;
            }
            group->setExpanded(true);
        };
        addGroup("Cameras", fbhost::SceneCameras(), false);
        addGroup("Devices", scene->Devices, false);
        addGroup("Models", fbhost::SceneModels(), true);
        addGroup("Shaders", fbhost::SceneShaders(), false);
    }
    ShowObjects();
    SetCurrentObject(currentListed ? current : nullptr);
}

void SceneList::ShowObjects() {
    const QSignalBlocker blocker(this);
    for (QTreeWidgetItem* item : ObjectItems()) {
        FBComponent* object = ObjectOf(item);
        const QString name = QString::fromUtf8(static_cast<const char*>(FBString(object->Name)));
        if (item->text(0) != name) {
            item->setText(0, name);
        }
        FBPropertyBool* selected = SelectedOf(object);
        item->setSelected(selected && static_cast<bool>(*selected));
        // The entry the editor shows is in bold: a shader has no "Selected" to show, and the
        // current entry's own mark is the focus frame, gone once the focus is elsewhere.
        QFont font = item->font(0);
        if (font.bold() != (item == currentItem())) {
            font.setBold(item == currentItem());
            item->setFont(0, font);
        }
    }
}

FBComponent* SceneList::CurrentObject() const {
    return ObjectOf(currentItem());
}

// A null or unlisted object leaves no entry current and is announced as null. The signal goes out
// even if the object was current before.
void SceneList::SetCurrentObject(FBComponent* object) {
    QTreeWidgetItem* item = ItemOf(object);
    {
        // Making an entry current must not select it: the selection is the scene's.
        const QSignalBlocker blocker(this);
        setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
    }
    ShowObjects();
    emit currentObjectChanged(ObjectOf(item));
}

QTreeWidgetItem* SceneList::ItemOf(FBComponent* object) const {
    for (QTreeWidgetItem* item : ObjectItems()) {
        if (object && ObjectOf(item) == object) {
            return item;
        }
    }
    return nullptr;
}

void SceneList::WriteSelection() {
    bool written = false;
    for (QTreeWidgetItem* item : ObjectItems()) {
        FBPropertyBool* selected = SelectedOf(ObjectOf(item));
        // Writes only where entry and object differ, so selectionWritten stays silent when there
        // was nothing to change.
        if (selected && static_cast<bool>(*selected) != item->isSelected()) {
            *selected = item->isSelected();
            written = true;
        }
    }
    if (written) {
        emit selectionWritten();
    }
}

void SceneList::CurrentItemChanged(QTreeWidgetItem* item) {
    ShowObjects();
    emit currentObjectChanged(ObjectOf(item));
}

FBComponent* SceneList::ObjectOf(const QTreeWidgetItem* item) {
    if (!item) {
        return nullptr;
    }
    // A heading has no data in this role, so the value is 0 and the result null.
    return reinterpret_cast<FBComponent*>(item->data(0, Qt::UserRole).value<quintptr>());
}

// Collects the entries one level below the headings, in group order, which leaves the headings out
// of every loop over objects.
QList<QTreeWidgetItem*> SceneList::ObjectItems() const {
    QList<QTreeWidgetItem*> items;
    for (int g = 0; g < topLevelItemCount(); ++g) {
        for (int i = 0; i < topLevelItem(g)->childCount(); ++i) {
            items.append(topLevelItem(g)->child(i));
        }
    }
    return items;
}

} // namespace viewer
