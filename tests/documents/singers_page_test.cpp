// The singers' page as the core writes it: what it carries of the song, the
// safety of the song's texts inside it, and its recordings of the bank.
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>

#include "app/language.h"
#include "documents/share/singers_page.h"
#include "notation/keys.h"
#include "notation/time_signature.h"
#include "playback/note_samples.h"
#include "playback/performance_plan.h"
#include "playback/singing_bank.h"

namespace {

// A 4/4 song of `measures` measures: the voices' beat cells in order, the
// separators and measure numbers in place.
Song song_of(const std::array<QStringList, 4>& voices, int measures = 2) {
    Song song;
    song.title = "Hira";
    song.key = "C";
    song.tempo = "90";
    song.time_signature = "4/4";
    const int width = measure_columns(4);
    for (int row = 0; row < Song::row_count; ++row)
        for (int column = 0, beat = 0; column < measures * width; ++column) {
            const bool separator = (column % width) % 2 == 1;
            QString text;
            if (row == song_rows::measure_numbers && column % width == 0)
                text = QString::number(column / width + 1);
            if (song_rows::is_voice(row))
                text = separator ? ":" : voices[row - song_rows::soprano].value(beat);
            if (!separator)
                ++beat;
            song.rows[row] << text;
        }
    return song;
}

Song chorale() {
    Song song = song_of({QStringList{"d", "r.m", "f", "-", "s"}, QStringList{"s,", "l,"},
                         QStringList{"m", "", "d'"}, QStringList{"d,", "s,,"}});
    song.rows[song_rows::marks][2] = "Do dia G";
    song.rows[song_rows::first_lyric][0] = "Ha";
    song.rows[song_rows::first_lyric + 3][2] = "le";
    return song;
}

const QString singing_bank = QString(KANTILO_BUILD_DIR) + "/" + singing_bank_relative_path;

// The page of a song as the program makes it: read once, then written.
std::optional<SingersPage> page_for(const Song& song, const SingersPageBanks& banks,
                                    QString& error) {
    const std::optional<ScoreExport> score = read_score_export(song, error);
    return score ? singers_page(song, *score, banks, error) : std::nullopt;
}

QByteArray page_of(const Song& song, const QString& singing = {}) {
    QString error;
    const std::optional<SingersPage> page = page_for(song, {KANTILO_TEST_BANK, singing}, error);
    EXPECT_TRUE(page) << error.toStdString();
    EXPECT_TRUE(!page || page->singing_problem.isEmpty()) << page->singing_problem.toStdString();
    return page ? page->html : QByteArray();
}

// What lies between an opening tag that begins with `open` and the next "</".
QByteArray element_text(const QByteArray& html, const QByteArray& open) {
    const qsizetype start = html.indexOf('>', html.indexOf(open)) + 1;
    return html.mid(start, html.indexOf("</", start) - start);
}

// The page's events as they read in full, each [time, "on" or "off",
// channel, pitch, velocity of a note-on], and its sung notes each [event,
// recording, consonant ms], from the plain numbers the page carries.
void expand_events(QJsonObject& data) {
    const QJsonArray times = data["times"].toArray();
    const QJsonArray numbers = data["events"].toArray();
    QJsonArray events;
    for (qsizetype i = 0; i + 4 < numbers.size(); i += 5) {
        const bool on = numbers[i + 1].toInt() == 1;
        QJsonArray event{times[numbers[i].toInt()], on ? "on" : "off", numbers[i + 2],
                         numbers[i + 3]};
        if (on)
            event.append(numbers[i + 4]);
        events.append(event);
    }
    data["events"] = events;
    const QJsonArray flat = data["sung"].toArray();
    QJsonArray sung;
    for (qsizetype i = 0; i + 2 < flat.size(); i += 3)
        sung.append(QJsonArray{flat[i], flat[i + 1], flat[i + 2]});
    data["sung"] = sung;
}

// The song as one object: what the first screen shows, what playing needs,
// and each recording's MP3 put back in its recording as "mp3".
QJsonObject song_data(const QByteArray& html) {
    QJsonObject data =
        QJsonDocument::fromJson(element_text(html, "<script type=\"application/json\" id=\"song\""))
            .object();
    const QJsonObject sound =
        QJsonDocument::fromJson(
            element_text(html, "<script type=\"application/json\" id=\"sound\""))
            .object();
    for (auto it = sound.begin(); it != sound.end(); ++it)
        data[it.key()] = it.value();
    expand_events(data);
    QJsonObject samples = data["samples"].toObject();
    QJsonArray recordings = samples["recordings"].toArray();
    for (qsizetype i = 0; i < recordings.size(); ++i) {
        QJsonObject recording = recordings[i].toObject();
        recording["mp3"] = QString::fromLatin1(element_text(
            html, "<script type=\"text/plain\" id=\"recording-" + QByteArray::number(i) + '"'));
        recordings[i] = recording;
    }
    samples["recordings"] = recordings;
    data["samples"] = samples;
    return data;
}

// The page's script elements: the song, the code, the sound and one per
// recording.
qsizetype script_elements(const QJsonObject& data) {
    return 3 + data["samples"].toObject()["recordings"].toArray().size();
}

TEST(SingersPage, CarriesExactlyTheEventsPlaySends) {
    const Song song = chorale();
    const QJsonObject data = song_data(page_of(song));
    const PerformancePlan plan = read_performance(song, 0).plan();
    const QJsonArray events = data["events"].toArray();
    ASSERT_EQ(events.size(), qsizetype(plan.events.size()));
    for (qsizetype i = 0; i < events.size(); ++i) {
        const PlaybackEvent& e = plan.events[i];
        QJsonArray expected{e.time.to_string(), e.type, e.channel, e.pitch};
        if (e.is_on())
            expected.append(e.velocity);
        EXPECT_EQ(events[i].toArray(), expected) << "event " << i;
    }
    EXPECT_EQ(data["tempo"].toInt(), 90);
    EXPECT_EQ(data["factor"].toInt(), 1000);
    EXPECT_EQ(data["beats"].toInt(), 4);
    EXPECT_EQ(data["nb_col"].toInt(), 7);
    EXPECT_EQ(data["measures"].toInt(), 2);
}

TEST(SingersPage, ShowsEveryLyricRowThatHoldsTextAndNoOther) {
    const QJsonObject data = song_data(page_of(chorale()));
    const QJsonArray lyrics = data["lyrics"].toArray();
    ASSERT_EQ(lyrics.size(), 2);
    EXPECT_EQ(lyrics[0].toArray()[0].toString(), "Ha");
    EXPECT_EQ(lyrics[1].toArray()[2].toString(), "le");
    EXPECT_EQ(data["marks"].toArray()[2].toString(), "Do dia G");
    EXPECT_EQ(data["voices"].toArray()[0].toArray()[1].toString(), ":");
}

TEST(SingersPage, ShowsTheKeyAsAReaderReadsIt) {
    Song song = chorale();
    song.key = "A#";
    EXPECT_EQ(song_data(page_of(song))["key"].toString(), "Bb");
}

TEST(SingersPage, TheSongsTextsCannotEndTheScriptNorPassForMarkup) {
    Song song = chorale();
    song.title = "</script><script>alert(1)</script> @SONG@ @SCRIPT@";
    song.author = "A & B <i>";
    song.rows[song_rows::first_lyric][0] = "<img src=x onerror=alert(2)>";
    const QByteArray html = page_of(song);
    const QJsonObject data = song_data(html);
    EXPECT_EQ(html.count("</script"), script_elements(data));
    EXPECT_EQ(html.count("<script"), script_elements(data));
    EXPECT_EQ(html.count("<script>"), 1);
    EXPECT_FALSE(html.contains("<img"));
    EXPECT_FALSE(html.contains("<i>"));
    EXPECT_EQ(data["title"].toString(), song.title);
    EXPECT_EQ(data["author"].toString(), song.author);
    EXPECT_EQ(data["lyrics"].toArray()[0].toArray()[0].toString(),
              song.rows[song_rows::first_lyric][0]);
    EXPECT_EQ(element_text(html, "<title"),
              "&lt;/script&gt;&lt;script&gt;alert(1)&lt;/script&gt; @SONG@ @SCRIPT@");
}

// What the singer reads of a page: the page without the song's data, and
// the texts its script shows.
QByteArray shown_text(const QByteArray& html) {
    QByteArray page = html;
    for (qsizetype data; (data = page.indexOf("<script type=")) >= 0;)
        page.remove(data, page.indexOf("</script>", data) - data);
    // The first measures show the song's own texts, whatever the language.
    const qsizetype score = page.indexOf("<main id=\"score\"");
    page.remove(score, page.indexOf("</main>", score) - score);
    return page + QJsonDocument(song_data(html)["texts"].toObject()).toJson();
}

// The page is written in the language loaded when it is written: every text
// of its template and of its script, and its own language code.
TEST(SingersPage, SpeaksTheLanguageOfTheCatalogue) {
    struct Text {
        const char* own;
        const char* english;
    };
    const Text texts[] = {
        {"<html lang=\"fr\">", "<html lang=\"en\">"},
        {"Réglages", "Settings"},
        {"Voix", "Voices"},
        {"Ténor", "Tenor"},
        {"Basse", "Bass"},
        {"Tempo de travail", "Practice tempo"},
        {">100 %</output>", ">100%</output>"},
        {"\"%1 %\"", "\"%1%\""},
        {"Boucle", "Loop"},
        {"<label>de <input", "<label>from <input"},
        {"<label>à <input", "<label>to <input"},
        {"Boucle : première mesure", "Loop: first bar"},
        {"Boucle : dernière mesure", "Loop: last bar"},
        {"Décompte", "Count-in"},
        {"Chanter les notes", "Sing the notes"},
        {"Télécharger l'audio", "Download audio"},
        {"Partition", "Score"},
        {"Lecture", "Play"},
        {"Jouer depuis la mesure %1", "Play from bar %1"},
        {"Mesure %1 sur %2", "Bar %1 of %2"},
        {"\"Chant\"", "\"Song\""},
        {"Do dia %1", "Key %1"},
        {"Muet : %1", "Mute: %1"},
        {"\"muet\"", "\"mute\""},
        {"Le chant n'a aucune note à jouer.", "The song has no notes to play."},
        {"Préparation de l'audio…", "Preparing the audio…"},
        {"Audio enregistré : %1", "Audio saved: %1"},
        {"L'audio n'a pas pu être préparé.", "The audio could not be prepared."},
        {"Chargement des sons…", "Loading the sounds…"},
        {"Les sons n'ont pas pu être chargés.", "The sounds could not be loaded."},
    };
    const QLocale locale;
    const auto restore = qScopeGuard([&] {
        use_language(Language::malagasy);
        QLocale::setDefault(locale);
    });
    // The French catalogue reads the page as the interface's own texts do.
    for (const Language language : {Language::malagasy, Language::french, Language::english}) {
        ASSERT_TRUE(use_language(language)) << language_code(language).toStdString();
        const QByteArray shown = shown_text(page_of(chorale()));
        for (const Text& text : texts) {
            const bool english = language == Language::english;
            const QByteArray wanted = QByteArray(english ? text.english : text.own);
            EXPECT_TRUE(shown.contains(wanted)) << wanted.toStdString();
            // Nor a piece of the own text, as a script would glue it to a number.
            if (english)
                for (const QString& piece :
                     QString::fromUtf8(text.own).split(QRegularExpression("%\\d")))
                    if (piece.trimmed().size() > 3) {
                        EXPECT_FALSE(shown.contains(piece.trimmed().toUtf8())) << text.own;
                    }
        }
    }
}

TEST(SingersPage, ScriptSafeJsonEscapesOnlyTheThreeCharacters) {
    struct Case {
        QByteArray json, expected;
    };
    const Case cases[] = {
        {R"(["</script>"])", R"(["\u003c/script\u003e"])"},
        {R"({"a":"x&amp;y"})", R"({"a":"x\u0026amp;y"})"},
        {R"(["<!--"])", R"(["\u003c!--"])"},
        {R"([1,"plain \"text\""])", R"([1,"plain \"text\""])"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(script_safe_json(c.json), c.expected);
        EXPECT_EQ(QJsonDocument::fromJson(script_safe_json(c.json)),
                  QJsonDocument::fromJson(c.json));
    }
}

TEST(SingersPage, ThePolicyLetsExactlyItsOwnStyleAndScriptRun) {
    const QByteArray html = page_of(chorale());
    const auto hash = [](const QByteArray& text) {
        return "'sha256-" + QCryptographicHash::hash(text, QCryptographicHash::Sha256).toBase64() +
               "'";
    };
    const qsizetype script = html.indexOf("<script>") + 8;
    const QByteArray code = html.mid(script, html.indexOf("</script>", script) - script);
    const QByteArray meta = html.mid(html.indexOf("Content-Security-Policy"), 600);
    EXPECT_TRUE(meta.contains("script-src " + hash(code))) << meta.toStdString();
    EXPECT_TRUE(meta.contains("style-src " + hash(element_text(html, "<style"))));
    EXPECT_TRUE(meta.contains("default-src 'none'"));
}

// A phone shows the first screen from what stands before the script, and
// decodes the first beat's recordings while the script starts: they stand
// before it, the first note's first; the others come after the sound.
TEST(SingersPage, TheFirstBeatsRecordingsStandBeforeTheScriptAndTheOthersAfterTheSound) {
    const QByteArray html = page_of(chorale(), singing_bank);
    const QJsonObject first =
        QJsonDocument::fromJson(element_text(html, "<script type=\"application/json\" id=\"song\""))
            .object();
    for (const char* key : {"events", "samples", "sung"})
        EXPECT_FALSE(first.contains(key)) << key;
    EXPECT_TRUE(first["plays"].toBool());
    EXPECT_TRUE(first["sings"].toBool());
    const qsizetype song = html.indexOf("id=\"song\"");
    const qsizetype code = html.indexOf("<script>");
    const qsizetype sound = html.indexOf("id=\"sound\"");
    EXPECT_LT(song, code);
    EXPECT_LT(code, sound);
    const QJsonObject data = song_data(html);
    std::vector<int> voiced;
    for (const QJsonValue& value : data["samples"].toObject()["recordings"].toArray())
        if (value.toObject()["velocity"].toInt() == 100 && !value.toObject().contains("sung"))
            voiced.push_back(value.toObject()["pitch"].toInt());
    const auto recording_of = [&](int pitch) {
        return qsizetype(
            std::find(voiced.begin(), voiced.end(), nearest_sample_pitch(voiced, pitch)) -
            voiced.begin());
    };
    std::set<qsizetype> first_beat;
    for (const QJsonValue& value : data["events"].toArray()) {
        const QJsonArray event = value.toArray();
        const QStringList time = event[0].toString().split('/'); // in beats, "n" or "n/d"
        if (event[1].toString() == "on" && time[0].toInt() < time.value(1, "1").toInt())
            first_beat.insert(recording_of(event[3].toInt()));
    }
    ASSERT_GE(first_beat.size(), 2u); // the chorale's first chord asks for several
    QList<qsizetype> places;
    for (qsizetype i = 0; i < script_elements(data) - 3; ++i) {
        places << html.indexOf("id=\"recording-" + QByteArray::number(i) + '"');
        if (first_beat.contains(i)) {
            EXPECT_GT(places.last(), song) << i;
            EXPECT_LT(places.last(), code) << i;
        } else {
            EXPECT_GT(places.last(), sound) << i;
        }
    }
    const int first_pitch = data["events"].toArray()[0].toArray()[3].toInt();
    EXPECT_EQ(places[recording_of(first_pitch)], *std::min_element(places.begin(), places.end()));
}

// A phone shows the heading, the voices and the first measures as the
// program wrote them, before the page's script has run.
TEST(SingersPage, WritesTheFirstScreenBeforeTheScript) {
    Song song = song_of({QStringList{"d", "r.m", "f", "-", "s"}, QStringList{"s,", "l,"},
                         QStringList{"m", "", "d'"}, QStringList{"d,", "s,,"}},
                        6);
    song.rows[song_rows::marks][2] = "Do dia G";
    song.rows[song_rows::first_lyric + 3][2] = "le";
    const QByteArray html = page_of(song);
    const qsizetype code = html.indexOf("<script>");
    const qsizetype score = html.indexOf("<main id=\"score\"");
    const QByteArray measures = html.mid(score, html.indexOf("</main>", score) - score);
    ASSERT_GT(code, score);
    EXPECT_EQ(measures.count("<div class=\"measure\""), 4);
    EXPECT_TRUE(measures.contains("data-measure=\"4\""));
    EXPECT_FALSE(measures.contains("data-measure=\"5\""));
    // The mark reaches from its column to the measure's end, by the page's
    // own rules; the lyric row that holds text follows the four voices.
    EXPECT_TRUE(measures.contains("<span class=\"cell r1 mark from-3 span-5\">Do dia G</span>"));
    EXPECT_TRUE(html.contains(".from-3 { grid-column-start: 3; }"));
    EXPECT_TRUE(html.contains(".measure { grid-template-columns: repeat(7, auto); }"));
    EXPECT_TRUE(measures.contains("<span class=\"cell r7 lyric\">le</span>"));
    EXPECT_TRUE(measures.contains("<span class=\"cell r3 voice first\">d</span>"));
    EXPECT_FALSE(measures.contains("style="));
    EXPECT_LT(html.indexOf("<h1 id=\"title\">Hira</h1>"), code);
    EXPECT_LT(html.indexOf("<span>Do dia C</span><span>4/4</span><span>♩ = 90</span>"), code);
    for (int voice = 0; voice < 4; ++voice)
        EXPECT_LT(html.indexOf("name=\"focus\" value=\"" + QByteArray::number(voice) + '"'), code);
    // A song shorter than the first screen writes what it has.
    const QByteArray two = page_of(chorale());
    EXPECT_EQ(two.count("<div class=\"measure\""), 2);
}

// The making reports its progress between its stages, and stops there when
// told to, giving no page and no error.
TEST(SingersPage, ReportsItsProgressAndStopsWhenTold) {
    const Song song = chorale();
    QString reading_error;
    const std::optional<ScoreExport> score = read_score_export(song, reading_error);
    ASSERT_TRUE(score) << reading_error.toStdString();
    for (const int stop_at : {-1, 0, 2}) {
        std::vector<double> reported;
        QString error;
        const std::optional<SingersPage> page =
            singers_page(song, *score, {KANTILO_TEST_BANK, singing_bank}, error, [&](double done) {
                reported.push_back(done);
                return int(reported.size()) - 1 != stop_at;
            });
        SCOPED_TRACE(stop_at);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
        if (stop_at < 0) {
            EXPECT_TRUE(page);
            EXPECT_GT(reported.size(), 3u);
            EXPECT_DOUBLE_EQ(reported.back(), 1.0);
        } else {
            EXPECT_FALSE(page);
            EXPECT_EQ(reported.size(), std::size_t(stop_at + 1));
        }
    }
}

TEST(SingersPage, RecordsTheBankNearEveryNoteAndTheClicks) {
    const Song song = chorale();
    const QJsonObject samples = song_data(page_of(song))["samples"].toObject();
    std::vector<int> recorded;
    bool click = false, accent = false;
    for (const QJsonValue& value : samples["recordings"].toArray()) {
        const QJsonObject r = value.toObject();
        EXPECT_FALSE(QByteArray::fromBase64(r["mp3"].toString().toLatin1()).isEmpty());
        click = click || (r["pitch"].toInt() == 96 && r["velocity"].toInt() == 90);
        accent = accent || (r["pitch"].toInt() == 101 && r["velocity"].toInt() == 127);
        if (r["velocity"].toInt() == 100) {
            recorded.push_back(r["pitch"].toInt());
            EXPECT_GT(r["loop_end"].toDouble(), r["loop_start"].toDouble());
        }
    }
    EXPECT_TRUE(click);
    EXPECT_TRUE(accent);
    for (const QJsonValue& value : song_data(page_of(song))["events"].toArray()) {
        const int pitch = value.toArray()[3].toInt();
        EXPECT_LE(std::abs(nearest_sample_pitch(recorded, pitch) - pitch), 1) << pitch;
    }
}

TEST(SingersPage, ASongPlayRefusesGivesNoPage) {
    Song refused = chorale();
    refused.rows[song_rows::alto][4] = "d,r";
    QString error;
    EXPECT_FALSE(page_for(refused, {KANTILO_TEST_BANK, singing_bank}, error));
    const std::optional<SongProblem> cell = read_performance(refused).problem();
    ASSERT_TRUE(cell && cell->refused_cell);
    EXPECT_EQ(*cell->refused_cell, (CellPosition{song_rows::alto, 4}));

    Song no_tempo = chorale();
    no_tempo.tempo = "0";
    EXPECT_FALSE(page_for(no_tempo, {KANTILO_TEST_BANK, singing_bank}, error));
    const std::optional<SongProblem> tempo = read_performance(no_tempo).problem();
    ASSERT_TRUE(tempo);
    EXPECT_FALSE(tempo->refused_cell);
    EXPECT_FALSE(error.isEmpty());

    error.clear();
    EXPECT_FALSE(page_for(chorale(), {"/nonexistent/bank.sf2", singing_bank}, error));
    EXPECT_TRUE(error.contains("/nonexistent/bank.sf2"));
}

// Every voice's note is sung by a recording of its own syllable, in the key
// in force where it stands, from the sample the synthesizer would sing it
// with, the consonant coming before the beat.
TEST(SingersPage, EveryVoiceNoteIsSungOnItsSyllableInTheKeyInForce) {
    const Song song = chorale(); // "Do dia G" from the second beat of measure 1
    const QJsonObject data = song_data(page_of(song, singing_bank));
    const QJsonArray events = data["events"].toArray();
    const QJsonArray recordings = data["samples"].toObject()["recordings"].toArray();
    const QJsonArray sung = data["sung"].toArray();
    std::vector<std::pair<QString, QString>> names; // (time, syllable) of the soprano's notes
    qsizetype ons = 0;
    for (const QJsonValue& value : events)
        ons += value.toArray()[1].toString() == "on";
    ASSERT_EQ(sung.size(), ons);
    for (const QJsonValue& value : sung) {
        const QJsonArray note = value.toArray();
        const QJsonArray event = events[note[0].toInt()].toArray();
        const QJsonObject recording = recordings[note[1].toInt()].toObject();
        ASSERT_EQ(event[1].toString(), "on");
        ASSERT_FALSE(recording["sung"].toString().isEmpty());
        EXPECT_LE(std::abs(recording["pitch"].toInt() - event[3].toInt()), 1);
        EXPECT_GT(note[2].toInt(), 0);
        EXPECT_LT(note[2].toInt(), 400);
        if (event[2].toInt() == 1)
            names.emplace_back(event[0].toString(), recording["sung"].toString());
    }
    // d in C, then r.m f - s in G: the same C is "do", then "fa".
    const std::vector<std::pair<QString, QString>> expected{
        {"0", "do"}, {"1", "re"}, {"3/2", "mi"}, {"2", "fa"}, {"4", "so"}};
    EXPECT_EQ(names, expected);
    // The same pitch in a low voice is another recording than in a high one.
    QSet<int> high, low;
    for (const QJsonValue& value : sung) {
        const QJsonArray note = value.toArray();
        const int channel = events[note[0].toInt()].toArray()[2].toInt();
        (channel <= 2 ? high : low).insert(note[1].toInt());
    }
    EXPECT_FALSE(high.intersects(low));
}

TEST(SingersPage, ASingingBankThatCannotBeReadLeavesOnlyTheSingingOut) {
    QTemporaryDir dir;
    const QString empty = dir.filePath("empty.sf2");
    QFile(empty).open(QIODevice::WriteOnly);
    const struct {
        QString bank, says;
    } cases[] = {{dir.filePath("missing.sf2"), "introuvable"},
                 {empty, "illisible"},
                 {KANTILO_TEST_BANK, "endommagée"}};
    for (const auto& c : cases) {
        QString error;
        const std::optional<SingersPage> page =
            page_for(chorale(), {KANTILO_TEST_BANK, c.bank}, error);
        ASSERT_TRUE(page) << error.toStdString();
        EXPECT_TRUE(page->singing_problem.contains(c.says)) << page->singing_problem.toStdString();
        EXPECT_TRUE(page->singing_problem.contains(c.bank));
        const QJsonObject data = song_data(page->html);
        EXPECT_TRUE(data["sung"].toArray().isEmpty());
        EXPECT_FALSE(data["events"].toArray().isEmpty());
        for (const QJsonValue& value : data["samples"].toObject()["recordings"].toArray())
            EXPECT_FALSE(value.toObject().contains("sung"));
    }
}

TEST(SingersPage, SyllablesBeyondTheSizeBudgetLeaveTheSingingOut) {
    // The whole chromatic scale over three octaves in each of the twelve
    // keys, in the soprano and the bass: hundreds of (syllable, pitch) pairs.
    const QStringList octave{"d", "di", "r", "ri", "m", "f", "fi", "s", "si", "l", "ta", "t"};
    QStringList run;
    for (const char* mark : {",", "", "'"})
        for (const QString& syllable : octave)
            run << syllable + mark;
    const int measures_per_key = run.size() / 4;
    QStringList soprano, bass;
    for (int key = 0; key < 12; ++key) {
        soprano << run;
        for (const QString& note : run)
            bass << note + ",";
    }
    Song song = song_of({soprano, QStringList{}, QStringList{}, bass}, 12 * measures_per_key);
    const int width = measure_columns(4);
    for (int key = 1; key < 12; ++key)
        song.rows[song_rows::marks][key * measures_per_key * width] = "Do dia " + NOTE_LETTERS[key];
    QString error;
    const std::optional<SingersPage> page =
        page_for(song, {KANTILO_TEST_BANK, singing_bank}, error);
    ASSERT_TRUE(page) << error.toStdString();
    EXPECT_TRUE(page->singing_problem.contains("dépasseraient la taille de la page"))
        << page->singing_problem.toStdString();
    EXPECT_TRUE(song_data(page->html)["sung"].toArray().isEmpty());
    // The song's first measures alone sing.
    Song short_song = song_of({run.mid(0, 8), QStringList{}, QStringList{}, QStringList{}}, 2);
    EXPECT_FALSE(song_data(page_of(short_song, singing_bank))["sung"].toArray().isEmpty());
}

// ---------------------------------------------------------------------------

TEST(NoteSamples, EveryPitchOfTheRangeLiesWithinASemitone) {
    const std::pair<int, int> ranges[] = {{60, 60}, {36, 94}, {47, 49}, {50, 53}, {0, 127}};
    for (const auto& [lowest, highest] : ranges) {
        const std::vector<int> pitches = sample_pitches(lowest, highest);
        for (int pitch = lowest; pitch <= highest; ++pitch)
            EXPECT_LE(std::abs(nearest_sample_pitch(pitches, pitch) - pitch), 1)
                << lowest << ".." << highest << ": " << pitch;
        EXPECT_LE(pitches.size(), std::size_t((highest - lowest) / 3 + 1));
    }
}

TEST(NoteSamples, AHeldRecordingLoopsWithoutASeamOrAStepInLevel) {
    QString error;
    // 466 Hz: the loop holds no whole number of periods, so only the
    // crossfade can join its end to its start.
    const auto samples = record_note_samples(KANTILO_TEST_BANK, {{70, 100, 2.0, true}}, error);
    ASSERT_TRUE(samples) << error.toStdString();
    const NoteSample& s = samples->front();
    ASSERT_LT(s.loop_start, s.loop_end);
    ASSERT_EQ(s.loop_end, int(s.sound.size()));
    float peak = 0;
    for (float v : s.sound)
        peak = std::max(peak, std::abs(v));
    // What plays just before the jump back is what stood just before the
    // loop's start, so the jump continues the waveform.
    for (int i = 1; i <= 64; ++i)
        EXPECT_NEAR(s.sound[s.loop_end - i], s.sound[s.loop_start - i], 0.05 * peak) << i;
    // A steady tone neither fades nor is told to.
    EXPECT_EQ(s.decay_db_per_second, 0);
    float first = 0, last = 0;
    for (int i = 0; i < 2000; ++i) {
        first = std::max(first, std::abs(s.sound[s.loop_start + i]));
        last = std::max(last, std::abs(s.sound[s.loop_end - 1 - i]));
    }
    EXPECT_NEAR(last / first, 1.0, 0.05);
}

} // namespace
