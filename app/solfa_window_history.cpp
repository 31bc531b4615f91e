// The page's history of changes, its modified state and the unsaved-work guard.
#include "app/solfa_window.h"

#include <utility>

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QToolBar>
#include <QUndoStack>

#include "app/form_field_command.h"
#include "app/icon.h"
#include "app/solfa_main_window.h"
#include "grid/border_delegate.h"
#include "grid/cell_edit_command.h"
#include "grid/solfa_table.h"

namespace {
// The platform's keys for a standard command, plus those every user of
// another system expects (the platform list can be empty, as with Quit on
// some systems).
QList<QKeySequence> keys_for(QKeySequence::StandardKey command, const QStringList& usual) {
    QList<QKeySequence> keys = QKeySequence::keyBindings(command);
    for (const QString& text : usual)
        if (!keys.contains(QKeySequence(text)))
            keys << QKeySequence(text);
    return keys;
}

class HistoryPause {
public:
    explicit HistoryPause(int& depth) : depth_(depth) { ++depth_; }
    ~HistoryPause() { --depth_; }
    HistoryPause(const HistoryPause&) = delete;
    HistoryPause& operator=(const HistoryPause&) = delete;

private:
    int& depth_;
};
} // namespace

void SolfaWindow::build_history() {
    undo_stack = new QUndoStack(this);

    auto add = [this](const QString& label, const QString& icon_name,
                      const QList<QKeySequence>& keys, void (SolfaWindow::*handler)()) {
        auto* action = new QAction(icon(icon_name), label, this);
        action->setShortcuts(keys);
        // Window-wide like Ctrl+S; an open text editor still takes its own
        // Ctrl+Z first, as text fields do.
        action->setShortcutContext(Qt::WindowShortcut);
        action->setEnabled(false);
        connect(action, &QAction::triggered, this, handler);
        toolbar->addAction(action);
        return action;
    };
    toolbar->addSeparator();
    undo_action =
        add("Annuler", "undo", keys_for(QKeySequence::Undo, {"Ctrl+Z"}), &SolfaWindow::undo);
    redo_action = add("Rétablir", "redo", keys_for(QKeySequence::Redo, {"Ctrl+Shift+Z", "Ctrl+Y"}),
                      &SolfaWindow::redo);
    connect(undo_stack, &QUndoStack::canUndoChanged, undo_action, &QAction::setEnabled);
    connect(undo_stack, &QUndoStack::canRedoChanged, redo_action, &QAction::setEnabled);

    quit_action = new QAction("Quitter", this);
    quit_action->setShortcuts(keys_for(QKeySequence::Quit, {"Ctrl+Q"}));
    quit_action->setShortcutContext(Qt::WindowShortcut);
    MainWindow_Parent->addAction(quit_action);
    connect(quit_action, &QAction::triggered, MainWindow_Parent, &QWidget::close);

    connect(undo_stack, &QUndoStack::cleanChanged, this, [this](bool clean) {
        MainWindow_Parent->setWindowModified(!clean);
        emit modified_changed(!clean);
    });
    connect(undo_stack, &QUndoStack::indexChanged, this, &SolfaWindow::song_changed);

    connect(table, &SolfaTable::cells_changed, this, &SolfaWindow::record_cell_changes);
    connect(border_delegate, &BorderDelegate::cell_committed, this,
            [this](int row, int column, const QString& before, const QString& after) {
                record_cell_changes({{row, column, before, after}});
            });
    for (FormField field : {title_field, author_field, tempo_field, key_field})
        watch_form_field(field);
}

void SolfaWindow::watch_form_field(FormField field) {
    form_values_[field] = form_before_[field] = form_field_text(field);
    // Only what the user does is a step: the page's own writes (opening, a new
    // song, a step undone) and code elsewhere change the fields silently.
    if (field == key_field) {
        // A choice in the list changes the text first, then tells it was the
        // user's; the change is kept just long enough for that.
        connect(tonalite, &QComboBox::currentTextChanged, this, [this](const QString& text) {
            key_choice_ = {form_values_[key_field], text};
            form_values_[key_field] = text;
            QMetaObject::invokeMethod(
                this, [this] { key_choice_.reset(); }, Qt::QueuedConnection);
        });
        connect(tonalite, QOverload<int>::of(&QComboBox::activated), this, [this] {
            if (const auto choice = std::exchange(key_choice_, std::nullopt))
                record_form_change(key_field, choice->first, choice->second);
        });
        return;
    }
    auto* edit = field == title_field ? lohateny : field == author_field ? auteur : tempo;
    connect(edit, &QLineEdit::textChanged, this, [this, field] {
        form_before_[field] = std::exchange(form_values_[field], form_field_text(field));
    });
    // Typing, cutting, pasting and the field's own undo all come here.
    connect(edit, &QLineEdit::textEdited, this, [this, field] {
        const QString text = form_field_text(field);
        // Whichever of the two signals comes first, the text before is kept.
        const QString before =
            form_values_[field] == text ? form_before_[field] : form_values_[field];
        form_values_[field] = text;
        form_before_[field] = text;
        record_form_change(field, before, text);
    });
    // Leaving the field closes the step its typing made.
    connect(edit, &QLineEdit::editingFinished, this, [this] { ++form_visit_; });
}

QString SolfaWindow::form_field_text(FormField field) const {
    switch (field) {
    case title_field:
        return lohateny->text();
    case author_field:
        return auteur->text();
    case tempo_field:
        return tempo->text();
    case key_field:
        return tonalite->currentText();
    }
    return {};
}

void SolfaWindow::record_form_change(FormField field, const QString& before, const QString& after) {
    if (history_paused_ > 0 || before == after)
        return;
    undo_stack->push(
        new FormFieldCommand(field, before, after, form_visit_,
                             [this](int f, const QString& t) { set_form_field(f, t); }));
    // Each choice of a key is a step of its own.
    if (field == key_field)
        ++form_visit_;
}

void SolfaWindow::set_form_field(int field, const QString& text) {
    const HistoryPause pause(history_paused_);
    switch (field) {
    case title_field:
        lohateny->setText(text);
        break;
    case author_field:
        auteur->setText(text);
        break;
    case tempo_field:
        tempo->setText(text);
        break;
    case key_field:
        tonalite->setCurrentText(text);
        break;
    }
    form_values_[field] = form_field_text(static_cast<FormField>(field));
    form_before_[field] = form_values_[field];
}

void SolfaWindow::record_cell_changes(CellChanges changes) {
    if (history_paused_ > 0 || changes.empty())
        return;
    undo_stack->push(new CellEditCommand(*table, std::move(changes)));
}

void SolfaWindow::undo() {
    // An edit still open becomes a step of its own first, and the history
    // never hears of the editor closing while a step is being undone.
    table->commit_open_editor();
    const HistoryPause pause(history_paused_);
    undo_stack->undo();
}

void SolfaWindow::redo() {
    table->commit_open_editor();
    const HistoryPause pause(history_paused_);
    undo_stack->redo();
}

bool SolfaWindow::is_modified() const {
    return !undo_stack->isClean();
}

void SolfaWindow::reset_history(bool modified) {
    undo_stack->clear();
    if (modified)
        undo_stack->resetClean();
    for (FormField field : {title_field, author_field, tempo_field, key_field})
        form_values_[field] = form_before_[field] = form_field_text(field);
    key_choice_.reset();
    ++form_visit_;
    emit song_changed();
}

bool SolfaWindow::maybe_save() {
    table->commit_open_editor();
    if (!is_modified())
        return true;
    QString name = lohateny->text().trimmed();
    if (name.isEmpty() && !Nom_Fichier_Actuel->value().isEmpty())
        name = QFileInfo(Nom_Fichier_Actuel->value()).completeBaseName();
    if (name.isEmpty())
        name = "sans titre";
    switch (interaction->ask_save_changes(
        "KANTILO", QString("Enregistrer les modifications de « %1 » ?").arg(name))) {
    case SaveChoice::save:
        return save_song();
    case SaveChoice::discard:
        return true;
    case SaveChoice::cancel:
        break;
    }
    return false;
}
