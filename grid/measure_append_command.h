#pragma once

#include <utility>
#include <vector>

#include <QString>
#include <QUndoCommand>

class SolfaTable;

// Measures appended at the end of the grid in one command.
class MeasureAppendCommand : public QUndoCommand {
public:
    MeasureAppendCommand(SolfaTable& table, int count);

    void undo() override;
    void redo() override;

private:
    SolfaTable& table_;
    int count_;
    // Appending renumbers every measure when a number was edited; undoing
    // gives the edited texts back.
    std::vector<std::pair<int, QString>> off_numbers_;
    bool first_redo_ = true;
};
