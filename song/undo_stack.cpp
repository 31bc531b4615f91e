/*
 * Keeps the commands in one list with an index between done and undone steps, and a second index
 * for the clean state. Methods that change either take a snapshot first and hand it to announce(),
 * which emits only what differs, once the new state is complete.
 */
#include "song/undo_stack.h"

UndoStack::UndoStack(QObject* parent) : QObject(parent) {}

UndoStack::~UndoStack() = default;

UndoStack::State UndoStack::state() const {
    return {is_clean(), can_undo(), can_redo(), index_};
}

void UndoStack::announce(const State& before) {
    const State now = state();
    if (now.index != before.index)
        emit index_changed(now.index);
    if (now.clean != before.clean)
        emit clean_changed(now.clean);
    if (now.can_undo != before.can_undo)
        emit can_undo_changed(now.can_undo);
    if (now.can_redo != before.can_redo)
        emit can_redo_changed(now.can_redo);
}

void UndoStack::push(std::unique_ptr<UndoCommand> command) {
    const State before = state();
    command->redo();
    // The steps that could have been redone are gone for good, and with them
    // a clean state among them.
    commands_.erase(commands_.begin() + index_, commands_.end());
    // Saved at 5, undone to 3, then pushed: state 5 no longer exists. A clean index at or below 3
    // stays reachable.
    if (clean_index_ > index_)
        clean_index_ = -1;
    UndoCommand* last = commands_.empty() ? nullptr : commands_.back().get();
    // Merging into the step that led to the clean state would change the song while the index
    // still called it clean.
    const bool may_merge =
        last && command->id() >= 0 && last->id() == command->id() && clean_index_ != index_;
    if (may_merge && last->merge_with(*command)) {
        // Clean at 2, a letter typed makes 3, and rubbing it out drops the step: the index is 2
        // and the song counts as clean again.
        if (last->is_obsolete()) {
            commands_.pop_back();
            --index_;
        }
    } else if (!command->is_obsolete()) {
        commands_.push_back(std::move(command));
        ++index_;
    }
    announce(before);
    // A merge changes the song without moving the index; listeners of the
    // index hear of every push all the same.
    if (index_ == before.index)
        emit index_changed(index_);
}

void UndoStack::undo() {
    if (!can_undo())
        return;
    const State before = state();
    --index_;
    commands_[index_]->undo();
    announce(before);
}

void UndoStack::redo() {
    if (!can_redo())
        return;
    const State before = state();
    commands_[index_]->redo();
    ++index_;
    announce(before);
}

void UndoStack::clear() {
    const State before = state();
    commands_.clear();
    index_ = 0;
    clean_index_ = 0;
    announce(before);
}

void UndoStack::set_clean() {
    const State before = state();
    clean_index_ = index_;
    announce(before);
}

void UndoStack::reset_clean() {
    const State before = state();
    // The index is never negative, so -1 cannot match it.
    clean_index_ = -1;
    announce(before);
}
