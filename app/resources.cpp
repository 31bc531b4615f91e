#include "app/resources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString resource_root() {
    const QString forced = qEnvironmentVariable("KANTILO_RESOURCE_ROOT");
    if (!forced.isEmpty())
        return QDir(forced).absolutePath();
    if (QCoreApplication::instance()) {
        const QDir program_dir(QCoreApplication::applicationDirPath());
        if (program_dir.exists("static/icons") || program_dir.exists("sf2"))
            return program_dir.absolutePath();
    }
    return QDir::currentPath();
}

QString resource_path(const QString& relative) {
    if (QFileInfo(relative).isAbsolute())
        return relative;
    return QDir(resource_root()).filePath(relative);
}
