/*
 * Runs a program in a child process that shares this one's output channels, and blocks the caller,
 * without a time limit, until it ends.
 */
#include "app/process_file_manager.h"

#include <stdexcept>

#include <QProcess>

void ProcessFileManager::run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(-1))
        throw std::runtime_error("cannot start " + program.toStdString() + ": " +
                                 process.errorString().toStdString());
    process.waitForFinished(-1);
}
