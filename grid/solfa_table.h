#pragma once

#include <memory>

#include <QTableView>

#include "grid/clipboard.h"

class BorderDelegate;
class SongDocument;
class SongTableModel;

// The score grid, a view of the song's document: 12 rows of fixed roles,
// columns grouped into measures of beat cells and narrow separator columns
// laid out from the time signature. What the user types, deletes or pastes
// goes to the document as one step each.
class SolfaTable : public QTableView {
    Q_OBJECT
public:
    explicit SolfaTable(SongDocument& document, QWidget* parent = nullptr);
    ~SolfaTable() override;

    SongDocument& document() const;
    BorderDelegate& border_delegate() const { return *delegate_; }

    // The text of a cell, empty outside the song.
    QString cell_text(int row, int column) const;
    // -1 without a current cell.
    int current_row() const;
    int current_column() const;
    void
    set_current_cell(int row, int column,
                     QItemSelectionModel::SelectionFlags how = QItemSelectionModel::ClearAndSelect);
    // Adds the rectangle (inclusive) to the selection.
    void select_range(int top, int left, int bottom, int right);
    // Shows the cell, scrolling as little as needed.
    void scroll_to_cell(int row, int column);

    // Writes an open cell editor's text back and closes it, as leaving the
    // cell would.
    void commit_open_editor();

    // Clipboard: the first selected rectangle out, tab-separated text in at
    // the current cell.
    void copy_selection();
    void paste_at_cursor();
    Clipboard& clipboard() const { return *clipboard_; }
    void set_clipboard(std::unique_ptr<Clipboard> clipboard);

    // What may start an edit in a voice row.
    static bool starts_voice_edit(const QString& typed);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void clear_selected_cells();
    // Beat cells and separators have widths of their own, repeated in every
    // measure.
    void set_widths(int first_column, int last_column);
    void show_change(int row, int column);

    SongTableModel* model_;
    BorderDelegate* delegate_;
    std::unique_ptr<Clipboard> clipboard_;
};
