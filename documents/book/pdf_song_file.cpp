/*
 * Loads a project record, opens it as a song and copies out what the PDF export needs, turning any
 * standard exception on the way into a false return.
 */
#include "documents/book/pdf_song_file.h"

#include "documents/project/project_record.h"
#include "documents/project/record_file.h"
#include "notation/time_signature.h"

bool read_pdf_song(const QString& path, PdfSong& song, QString& error) {
    try {
        // A file refused in this chain throws before the first assignment, leaving `song`
        // untouched.
        const Song opened = opened_song(read_project_record(load_record_file(path)));
        song.title = opened.title;
        song.author = opened.author;
        song.key = opened.key;
        song.time_signature = opened.time_signature;
        song.rows = QVector<QStringList>(opened.rows.begin(), opened.rows.end());
        song.nb_col = columns_per_measure(opened.time_signature);
        song.anacrusis = false;
        return true;
    } catch (const std::exception& e) {
        // `error` is written only here, so after a success it keeps its old text.
        error = "le fichier n'est pas un fichier valide pour cette application. (" +
                QString::fromUtf8(e.what()) + ")";
        return false;
    }
}
