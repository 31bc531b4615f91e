#pragma once

#include <memory>

#include <QObject>
#include <QString>

class QAction;
class QWidget;
class FileManager;
class SingersPageExport;
class SongBookCommand;
class UserInteraction;
struct CellPosition;
struct Song;

// The song out of the program: its PDF, MusicXML and MIDI files, the
// singers' page, and the book of many songs.
class ExportCommands : public QObject {
    Q_OBJECT
public:
    ExportCommands(UserInteraction& interaction, QWidget* page);
    ~ExportCommands() override;

    // Asks whether the first measure is an upbeat and where to write, then
    // shows the written file in the file manager.
    void export_pdf(const Song& song);
    // The song is read as Play reads it before any dialog: a refused cell or
    // a bad tempo is told as Play tells it, and nothing is asked.
    void export_musicxml(const Song& song);
    void export_midi(const Song& song);
    // The song and its player in one HTML file, played with `bank_path` and
    // sung with `singing_bank_path`.
    void export_singers_page(const Song& song, const QString& bank_path,
                             const QString& singing_bank_path);
    // The singers' page's command, which holds its job while it runs.
    SingersPageExport& singers_page() const { return *singers_page_; }
    // "Recueil PDF…": many songs in one book, none of them this page's.
    QAction* song_book_action() const;

    // The lyric lines that hold some text, as the PDF prints them.
    static int count_lyric_lines(const Song& song);
    // Started after an export; tests put a recording one in place.
    void set_file_manager(std::unique_ptr<FileManager> file_manager);

signals:
    void refused(const CellPosition& cell);

private:
    UserInteraction& interaction_;
    std::unique_ptr<FileManager> file_manager_;
    SingersPageExport* singers_page_ = nullptr;
    SongBookCommand* song_book_;
};
