#pragma once

#include <memory>

#include <QStringList>
#include <QTableWidget>

#include "grid/clipboard.h"
#include "song/cell_changes.h"
#include "song/song_rows.h"

// The score grid: 12 rows of fixed roles, columns grouped into measures of
// beat cells and narrow separator columns laid out from the time signature.
class SolfaTable : public QTableWidget {
    Q_OBJECT
public:
    static constexpr int marks_row = song_rows::marks;
    static constexpr int measure_number_row = song_rows::measure_numbers;
    static constexpr int first_voice_row = song_rows::soprano;
    static constexpr int last_voice_row = song_rows::bass;
    static constexpr int first_lyric_row = song_rows::first_lyric;

    explicit SolfaTable(int time_signature = 2, int time_denom_signature = 4,
                        QWidget* parent = nullptr);
    ~SolfaTable() override;

    int time_signature = 2;
    int time_denom_signature = 4;
    const int all_rows = song_rows::count;
    int nb_col = 0;
    int nb_mesure_actuel = 1;
    QStringList notes_car_valide;

    void setNbCol_by_TimeSignature();
    void create_mesure(bool drop_all_exists_ = false);

    // Steps of create_mesure.
    void add_col_by_time_signature();
    void add_default_content();
    void adjust_column_width();
    void place_num_mesure();

    // Removes the measure that starts at first_column and leaves the grid as
    // rebuilding it without that measure would: the other measures keep their
    // texts, the numbers read 1, 2, ... again and the counter drops by one.
    void delete_measure(int first_column, int count = 1);
    // Puts back, at first_column, a measure with the default contents a new
    // measure gets; the numbers read 1, 2, ... again.
    void insert_measure(int first_column);

    // The measure-number cells whose text is not their measure's number
    // (cleared or overwritten by the user), as (column, text): renumbering
    // loses them, so whoever must give the grid back as it was keeps them.
    std::vector<std::pair<int, QString>> off_number_texts() const;
    void restore_number_texts(const std::vector<std::pair<int, QString>>& texts);

    // Writes an open cell editor's text back and closes it, as leaving the
    // cell would.
    void commit_open_editor();

    // Clipboard: the first selected rectangle out, tab-separated text in at
    // the current cell.
    void copySelection();
    void pasteSelection();
    Clipboard& clipboard() const { return *clipboard_; }
    void set_clipboard(std::unique_ptr<Clipboard> clipboard);

    // An item finds its own cell fast only while the columns have not moved
    // since it was placed; otherwise every write to it searches the whole
    // grid. Call this before writing many cells after measures were added or
    // removed (paste, Delete and the measure commands do it themselves).
    void refresh_item_positions();

    // The text of a cell, empty where the cell has no item.
    QString cell_text(int row, int column) const;
    // The texts of every column of a row: what saving, Play and the PDF read.
    QStringList row_texts(int row) const;
    static bool is_voice_row(int row) { return song_rows::is_voice(row); }
    static bool is_separator_text(const QString& text) {
        return song_rows::is_separator_text(text);
    }

    static inline const QStringList& row_labels = song_rows::labels;

signals:
    // Delete over a selection or a paste changed these cells, in one action.
    void cells_changed(const CellChanges& changes);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void clear_selected_cells();
    void paste_line(QStringView line, int row, int first_column, CellChanges& changes);
    void fill_default_content(int first_column);

    void number_measure(int measure);
    void on_item_changed(QTableWidgetItem* item);

    // Widths and numbers depend only on a column's place, so an append only
    // needs to touch its own measure; these remember what the full passes of
    // adjust_column_width and place_num_mesure would have to repair.
    int columns_with_width_ = 0;
    bool numbers_touched_ = false;
    bool item_positions_stale_ = false;

    std::unique_ptr<Clipboard> clipboard_;
};
