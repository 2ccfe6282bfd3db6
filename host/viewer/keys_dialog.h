#pragma once
// Help > Keys: every key of the window, what it does and where it works.

#include <QDialog>
#include <QList>

class QAction;

namespace viewer {

class KeysDialog : public QDialog {
    Q_OBJECT
public:
    // One row a key of the actions that have one, in their order.
    KeysDialog(const QList<QAction*>& actions, QWidget* parent);
};

} // namespace viewer
