/*
 * Turns a song into the tree of values that saving writes, and such a tree back into a song.
 * make_project_record flattens the grid column by column into three lists. On the way back
 * read_project_record checks the entries and throws at the first one it refuses; opened_song then
 * builds a blank grid and refill_cells pours the lists into it. The lists carry no row or column
 * numbers, so both directions must walk the cells in the same order.
 */
#include "documents/project/project_record.h"

#include <algorithm>
#include <string>

#include <QCoreApplication>

#include "documents/value_stream/utf8.h"
#include "notation/time_signature.h"

namespace {
constexpr int marks_row = song_rows::marks;
constexpr int first_voice_row = song_rows::soprano;
constexpr int last_voice_row = song_rows::bass;
constexpr int first_lyric_row = song_rows::first_lyric;

class RecordBuilder {
public:
    ValueId string(const QString& text) {
        to_utf8(text, scratch_);
        return tree.add_string(scratch_);
    }
    ValueId key(const char* name) { return tree.add_string(name); }
    void set(const char* name, ValueId value) { tree.set_item(tree.root, key(name), value); }

    ValueTree tree;

private:
    std::string scratch_;
};

QString to_qstring(std::string_view utf8) {
    if (utf8.empty())
        return QString();
    return QString::fromUtf8(utf8.data(), int(utf8.size()));
}

// The message is stored as UTF-8, so whoever catches the error must decode what() as UTF-8. Since
// this never returns, the callers can use an optional right after testing it.
[[noreturn]] void refuse(const QString& why) {
    throw ProjectRecordError(why.toStdString());
}

QString string_entry(const ValueTree& tree, ValueId record, const char* key) {
    const std::optional<ValueId> value = tree.find(record, key);
    if (!value)
        refuse(QCoreApplication::translate("ProjectFile", "entrée « %1 » absente")
                   .arg(QLatin1String(key)));
    if (tree.kind(*value) != ValueKind::string)
        refuse(QCoreApplication::translate("ProjectFile", "« %1 » n'est pas un texte")
                   .arg(QLatin1String(key)));
    return to_qstring(tree.string(*value));
}

QStringList list_entry(const ValueTree& tree, ValueId record, const char* key) {
    const std::optional<ValueId> value = tree.find(record, key);
    if (!value)
        refuse(QCoreApplication::translate("ProjectFile", "entrée « %1 » absente")
                   .arg(QLatin1String(key)));
    if (tree.kind(*value) != ValueKind::list)
        refuse(QCoreApplication::translate("ProjectFile", "« %1 » n'est pas une liste")
                   .arg(QLatin1String(key)));
    const std::vector<ValueId>& items = tree.items(*value);
    QStringList texts;
    texts.reserve(int(std::min<std::size_t>(items.size(), INT32_MAX / 8)));
    for (const ValueId item : items) {
        if (tree.kind(item) != ValueKind::string)
            refuse(QCoreApplication::translate("ProjectFile",
                                               "« %1 » contient autre chose que des textes")
                       .arg(QLatin1String(key)));
        texts.append(to_qstring(tree.string(item)));
    }
    return texts;
}
} // namespace

ValueTree make_project_record(const Song& song) {
    RecordBuilder b;
    const int columns = song.column_count();
    // Besides the cells, 20 values are added: the dictionary, its ten keys and nine values, since
    // titre and lohateny share one.
    b.tree.reserve(std::size_t(columns) * Song::row_count + 20,
                   std::size_t(columns) * Song::row_count * 2);
    b.tree.root = b.tree.add_dictionary();

    const ValueId title = b.string(song.title.trimmed());
    b.set("titre", title);
    b.set("signature_rythmique", b.string(song.time_signature));
    b.set("tempo", b.string(song.tempo));
    b.set("lohateny", title);
    b.set("tonalite", b.string(song.key));
    b.set("mesures", b.tree.add_integer(song.measure_count()));

    const ValueId marks = b.tree.add_list();
    b.set("indications", marks);
    const ValueId voices = b.tree.add_list();
    b.set("voix", voices);
    const ValueId lyrics = b.tree.add_list();
    b.set("paroles", lyrics);
    // The lists are filled after they are placed; what counts is the order
    // in which the writer meets the strings, and it meets them list by list.
    for (int c = 0; c < columns; ++c) {
        // voix gets soprano to bass of column 0, then of column 1, so the voices of column c start
        // at entry 4 * c. Empty cells are added as well, or every later entry would shift.
        b.tree.append(marks, b.string(song.rows[marks_row].value(c)));
        for (int row = first_voice_row; row <= last_voice_row; ++row)
            b.tree.append(voices, b.string(song.rows[row].value(c)));
        for (int row = first_lyric_row; row < Song::row_count; ++row)
            b.tree.append(lyrics, b.string(song.rows[row].value(c)));
    }
    b.set("auteur", b.string(song.author.trimmed()));
    // b.tree is a member, which return does not move by itself; without std::move the whole tree
    // would be copied.
    return std::move(b.tree);
}

ProjectRecord read_project_record(const ValueTree& tree) {
    const ValueId root = tree.root;
    if (!tree.contains(root) || tree.kind(root) != ValueKind::dictionary)
        refuse(QCoreApplication::translate("ProjectFile", "la valeur n'est pas un dictionnaire"));
    const std::optional<ValueId> measures_entry = tree.find(root, "mesures");
    if (!measures_entry)
        refuse(QCoreApplication::translate("ProjectFile", "entrée « %1 » absente")
                   .arg(QLatin1String("mesures")));
    if (tree.kind(*measures_entry) != ValueKind::integer)
        refuse(QCoreApplication::translate("ProjectFile", "« %1 » n'est pas un entier")
                   .arg(QLatin1String("mesures")));

    ProjectRecord record;
    // A number that tree.integer cannot give keeps only its side: a huge one becomes 10001 and is
    // refused just below, a hugely negative one becomes -1 and opens as one measure.
    if (const auto count = tree.integer(*measures_entry))
        record.measures = *count;
    else
        record.measures = tree.is_negative(*measures_entry) ? -1 : max_record_measures + 1;
    if (record.measures > max_record_measures)
        refuse(QCoreApplication::translate("ProjectFile", "« %1 » dépasse %2")
                   .arg(QLatin1String("mesures"))
                   .arg(qlonglong(max_record_measures)));

    record.title = string_entry(tree, root, "titre");
    record.time_signature = string_entry(tree, root, "signature_rythmique");
    if (columns_per_measure(record.time_signature) == 0)
        refuse(QCoreApplication::translate("ProjectFile", "signature rythmique inconnue"));
    record.tempo = string_entry(tree, root, "tempo");
    record.key = string_entry(tree, root, "tonalite");
    // Looked up first because string_entry refuses a missing entry. Without auteur, author stays
    // unset, which differs from an empty author.
    if (tree.find(root, "auteur"))
        record.author = string_entry(tree, root, "auteur");
    record.marks = list_entry(tree, root, "indications");
    record.voices = list_entry(tree, root, "voix");
    record.lyrics = list_entry(tree, root, "paroles");
    return record;
}

// The length of the list tells the layout. For 2 measures of 4 columns, 4 * 2 * 4 = 32 lyrics mean
// four lines a column; 48, or any other count, means six. The stored measures are used, so with
// mesures 0 only an empty list gives four.
int refilled_lyric_rows(const ProjectRecord& record, int measure_width) {
    const std::int64_t four_lines = 4 * record.measures * measure_width;
    return record.lyrics.size() == four_lines ? 4 : Song::row_count - first_lyric_row;
}

// The marks set how many columns are refilled: with 5 marks on a grid of 8 columns, columns 5 to 7
// get nothing, even if voix and paroles have texts for them.
void refill_cells(const ProjectRecord& record, int column_count, int measure_width,
                  const std::function<void(int row, int column, const QString& text)>& set_text) {
    const int lyric_rows = refilled_lyric_rows(record, measure_width);
    // Columns past the grid are skipped; so are all later ones.
    const int columns = std::min<qsizetype>(record.marks.size(), column_count);
    int voice_at = 0;
    int lyric_at = 0;
    for (int c = 0; c < columns; ++c) {
        if (!record.marks[c].isEmpty())
            set_text(marks_row, c, record.marks[c]);
        // The loop steps voice_at for skipped entries too; otherwise the next text would land in
        // the wrong row.
        for (int row = first_voice_row; row <= last_voice_row; ++row, ++voice_at) {
            if (voice_at >= record.voices.size())
                continue;
            const QString& text = record.voices[voice_at];
            if (!text.isEmpty() && text != ":" && text != "|")
                set_text(row, c, text);
        }
        for (int k = 0; k < lyric_rows; ++k, ++lyric_at) {
            if (lyric_at >= record.lyrics.size())
                continue;
            const QString& text = record.lyrics[lyric_at];
            if (!text.isEmpty())
                set_text(first_lyric_row + k, c, text);
        }
    }
}

// Drops other characters and stops at the third digit: "12a05" gives "120". A text without digits
// gives an empty tempo.
QString tempo_field_text(const QString& text) {
    QString digits;
    for (const QChar c : text) {
        if (digits.size() == 3)
            break;
        if (c.isDigit())
            digits.append(c);
    }
    return digits;
}

// rebuilt_measures turns 0 or less into 1, and a record from read_project_record has at most 10000
// measures, so the number fits an int.
Song opened_song(const ProjectRecord& record) {
    Song song = Song::blank(record.time_signature, record.rebuilt_measures());
    song.title = record.title;
    song.author = record.author.value_or(QString());
    // A blank page shows the first key; a key the list lacks leaves it so.
    song.key = ALL_KEYS_LIST.contains(record.key) ? record.key : ALL_KEYS_LIST.first();
    song.tempo = tempo_field_text(record.tempo);
    refill_cells(
        record, song.column_count(), song.measure_width(),
        [&song](int row, int column, const QString& text) { song.rows[row][column] = text; });
    return song;
}
