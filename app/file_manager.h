#pragma once

#include <QString>
#include <QStringList>

// Starts the desktop file manager. Tests put a recording one in place.
class FileManager {
public:
    virtual ~FileManager() = default;
    // Runs `program` with `arguments` (no shell) and waits until it ends.
    virtual void run(const QString& program, const QStringList& arguments) = 0;
};

// "Windows", "Darwin" or another system's name, as the platform reports it.
QString operating_system_name();

// Reveals `path` in the file manager: Windows selects the file in Explorer,
// macOS in the Finder, other systems open the folder that holds it.
void show_in_file_explorer(const QString& path, FileManager& file_manager,
                           const QString& system = operating_system_name());
