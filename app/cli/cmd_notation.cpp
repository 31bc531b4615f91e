// The notation subcommands: parse, pitch, keymark.
#include "app/cli/commands.h"

#include <cstdio>
#include <optional>

#include <QCommandLineParser>
#include <QFile>

#include "notation/beat_cell_check.h"
#include "notation/beat_cell_parser.h"
#include "notation/json_string.h"
#include "notation/keys.h"
#include "notation/time_signature.h"

namespace {
// Gives the free functions here, which belong to no QObject, a tr() with its own context.
struct CliNotation {
    Q_DECLARE_TR_FUNCTIONS(CliNotation)
};

// A missing text becomes the bare word null, while a text that reads "null" comes out in quotes,
// so the two stay distinct.
QString json_string_or_null(const std::optional<QString>& text) {
    return text ? json_string(*text) : QStringLiteral("null");
}

// Encoded as UTF-8 explicitly, so the output does not depend on the locale.
void print_line(const QString& line) {
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fputc('\n', stdout);
}

// One text per line of standard input, the line feed removed and nothing else.
QStringList read_stdin_lines() {
    QFile input;
    // When standard input cannot be opened the list is empty, and the subcommand then prints no
    // line and ends with 0.
    if (!input.open(stdin, QIODevice::ReadOnly))
        return {};
    const QByteArray all = input.readAll();
    QList<QByteArray> lines = all.split('\n');
    // A closing line feed leaves an empty piece after the split, and so does empty input; that one
    // piece is dropped. Empty lines elsewhere count as texts: "a\n\nb\n" gives a, an empty text
    // and b. A carriage return stays part of its line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QStringList texts;
    for (const QByteArray& line : lines)
        texts.append(QString::fromUtf8(line));
    return texts;
}

// The texts of a subcommand are taken exactly as given, so a text such as
// "-.r" or "-" is no option: only the options a subcommand knows are read as
// options, and "--" ends them.
struct CommandLine {
    QStringList texts;
    // Keyed by the option's name without its dashes; an option given twice keeps its last value.
    QMap<QString, QString> values;
    bool help = false;
    // Empty unless an option lacks its value. run_pitch checks it after --help, so asking for help
    // works even on an incomplete line.
    QString error;
};

// One pass from left to right. `valued_options` lists names without dashes, and each of them takes
// a value. With "key" listed, the arguments --key C -- --key give the value C and the text --key,
// since what follows "--" is taken as text. An option that is not listed, such as --foo, is a text
// too.
CommandLine split_command_line(const QStringList& args, const QStringList& valued_options) {
    CommandLine line;
    bool options_ended = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (options_ended) {
            line.texts.append(arg);
            continue;
        }
        if (arg == QLatin1String("--")) {
            options_ended = true;
        } else if (arg == QLatin1String("-h") || arg == QLatin1String("--help")) {
            line.help = true;
        } else if (arg.startsWith(QLatin1String("--")) &&
                   valued_options.contains(arg.mid(2).section(QLatin1Char('='), 0, 0))) {
            const QString name = arg.mid(2).section(QLatin1Char('='), 0, 0);
            if (arg.contains(QLatin1Char('='))) {
                // From the first equals sign to the end, so --key=a=b has the value a=b.
                line.values[name] = arg.section(QLatin1Char('='), 1);
            } else if (i + 1 < args.size()) {
                // Takes the next argument whatever it looks like, even "--", and steps over it so
                // that it is not read again as a text.
                line.values[name] = args[++i];
            } else {
                line.error = CliNotation::tr("l'option --%1 attend une valeur").arg(name);
            }
        } else {
            line.texts.append(arg);
        }
    }
    return line;
}

QString help_text(const QString& name, const QString& description, const QString& positional,
                  const QString& positional_help, const QList<QCommandLineOption>& options = {}) {
    // This parser formats the help and never sees the arguments, which split_command_line reads.
    // The options described to it must therefore be kept in step with the names given to that
    // function.
    QCommandLineParser parser;
    parser.setApplicationDescription(description);
    parser.addOption(help_option());
    parser.addOptions(options);
    parser.addPositionalArgument(positional, positional_help, positional + "...");
    return subcommand_help(parser, name);
}

int usage_error(const QString& subcommand, const QString& message) {
    complain(subcommand, message);
    print(CliNotation::tr("'kantilo-cli %1 --help' décrit la sous-commande.").arg(subcommand) +
              "\n",
          stderr);
    return 2;
}
} // namespace

int run_parse(const QStringList& args) {
    // No option takes a value here, so `error` cannot be set and is not looked at.
    const CommandLine line = split_command_line(args, {});
    if (line.help) {
        print(help_text("parse",
                        CliNotation::tr("Découpe des cellules de temps en notes et durées, et dit "
                                        "si la vérification les refuse.\nSans TEXTE, lit une "
                                        "cellule par ligne sur l'entrée standard."),
                        CliNotation::tr("TEXTE"),
                        CliNotation::tr("le texte d'une cellule, tel quel")),
              stdout);
        return 0;
    }
    // Standard input is read when no text is given, which includes a line holding "--" alone.
    const QStringList texts = line.texts.isEmpty() ? read_stdin_lines() : line.texts;
    for (const QString& text : texts) {
        const ParsedCell cell = get_all_note_and_duration(text);
        QStringList tokens;
        QStringList durations;
        for (const QString& token : cell.tokens)
            tokens.append(json_string(token));
        // Durations are printed as quoted strings, in the text form of the Rational, and not as
        // JSON numbers.
        for (const Rational& duration : cell.durations)
            durations.append(json_string(duration.to_string()));
        // The four texts go through a single arg() call, which replaces the markers in one pass: a
        // cell that itself contains "%2" is printed as it is. Chained calls would substitute
        // inside it.
        print_line(
            QStringLiteral(R"({"text": %1, "tokens": [%2], "durations": [%3], "refused": %4})")
                .arg(json_string(text), tokens.join(", "), durations.join(", "),
                     check_cell_content(text) ? "true" : "false"));
    }
    return 0;
}

int run_pitch(const QStringList& args) {
    const CommandLine line = split_command_line(args, {"key", "voice"});
    if (line.help) {
        print(
            help_text(
                "pitch",
                CliNotation::tr("Donne la hauteur de syllabes dans une tonalité et pour "
                                "une voix.\nSans SYLLABE, lit une syllabe par ligne sur "
                                "l'entrée standard."),
                CliNotation::tr("SYLLABE"), CliNotation::tr("une syllabe avec sa marque d'octave"),
                {{"key", CliNotation::tr("la tonalité, l'une des douze (C, C#, ... B)"),
                  CliNotation::tr("TONALITE")},
                 {"voice", CliNotation::tr("la voix : 1 soprano, 2 alto, 3 ténor, 4 basse"), "N"}}),
            stdout);
        return 0;
    }
    if (!line.error.isEmpty())
        return usage_error("pitch", line.error);
    // Checked before the values are read, since looking up a missing option would give an empty
    // text and a misleading message about the voice.
    if (!line.values.contains("key") || !line.values.contains("voice"))
        return usage_error("pitch", CliNotation::tr("--key et --voice sont obligatoires"));
    bool number = false;
    const int voice = line.values["voice"].toInt(&number);
    // The flag catches text that is no number, the range a number that is no voice.
    if (!number || voice < 1 || voice > 4)
        return usage_error("pitch", CliNotation::tr("la voix doit être 1, 2, 3 ou 4"));
    const QString key = line.values["key"];
    if (!ALL_KEYS_LIST.contains(key)) {
        // An unknown key goes through refuse, whereas a missing option or a wrong voice is
        // answered as a usage error.
        return refuse("pitch", CliNotation::tr("tonalité inconnue : %1 (attendu : %2)")
                                   .arg(key, ALL_KEYS_LIST.join(", ")));
    }
    const QStringList tokens = line.texts.isEmpty() ? read_stdin_lines() : line.texts;
    for (const QString& token : tokens) {
        const std::optional<QString> pitch = pitch_name_of(token, key, voice);
        // A token without a pitch is still reported, with null for both pitch and midi, so the
        // output keeps one line per token, in the order given.
        print_line(QStringLiteral(R"({"token": %1, "pitch": %2, "midi": %3})")
                       .arg(json_string(token), json_string_or_null(pitch),
                            pitch ? QString::number(midi_number(*pitch)) : "null"));
    }
    return 0;
}

int run_keymark(const QStringList& args) {
    const CommandLine line = split_command_line(args, {});
    if (line.help) {
        print(help_text("keymark",
                        CliNotation::tr("Lit des marques de tonalité de la ligne des marques (« Do "
                                        "dia Bb »...).\nSans TEXTE, lit un texte par ligne sur "
                                        "l'entrée standard."),
                        CliNotation::tr("TEXTE"),
                        CliNotation::tr("le texte d'une cellule de la ligne des marques")),
              stdout);
        return 0;
    }
    const QStringList texts = line.texts.isEmpty() ? read_stdin_lines() : line.texts;
    // The text is prepared before it is resolved, and the line printed shows it as it was given. A
    // mark that resolves to no key gives null.
    for (const QString& text : texts)
        print_line(QStringLiteral(R"({"text": %1, "key": %2})")
                       .arg(json_string(text),
                            json_string_or_null(resolve_key_mark(prepare_key_mark(text)))));
    return 0;
}
