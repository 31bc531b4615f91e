#pragma once

#include <memory>
#include <ostream>

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "grid/border_delegate.h"
#include "grid/memory_clipboard.h"
#include "grid/solfa_table.h"

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// A shown 4/4 grid of two measures (14 columns) with its cell painter and a
// private clipboard.
class GridFixture : public ::testing::Test {
protected:
    void SetUp() override {
        table = std::make_unique<SolfaTable>(4, 4);
        table->setItemDelegate(new BorderDelegate(table->nb_col, table.get()));
        table->create_mesure();
        auto memory = std::make_unique<MemoryClipboard>();
        clipboard = memory.get();
        table->set_clipboard(std::move(memory));
        table->resize(1400, 500);
        table->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(table.get()));
    }

    QString text(int row, int column) const { return table->cell_text(row, column); }
    void set_text(int row, int column, const QString& text) {
        table->item(row, column)->setText(text);
    }

    // The editor open on the current cell, if any.
    QLineEdit* editor() const {
        return qobject_cast<QLineEdit*>(table->indexWidget(table->currentIndex()));
    }

    // Every cell's text, row by row.
    QVector<QStringList> texts() const {
        QVector<QStringList> all(table->rowCount());
        for (int row = 0; row < table->rowCount(); ++row)
            for (int column = 0; column < table->columnCount(); ++column)
                all[row] << text(row, column);
        return all;
    }

    // Gives every cell that the user can write a text of its own: "r.c" in
    // the marks, numbers and lyrics, a sol-fa syllable in the voice beat cells.
    void fill() {
        for (int row = 0; row < table->rowCount(); ++row)
            for (int column = 0; column < table->columnCount(); ++column) {
                if (SolfaTable::is_separator_text(text(row, column)))
                    continue;
                if (SolfaTable::is_voice_row(row))
                    set_text(row, column, column % 2 ? text(row, column) : "m");
                else if (row != SolfaTable::measure_number_row || column % table->nb_col)
                    set_text(row, column, QString("%1.%2").arg(row).arg(column));
            }
    }

    std::unique_ptr<SolfaTable> table;
    MemoryClipboard* clipboard = nullptr;
};
