#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QUrl>

#include "app/version.h"

QString song_on_command_line(const QStringList& arguments) {
    QCoreApplication::setApplicationVersion(APP_VERSION);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "KANTILO : chants de chorale en solfa, à écrire et à écouter.");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(
        "fichier", "Chant à ouvrir (.solfa) ; s'il y en a plusieurs, le premier.", "[fichier...]");
    parser.process(arguments);

    const QStringList paths = parser.positionalArguments();
    if (paths.isEmpty())
        return QString();
    QString path = paths.first();
    if (path.isEmpty())
        return QString();
    // Some file managers hand over URLs rather than paths.
    if (path.startsWith("file:"))
        path = QUrl(path).toLocalFile();
    // Saving later writes to this path whatever the working folder is then.
    return QFileInfo(path).absoluteFilePath();
}
