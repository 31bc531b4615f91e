#pragma once

#include <utility>
#include <variant>
#include <vector>

#include <QList>
#include <QString>
#include <QStringList>

#include "song/cell_changes.h"
#include "song/song_document.h"
#include "song/undo_command.h"

// One step of a song's history. Pushing it does the change; undo takes it
// back, redo does it again, each through the document so that its views
// follow.
class SongCommand : public UndoCommand {
public:
    struct Cells {
        CellChanges changes;
    };
    struct Header {
        HeaderField field;
        QString before;
        QString after;
        int visit;
    };
    struct Append {
        int count;
        // Renumbering loses the measure numbers the user changed; undo puts
        // them back.
        std::vector<std::pair<int, QString>> off_numbers;
        // Whether every measure is numbered again, decided when the user
        // added them, so that a redo gives back exactly what adding gave.
        bool renumber;
    };
    struct Delete {
        int first_column;
        QList<QStringList> texts; // the measure's columns, row by row
        std::vector<std::pair<int, QString>> off_numbers;
    };
    using Change = std::variant<Cells, Header, Append, Delete>;

    SongCommand(SongDocument& document, Change change);

    void redo() override;
    void undo() override;
    int id() const override;
    bool merge_with(const UndoCommand& newer) override;

private:
    SongDocument& document_;
    Change change_;
    // The push's redo follows the user's own action, whose cursor stays.
    bool first_redo_ = true;
};
