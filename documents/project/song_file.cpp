#include "documents/project/song_file.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "documents/project/project_record.h"
#include "documents/project/record_file.h"

bool read_song_file(const QString& path, Song& song, QString& error) {
    if (!QFileInfo::exists(path)) {
        error = QCoreApplication::translate("ProjectFile", "fichier introuvable");
        return false;
    }
    try {
        song = opened_song(read_project_record(load_record_file(path)));
        return true;
    } catch (const std::exception& e) {
        error = QCoreApplication::translate(
                    "ProjectFile",
                    "le fichier n'est pas un fichier valide pour cette application. (%1)")
                    .arg(QString::fromUtf8(e.what()));
        return false;
    }
}
