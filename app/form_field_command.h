#pragma once

#include <functional>

#include <QString>
#include <QUndoCommand>

// A change of one of the form's fields (title, author, tempo, key). Typing
// in one field makes one step until the field is left.
class FormFieldCommand : public QUndoCommand {
public:
    using Writer = std::function<void(int field, const QString& text)>;

    // `session` tells apart two visits to the same field; only changes of the
    // same visit merge.
    FormFieldCommand(int field, QString before, QString after, int session, Writer write);

    void undo() override;
    void redo() override;
    int id() const override { return 1; }
    bool mergeWith(const QUndoCommand* other) override;

private:
    int field_;
    QString before_;
    QString after_;
    int session_;
    Writer write_;
    bool in_field_ = true;
};
