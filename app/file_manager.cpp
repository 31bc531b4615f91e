/*
 * Names the running system and, from that name, picks the command that shows a file in its folder,
 * run through the FileManager it is given.
 */
#include "app/file_manager.h"

#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

QString operating_system_name() {
    const QString kernel = QSysInfo::kernelType();
    if (kernel == "winnt")
        return "Windows";
    if (kernel == "darwin")
        return "Darwin";
    // Only the first letter changes: "linux" gives "Linux". Any name but Windows and Darwin leads
    // to xdg-open below.
    return kernel.isEmpty() ? QString("Linux") : kernel.left(1).toUpper() + kernel.mid(1);
}

void show_in_file_explorer(const QString& path, FileManager& file_manager, const QString& system) {
    const QString clean = QDir::cleanPath(path);
    const QString native = QDir::toNativeSeparators(clean);
    if (system == "Windows") {
        file_manager.run("explorer", {"/select,", native});
    } else if (system == "Darwin") {
        file_manager.run("open", {"-R", native});
    } else {
        // The folder itself, absolute: a bare file name would leave xdg-open
        // with an empty argument.
        file_manager.run("xdg-open", {QDir::toNativeSeparators(QFileInfo(clean).absolutePath())});
    }
}
