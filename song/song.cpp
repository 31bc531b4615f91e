/*
 * Keeps a song's grid of texts in step with its time signature, whose measure_width is the unit
 * for adding, inserting and removing columns. New measures come in two steps: the rows grow by
 * empty texts, then fill_layout writes the numbers and separators into them. Inserting and
 * removing also renumber, because the measures behind the edit shift. An edit whose arguments do
 * not fit leaves the song unchanged and reports nothing.
 */
#include "song/song.h"

#include <algorithm>

#include "notation/time_signature.h"

// The time signature is set first because append_measures takes the width from it; one that is not
// offered gives a song without columns.
Song Song::blank(const QString& time_signature, int measures) {
    Song song;
    song.time_signature = time_signature;
    song.append_measures(measures);
    return song;
}

int Song::column_count() const {
    qsizetype count = 0;
    for (const QStringList& row : rows)
        count = std::max<qsizetype>(count, row.size());
    return int(count);
}

int Song::measure_width() const {
    return columns_per_measure(time_signature);
}

int Song::measure_count() const {
    const int width = measure_width();
    return width > 0 ? column_count() / width : 0;
}

// With a width of 8, column 19 gives 19 - 3 = 16. Without a width the column comes back as it is.
int Song::measure_start(int column) const {
    const int width = measure_width();
    return width > 0 ? column - column % width : column;
}

// Odd or even is judged within the measure: with a width of 8, column 11 is at place 3, a
// separator.
bool Song::is_separator_column(int column) const {
    const int width = measure_width();
    return width > 0 && (column % width) % 2 == 1;
}

QString Song::text(int row, int column) const {
    if (row < 0 || row >= row_count)
        return QString();
    // value() gives an empty text for a column outside the row, so rows of unequal length can be
    // read.
    return rows[row].value(column);
}

void Song::set_text(int row, int column, const QString& text) {
    if (row < 0 || row >= row_count || column < 0 || column >= rows[row].size())
        return;
    rows[row][column] = text;
}

void Song::append_measures(int count) {
    const int width = measure_width();
    if (width <= 0 || count <= 0)
        return;
    // Taken before the rows grow, while it is still the index of the first new column.
    const int first = column_count();
    for (QStringList& row : rows) {
        row.reserve(first + count * width);
        for (int c = 0; c < count * width; ++c)
            row.append(QString());
    }
    fill_layout(first, count * width);
}

void Song::insert_measures(int first_column, int count) {
    const int width = measure_width();
    // A first_column equal to the column count passes, and inserts at the end.
    if (width <= 0 || count <= 0 || first_column < 0 || first_column % width != 0 ||
        first_column > column_count())
        return;
    for (QStringList& row : rows) {
        QStringList longer;
        longer.reserve(row.size() + count * width);
        longer.append(row.mid(0, first_column));
        for (int c = 0; c < count * width; ++c)
            longer.append(QString());
        longer.append(row.mid(first_column));
        row = std::move(longer);
    }
    fill_layout(first_column, count * width);
    number_measures();
}

void Song::remove_measures(int first_column, int count) {
    const int width = measure_width();
    const int removed = count * width;
    if (width <= 0 || count <= 0 || first_column < 0 || first_column % width != 0 ||
        first_column + removed > column_count())
        return;
    for (QStringList& row : rows)
        row.erase(row.begin() + first_column, row.begin() + first_column + removed);
    number_measures();
}

// Overwrites whatever stands over a measure's first column, numbers the user changed included.
// With a width of 8, columns 0, 8 and 16 get 1, 2 and 3.
void Song::number_measures() {
    const int width = measure_width();
    if (width <= 0)
        return;
    QStringList& numbers = rows[song_rows::measure_numbers];
    for (int column = 0; column < numbers.size(); column += width)
        numbers[column] = QString::number(column / width + 1);
}

// The columns must already exist, since the cells are indexed directly, and the width must not be
// 0, since it divides; the callers see to both.
void Song::fill_layout(int first_column, int columns) {
    const int width = measure_width();
    const int denominator = time_signature_denominator(time_signature);
    for (int column = first_column; column < first_column + columns; ++column) {
        const int position = column % width;
        if (position == 0)
            rows[song_rows::measure_numbers][column] = QString::number(column / width + 1);
        if (position % 2 == 1)
            for (int row = song_rows::soprano; row <= song_rows::bass; ++row)
                rows[row][column] = separator_text(width, denominator, position);
    }
}
