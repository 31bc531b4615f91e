#include "app/resources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
bool holds_resources(const QDir& dir) {
    return dir.exists("static/icons") || dir.exists("sf2");
}
} // namespace

QString resource_root() {
    const QString forced = qEnvironmentVariable("KANTILO_RESOURCE_ROOT");
    if (!forced.isEmpty())
        return QDir(forced).absolutePath();
    if (QCoreApplication::instance()) {
        // The build tree keeps the data beside the program; an installed
        // program finds it under share/kantilo of its own prefix.
        const QDir program_dir(QCoreApplication::applicationDirPath());
        if (holds_resources(program_dir))
            return program_dir.absolutePath();
        const QDir installed(program_dir.filePath(KANTILO_INSTALLED_DATA_FROM_BIN));
        if (holds_resources(installed))
            return installed.absolutePath();
    }
    return QDir::currentPath();
}

QString resource_path(const QString& relative) {
    if (QFileInfo(relative).isAbsolute())
        return relative;
    return QDir(resource_root()).filePath(relative);
}
