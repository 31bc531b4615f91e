#include "documents/share/singers_page.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string_view>
#include <utility>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "documents/exchange/score_export.h"
#include "notation/keys.h"
#include "notation/time_signature.h"
#include "playback/channel_plan.h"
#include "playback/fluid_synthesizer.h"
#include "playback/mono_mp3.h"
#include "playback/note_samples.h"
#include "playback/performance_arrangement.h"
#include "playback/singing_bank.h"
#include "playback/sung_events.h"
#include "song/voice.h"

namespace {
constexpr int voice_velocity = 100;
constexpr int mp3_kbps = 64;
// A note is held this long in its recording before the recording loops.
constexpr double voice_sample_seconds = 2.0;
constexpr double click_sample_seconds = 0.4;
// A sung syllable's vowel is held this long after its consonant before its
// recording loops: enough for the loop to stay on the steady vowel.
constexpr double sung_hold_seconds = 0.5;
// A voice needs fewer bits than a piano's attack.
constexpr int sung_mp3_kbps = 48;
// What the sung syllables may add to the page, so that it still loads at
// once on a phone: past it, the page is made without them.
constexpr double sung_budget_bytes = 1.0e6;
// Decoders put a delay of their own, of unknown length, in front of an MP3.
// A short bump stands at a known distance before the note so that the page
// finds where the note begins whatever the delay.
constexpr int mark_position = 1024;
constexpr int mark_to_note = 8192;
constexpr int mark_half_width = 8;

// The page's texts by the names its template (as @TEXT:name@) and its
// script (in the song's "texts") know them by, translated when the page is
// written so that the page speaks the program's language.
struct PageText {
    const char* name;
    const char* source;
};
constexpr PageText page_texts[] = {
    {"settings", QT_TRANSLATE_NOOP("SingersPage", "Réglages")},
    {"voices", QT_TRANSLATE_NOOP("SingersPage", "Voix")},
    {"tutti", QT_TRANSLATE_NOOP("SingersPage", "Tutti")},
    {"tempo", QT_TRANSLATE_NOOP("SingersPage", "Tempo de travail")},
    //: The working tempo, %1 percent of the song's.
    {"percent", QT_TRANSLATE_NOOP("SingersPage", "%1 %")},
    {"loop", QT_TRANSLATE_NOOP("SingersPage", "Boucle")},
    //: Before the first measure of the loop: "Loop from [1] to [8]".
    {"loop_from", QT_TRANSLATE_NOOP("SingersPage", "de")},
    //: Before the last measure of the loop: "Loop from [1] to [8]".
    {"loop_to", QT_TRANSLATE_NOOP("SingersPage", "à")},
    {"loop_first", QT_TRANSLATE_NOOP("SingersPage", "Boucle : première mesure")},
    {"loop_last", QT_TRANSLATE_NOOP("SingersPage", "Boucle : dernière mesure")},
    {"count_in", QT_TRANSLATE_NOOP("SingersPage", "Décompte")},
    {"sing", QT_TRANSLATE_NOOP("SingersPage", "Chanter les notes")},
    {"download", QT_TRANSLATE_NOOP("SingersPage", "Télécharger l'audio")},
    {"score", QT_TRANSLATE_NOOP("SingersPage", "Partition")},
    //: The button that starts and stops the playing.
    {"play", QT_TRANSLATE_NOOP("SingersPage", "Lecture")},
    {"position", QT_TRANSLATE_NOOP("SingersPage", "Position")},
    {"play_from", QT_TRANSLATE_NOOP("SingersPage", "Jouer depuis la mesure %1")},
    //: The measure being played, %1, of the song's %2.
    {"measure_of", QT_TRANSLATE_NOOP("SingersPage", "Mesure %1 sur %2")},
    //: The page's title when the song has none.
    {"untitled", QT_TRANSLATE_NOOP("SingersPage", "Chant")},
    //: The key line: %1 is the song's key, as G or Bb.
    {"key", QT_TRANSLATE_NOOP("SingersPage", "Do dia %1")},
    //: The check box that silences voice %1.
    {"mute_voice", QT_TRANSLATE_NOOP("SingersPage", "Muet : %1")},
    {"mute", QT_TRANSLATE_NOOP("SingersPage", "muet")},
    {"no_notes", QT_TRANSLATE_NOOP("SingersPage", "Le chant n'a aucune note à jouer.")},
    {"preparing", QT_TRANSLATE_NOOP("SingersPage", "Préparation de l'audio…")},
    //: %1 is the name of the audio file.
    {"saved", QT_TRANSLATE_NOOP("SingersPage", "Audio enregistré : %1")},
    {"not_prepared", QT_TRANSLATE_NOOP("SingersPage", "L'audio n'a pas pu être préparé.")},
    {"loading", QT_TRANSLATE_NOOP("SingersPage", "Chargement des sons…")},
    {"not_loaded", QT_TRANSLATE_NOOP("SingersPage", "Les sons n'ont pas pu être chargés.")},
    {"mic", QT_TRANSLATE_NOOP("SingersPage", "Chanter avec le micro")},
    {"mic_advice",
     QT_TRANSLATE_NOOP("SingersPage",
                       "Choisissez votre voix ; avec un casque, le micro n'entend que vous.")},
    {"mic_own", QT_TRANSLATE_NOOP("SingersPage", "Entendre ma voix doucement")},
    //: Before the choice of how far from the note a sung pitch is still in tune: "In tune within [±
    //: 30 cents]".
    {"mic_tolerance", QT_TRANSLATE_NOOP("SingersPage", "Juste à")},
    //: How far from the note, %1 hundredths of a semitone, a sung pitch is still in tune.
    {"mic_cents", QT_TRANSLATE_NOOP("SingersPage", "± %1 cents")},
    //: %1: from the microphone's opening to the song's start; %2 and %3: the delays of the sound
    //: played and heard.
    {"mic_line", QT_TRANSLATE_NOOP(
                     "SingersPage",
                     "Réglages du micro : départ %1 ms, latence de sortie %2 ms, d'entrée %3 ms")},
    //: A number of milliseconds added to when the singer's voice is heard.
    {"mic_correction", QT_TRANSLATE_NOOP("SingersPage", "correction (ms)")},
    {"mic_refused",
     QT_TRANSLATE_NOOP("SingersPage", "Le micro n'est pas permis : la page joue sans écouter.")},
    //: %1 notes sung right of the %2 of the voice.
    {"mic_summary", QT_TRANSLATE_NOOP("SingersPage", "%1 notes sur %2 justes")},
    {"mic_again", QT_TRANSLATE_NOOP("SingersPage", "Recommencer")},
    //: A sung note's verdict.
    {"mic_in_tune", QT_TRANSLATE_NOOP("SingersPage", "juste")},
    //: A sung note's verdict.
    {"mic_sharp", QT_TRANSLATE_NOOP("SingersPage", "trop haut")},
    //: A sung note's verdict.
    {"mic_flat", QT_TRANSLATE_NOOP("SingersPage", "trop bas")},
    //: A sung note's verdict.
    {"mic_early", QT_TRANSLATE_NOOP("SingersPage", "en avance")},
    //: A sung note's verdict.
    {"mic_late", QT_TRANSLATE_NOOP("SingersPage", "en retard")},
    //: A sung note's verdict: not sung.
    {"mic_missing", QT_TRANSLATE_NOOP("SingersPage", "manquante")},
    //: A column of the table of sung notes.
    {"mic_measure", QT_TRANSLATE_NOOP("SingersPage", "Mesure")},
    //: A column of the table of sung notes.
    {"mic_beat", QT_TRANSLATE_NOOP("SingersPage", "Temps")},
    //: A column of the table of sung notes.
    {"mic_syllable", QT_TRANSLATE_NOOP("SingersPage", "Syllabe")},
    //: A column of the table of sung notes.
    {"mic_verdict", QT_TRANSLATE_NOOP("SingersPage", "Verdict")},
    //: A column of the table of sung notes: how far from the note, in hundredths of a semitone.
    {"mic_cents_column", QT_TRANSLATE_NOOP("SingersPage", "Cents")},
    //: A column of the table of sung notes: how early or late, in milliseconds.
    {"mic_ms", QT_TRANSLATE_NOOP("SingersPage", "ms")},
};

QString page_text(const char* source) {
    return QCoreApplication::translate("SingersPage", source);
}

// The text of `page_texts` that bears `name`, translated: what the program
// writes in the page says what the script would.
QString named_text(std::string_view name) {
    for (const PageText& text : page_texts)
        if (name == text.name)
            return page_text(text.source);
    Q_ASSERT_X(false, "named_text", "a page text of that name");
    return {};
}

QByteArray page_resource(const QString& name) {
    QFile file(":/share/" + name);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing page resource: " + name.toStdString());
    return file.readAll();
}

QJsonArray texts(const QStringList& list) {
    return QJsonArray::fromStringList(list);
}

// How the page mixes what it plays, as the program's Play does: where each
// voice stands and the count-in clicks.
QJsonObject mix() {
    QJsonArray pans;
    for (Voice voice : all_voices)
        pans.append(voice_traits(voice).pan);
    const QJsonObject click{{"channel", click_channel},
                            {"pitch", click_pitch},
                            {"accent_pitch", click_accent_pitch},
                            {"velocity", click_velocity},
                            {"accent_velocity", click_accent_velocity}};
    return QJsonObject{{"pans", pans}, {"click", click}};
}

// The events as a phone reads them fastest, in plain numbers: "times" holds
// each time where it changes, "events" five numbers per event (its time's
// place in "times", 1 for a note-on or 0, the channel, the pitch, the
// velocity or 0).
void add_events(QJsonObject& sound, const std::vector<PlaybackEvent>& events) {
    QJsonArray times, numbers;
    QString last;
    for (const PlaybackEvent& e : events) {
        const QString time = e.time.to_string();
        if (times.isEmpty() || time != last)
            times.append(last = time);
        for (int n : {int(times.size()) - 1, e.is_on() ? 1 : 0, e.channel, e.pitch,
                      e.is_on() ? e.velocity : 0})
            numbers.append(n);
    }
    sound["times"] = times;
    sound["events"] = numbers;
}

// The lyric rows that hold some text, all of them, whichever they are.
std::vector<int> lyric_row_numbers(const Song& song) {
    std::vector<int> rows;
    for (int row = song_rows::first_lyric; row < Song::row_count; ++row)
        if (std::any_of(song.rows[row].begin(), song.rows[row].end(),
                        [](const QString& text) { return !text.isEmpty(); }))
            rows.push_back(row);
    return rows;
}

QJsonArray lyric_rows(const Song& song) {
    QJsonArray rows;
    for (int row : lyric_row_numbers(song))
        rows.append(texts(song.rows[row]));
    return rows;
}

// ---------------------------------------------------------------------------
// The page as a phone first shows it, written here so that it shows before
// the page's script has run: the heading, the voices' choices and the first
// measures, every text escaped. The script adopts them and builds the other
// measures alike, from the song's JSON.
constexpr int first_screen_measures = 4;

QByteArray escaped(const QString& text) {
    return text.toHtmlEscaped().toUtf8();
}

QByteArray heading_title(const QString& title) {
    QByteArrayList lines;
    for (const QString& line : title.split("\\n"))
        lines << escaped(line);
    return lines.join("<br>");
}

QByteArray heading_author(const QString& author) {
    QByteArray out;
    for (const QString& line : author.split(','))
        out += "<div>" + escaped(line) + "</div>";
    return out;
}

QByteArray heading_key_line(const QStringList& parts) {
    QByteArray out;
    for (const QString& part : parts)
        out += "<span>" + escaped(part) + "</span>";
    return out;
}

// A radio to hear each voice alone and a box to mute it, after "Tutti".
QByteArray voice_rows() {
    QByteArray out;
    for (Voice voice : all_voices) {
        const QString name = voice_name(voice);
        out += "<div class=\"voice-row\"><label class=\"focus-choice\"><input type=\"radio\" "
               "name=\"focus\" value=\"" +
               QByteArray::number(int(voice)) + "\"> " + escaped(name) +
               "</label><label class=\"mute-choice\"><input type=\"checkbox\" aria-label=\"" +
               escaped(named_text("mute_voice").arg(name)) + "\">" + escaped(named_text("mute")) +
               "</label></div>";
    }
    return out;
}

// A measure's columns, and where each mark stands and how far it reaches,
// as rules of the page's style: no element carries a style of its own, which
// the page's policy would refuse.
QByteArray measure_rules(int nb_col) {
    QByteArray out =
        "\n.measure { grid-template-columns: repeat(" + QByteArray::number(nb_col) + ", auto); }\n";
    for (int c = 1; c <= nb_col; ++c)
        out += ".from-" + QByteArray::number(c) + " { grid-column-start: " + QByteArray::number(c) +
               "; } .span-" + QByteArray::number(c) + " { grid-column-end: span " +
               QByteArray::number(c) + "; }\n";
    return out;
}

QByteArray measure_html(const Song& song, int nb_col, int measure,
                        const std::vector<int>& lyric_rows) {
    const int first = measure * nb_col;
    const auto text = [&](int row, int column) {
        return escaped(song.rows[row].value(first + column));
    };
    QByteArray out =
        "<div class=\"measure\" data-measure=\"" + QByteArray::number(measure + 1) + "\">";
    const auto cell = [&out](int row, const QByteArray& classes, const QByteArray& content) {
        out += "<span class=\"cell r" + QByteArray::number(row) + ' ' + classes + "\">" + content +
               "</span>";
    };
    // Key marks and free marks, each reaching to the next one.
    std::vector<int> marked;
    for (int c = 0; c < nb_col; ++c)
        if (!song.rows[song_rows::marks].value(first + c).isEmpty())
            marked.push_back(c);
    for (std::size_t i = 0; i < marked.size(); ++i) {
        const int c = marked[i];
        const int next = i + 1 < marked.size() ? marked[i + 1] : nb_col;
        cell(1, "mark from-" + QByteArray::number(c + 1) + " span-" + QByteArray::number(next - c),
             text(song_rows::marks, c));
    }
    if (marked.empty())
        cell(1, "mark", {});
    QString label = song.rows[song_rows::measure_numbers].value(first);
    if (label.isEmpty())
        label = QString::number(measure + 1);
    out += "<button type=\"button\" class=\"number\" aria-label=\"" +
           escaped(named_text("play_from").arg(label)) + "\">" + escaped(label) + "</button>";
    int row = 3;
    for (Voice voice : all_voices) {
        for (int c = 0; c < nb_col; ++c) {
            QByteArray classes = c % 2 ? "voice separator" : "voice";
            if (c == 0)
                classes += " first";
            if (c == nb_col - 1)
                classes += " last";
            cell(row, classes, text(voice_traits(voice).row, c));
        }
        ++row;
    }
    for (int lyric : lyric_rows) {
        for (int c = 0; c < nb_col; ++c)
            cell(row, c % 2 ? "lyric separator" : "lyric", text(lyric, c));
        ++row;
    }
    return out + "</div>";
}

QByteArray first_measures_html(const Song& song, int nb_col, int measures) {
    const std::vector<int> lyrics = lyric_row_numbers(song);
    QByteArray out;
    for (int m = 0; m < std::min(measures, first_screen_measures); ++m)
        out += measure_html(song, nb_col, m, lyrics);
    return out;
}

// The sound of a recording as the page receives it: the mark, the gap, then
// the note.
std::vector<float> with_mark(const std::vector<float>& sound, float scale) {
    std::vector<float> out(mark_position + mark_to_note, 0.0f);
    const double pi = 3.14159265358979323846;
    for (int i = -mark_half_width; i <= mark_half_width; ++i)
        out[mark_position + i] = float(0.5 * (1 + std::cos(pi * i / (mark_half_width + 1))));
    for (float v : sound)
        out.push_back(v * scale);
    return out;
}

// The recordings in the order the page receives them.
struct RecordingOrder {
    std::vector<int> order;
    int first_beat = 0; // how many of `order` the first beat's notes play
};

struct SampleSet {
    QJsonObject json;
    // What decoding a recording needs, known before the song is read.
    QJsonObject decoding;
    // Each recording's MP3 in base64, in the order of json's recordings.
    std::vector<QByteArray> mp3s;
    RecordingOrder order;
    QJsonArray sung_notes; // per note: event index, recording index, consonant ms
    bool ok = false;
};

std::vector<NoteSampleRequest> sample_requests(const std::vector<PlaybackEvent>& events) {
    std::set<int> pitches;
    for (const PlaybackEvent& e : events)
        if (e.is_on())
            pitches.insert(e.pitch);
    std::vector<NoteSampleRequest> requests;
    if (!pitches.empty())
        for (int pitch : sample_pitches(*pitches.begin(), *pitches.rbegin()))
            requests.push_back({pitch, voice_velocity, voice_sample_seconds, true});
    requests.push_back({click_pitch, click_velocity, click_sample_seconds, false});
    requests.push_back({click_accent_pitch, click_accent_velocity, click_sample_seconds, false});
    return requests;
}

// What the voices sing: one recording per syllable, voice and sample of the
// singing bank that the song's notes use, played by the page as the
// synthesizer plays the bank (the sample's root pitched by at most a
// semitone), and per note its recording and the consonant that comes before
// the beat.
struct SungRecordings {
    std::vector<NoteSampleRequest> requests;
    QStringList names; // per request, the sung syllable
    QJsonArray notes;  // [event index, request index, consonant ms]
};

std::optional<SungRecordings> sung_recordings(const ScoreExport& score, const QString& bank_path,
                                              QString& problem) {
    auto synth = FluidSynthesizer::offline();
    int sfid = -1;
    const std::optional<SingingBank> bank = load_singing_bank(*synth, bank_path, sfid, problem);
    if (!bank)
        return std::nullopt;
    SungRecordings sung;
    std::map<std::pair<int, int>, int> request_of; // (preset, root) -> request
    for (std::size_t i = 0; i < score.plan.events.size(); ++i) {
        const PlaybackEvent& e = score.plan.events[i];
        if (!e.is_on() || e.channel < 1 || e.channel > 4)
            continue;
        const int voice = singing_layout::voice_of_channel(e.channel);
        const int syllable =
            syllable_of(e.pitch, key_in_force(score.plan.key_marks, int(e.time.floor())));
        const int preset = singing_layout::preset_number(voice, syllable);
        const int root =
            singing_layout::root_key(voice, singing_layout::sample_of_key(voice, e.pitch));
        auto [at, added] = request_of.try_emplace({preset, root}, int(sung.requests.size()));
        if (added) {
            const double seconds = bank->consonant_ms[voice][syllable] / 1000.0 + sung_hold_seconds;
            sung.requests.push_back({root, voice_velocity, seconds, true, preset});
            sung.names << singing_layout::sung_names[syllable];
        }
        sung.notes.append(
            QJsonArray{int(i), at->second, bank->consonant_at(e.channel, syllable, e.pitch)});
    }
    // A constant bit rate makes the size known before anything is recorded:
    // each recording's mark, gap and sound, in base64.
    double bytes = QJsonDocument(sung.notes).toJson(QJsonDocument::Compact).size();
    for (const NoteSampleRequest& request : sung.requests)
        bytes += (double(mark_position + mark_to_note) / FluidSynthesizer::sample_rate +
                  request.seconds) *
                 sung_mp3_kbps * 1000 / 8 * 4 / 3;
    if (bytes > sung_budget_bytes) {
        problem = QCoreApplication::translate(
            "SingersPage",
            "les %n syllabes et hauteurs chantées dépasseraient la taille de la page", nullptr,
            int(sung.requests.size()));
        return std::nullopt;
    }
    return sung;
}

// The recordings in the order the song first plays them, the clicks and
// the sung syllables after: the page offers Play once it has decoded those
// of the first beat, which come first.
RecordingOrder first_use_order(const std::vector<PlaybackEvent>& events,
                               const std::vector<NoteSample>& samples, int instrument_count) {
    std::vector<int> pitches;
    std::map<int, int> recording_of;
    for (int i = 0; i < instrument_count; ++i)
        if (samples[i].velocity == voice_velocity) {
            pitches.push_back(samples[i].pitch);
            recording_of.emplace(samples[i].pitch, i);
        }
    RecordingOrder out;
    std::vector<bool> placed(samples.size(), false);
    const auto place = [&](int i) {
        if (!placed[i])
            out.order.push_back(i);
        placed[i] = true;
    };
    if (!pitches.empty())
        for (const PlaybackEvent& e : events)
            if (e.is_on() && e.channel != click_channel) {
                place(recording_of[nearest_sample_pitch(pitches, e.pitch)]);
                if (e.time < 1)
                    out.first_beat = int(out.order.size());
            }
    for (int i = 0; i < int(samples.size()); ++i)
        place(i);
    return out;
}

// The share of the page's making done once the recordings are made; the
// encoding of each takes its part of the rest.
constexpr double recorded_share = 0.5;

SampleSet sample_set(const ScoreExport& score, const SingersPageBanks& banks,
                     const SingersPageProgress& progress, QString& error,
                     QString& singing_problem) {
    SampleSet set;
    std::optional<std::vector<NoteSample>> samples =
        record_note_samples(banks.instrument, sample_requests(score.plan.events), error);
    if (!samples || !progress(recorded_share / 2))
        return set;
    const int instrument_count = int(samples->size());
    QStringList sung_names;
    if (!banks.singing.isEmpty())
        if (std::optional<SungRecordings> sung =
                sung_recordings(score, banks.singing, singing_problem)) {
            std::optional<std::vector<NoteSample>> sung_samples =
                record_note_samples(banks.singing, sung->requests, singing_problem);
            if (sung_samples) {
                for (NoteSample& sample : *sung_samples) {
                    // The bank's own loop holds a vowel steady: what changes
                    // before it is the consonant, no fading.
                    sample.decay_db_per_second = 0;
                    samples->push_back(std::move(sample));
                }
                sung_names = sung->names;
                for (const QJsonValue& note : std::as_const(sung->notes)) {
                    const QJsonArray item = note.toArray();
                    set.sung_notes.append(item[0]);
                    set.sung_notes.append(item[1].toInt() + instrument_count);
                    set.sung_notes.append(item[2]);
                }
            }
        }
    if (!progress(recorded_share))
        return set;
    // One scale for all, so the recordings keep their loudness to each other
    // and the loudest fills the encoder's range.
    float peak = 0;
    for (const NoteSample& s : *samples)
        for (float v : s.sound)
            peak = std::max(peak, std::abs(v));
    const float scale = peak > 0 ? 0.9f / peak : 1.0f;
    const double rate = FluidSynthesizer::sample_rate;
    QJsonArray list;
    for (int i = 0; i < int(samples->size()); ++i) {
        const NoteSample& s = (*samples)[i];
        const bool sung = i >= instrument_count;
        const std::optional<QByteArray> mp3 =
            encode_mono_mp3(with_mark(s.sound, scale), FluidSynthesizer::sample_rate,
                            sung ? sung_mp3_kbps : mp3_kbps, error);
        if (!mp3 ||
            !progress(recorded_share + (1 - recorded_share) * (i + 1) / double(samples->size())))
            return set;
        QJsonObject recording{{"pitch", s.pitch},
                              {"velocity", s.velocity},
                              {"loop_start", s.loop_start / rate},
                              {"loop_end", s.loop_end / rate},
                              {"fade_start", s.fade_start / rate},
                              {"decay_db", s.decay_db_per_second}};
        if (sung)
            recording["sung"] = sung_names.value(i - instrument_count);
        list.append(recording);
        set.mp3s.push_back(mp3->toBase64());
    }
    set.order = first_use_order(score.plan.events, *samples, instrument_count);
    set.json = QJsonObject{{"gain", 1.0 / scale}, {"recordings", list}};
    set.decoding = QJsonObject{{"mark", mark_position / rate},
                               {"mark_to_note", mark_to_note / rate},
                               {"rate", rate},
                               {"recordings", list.size()}};
    set.ok = true;
    return set;
}

// The template with each placeholder replaced; what is put in is never
// searched again, so a song's text cannot pass for a placeholder.
QByteArray fill_template(const QByteArray& text,
                         const std::vector<std::pair<QByteArray, QByteArray>>& values) {
    QByteArray out;
    qsizetype from = 0;
    while (true) {
        qsizetype next = -1;
        const std::pair<QByteArray, QByteArray>* found = nullptr;
        for (const auto& value : values) {
            const qsizetype at = text.indexOf(value.first, from);
            if (at >= 0 && (next < 0 || at < next)) {
                next = at;
                found = &value;
            }
        }
        if (!found)
            break;
        out += text.mid(from, next - from);
        out += found->second;
        from = next + found->first.size();
    }
    out += text.mid(from);
    return out;
}

QByteArray csp_hash(const QByteArray& text) {
    return "'sha256-" + QCryptographicHash::hash(text, QCryptographicHash::Sha256).toBase64() + "'";
}
} // namespace

QByteArray script_safe_json(const QByteArray& json) {
    QByteArray out;
    out.reserve(json.size() + json.size() / 16);
    for (char c : json) {
        if (c == '<')
            out += "\\u003c";
        else if (c == '>')
            out += "\\u003e";
        else if (c == '&')
            out += "\\u0026";
        else
            out += c;
    }
    return out;
}

std::optional<SingersPage> singers_page(const Song& song, const ScoreExport& score,
                                        const SingersPageBanks& banks, QString& error,
                                        const SingersPageProgress& progress) {
    SingersPage page;
    const SampleSet samples = sample_set(score, banks, progress, error, page.singing_problem);
    if (!samples.ok)
        return std::nullopt;
    const int nb_col = columns_per_measure(song.time_signature);
    const int measure_count = nb_col > 0 ? song.column_count() / nb_col : 0;
    QJsonArray voices;
    for (Voice voice : all_voices)
        voices.append(texts(song.rows[voice_traits(voice).row]));
    QJsonObject shown_texts;
    std::vector<std::pair<QByteArray, QByteArray>> placeholders;
    const auto add_text = [&](const char* name, const QString& translated) {
        shown_texts[name] = translated;
        placeholders.emplace_back(QByteArray("@TEXT:") + name + '@',
                                  translated.toHtmlEscaped().toUtf8());
    };
    for (const PageText& text : page_texts)
        add_text(text.name, page_text(text.source));
    for (Voice voice : all_voices)
        add_text(voice_traits(voice).key, voice_name(voice));
    // What the first screen shows, and what decoding the recordings needs, read
    // before anything else...
    const QJsonObject data{
        {"title", song.title.trimmed()},
        {"author", song.author.trimmed()},
        {"key", key_display_name(song.key)},
        {"time_signature", song.time_signature},
        {"tempo", score.plan.tempo},
        {"beats", score.beats_per_measure()},
        {"factor", score.plan.factor},
        {"nb_col", nb_col},
        {"measures", measure_count},
        {"marks", texts(song.rows[song_rows::marks])},
        {"numbers", texts(song.rows[song_rows::measure_numbers])},
        {"voices", voices},
        {"lyrics", lyric_rows(song)},
        {"mix", mix()},
        {"texts", shown_texts},
        {"plays", !score.plan.events.empty()},
        {"decoding", samples.decoding},
        {"sings", !samples.sung_notes.isEmpty()},
    };
    // ...then, after the page's script, what playing needs: read once the
    // first screen is shown, while the recordings, each in an element of
    // its own, are still being parsed.
    QJsonObject sound{{"samples", samples.json}, {"sung", samples.sung_notes}};
    add_events(sound, score.plan.events);
    // The first beat's recordings come before the script, which starts
    // decoding them before anything else; the others after the sound.
    QByteArray first_recordings, recordings;
    for (int n = 0; n < int(samples.order.order.size()); ++n) {
        const int i = samples.order.order[n];
        (n < samples.order.first_beat ? first_recordings : recordings) +=
            "<script type=\"text/plain\" id=\"recording-" + QByteArray::number(i) + "\">" +
            samples.mp3s[i] + "</script>\n";
    }

    Q_INIT_RESOURCE(share);
    const QByteArray style = page_resource("singers_page.css") + measure_rules(nb_col);
    // One script element: the song's reading, what the microphone hears,
    // then the page that uses them.
    const QByteArray script =
        page_resource("singers_page_core.js") + '\n' + page_resource("singers_page_listen.js") +
        '\n' + page_resource("singers_page_mic.js") + '\n' + page_resource("singers_page.js");
    // Only this page's own style and script may run, and nothing may be
    // fetched but the recordings it decodes itself.
    const QByteArray policy = "default-src 'none'; style-src " + csp_hash(style) + "; script-src " +
                              csp_hash(script) + "; img-src data:; media-src data: blob:";
    QString title = song.title.trimmed();
    if (title.isEmpty())
        title = named_text("untitled");
    //: The language code (BCP 47) of the singers' page: the code of this
    //: translation's language.
    const QString language = QCoreApplication::translate("SingersPage", "fr");
    placeholders.insert(
        placeholders.end(),
        {{"@LANG@", language.toHtmlEscaped().toUtf8()},
         {"@POLICY@", policy},
         {"@STYLE@", style},
         {"@SCRIPT@", script},
         {"@TITLE@", title.toHtmlEscaped().toUtf8()},
         {"@TEMPO_VALUE@", named_text("percent").arg(100).toHtmlEscaped().toUtf8()},
         {"@SONG@", script_safe_json(QJsonDocument(data).toJson(QJsonDocument::Compact))},
         {"@SOUND@", script_safe_json(QJsonDocument(sound).toJson(QJsonDocument::Compact))},
         {"@FIRST_RECORDINGS@", first_recordings},
         {"@RECORDINGS@", recordings},
         {"@HEADING_TITLE@", heading_title(song.title.trimmed())},
         {"@HEADING_AUTHOR@", heading_author(song.author.trimmed())},
         {"@KEY_LINE@",
          heading_key_line({named_text("key").arg(key_display_name(song.key)), song.time_signature,
                            "♩ = " + QString::number(score.plan.tempo)})},
         {"@VOICE_ROWS@", voice_rows()},
         {"@FIRST_MEASURES@", first_measures_html(song, nb_col, measure_count)}});
    page.html = fill_template(page_resource("singers_page.html"), placeholders);
    return page;
}
