#pragma once

#include <utility>
#include <vector>

#include <QStringList>
#include <QUndoCommand>

class BorderDelegate;
class SolfaTable;

// The deletion of one measure; undoing puts it back where it stood, with
// every text it held.
class MeasureDeleteCommand : public QUndoCommand {
public:
    // Takes note of the measure that starts at first_column; the push deletes it.
    MeasureDeleteCommand(SolfaTable& table, BorderDelegate* delegate, int first_column);

    void undo() override;
    void redo() override;

private:
    SolfaTable& table_;
    BorderDelegate* delegate_;
    int first_column_;
    int width_;
    // Row after row, the measure's columns from left to right.
    QStringList texts_;
    std::vector<std::pair<int, QString>> off_numbers_;
};
