#include "documents/exchange/musicxml_import.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "documents/exchange/musicxml_archive.h"
#include "documents/exchange/musicxml_reader.h"
#include "notation/keys.h"
#include "notation/time_signature.h"
#include "notation/voice_cell_writer.h"

namespace {
constexpr int default_tempo = 80;
// Repeats written out may multiply the notes; past this the song is refused.
constexpr std::int64_t max_written_notes = 4000000;

// Where one voice of the song comes from in the score.
struct VoiceSource {
    std::size_t part = 0;
    QString voice; // the MusicXML voice
    // A staff that writes two voices as chords: the upper voice takes the
    // top notes, the lower one the bottom notes, both the single notes.
    bool split = false;
};
using VoiceSources = std::array<std::optional<VoiceSource>, 4>;

// A note of one voice of the song, in beats from the song's start.
struct SongNote {
    Rational onset;
    Rational end;
    int midi = 0;
    bool tie_start = false;
    bool tie_stop = false;
    std::vector<MusicXmlLyric> lyrics;
};

// One measure of the score as the performer meets it, repeats written out.
struct PlayedMeasure {
    std::size_t measure = 0;
    // Its pass through the repeated section it belongs to, of `passes`;
    // one pass of one outside a repeat.
    int pass = 1;
    int passes = 1;
    std::size_t section = 0; // the place in the order where that section is first played
};

// A played measure where the song writes it.
struct MeasureCopy {
    std::size_t measure = 0;
    Rational start; // beats from the song's start
    // Pass `pass` of a section played `shared_passes` times whose lyric lines
    // are shared out among its passes; 1 where every pass sings every line.
    int pass = 1;
    int shared_passes = 1;
};

struct TimeSignature {
    QString text;
    int beats = 4;
    int beats_per_quarter = 1; // a beat cell is a quarter note in x/4, an eighth in x/8
};

// --- The time signature ---

TimeSignature song_time_signature(const MusicXmlScore& score) {
    QString first;
    for (const MusicXmlPart& part : score.parts)
        for (const MusicXmlMeasure& measure : part.measures)
            for (const QString& time : measure.time_signatures) {
                if (first.isEmpty())
                    first = time;
                else if (time != first)
                    throw MusicXmlError(
                        QCoreApplication::translate("MusicXmlImport",
                                                    "la signature rythmique change (de %1 à %2, "
                                                    "mesure %3) : un chant n'en a qu'une")
                            .arg(first, time, measure.number));
            }
    if (first.isEmpty())
        throw MusicXmlError(QCoreApplication::translate(
            "MusicXmlImport", "la partition n'a pas de signature rythmique"));
    if (columns_per_measure(first) == 0)
        throw MusicXmlError(QCoreApplication::translate("MusicXmlImport",
                                                        "la signature rythmique %1 n'est pas prise "
                                                        "en charge (seules 2/4, 3/4, 4/4, 6/8, 9/8 "
                                                        "et 12/8 le sont)")
                                .arg(first));
    TimeSignature time;
    time.text = first;
    time.beats = first.section('/', 0, 0).toInt();
    time.beats_per_quarter = first.endsWith("/8") ? 2 : 1;
    return time;
}

// --- Which parts and voices sing ---

bool sounds(const MusicXmlNote& note) {
    return !note.grace && !note.cue && note.midi >= 0 && note.duration > Rational(0);
}

// The voices a part sings in, by number, then the others as they come.
QStringList part_voices(const MusicXmlPart& part) {
    QStringList voices;
    for (const MusicXmlMeasure& measure : part.measures)
        for (const MusicXmlNote& note : measure.notes)
            if (sounds(note) && !voices.contains(note.voice))
                voices.append(note.voice);
    std::stable_sort(voices.begin(), voices.end(), [](const QString& a, const QString& b) {
        bool a_number = false;
        bool b_number = false;
        const int x = a.toInt(&a_number);
        const int y = b.toInt(&b_number);
        if (a_number && b_number)
            return x < y;
        return a_number && !b_number;
    });
    if (voices.isEmpty())
        voices.append("1");
    return voices;
}

bool has_chords(const MusicXmlPart& part, const QString& voice) {
    for (const MusicXmlMeasure& measure : part.measures)
        for (const MusicXmlNote& note : measure.notes)
            if (note.chord && note.voice == voice && sounds(note))
                return true;
    return false;
}

// The voice (0 soprano ... 3 bass) a part's name gives, or -1.
int voice_named(const MusicXmlPart& part) {
    // Besides a voice's key and its written name, in lower case.
    static const std::array<QStringList, 4> other_names = {
        QStringList{"sopran", "s"}, QStringList{"alt", "a"}, QStringList{"t"}, QStringList{"b"}};
    for (QString name : {part.name, part.abbreviation}) {
        name = name.trimmed().toLower();
        if (name.endsWith('.'))
            name.chop(1);
        for (Voice voice : all_voices) {
            const VoiceTraits& traits = voice_traits(voice);
            if (name == QLatin1String(traits.key) ||
                name == QString::fromUtf8(traits.written_name).toLower() ||
                other_names[std::size_t(voice_index(voice))].contains(name))
                return voice_index(voice);
        }
    }
    return -1;
}

QString part_label(const MusicXmlPart& part) {
    return part.name.isEmpty() ? part.id : part.name;
}

// Two voices of one staff: its first two voices, or its one voice split by chords.
std::optional<std::pair<VoiceSource, VoiceSource>> two_voices(std::size_t index,
                                                              const MusicXmlPart& part) {
    const QStringList voices = part_voices(part);
    if (voices.size() >= 2)
        return std::make_pair(VoiceSource{index, voices[0], false},
                              VoiceSource{index, voices[1], false});
    if (has_chords(part, voices[0]))
        return std::make_pair(VoiceSource{index, voices[0], true},
                              VoiceSource{index, voices[0], true});
    return std::nullopt;
}

VoiceSources by_names(const MusicXmlScore& score) {
    VoiceSources sources;
    for (std::size_t p = 0; p < score.parts.size(); ++p) {
        const int v = voice_named(score.parts[p]);
        if (v >= 0 && !sources[std::size_t(v)])
            sources[std::size_t(v)] = VoiceSource{p, part_voices(score.parts[p]).first(), false};
    }
    return sources;
}

VoiceSources by_order(const MusicXmlScore& score) {
    VoiceSources sources;
    const std::size_t parts = score.parts.size();
    if (parts == 2) {
        const auto upper = two_voices(0, score.parts[0]);
        const auto lower = two_voices(1, score.parts[1]);
        if (upper && lower) {
            sources = {upper->first, upper->second, lower->first, lower->second};
            return sources;
        }
    }
    if (parts == 1) {
        const QStringList voices = part_voices(score.parts[0]);
        if (voices.size() >= 2) {
            for (int v = 0; v < std::min<int>(4, voices.size()); ++v)
                sources[std::size_t(v)] = VoiceSource{0, voices[v], false};
            return sources;
        }
        if (const auto pair = two_voices(0, score.parts[0])) {
            sources[0] = pair->first;
            sources[1] = pair->second;
            return sources;
        }
    }
    for (std::size_t p = 0; p < std::min<std::size_t>(parts, 4); ++p)
        sources[p] = VoiceSource{p, part_voices(score.parts[p]).first(), false};
    return sources;
}

VoiceSources choose_voices(const MusicXmlScore& score, ImportRemarks& remarks) {
    VoiceSources sources = by_names(score);
    if (std::none_of(sources.begin(), sources.end(), [](const auto& s) { return s.has_value(); }))
        sources = by_order(score);
    // Say what is left out: whole parts, and voices of the parts that sing.
    for (std::size_t p = 0; p < score.parts.size(); ++p) {
        QStringList sung;
        for (const auto& source : sources)
            if (source && source->part == p)
                sung.append(source->voice);
        const QStringList voices = part_voices(score.parts[p]);
        if (sung.isEmpty()) {
            remarks.add(
                std::nullopt, std::nullopt,
                QCoreApplication::translate("MusicXmlImport", "partie « %1 » laissée de côté")
                    .arg(part_label(score.parts[p])));
            continue;
        }
        for (const QString& voice : voices)
            if (!sung.contains(voice))
                remarks.add(std::nullopt, std::nullopt,
                            QCoreApplication::translate(
                                "MusicXmlImport", "voix %1 de la partie « %2 » laissée de côté")
                                .arg(voice, part_label(score.parts[p])));
    }
    return sources;
}

// --- Measures in the order they are sung ---

struct Barlines {
    bool forward = false;
    bool backward = false;
    int times = 2;
    std::set<int> endings; // the endings this measure belongs to
};

std::set<int> ending_numbers(const QString& written) {
    static const QRegularExpression number(QStringLiteral("(\\d+)(?:\\s*-\\s*(\\d+))?"));
    std::set<int> numbers;
    auto it = number.globalMatch(written);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const int from = match.captured(1).toInt();
        const int to = match.captured(2).isEmpty() ? from : match.captured(2).toInt();
        for (int n = from; n <= to && n <= from + 16; ++n)
            numbers.insert(n);
    }
    if (numbers.empty())
        numbers.insert(1);
    return numbers;
}

std::vector<Barlines> score_barlines(const MusicXmlScore& score, std::size_t measure_count) {
    std::vector<Barlines> barlines(measure_count);
    std::set<int> ending;
    bool in_ending = false;
    for (std::size_t i = 0; i < measure_count; ++i) {
        bool ending_start = false;
        bool ending_stop = false;
        for (const MusicXmlPart& part : score.parts) {
            if (i >= part.measures.size())
                continue;
            const MusicXmlMeasure& m = part.measures[i];
            barlines[i].forward = barlines[i].forward || m.repeat_forward;
            if (m.repeat_backward && !barlines[i].backward) {
                barlines[i].backward = true;
                barlines[i].times = m.repeat_times;
            }
            if (m.ending_start && !ending_start) {
                ending_start = true;
                ending = ending_numbers(m.ending_numbers);
            }
            ending_stop = ending_stop || m.ending_stop;
        }
        if (ending_start)
            in_ending = true;
        if (in_ending)
            barlines[i].endings = ending;
        if (ending_stop)
            in_ending = false;
    }
    return barlines;
}

// The performer's order: repeated sections played again, each ending on its
// own pass.
std::vector<PlayedMeasure> performance_order(const MusicXmlScore& score,
                                             std::size_t measure_count) {
    const std::vector<Barlines> barlines = score_barlines(score, measure_count);
    std::vector<PlayedMeasure> order;
    std::map<std::size_t, int> repeats_done;
    std::size_t i = 0;
    std::size_t section_start = 0;
    int pass = 1;
    bool jumped = false;
    bool section_done = false;
    std::int64_t written_notes = 0;
    // Where the section being played began in the order, while its passes
    // can still be told apart, and the bar line that sends it back.
    std::optional<std::size_t> section_first = 0;
    std::optional<std::size_t> going_back_at;
    const auto start_section = [&](std::size_t at) {
        section_start = at;
        pass = 1;
        section_first = order.size();
        going_back_at.reset();
    };
    while (i < measure_count) {
        const Barlines& bar = barlines[i];
        if (bar.forward && !jumped)
            start_section(i);
        jumped = false;
        if (!bar.endings.empty() && !bar.endings.count(pass)) {
            ++i;
            continue;
        }
        // The last ending sung, the section is over.
        if (going_back_at && i > *going_back_at && bar.endings.empty()) {
            going_back_at.reset();
            section_first.reset();
        }
        if (bar.endings.empty() && section_done) {
            section_done = false;
            start_section(i);
        }
        order.push_back({i, going_back_at ? pass : 1,
                         going_back_at ? barlines[*going_back_at].times : 1,
                         section_first.value_or(0)});
        for (const MusicXmlPart& part : score.parts)
            if (i < part.measures.size())
                written_notes += std::int64_t(part.measures[i].notes.size()) + 1;
        if (written_notes > max_written_notes)
            throw MusicXmlError(QCoreApplication::translate(
                "MusicXmlImport", "trop de notes une fois les reprises écrites"));
        if (bar.backward) {
            int& done = repeats_done[i];
            if (done + 1 < bar.times) {
                if (!going_back_at && section_first) {
                    going_back_at = i;
                    for (std::size_t k = *section_first; k < order.size(); ++k)
                        order[k].passes = bar.times;
                }
                ++done;
                ++pass;
                i = section_start;
                jumped = true;
                continue;
            }
            done = 0;
            section_done = true;
        }
        ++i;
    }
    return order;
}

// The highest lyric line sung in the measures of a section by the voices the
// song takes.
int lyric_lines(const MusicXmlScore& score, const VoiceSources& sources,
                const std::set<std::size_t>& measures) {
    int lines = 0;
    for (const auto& source : sources) {
        if (!source)
            continue;
        const MusicXmlPart& part = score.parts[source->part];
        for (std::size_t measure : measures) {
            if (measure >= part.measures.size())
                continue;
            for (const MusicXmlNote& note : part.measures[measure].notes)
                if (sounds(note) && note.voice == source->voice)
                    for (const MusicXmlLyric& lyric : note.lyrics)
                        lines = std::max(lines, lyric.verse);
        }
    }
    return lines;
}

// A section played n times that holds a multiple of n lyric lines has its
// verses written one after the other in each line: each pass takes its own.
void share_lyric_lines(std::vector<MeasureCopy>& copies, const std::vector<PlayedMeasure>& order,
                       const MusicXmlScore& score, const VoiceSources& sources, int beats,
                       ImportRemarks& remarks) {
    std::map<std::size_t, std::set<std::size_t>> sections;
    for (const PlayedMeasure& played : order)
        if (played.passes > 1)
            sections[played.section].insert(played.measure);
    for (const auto& [section, measures] : sections) {
        const int passes = order[section].passes;
        const int lines = lyric_lines(score, sources, measures);
        if (lines == 0 || lines % passes != 0)
            continue;
        for (std::size_t k = section;
             k < order.size() && order[k].section == section && order[k].passes > 1; ++k) {
            copies[k].pass = order[k].pass;
            copies[k].shared_passes = passes;
        }
        remarks.add(int((copies[section].start / Rational(beats)).floor()) + 1, std::nullopt,
                    QCoreApplication::translate(
                        "MusicXmlImport", "reprise : chaque passage prend ses propres paroles"));
    }
}

// The words a pass sings: line p, p + n, p + 2n... of a section played n
// times whose lines are shared, into the rows from the first.
std::vector<MusicXmlLyric> lyrics_of_pass(const std::vector<MusicXmlLyric>& lyrics,
                                          const MeasureCopy& copy) {
    if (copy.shared_passes == 1)
        return lyrics;
    std::vector<MusicXmlLyric> sung;
    for (const MusicXmlLyric& lyric : lyrics) {
        const int after = lyric.verse - copy.pass;
        if (after >= 0 && after % copy.shared_passes == 0)
            sung.push_back({after / copy.shared_passes + 1, lyric.text});
    }
    return sung;
}

// --- Keys ---

struct KeyPlace {
    std::size_t measure;
    Rational onset;
    int key;
};

// The key a measure starts in, read in the score's own order.
std::vector<int> keys_at_measure_starts(const MusicXmlPart& part, std::size_t measure_count,
                                        int& first_key) {
    std::vector<int> keys(measure_count, 0);
    bool known = false;
    int key = 0;
    for (std::size_t i = 0; i < measure_count; ++i) {
        if (i < part.measures.size() && !part.measures[i].keys.empty() &&
            part.measures[i].keys.front().onset == Rational(0)) {
            key = part.measures[i].keys.front().key;
        }
        keys[i] = key;
        if (!known && i < part.measures.size() && !part.measures[i].keys.empty()) {
            first_key = part.measures[i].keys.front().key;
            known = true;
        }
        if (i < part.measures.size())
            for (const MusicXmlKeyChange& change : part.measures[i].keys)
                key = change.key;
    }
    if (!known)
        first_key = 0;
    return keys;
}

// Beat -> key from that beat on, the first entry being the song's key.
std::map<std::int64_t, int> song_keys(const MusicXmlPart& part, std::size_t measure_count,
                                      const std::vector<MeasureCopy>& copies,
                                      int beats_per_quarter) {
    int first_key = 0;
    const std::vector<int> at_start = keys_at_measure_starts(part, measure_count, first_key);
    std::map<std::int64_t, int> keys{{0, copies.empty() ? first_key : at_start[copies[0].measure]}};
    int current = keys[0];
    auto set_key = [&](const Rational& at, int key) {
        // A key that takes effect inside a beat applies from the next one.
        const Rational beat_start(at.floor());
        const std::int64_t beat = beat_start == at ? at.floor() : at.floor() + 1;
        if (key == current)
            return;
        current = key;
        keys[beat] = key;
    };
    for (const MeasureCopy& copy : copies) {
        set_key(copy.start, at_start[copy.measure]);
        if (copy.measure < part.measures.size())
            for (const MusicXmlKeyChange& change : part.measures[copy.measure].keys)
                if (change.onset > Rational(0))
                    set_key(copy.start + change.onset * beats_per_quarter, change.key);
    }
    return keys;
}

// --- One voice ---

// Where a voice of the song is written.
using VoiceWork = VoicePlace;

std::vector<SongNote> placed_notes(const MusicXmlPart& part, const VoiceSource& source,
                                   const std::vector<MeasureCopy>& copies, int beats_per_quarter) {
    std::vector<SongNote> notes;
    for (const MeasureCopy& copy : copies) {
        if (copy.measure >= part.measures.size())
            continue;
        for (const MusicXmlNote& note : part.measures[copy.measure].notes) {
            if (!sounds(note) || note.voice != source.voice)
                continue;
            const Rational onset = copy.start + note.onset * beats_per_quarter;
            notes.push_back({onset, onset + note.duration * beats_per_quarter, note.midi,
                             note.tie_start, note.tie_stop, lyrics_of_pass(note.lyrics, copy)});
        }
    }
    std::stable_sort(notes.begin(), notes.end(),
                     [](const SongNote& a, const SongNote& b) { return a.onset < b.onset; });
    return notes;
}

// One note per onset: a chord keeps its top note in the upper voices, its
// bottom note in the lower ones; the words of all its notes stay.
std::vector<SongNote> one_note_per_onset(std::vector<SongNote> notes, const VoiceWork& work,
                                         bool split) {
    std::vector<SongNote> kept;
    for (std::size_t i = 0; i < notes.size();) {
        std::size_t j = i + 1;
        while (j < notes.size() && notes[j].onset == notes[i].onset)
            ++j;
        std::size_t pick = i;
        for (std::size_t k = i + 1; k < j; ++k)
            if (work.upper() ? notes[k].midi > notes[pick].midi : notes[k].midi < notes[pick].midi)
                pick = k;
        SongNote note = notes[pick];
        for (std::size_t k = i; k < j; ++k)
            for (const MusicXmlLyric& lyric : notes[k].lyrics)
                if (std::none_of(note.lyrics.begin(), note.lyrics.end(),
                                 [&](const MusicXmlLyric& l) { return l.verse == lyric.verse; }))
                    note.lyrics.push_back(lyric);
        const std::size_t size = j - i;
        if (size > (split ? 2 : 1))
            work.remark(
                note.onset,
                work.upper()
                    ? QCoreApplication::translate("MusicXmlImport",
                                                  "accord : seule la note supérieure est gardée")
                    : QCoreApplication::translate("MusicXmlImport",
                                                  "accord : seule la note inférieure est gardée"));
        kept.push_back(std::move(note));
        i = j;
    }
    return kept;
}

// A note that overlaps the next one ends where it starts; a tied note goes on
// in the one before it.
std::vector<SongNote> joined_notes(std::vector<SongNote> notes, const VoiceWork& work) {
    std::vector<SongNote> joined;
    for (SongNote& note : notes) {
        if (!joined.empty()) {
            SongNote& before = joined.back();
            if (note.onset < before.end) {
                before.end = note.onset;
                work.remark(note.onset,
                            QCoreApplication::translate(
                                "MusicXmlImport", "notes superposées : la première est écourtée"));
            }
            if ((before.tie_start || note.tie_stop) && before.midi == note.midi &&
                before.end == note.onset) {
                before.end = note.end;
                before.tie_start = note.tie_start;
                continue;
            }
        }
        joined.push_back(std::move(note));
    }
    return joined;
}

ImportedVoice write_voice(const std::vector<SongNote>& exact, std::int64_t beats,
                          const VoiceWork& work) {
    std::vector<ImportedNote> notes;
    notes.reserve(exact.size());
    for (const SongNote& note : exact)
        notes.push_back({note.onset, note.end, note.midi, note.lyrics});
    return write_imported_voice(notes, beats, work);
}

// --- The song ---

QString song_title(const MusicXmlScore& score, const QString& file_name) {
    for (const QString& title : {score.work_title, score.movement_title})
        if (!title.trimmed().isEmpty())
            return title.simplified();
    const QString base = QFileInfo(file_name).completeBaseName();
    return base.isEmpty() ? QString("Chant") : base;
}

QString song_tempo(const MusicXmlScore& score, const TimeSignature& time) {
    if (!score.tempo)
        return QString::number(default_tempo);
    // A beat cell of x/8 lasts 330 ms at tempo 60: the tempo that gives the
    // score's eighth notes their length is 0.66 of its quarter notes per minute.
    const double tempo = time.beats_per_quarter == 2 ? *score.tempo * 0.66 : *score.tempo;
    return QString::number(std::clamp(int(std::lround(tempo)), 1, 999));
}

MusicXmlImport import_score(const MusicXmlScore& score, const QString& file_name) {
    ImportRemarks remarks;
    const TimeSignature time = song_time_signature(score);
    const VoiceSources sources = choose_voices(score, remarks);
    if (score.has_jumps)
        remarks.add(std::nullopt, std::nullopt,
                    QCoreApplication::translate("MusicXmlImport",
                                                "renvois (D.C., D.S., coda, fin) non suivis"));
    if (score.has_unusual_key)
        remarks.add(std::nullopt, std::nullopt,
                    QCoreApplication::translate("MusicXmlImport",
                                                "armure inhabituelle lue comme do majeur"));

    std::size_t measure_count = 0;
    for (const MusicXmlPart& part : score.parts)
        measure_count = std::max(measure_count, part.measures.size());
    const Rational nominal(time.beats);
    std::vector<Rational> lengths(measure_count);
    for (std::size_t i = 0; i < measure_count; ++i) {
        Rational quarters;
        for (const MusicXmlPart& part : score.parts)
            if (i < part.measures.size())
                quarters = std::max(quarters, part.measures[i].length);
        lengths[i] = quarters == Rational(0) ? nominal : quarters * time.beats_per_quarter;
    }

    // A pickup ends the song's first measure, rests before it.
    const std::vector<PlayedMeasure> order = performance_order(score, measure_count);
    std::vector<MeasureCopy> copies;
    Rational at = order.empty() || lengths[order[0].measure] >= nominal
                      ? Rational(0)
                      : nominal - lengths[order[0].measure];
    const Rational most_beats(std::int64_t(max_record_measures) * time.beats);
    bool on_bar_lines = true;
    for (const PlayedMeasure& played : order) {
        const std::size_t measure = played.measure;
        // Pickups and the short measures that complete them may start
        // anywhere; a whole measure off the grid's bar lines is worth a word.
        if (lengths[measure] >= nominal) {
            const bool aligned = Rational((at / nominal).floor()) * nominal == at;
            if (on_bar_lines && !aligned)
                remarks.add(
                    int((at / nominal).floor()) + 1, std::nullopt,
                    QCoreApplication::translate(
                        "MusicXmlImport",
                        "mesure incomplète : les barres de mesure suivantes sont décalées"));
            on_bar_lines = aligned;
        }
        copies.push_back({measure, at, 1, 1});
        at += lengths[measure];
        if (at > most_beats)
            throw MusicXmlError(
                QCoreApplication::translate("MusicXmlImport", "le chant dépasserait %1 mesures")
                    .arg(qlonglong(max_record_measures)));
    }
    share_lyric_lines(copies, order, score, sources, time.beats, remarks);
    std::int64_t measures =
        std::max<std::int64_t>(1, (at / nominal).floor() + ((at / nominal).is_whole() ? 0 : 1));
    const std::int64_t beats = measures * time.beats;

    std::size_t key_part = 0;
    for (const auto& source : sources)
        if (source) {
            key_part = source->part;
            break;
        }
    const std::map<std::int64_t, int> keys =
        song_keys(score.parts[key_part], measure_count, copies, time.beats_per_quarter);

    std::array<ImportedVoice, 4> voices;
    for (int v = 0; v < 4; ++v) {
        const VoiceWork work{v, time.beats, &keys, &remarks};
        if (!sources[std::size_t(v)]) {
            voices[std::size_t(v)] = write_voice({}, beats, work);
            continue;
        }
        const VoiceSource& source = *sources[std::size_t(v)];
        std::vector<SongNote> notes =
            joined_notes(one_note_per_onset(placed_notes(score.parts[source.part], source, copies,
                                                         time.beats_per_quarter),
                                            work, source.split),
                         work);
        voices[std::size_t(v)] = write_voice(notes, beats, work);
    }
    const ImportedHeader header{song_title(score, file_name), time.text, song_tempo(score, time),
                                score.authors.join(" / ")};
    return imported_song(header, keys, std::move(voices), measures, remarks);
}
} // namespace

MusicXmlImport import_musicxml(const QByteArray& bytes, const QString& file_name) {
    try {
        const QByteArray xml = is_zip_archive(bytes) ? score_from_archive(bytes) : bytes;
        return import_score(read_musicxml(xml), file_name);
    } catch (const MusicXmlError&) {
        throw;
    } catch (const ImportError& error) {
        throw MusicXmlError(error.reason());
    } catch (const std::exception&) {
        // Durations whose sums no longer fit: no score of this world.
        throw MusicXmlError(QCoreApplication::translate(
            "MusicXmlImport", "durées hors limites : le fichier est endommagé"));
    }
}

MusicXmlImport import_musicxml_file(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw MusicXmlError(
            QCoreApplication::translate("MusicXmlImport", "%1 : %2").arg(path, file.errorString()));
    if (file.size() > max_musicxml_file_size)
        throw MusicXmlError(
            QCoreApplication::translate("MusicXmlImport", "%1 : fichier de plus de %2 Mo")
                .arg(path, QString::number(max_musicxml_file_size / (1024 * 1024))));
    const QByteArray bytes = file.read(max_musicxml_file_size + 1);
    if (file.error() != QFileDevice::NoError)
        throw MusicXmlError(
            QCoreApplication::translate("MusicXmlImport", "%1 : %2").arg(path, file.errorString()));
    try {
        return import_musicxml(bytes, path);
    } catch (const MusicXmlError& error) {
        throw MusicXmlError(
            QCoreApplication::translate("MusicXmlImport", "%1 : %2").arg(path, error.reason()));
    }
}
