/*
 * Starts the command-line program from the build directory, feeds it optional input, waits up to a
 * minute and hands back its exit status and both output streams.
 */
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

// Runs the built kantilo-cli and keeps what it printed.
struct CliResult {
    // Stays -1 when the program crashed, which no normal exit code is mixed with.
    int status = -1;
    QByteArray out;
    QByteArray err;
    QStringList lines() const {
        QStringList result = QString::fromUtf8(out).split('\n');
        // Output "a\nb\n" splits into "a", "b" and an empty text; the last is dropped.
        if (!result.isEmpty() && result.last().isEmpty())
            result.removeLast();
        return result;
    }
};

// `language` is given to the program as KANTILO_LANGUAGE ("en", "fr", "mg");
// empty leaves the environment as it is.
inline CliResult run_cli_in(const QString& language, const QStringList& args,
                            const QByteArray& input = {}) {
    QProcess process;
    if (!language.isEmpty()) {
        // Starts from the inherited variables, since setProcessEnvironment() replaces the whole
        // set.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("KANTILO_LANGUAGE", language);
        process.setProcessEnvironment(environment);
    }
    process.start(QString(KANTILO_BUILD_DIR) + "/kantilo-cli", args);
    process.waitForStarted();
    if (!input.isEmpty())
        process.write(input);
    // Gives a program that reads its input to the end its end of file.
    process.closeWriteChannel();
    process.waitForFinished(60000);
    CliResult result;
    result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

inline CliResult run_cli(const QStringList& args, const QByteArray& input = {}) {
    return run_cli_in({}, args, input);
}
