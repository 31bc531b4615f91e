#pragma once

#include <memory>
#include <vector>

#include <QObject>

#include "song/undo_command.h"

// The history of a document, without widgets: QUndoStack lives in QtWidgets
// under Qt 5, and the document belongs to the core. The commands below the
// index are done; the clean index is the state last saved or opened, and a
// negative one means no undo or redo gets back to it.
class UndoStack : public QObject {
    Q_OBJECT
public:
    explicit UndoStack(QObject* parent = nullptr);
    ~UndoStack() override;

    // Does the command's work, drops what could be redone, and keeps the
    // command unless it merged into the one before.
    void push(std::unique_ptr<UndoCommand> command);
    void undo();
    void redo();
    // No steps left; the state now is clean.
    void clear();
    void set_clean();
    // No state of the history is clean any more.
    void reset_clean();

    bool is_clean() const { return clean_index_ == index_; }
    bool can_undo() const { return index_ > 0; }
    bool can_redo() const { return index_ < int(commands_.size()); }
    int count() const { return int(commands_.size()); }
    int index() const { return index_; }

signals:
    void index_changed(int index);
    void clean_changed(bool clean);
    void can_undo_changed(bool can_undo);
    void can_redo_changed(bool can_redo);

private:
    struct State {
        bool clean;
        bool can_undo;
        bool can_redo;
        int index;
    };
    State state() const;
    // Tells what changed since `before`.
    void announce(const State& before);

    std::vector<std::unique_ptr<UndoCommand>> commands_;
    int index_ = 0;
    int clean_index_ = 0;
};
