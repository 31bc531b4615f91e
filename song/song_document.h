#pragma once

#include <memory>

#include <QObject>
#include <QString>

#include "song/cell_changes.h"
#include "song/song.h"

class UndoStack;

// The fields of the header the user edits after set-up.
enum class HeaderField { title, author, tempo, key };

// The song being edited, without widgets: it owns the song, its history, its
// file path and its modified state. Every change goes through a command whose
// redo() does the work, so one user action is one step of the history; the
// signals tell the views what to show again.
class SongDocument : public QObject {
    Q_OBJECT
public:
    explicit SongDocument(QObject* parent = nullptr);
    ~SongDocument() override;

    const Song& song() const { return song_; }
    UndoStack& history() const { return *history_; }

    // The file the song was last saved to or opened from; empty for none.
    const QString& path() const { return path_; }
    void set_path(const QString& path);

    // True while the song differs from what was last saved or opened.
    bool is_modified() const;
    // The song was written to its file.
    void mark_saved();

    // A new history for another song: opening, importing, a new song, a
    // restored one. `modified` for a song that differs from its file, which
    // no undo makes clean.
    void reset(Song song, const QString& path, bool modified = false);

    // --- One step each ---
    // The cells' new texts (`before` is read from the song); changes that
    // change nothing are left out, and none at all makes no step.
    void set_cells(CellChanges changes);
    // Tab-separated text at (row, column): each line one row down, each field
    // one column right; separators stay, and a voice row only takes sol-fa
    // characters.
    void paste(const QString& text, int row, int column);
    // `visit` tells two visits of the same field apart: typing during one
    // visit is one step.
    void set_header_field(HeaderField field, const QString& text, int visit);
    void append_measures(int count);
    // The measure that starts at `first_column`; the last one never goes.
    void delete_measure(int first_column);

    void undo();
    void redo();

    // The cell changes of a paste, without making them.
    static CellChanges pasted_cells(const Song& song, const QString& text, int row, int column);

signals:
    // Texts changed inside the rectangle (inclusive).
    void cells_changed(int top, int left, int bottom, int right);
    // Columns come or go: the views hear before and after.
    void columns_about_to_be_inserted(int first, int last);
    void columns_inserted();
    void columns_about_to_be_removed(int first, int last);
    void columns_removed();
    // Another song altogether (reset): the views read it all again.
    void about_to_be_replaced();
    void replaced();
    void header_changed(HeaderField field);
    void modified_changed(bool modified);
    void path_changed(const QString& path);
    // Anything changed: an edit, an undo or redo, another song.
    void changed();
    // An undo or redo brought back a change there: the views show it.
    void change_shown_at(int row, int column);

private:
    friend class SongCommand;

    // What the commands do, with the signals the views need.
    void write_cells(const CellChanges& changes, bool after);
    void write_header(HeaderField field, const QString& text);
    void append_columns(int measures, bool renumber);
    void insert_columns(int first_column, int measures, const QList<QStringList>& texts);
    void remove_columns(int first_column, int measures);
    void restore_numbers(const std::vector<std::pair<int, QString>>& numbers);
    std::vector<std::pair<int, QString>> off_numbers() const;

    Song song_;
    std::unique_ptr<UndoStack> history_;
    QString path_;
    // Measure numbers edited since they were last all written: the next
    // append writes them all, as the grid always has.
    bool numbers_edited_ = false;
};

// What paste lets into a voice row: sol-fa characters only.
bool fits_voice_row(QStringView value);

// The header text of a field.
QString header_text(const Song& song, HeaderField field);
