#pragma once

#include <memory>
#include <ostream>

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "grid/border_delegate.h"
#include "grid/memory_clipboard.h"
#include "grid/solfa_table.h"
#include "song/song_document.h"

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// A shown 4/4 grid of two measures (14 columns) over its own document, with
// a private clipboard.
class GridFixture : public ::testing::Test {
protected:
    void SetUp() override {
        document.reset(Song::blank("4/4", 2), QString());
        table = std::make_unique<SolfaTable>(document);
        auto memory = std::make_unique<MemoryClipboard>();
        clipboard = memory.get();
        table->set_clipboard(std::move(memory));
        table->resize(1400, 500);
        table->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(table.get()));
    }

    int rows() const { return table->model()->rowCount(); }
    int columns() const { return table->model()->columnCount(); }
    QString text(int row, int column) const { return table->cell_text(row, column); }
    void set_text(int row, int column, const QString& text) {
        document.set_cells({{row, column, QString(), text}});
    }

    // The editor open on the current cell, if any.
    QLineEdit* editor() const {
        return qobject_cast<QLineEdit*>(table->indexWidget(table->currentIndex()));
    }

    // Every cell's text, row by row.
    QVector<QStringList> texts() const {
        QVector<QStringList> all(rows());
        for (int row = 0; row < rows(); ++row)
            for (int column = 0; column < columns(); ++column)
                all[row] << text(row, column);
        return all;
    }

    // Gives every cell that the user can write a text of its own: "r.c" in
    // the marks, numbers and lyrics, a sol-fa syllable in the voice beat cells.
    void fill() {
        const int width = document.song().measure_width();
        CellChanges changes;
        for (int row = 0; row < rows(); ++row)
            for (int column = 0; column < columns(); ++column) {
                if (song_rows::is_separator_text(text(row, column)))
                    continue;
                if (song_rows::is_voice(row)) {
                    if (column % 2 == 0)
                        changes.push_back({row, column, {}, "m"});
                } else if (row != song_rows::measure_numbers || column % width) {
                    changes.push_back({row, column, {}, QString("%1.%2").arg(row).arg(column)});
                }
            }
        document.set_cells(std::move(changes));
    }

    SongDocument document;
    std::unique_ptr<SolfaTable> table;
    MemoryClipboard* clipboard = nullptr;
};
