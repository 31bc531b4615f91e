#pragma once

#include <functional>
#include <optional>

#include <QByteArray>
#include <QString>

#include "documents/exchange/score_export.h"
#include "song/song.h"

// The banks a singers' page takes its recordings from.
struct SingersPageBanks {
    QString instrument;
    // The voices' syllables sung; empty, the page offers no singing.
    QString singing;
};

struct SingersPage {
    QByteArray html;
    // Why the page offers no singing although a singing bank was given
    // (missing or damaged); empty when it sings.
    QString singing_problem;
};

// Told the share of the page made (0 to 1) between its stages; false stops
// the making, which then gives no page and no error.
using SingersPageProgress = std::function<bool(double done)>;

// The singers' page: one HTML file that shows the song's sol-fa and lyrics
// and plays what Play plays, with recordings of the banks inside it, so that
// it needs nothing else, not even a connection. With the singing bank it
// also holds each syllable the voices sing, on each pitch they sing it, so
// that the singer can hear her part sung as the program's "Chanter les
// notes" sings it. The song travels as JSON in which '<', '>' and '&' are
// escaped, and the page shows every text of it as text, never as markup:
// what the first screen shows before the page's script, what playing needs
// after it, then each recording in base64 in an element of its own, so that
// a phone shows the song and plays its opening before it has read them all.
// The page's own texts are those of the catalogue installed when it is
// written, so that it speaks the language of the program that wrote it.
//
// `score` is the song as Play reads it (score_export). Nothing, with the
// reason in `error`, when the instrument's bank cannot be read. A singing
// bank that cannot be read only leaves the singing out.
std::optional<SingersPage> singers_page(
    const Song& song, const ScoreExport& score, const SingersPageBanks& banks, QString& error,
    const SingersPageProgress& progress = [](double) { return true; });

// JSON made safe inside an HTML script element: '<', '>' and '&' as \u003c,
// \u003e and \u0026, which only strings can hold.
QByteArray script_safe_json(const QByteArray& json);
