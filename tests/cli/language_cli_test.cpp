// kantilo-cli in English and in French: the help and the messages follow
// KANTILO_LANGUAGE, and the interface's own language reads as it always has.
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/cli_runner.h"

namespace {

// Only an exact "en" takes the English column of the tables. "fr" and "mg" both fall to the French
// one, so with "mg" the program is expected to speak French. A further language that has texts of
// its own would need more than this yes or no.
bool english(const std::string& language) {
    return language == "en";
}

// KANTILO_LANGUAGE for each run: English, French and the interface's own.
const std::vector<std::string> languages = {"en", "fr", "mg"};

// --help of the program or of one subcommand: a text of its own in each
// language, and the usage line naming the subcommand.
struct HelpRow {
    QString subcommand; // empty for the program's own help
    // Each phrase must occur in the help of its own language and be absent from the other, so
    // wording that both share cannot stand here. In the row for pitch the option --key is common
    // to both, and only <KEY> against <TONALITE> tells them apart.
    QString in_english;
    QString in_french;
};

// GoogleTest finds this overload through the type of its argument and uses it to print the row in
// a failure. The program's own row has an empty subcommand, which would print as nothing, hence
// the name put in its place.
void PrintTo(const HelpRow& row, std::ostream* out) {
    *out << (row.subcommand.isEmpty() ? "kantilo-cli" : row.subcommand.toStdString());
}

class LanguageHelp : public ::testing::TestWithParam<std::tuple<HelpRow, std::string>> {};

TEST_P(LanguageHelp, SpeaksTheLanguageAndNamesTheSubcommand) {
    const auto& [row, language] = GetParam();
    // The subcommand goes in front of the option, as in "pdf --help". For the program itself the
    // list stays at "--help" alone.
    QStringList args{"--help"};
    if (!row.subcommand.isEmpty())
        args.prepend(row.subcommand);
    const CliResult help = run_cli_in(QString::fromStdString(language), args);
    const QString text = QString::fromUtf8(help.out);
    ASSERT_EQ(help.status, 0) << help.err.toStdString();

    const QString usage = english(language) ? "Usage: kantilo-cli " : "Utilisation : kantilo-cli ";
    // The usage line has to open the help, since nothing after the first line break is looked at.
    // For pdf in English it begins "Usage: kantilo-cli pdf [options]". The comparison minds case:
    // the program's own line has [OPTIONS] in capitals.
    const QString first_line = text.section('\n', 0, 0);
    if (row.subcommand.isEmpty())
        EXPECT_TRUE(first_line.startsWith(
            usage + (english(language) ? "SUBCOMMAND" : "SOUS-COMMANDE") + " [OPTIONS]"))
            << first_line.toStdString();
    else
        EXPECT_TRUE(first_line.startsWith(usage + row.subcommand + " [options]"))
            << first_line.toStdString();

    EXPECT_TRUE(text.contains(english(language) ? row.in_english : row.in_french))
        << text.toStdString();
    // Finding the right phrase is not enough: a help that mixed both languages would pass the
    // check above and fail here.
    EXPECT_FALSE(text.contains(english(language) ? row.in_french : row.in_english))
        << text.toStdString();
    // The two lists are paired by index, so they need the same length and order. "Options:" and
    // "Options :" differ by the space before the colon, which is enough for neither to be found
    // inside the other.
    const QStringList english_words = {"Usage:", "Displays this help.", "Options:"};
    const QStringList french_words = {"Utilisation :", "Affiche cette aide.", "Options :"};
    for (int i = 0; i < english_words.size(); ++i) {
        EXPECT_TRUE(text.contains(english(language) ? english_words[i] : french_words[i]))
            << english_words[i].toStdString() << " in\n"
            << text.toStdString();
        EXPECT_FALSE(text.contains(english(language) ? french_words[i] : english_words[i]))
            << english_words[i].toStdString() << " in\n"
            << text.toStdString();
    }
}

// A row's phrases are matched as plain substrings anywhere in the help, with case and accents
// counting. A changed help text therefore breaks its row only if the quoted words themselves
// change.
std::vector<HelpRow> help_rows() {
    return {
        {"", "Subcommands:", "Sous-commandes :"},
        {"parse", "Splits beat cells", "Découpe des cellules de temps"},
        {"pitch", "--key <KEY>", "--key <TONALITE>"},
        {"keymark", "\"Key Bb\"", "« Do dia Bb »"},
        {"record", "raw value tree", "arbre de valeurs brut"},
        {"encode", "as a value stream", "comme flux de valeurs"},
        {"show", "as the program opens it", "tel que le programme l'ouvre"},
        {"save", "Writes a song", "Écrit un chant"},
        {"events", "Starts at measure N", "Commence à la mesure N"},
        {"render", "practice tempo", "tempo de travail"},
        {"rehearsal", "separated by commas", "séparées par des virgules"},
        {"pdf", "Exports a song to PDF", "Exporte un chant en PDF"},
        {"book", "for older singers", "pour les chanteurs âgés"},
        {"import", "The MusicXML score.", "La partition MusicXML."},
        {"midi", "standard MIDI file", "fichier MIDI standard"},
        {"musicxml", "uncompressed", "non compressée"},
        {"share", "The singers' page", "La page des choristes"},
    };
}

// Combine pairs every row with every language, 17 rows by 3 languages or 51 tests. No name
// generator is given, so the tests are numbered with the language changing fastest: 0 to 2 are the
// program's help in en, fr and mg, and 33 is pdf in English.
INSTANTIATE_TEST_SUITE_P(EveryHelp, LanguageHelp,
                         ::testing::Combine(::testing::ValuesIn(help_rows()),
                                            ::testing::ValuesIn(languages)));

// Messages on standard error, a table of wrong usages and refused inputs.
struct MessageRow {
    QStringList args; // "{missing}" stands for a song file that does not exist
    // The expected texts may hold the same placeholders as the arguments, because both go through
    // the same replacement before they are compared.
    QString in_english;
    QString in_french;
};

// Prints the arguments with their placeholders still in them, so a row reads the same in each run
// whatever the temporary directory is called.
void PrintTo(const MessageRow& row, std::ostream* out) {
    *out << row.args.join(' ').toStdString();
}

class LanguageMessages : public ::testing::TestWithParam<std::tuple<MessageRow, std::string>> {};

// Only standard error is compared. The exit status is left unchecked here, so a row proves the
// wording of a message and not how the run ended.
TEST_P(LanguageMessages, SpeakTheLanguage) {
    const auto& [row, language] = GetParam();
    QTemporaryDir dir;
    // Takes its text by value because replace changes the string in place, and the rows must stay
    // as they are. Nothing creates none.solfa, so the song is truly missing, and "{out}" falls
    // inside the directory that is removed with the test.
    const auto placed = [&](QString text) {
        return text.replace("{missing}", dir.filePath("none.solfa"))
            .replace("{out}", dir.filePath("out"));
    };
    QStringList args;
    for (const QString& arg : row.args)
        args.append(placed(arg));
    const QString said = QString::fromUtf8(run_cli_in(QString::fromStdString(language), args).err);
    const QString wanted = placed(english(language) ? row.in_english : row.in_french);
    // The other language's text gets its paths filled in too. Left with a raw "{missing}" it could
    // never be found, and the check that it is absent would pass for nothing.
    const QString other = placed(english(language) ? row.in_french : row.in_english);
    EXPECT_TRUE(said.contains(wanted)) << said.toStdString();
    EXPECT_FALSE(said.contains(other)) << said.toStdString();
}

// An expected text may be any part of the message, so some rows leave out the program's name at
// the front. A line break inside one ties two lines together: the message and the hint that must
// follow it directly.
std::vector<MessageRow> message_rows() {
    return {
        {{"dance"}, "kantilo-cli: unknown subcommand: dance", "sous-commande inconnue : dance"},
        {{"pdf"},
         "kantilo-cli pdf: expected arguments: FILE.solfa OUT.pdf",
         "kantilo-cli pdf: arguments attendus : FILE.solfa OUT.pdf"},
        {{"show", "a", "b"}, "expected arguments: FILE.solfa", "arguments attendus : FILE.solfa"},
        {{"pitch", "d"},
         "--key and --voice are required\n'kantilo-cli pitch --help' describes the subcommand.",
         "--key et --voice sont obligatoires\n'kantilo-cli pitch --help' décrit la "
         "sous-commande."},
        {{"pitch", "--key", "H", "--voice", "1", "d"},
         "unknown key: H (expected: C, C#,",
         "tonalité inconnue : H (attendu : C, C#,"},
        {{"events", "a.solfa", "--from-measure", "0"},
         "--from-measure expects a whole number from 1",
         "--from-measure attend un entier à partir de 1"},
        {{"render", "a.solfa", "b.wav", "--format", "aiff"},
         "--format expects wav, flac, ogg or mp3",
         "--format attend wav, flac, ogg ou mp3"},
        {{"rehearsal", "a.solfa", "out", "--voices", ","},
         "--voices is empty",
         "--voices est vide"},
        {{"book", "{out}", "--first-number", "x", "a.solfa"},
         "--first-number expects a whole number, zero or more",
         "--first-number attend un nombre entier positif ou nul"},
        // The reason comes from the reader; the CLI sets the file before it.
        {{"midi", "{missing}", "{out}"}, "none.solfa: ", "none.solfa : "},
        {{"show", "{missing}"},
         "The file {missing} is not a valid file for this application. (",
         "Le fichier {missing} n'est pas un fichier valide pour cette application. ("},
        // A missing song is said to be missing.
        {{"book", "{out}", "{missing}"},
         "none.solfa: file not found\nkantilo-cli book: nothing written; --skip-bad leaves out",
         "none.solfa: fichier introuvable\nkantilo-cli book: rien n'est écrit ; --skip-bad"},
        {{"book", "{out}", "{missing}", "--skip-bad"},
         "none.solfa: file not found (left out)",
         "none.solfa: fichier introuvable (laissé de côté)"},
    };
}

INSTANTIATE_TEST_SUITE_P(Table, LanguageMessages,
                         ::testing::Combine(::testing::ValuesIn(message_rows()),
                                            ::testing::ValuesIn(languages)));

} // namespace
