#pragma once

#include <QUndoCommand>

#include "song/cell_changes.h"

class SolfaTable;

// Cell texts the user changed in one action (a committed edit, Delete over a
// selection, a paste). It is pushed once the change is already on the grid.
class CellEditCommand : public QUndoCommand {
public:
    CellEditCommand(SolfaTable& table, CellChanges changes);

    void undo() override;
    void redo() override;

private:
    void write(bool after);

    SolfaTable& table_;
    CellChanges changes_;
    bool on_grid_ = true;
};
