#include "app/form_field_command.h"

#include <utility>

FormFieldCommand::FormFieldCommand(int field, QString before, QString after, int session,
                                   Writer write)
    : field_(field), before_(std::move(before)), after_(std::move(after)), session_(session),
      write_(std::move(write)) {}

void FormFieldCommand::undo() {
    write_(field_, before_);
}

void FormFieldCommand::redo() {
    // The first redo comes from the push: the field already shows the text.
    if (std::exchange(in_field_, false))
        return;
    write_(field_, after_);
}

bool FormFieldCommand::mergeWith(const QUndoCommand* other) {
    const auto* next = static_cast<const FormFieldCommand*>(other);
    if (next->field_ != field_ || next->session_ != session_)
        return false;
    after_ = next->after_;
    // Typed and rubbed out again: no step at all.
    setObsolete(after_ == before_);
    return true;
}
