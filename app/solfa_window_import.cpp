// The page's MusicXML import.
#include "app/solfa_window.h"

#include "documents/exchange/musicxml_import.h"

namespace {
const QString musicxml_filter = "MusicXML (*.musicxml *.xml *.mxl)";
// A box of more lines than this would not fit on the screen.
constexpr int remarks_shown = 30;

QString report_text(const std::vector<ImportRemark>& remarks) {
    QStringList lines;
    lines << QString("Importation terminée. %1 endroit%2 n'%3 pas pu être écrit%2 exactement :")
                 .arg(remarks.size())
                 .arg(remarks.size() > 1 ? "s" : "")
                 .arg(remarks.size() > 1 ? "ont" : "a");
    lines << QString();
    for (std::size_t i = 0; i < remarks.size() && i < std::size_t(remarks_shown); ++i)
        lines << remark_text(remarks[i]);
    if (remarks.size() > std::size_t(remarks_shown))
        lines << QString("… et %1 autres.").arg(remarks.size() - remarks_shown);
    return lines.join('\n');
}
} // namespace

void SolfaWindow::import_musicxml() {
    if (!maybe_save())
        return;
    const QString path = interaction_->get_open_file_name("Importer MusicXML", "", musicxml_filter);
    if (path.isEmpty())
        return;
    MusicXmlImport imported;
    try {
        imported = import_musicxml_file(path);
    } catch (const MusicXmlError& error) {
        interaction_->critical("Erreur", "Le fichier " + path + " n'a pas pu être importé :\n" +
                                             error.reason());
        return;
    }
    // The page takes the song as opening a file would, but the song has no
    // file of its own until it is saved.
    // A fresh history, and unsaved: closing asks before the song is lost.
    open_record(imported.record, QString(), true);
    if (!imported.remarks.empty())
        interaction_->information("Info.", report_text(imported.remarks));
}
