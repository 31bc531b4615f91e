/*
 * Turns the command line into a list of song paths and a set of options, then hands both to
 * write_song_book and maps its report to an exit status: 2 for wrong usage, 1 when a list or a
 * song stops the book or the writing fails, 0 once it is written. The first positional argument is
 * the output, so the others are songs, placed after those read from --list. The progress callback
 * shares the song count and the last step shown with run_book by reference.
 */
#include "app/cli/commands.h"

#include <QCommandLineParser>

#include "documents/book/song_book.h"
#include "documents/book/song_list_file.h"
#include "documents/project/song_file.h"

namespace {
// Holds no data: it gives the free functions below a tr() with a translation context of their own.
struct CliBook {
    Q_DECLARE_TR_FUNCTIONS(CliBook)
};

// Progress is worth showing only when a book takes a while.
constexpr int quiet_books_up_to = 5;

void say(const QString& line) {
    complain("book", line);
}
} // namespace

int run_book(const QStringList& args) {
    QCommandLineParser parser;
    begin_parser(parser, CliBook::tr("Un recueil de chants en un PDF A4 : page de titre, table "
                                     "des matières, chants numérotés, numéros de page, index des "
                                     "titres et des premiers vers, signets."));
    parser.addOption(
        {"list", CliBook::tr("Les chants, un chemin par ligne, au lieu de les nommer."), "FILE"});
    parser.addOption({"title", CliBook::tr("Le titre du recueil."), "TEXT"});
    parser.addOption(
        {"first-number", CliBook::tr("Le numéro du premier chant (1 par défaut)."), "N", "1"});
    parser.addOption(
        {"compact", CliBook::tr("Un chant qui tient dans la place restante suit le précédent.")});
    parser.addOption({"large", CliBook::tr("Tout à 140 %, pour les chanteurs âgés.")});
    parser.addOption(
        {"no-fit", CliBook::tr("Chaque chant en taille normale, même s'il déborde d'une ligne "
                               "sur une page de plus (sinon il est réduit jusqu'à 80 %).")});
    parser.addOption({"skip-bad", CliBook::tr("Un chant illisible est laissé de côté.")});
    parser.addOption({"booklet", CliBook::tr("Un livret A5 : deux pages côte à côte sur des "
                                             "feuilles A4 à imprimer recto verso et à plier en "
                                             "deux.")});
    parser.addPositionalArgument("OUT.pdf", CliBook::tr("Le recueil à écrire."));
    parser.addPositionalArgument("SONG.solfa", CliBook::tr("Les chants, dans l'ordre du recueil."),
                                 "[SONG.solfa...]");
    if (auto status = parse_arguments(parser, "book", args, {}))
        return *status;
    QStringList positional = parser.positionalArguments();
    // toInt() gives 0 for text that is no number, and 0 is an accepted first number, so the flag
    // is what tells "abc" from "0".
    bool number_ok = false;
    const int first_number = parser.value("first-number").toInt(&number_ok);
    if (positional.isEmpty() || !number_ok || first_number < 0) {
        if (!number_ok || first_number < 0)
            say(CliBook::tr("--first-number attend un nombre entier positif ou nul"));
        print(subcommand_help(parser, "book"), stderr);
        return 2;
    }
    // Taken out of the list, so that what stays in `positional` is songs alone.
    const QString out = positional.takeFirst();

    QStringList songs;
    if (parser.isSet("list")) {
        QString error;
        const std::optional<QStringList> listed = read_song_list(parser.value("list"), error);
        if (!listed) {
            say(parser.value("list") + ": " + error);
            return 1;
        }
        songs = *listed;
    }
    // A list holding a and b with c named on the command line makes the book a, b, c; repeats are
    // kept. Emptiness is tested after this, so an empty list is fine when songs are named.
    songs += positional;
    if (songs.isEmpty()) {
        say(CliBook::tr("aucun chant n'est donné"));
        print(subcommand_help(parser, "book"), stderr);
        return 2;
    }

    SongBookOptions options;
    options.title = parser.value("title");
    options.first_number = first_number;
    options.compact = parser.isSet("compact");
    options.large = parser.isSet("large");
    options.fit = !parser.isSet("no-fit");
    options.skip_bad = parser.isSet("skip-bad");
    options.booklet = parser.isSet("booklet");
    // The last tenth announced; -1 equals no tenth, so a first call at 0 % is announced too.
    int shown = -1;
    const SongBookProgress progress = [&](int done, int total) {
        // Multiplied before dividing, since done / total alone would stay 0 until the end: 3 of 7
        // gives 300 / 7 = 42, tenth 4. A total of 0 counts as finished rather than dividing by
        // zero.
        const int percent = total > 0 ? 100 * done / total : 100;
        if (songs.size() > quiet_books_up_to && percent / 10 != shown) {
            shown = percent / 10;
            say(CliBook::tr("%1 %").arg(percent));
        }
        return true;
    };
    const SongBookReport report = write_song_book(out, songs, options, read_song_file, progress);
    // Unreadable songs are named in both modes; the option changes the wording here and the
    // outcome just below.
    for (const SongBookProblem& bad : report.bad)
        say(options.skip_bad ? CliBook::tr("%1: %2 (laissé de côté)").arg(bad.path, bad.reason)
                             : bad.path + ": " + bad.reason);
    if (!report.bad.isEmpty() && !options.skip_bad) {
        say(CliBook::tr("rien n'est écrit ; --skip-bad laisse de côté les chants illisibles"));
        return 1;
    }
    // Reached with no bad song, or with bad ones the user agreed to leave out; the failure is then
    // the book's own.
    if (!report.written) {
        say(out + ": " + report.error);
        return 1;
    }
    return 0;
}
