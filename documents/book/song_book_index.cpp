#include "documents/book/song_book_index.h"

#include <algorithm>

#include <QLocale>
#include <QRegularExpression>

#include "song/song_rows.h"

namespace {
constexpr int first_line_length = 40;

// An apostrophe marks an elision ("an'ny", "an' Andriamanitra"), and a
// hyphen between two letters joins a compound word ("Jean-Pierre"): neither
// ends the line as punctuation does.
bool ends_the_line(const QString& text, int at) {
    const QChar ch = text[at];
    if (!ch.isPunct() && !ch.isSymbol())
        return false;
    if (ch == '\'' || ch == QChar(0x2019))
        return false;
    if (ch == '-' && at > 0 && at + 1 < text.size() && text[at - 1].isLetter() &&
        text[at + 1].isLetter())
        return false;
    return true;
}

// Cells of one row in order, a syllable that ends or starts with a hyphen
// glued to its neighbour; cells holding only hyphens or underscores (a held
// syllable) say nothing.
QString joined_syllables(const QStringList& cells) {
    static const QRegularExpression only_marks("^[-_\\s]*$");
    QString text;
    bool glue = false;
    for (const QString& cell : cells) {
        QString syllable = cell.simplified();
        if (syllable.isEmpty() || only_marks.match(syllable).hasMatch())
            continue;
        const bool starts_glued = syllable.startsWith('-');
        while (syllable.startsWith('-'))
            syllable.remove(0, 1);
        const bool ends_glued = syllable.endsWith('-');
        while (syllable.endsWith('-'))
            syllable.chop(1);
        if (!text.isEmpty() && !glue && !starts_glued)
            text += ' ';
        text += syllable;
        glue = ends_glued;
    }
    return text;
}
} // namespace

QString first_lyric_line(const Song& song) {
    QString text;
    for (int r = song_rows::first_lyric; r < Song::row_count && text.isEmpty(); ++r)
        text = joined_syllables(song.rows[r]);

    static const QRegularExpression verse_number(R"(^\d+\s*[.)]\s*)");
    text.remove(verse_number);

    int end = 0;
    while (end < text.size() && !ends_the_line(text, end))
        ++end;
    if (end > first_line_length) {
        end = first_line_length;
        // A word cut in two is left out whole.
        if (text[end].isLetterOrNumber() && text[end - 1].isLetterOrNumber()) {
            const int space = text.lastIndexOf(' ', end - 1);
            if (space > 0)
                end = space;
        }
    }
    return text.left(end).trimmed();
}

QString one_line_title(const QString& title) {
    return QString(title).replace("\\n", " ").simplified();
}

QString index_sort_key(const QString& text) {
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString key;
    key.reserve(decomposed.size());
    for (const QChar ch : decomposed) {
        if (ch.isLetterOrNumber())
            key += ch;
        else if (ch.isSpace() && !key.isEmpty() && !key.endsWith(' '))
            key += ' ';
    }
    return key.trimmed().toCaseFolded();
}

// One collator for a whole sort: making one costs far more than a comparison.
IndexKeyOrder::IndexKeyOrder() : collator_(QLocale()) {}

bool IndexKeyOrder::operator()(const QString& a, const QString& b) const {
    const int order = collator_.compare(a, b);
    // Keys the language holds equal still sort one way, whatever their order.
    return order != 0 ? order < 0 : a < b;
}

QVector<SongBookIndexEntry> sorted_index(QVector<SongBookIndexEntry> entries) {
    struct Keyed {
        QString key;
        SongBookIndexEntry entry;
    };
    QVector<Keyed> keyed;
    for (SongBookIndexEntry& entry : entries) {
        entry.text = entry.text.simplified();
        if (entry.text.isEmpty())
            continue;
        keyed.push_back({index_sort_key(entry.text), entry});
    }
    // A first line that reads as its own song's title adds nothing.
    QVector<Keyed> kept;
    for (const Keyed& k : keyed) {
        const bool repeats_title =
            !k.entry.is_title && std::any_of(keyed.begin(), keyed.end(), [&k](const Keyed& o) {
                return o.entry.is_title && o.entry.number == k.entry.number && o.key == k.key;
            });
        if (!repeats_title)
            kept.push_back(k);
    }
    const IndexKeyOrder key_order;
    std::stable_sort(kept.begin(), kept.end(), [&key_order](const Keyed& a, const Keyed& b) {
        if (a.key != b.key)
            return key_order(a.key, b.key);
        if (a.entry.text != b.entry.text)
            return a.entry.text < b.entry.text;
        return a.entry.number < b.entry.number;
    });
    QVector<SongBookIndexEntry> sorted;
    for (const Keyed& k : kept)
        sorted.push_back(k.entry);
    return sorted;
}
