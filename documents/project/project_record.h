#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>

#include <QString>
#include <QStringList>

#include "documents/value_stream/value_tree.h"
#include "song/song.h"

// A record that opening refuses; the page shows its one message for all.
class ProjectRecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// More measures than this is no song but a damaged or hostile file.
inline constexpr std::int64_t max_record_measures = 10000;

// What opening takes from a record, checked, each entry as the file holds
// it (its name in the file beside it); opened_song makes the song of it.
struct ProjectRecord {
    QString title;                 // titre
    QString time_signature;        // signature_rythmique
    QString tempo;                 // tempo, as typed
    QString key;                   // tonalite
    std::optional<QString> author; // auteur, which older files lack
    // mesures, as stored, 0 and below included (they open as one measure).
    std::int64_t measures = 0;
    QStringList marks;  // indications: one a column
    QStringList voices; // voix: four a column, soprano to bass
    QStringList lyrics; // paroles: four or six a column

    int rebuilt_measures() const { return int(std::max<std::int64_t>(measures, 1)); }
};

// The record that saving writes: the ten entries in order, the trimmed title
// one string object under both titre and lohateny, mesures the song's whole
// measures.
ValueTree make_project_record(const Song& song);

// Refuses anything but a dictionary with mesures and the other entries of
// the kinds saving writes (auteur may be missing), an offered time signature
// and at most max_record_measures measures. Throws ProjectRecordError.
ProjectRecord read_project_record(const ValueTree& tree);

// The lyric rows the refill goes through: 6 to 9 for files of four lyric
// lines per column, else 6 to 11.
int refilled_lyric_rows(const ProjectRecord& record, int measure_width);

// Calls set_text for every cell that the refill writes, in order, on a grid
// of column_count columns; cells it leaves alone are not named.
void refill_cells(const ProjectRecord& record, int column_count, int measure_width,
                  const std::function<void(int row, int column, const QString& text)>& set_text);

// The tempo field takes digits only, three at most.
QString tempo_field_text(const QString& text);

// The whole song that opening the record on a blank page leaves: the rebuilt
// grid's layout and numbers, then the refill.
Song opened_song(const ProjectRecord& record);
