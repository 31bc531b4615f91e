#include "grid/solfa_table.h"

#include <QCoreApplication>
#include <QHeaderView>

namespace {
constexpr int beat_width = 90;
constexpr int separator_width = 3;

const QStringList valid_entries = {
    ",",  ".",   "-",  "d,", "di", "r,", "ri", "m,", "f,", "fi,", "s,", "si", "l,",
    "ta,", "t,", "d",  "di", "r",  "ri", "m",  "f",  "fi", "s",   "si", "l",  "ta",
    "t",  "d'",  "di'", "r'", "ri'", "m'", "f'", "fi'", "s'", "si'", "l'", "ta'"};
} // namespace

const QStringList SolfaTable::row_labels = {
    "Marika", "Mesure", "Soprano", "Alto", "Ténor", "Basse",
    "Tonony 1", "Tonony 2", "Tonony 3", "Tonony 4", "Tonony 5", "Tonony 6"};

SolfaTable::SolfaTable(int numerator, int denominator, QWidget* parent)
    : QTableWidget(parent), time_signature(numerator), time_denom_signature(denominator) {
    setRowCount(all_rows);
    setColumnCount(1);
    notes_car_valide = valid_entries;
    nb_col = 0;
    setNbCol_by_TimeSignature();
    horizontalHeader()->hide();
    // Separator columns are 3 pixels wide, below the style's usual minimum.
    horizontalHeader()->setMinimumSectionSize(1);
    connect(this, &QTableWidget::itemChanged, this, &SolfaTable::on_item_changed);
    create_mesure();
}

void SolfaTable::setNbCol_by_TimeSignature() {
    nb_separateur_temps = time_signature - 1;
    nb_col = time_signature + nb_separateur_temps;
    nb_mesure_actuel = 1;
}

void SolfaTable::create_mesure(bool drop_all_exists_) {
    if (drop_all_exists_) {
        setColumnCount(0);
        columns_with_width_ = 0;
        numbers_touched_ = false;
        QCoreApplication::processEvents();
    }
    add_col_by_time_signature();
    add_default_content();
    adjust_column_width();
    place_num_mesure();
}

void SolfaTable::add_col_by_time_signature() {
    const int wanted = nb_col * nb_mesure_actuel;
    // One resize instead of one insertion per column: the model keeps its
    // cells row by row, so every single insertion would move the whole grid.
    if (columnCount() < wanted)
        setColumnCount(wanted);
}

void SolfaTable::add_column() { insertColumn(columnCount()); }

void SolfaTable::add_default_content() {
    const QSignalBlocker quiet(this);
    const int first = columnCount() - nb_col;
    for (int row = 0; row < all_rows; ++row) {
        for (int column = std::max(first, 0); column < columnCount(); ++column) {
            if (item(row, column))
                continue;
            const int p = column - first;
            const bool separator = (p % 2 == 1) && row >= first_voice_row;
            QString text;
            if (separator && is_voice_row(row)) {
                const bool bar = (time_denom_signature == 4 && nb_col > 5 && p % 3 == 0) ||
                                 (time_denom_signature == 8 && (p == 5 || p == 11 || p == 17));
                text = bar ? "|" : ":";
            }
            auto* cell = new QTableWidgetItem(text);
            if (is_voice_row(row)) {
                cell->setTextAlignment(Qt::AlignCenter);
                cell->setBackground(QColor("lightblue"));
            } else {
                cell->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            }
            if (separator)
                cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
            setItem(row, column, cell);
        }
    }
    ++nb_mesure_actuel;
}

void SolfaTable::adjust_column_width() {
    // Columns keep their widths once set; only new columns need one.
    if (columns_with_width_ > columnCount())
        columns_with_width_ = 0;
    // With updates off the header skips locating each resized section on
    // screen, which costs a pass over every column per resize.
    QHeaderView* header = horizontalHeader();
    const bool updates = header->updatesEnabled();
    header->setUpdatesEnabled(false);
    for (int column = columns_with_width_; column < columnCount(); ++column)
        setColumnWidth(column, (column % nb_col) % 2 == 1 ? separator_width : beat_width);
    header->setUpdatesEnabled(updates);
    columns_with_width_ = columnCount();
}

void SolfaTable::place_num_mesure() {
    // Every call renumbers all measures from 1. Numbers only need rewriting
    // where something may have changed them since the last pass: row 1 was
    // edited, or the measure is new.
    const int measures = columnCount() / std::max(nb_col, 1);
    if (numbers_touched_) {
        for (int m = 1; m <= measures; ++m)
            number_measure(m);
        numbers_touched_ = false;
    } else if (measures >= 1) {
        number_measure(measures);
    }
}

void SolfaTable::number_measure(int measure) {
    QTableWidgetItem* cell = item(measure_number_row, (measure - 1) * nb_col);
    if (!cell)
        return;
    const QSignalBlocker quiet(this);
    cell->setText(QString::number(measure));
    cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
    QFont font("Arial", 10);
    font.setBold(true);
    cell->setFont(font);
}

void SolfaTable::on_item_changed(QTableWidgetItem* item) {
    if (item->row() == measure_number_row)
        numbers_touched_ = true;
}

QString SolfaTable::cell_text(int row, int column) const {
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
}
