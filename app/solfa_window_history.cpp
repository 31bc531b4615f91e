// The page's history of changes.
#include "app/solfa_window.h"

#include <utility>

#include <QAction>
#include <QToolBar>

#include "app/standard_keys.h"
#include "grid/solfa_table.h"
#include "song/song_document.h"
#include "song/undo_stack.h"

void SolfaWindow::build_history() {
    auto add = [this](const char* label, const QString& icon_name, const QList<QKeySequence>& keys,
                      void (SolfaWindow::*handler)()) {
        QAction* action = named_action(label, icon_name);
        action->setShortcuts(keys);
        // Window-wide like Ctrl+S; an open text editor still takes its own
        // Ctrl+Z first, as text fields do.
        action->setShortcutContext(Qt::WindowShortcut);
        action->setEnabled(false);
        connect(action, &QAction::triggered, this, handler);
        toolbar_->addAction(action);
        return action;
    };
    toolbar_->addSeparator();
    undo_action_ = add(QT_TR_NOOP("Annuler"), "undo", keys_for(QKeySequence::Undo, {"Ctrl+Z"}),
                       &SolfaWindow::undo);
    redo_action_ =
        add(QT_TR_NOOP("Rétablir"), "redo",
            keys_for(QKeySequence::Redo, {"Ctrl+Shift+Z", "Ctrl+Y"}), &SolfaWindow::redo);
    UndoStack& history = document_->history();
    connect(&history, &UndoStack::can_undo_changed, undo_action_, &QAction::setEnabled);
    connect(&history, &UndoStack::can_redo_changed, redo_action_, &QAction::setEnabled);
    // A new song gets a new history without a word from the stack.
    connect(document_, &SongDocument::changed, this, [this] {
        undo_action_->setEnabled(document_->history().can_undo());
        redo_action_->setEnabled(document_->history().can_redo());
    });
}

void SolfaWindow::undo() {
    // An edit still open becomes a step of its own first.
    table_->commit_open_editor();
    document_->undo();
}

void SolfaWindow::redo() {
    table_->commit_open_editor();
    document_->redo();
}
