#pragma once
// The scene's objects as the host's navigator lists them: cameras, devices, models and shaders.
// Selecting entries sets their objects' "Selected" property, and the list shows that property.

#include <QTreeWidget>

#include <fbsdk/fbsdk.h>

namespace viewer {

class SceneList : public QTreeWidget {
    Q_OBJECT
public:
    explicit SceneList(QWidget* parent = nullptr);

    // Lists the scene's objects again; the current object stays current while it is listed.
    // Call it whenever objects come or go, before anything else reads the list.
    void Rebuild();
    // Shows each entry's object as it is now (its name and "Selected" may have changed
    // elsewhere): the name as the entry's text, the entry selected while "Selected" is on; the
    // current entry in bold.
    void ShowObjects();

    // The object of the entry last clicked or chosen; null for none.
    ORSDK2015::FBComponent* CurrentObject() const;
    void SetCurrentObject(ORSDK2015::FBComponent* object);
    // The entry of an object; null when it is not listed.
    QTreeWidgetItem* ItemOf(ORSDK2015::FBComponent* object) const;

signals:
    void currentObjectChanged(ORSDK2015::FBComponent* object);
    // "Selected" of some object changed.
    void selectionWritten();

private slots:
    void WriteSelection();
    void CurrentItemChanged(QTreeWidgetItem* item);

private:
    static ORSDK2015::FBComponent* ObjectOf(const QTreeWidgetItem* item);
    QList<QTreeWidgetItem*> ObjectItems() const;
};

} // namespace viewer
