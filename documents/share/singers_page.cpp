#include "documents/share/singers_page.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "documents/exchange/score_export.h"
#include "notation/keys.h"
#include "notation/time_signature.h"
#include "playback/fluid_synthesizer.h"
#include "playback/mono_mp3.h"
#include "playback/note_samples.h"
#include "playback/performance_arrangement.h"

namespace {
constexpr int voice_velocity = 100;
constexpr int mp3_kbps = 64;
// A note is held this long in its recording before the recording loops.
constexpr double voice_sample_seconds = 2.0;
constexpr double click_sample_seconds = 0.4;
// Decoders put a delay of their own, of unknown length, in front of an MP3.
// A short bump stands at a known distance before the note so that the page
// finds where the note begins whatever the delay.
constexpr int mark_position = 1024;
constexpr int mark_to_note = 8192;
constexpr int mark_half_width = 8;

QByteArray page_resource(const QString& name) {
    QFile file(":/share/" + name);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing page resource: " + name.toStdString());
    return file.readAll();
}

QJsonArray texts(const QStringList& list) {
    return QJsonArray::fromStringList(list);
}

QJsonArray event_array(const std::vector<PlaybackEvent>& events) {
    QJsonArray out;
    for (const PlaybackEvent& e : events) {
        QJsonArray item{e.time.to_string(), e.type, e.channel, e.pitch};
        if (e.is_on())
            item.append(e.velocity);
        out.append(item);
    }
    return out;
}

// The lyric rows that hold some text, all of them, whichever they are.
QJsonArray lyric_rows(const Song& song) {
    QJsonArray rows;
    for (int row = song_rows::first_lyric; row < Song::row_count; ++row)
        if (std::any_of(song.rows[row].begin(), song.rows[row].end(),
                        [](const QString& text) { return !text.isEmpty(); }))
            rows.append(texts(song.rows[row]));
    return rows;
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

struct SampleSet {
    QJsonObject json;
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

SampleSet sample_set(const std::vector<PlaybackEvent>& events, const QString& bank_path,
                     QString& error) {
    SampleSet set;
    const std::optional<std::vector<NoteSample>> samples =
        record_note_samples(bank_path, sample_requests(events), error);
    if (!samples)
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
    for (const NoteSample& s : *samples) {
        const std::optional<QByteArray> mp3 = encode_mono_mp3(
            with_mark(s.sound, scale), FluidSynthesizer::sample_rate, mp3_kbps, error);
        if (!mp3)
            return set;
        list.append(QJsonObject{{"pitch", s.pitch},
                                {"velocity", s.velocity},
                                {"loop_start", s.loop_start / rate},
                                {"loop_end", s.loop_end / rate},
                                {"fade_start", s.fade_start / rate},
                                {"decay_db", s.decay_db_per_second},
                                {"mp3", QString::fromLatin1(mp3->toBase64())}});
    }
    set.json = QJsonObject{{"gain", 1.0 / scale},
                           {"mark", mark_position / rate},
                           {"mark_to_note", mark_to_note / rate},
                           {"rate", rate},
                           {"recordings", list}};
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

std::optional<QByteArray> singers_page(const Song& song, const QString& bank_path, QString& error,
                                       std::optional<CellPosition>* refused_cell) {
    const std::optional<ScoreExport> score = prepare_score_export(song, error, refused_cell);
    if (!score)
        return std::nullopt;
    const SampleSet samples = sample_set(score->events, bank_path, error);
    if (!samples.ok)
        return std::nullopt;
    const int nb_col = columns_per_measure(song.time_signature);
    QJsonArray voices;
    for (int row = song_rows::soprano; row <= song_rows::bass; ++row)
        voices.append(texts(song.rows[row]));
    const QJsonObject data{
        {"title", song.title.trimmed()},
        {"author", song.author.trimmed()},
        {"key", key_display_name(song.key)},
        {"time_signature", song.time_signature},
        {"tempo", score->tempo},
        {"beats", score->beats_per_measure},
        {"factor", score->factor},
        {"nb_col", nb_col},
        {"measures", nb_col > 0 ? song.column_count() / nb_col : 0},
        {"marks", texts(song.rows[song_rows::marks])},
        {"numbers", texts(song.rows[song_rows::measure_numbers])},
        {"voices", voices},
        {"lyrics", lyric_rows(song)},
        {"events", event_array(score->events)},
        {"samples", samples.json},
    };

    Q_INIT_RESOURCE(share);
    const QByteArray style = page_resource("singers_page.css");
    const QByteArray script = page_resource("singers_page.js");
    // Only this page's own style and script may run, and nothing may be
    // fetched but the recordings it decodes itself.
    const QByteArray policy = "default-src 'none'; style-src " + csp_hash(style) + "; script-src " +
                              csp_hash(script) + "; img-src data:; media-src data: blob:";
    QByteArray title = song.title.trimmed().toHtmlEscaped().toUtf8();
    if (title.isEmpty())
        title = "Chant";
    return fill_template(
        page_resource("singers_page.html"),
        {{"@POLICY@", policy},
         {"@STYLE@", style},
         {"@SCRIPT@", script},
         {"@TITLE@", title},
         {"@SONG@", script_safe_json(QJsonDocument(data).toJson(QJsonDocument::Compact))}});
}
