/*
 * Builds a read-only table of keyboard shortcuts from the actions it is given, with a Close button
 * below. The actions are read once, in the constructor, so a shortcut changed later does not show
 * in an open dialog.
 */
#include "keys_dialog.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace viewer {

namespace {

// A menu's text as the table shows it: without the mnemonic's & and the dialog's dots.
QString Plain(QString text) {
    // "Save &As..." becomes "Save As".
    text.remove('&');
    if (text.endsWith("...")) {
        text.chop(3);
    }
    return text;
}

// Only the widget-with-children context is told apart; every other one reads as working in the
// whole window.
QString WhereItWorks(const QAction& action) {
    return action.shortcutContext() == Qt::WidgetWithChildrenShortcut
               ? "the viewer or the transport has the focus"
               : "anywhere in the window";
}

} // namespace

KeysDialog::KeysDialog(const QList<QAction*>& actions, QWidget* parent) : QDialog(parent) {
    setWindowTitle("Keys");
    setObjectName("keysDialog");
    QTableWidget* table = new QTableWidget(0, 3, this);
    table->setObjectName("keys");
    table->setHorizontalHeaderLabels({"Key", "Does", "When"});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    for (const QAction* action : actions) {
        // An action with two shortcuts gets two rows, one with none gets no row.
        for (const QKeySequence& keys : action->shortcuts()) {
            const int row = table->rowCount();
            table->insertRow(row);
            table->setItem(row, 0, new QTableWidgetItem(keys.toString(QKeySequence::NativeText)));
            table->setItem(row, 1, new QTableWidgetItem(Plain(action->text())));
            table->setItem(row, 2, new QTableWidgetItem(WhereItWorks(*action)));
        }
    }
    // Measured once the rows are in, since the widths come from their contents.
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    QDialogButtonBox* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close has the reject role, so the box emits rejected for it.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    QVBoxLayout* layout = new QVBoxLayout(this);
    layout->addWidget(table);
    layout->addWidget(buttons);
    resize(620, 480);
}

} // namespace viewer
