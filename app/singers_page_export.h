#pragma once

#include <functional>
#include <memory>

#include <QObject>
#include <QString>

class BackgroundJob;
class FileManager;
class ProgressView;
class UserInteraction;
struct CellPosition;
struct Song;

// The toolbar's "Page pour les choristes…": asks where to write the song's
// singers' page, writes it with the chosen bank's sound and the singing
// bank's syllables, then offers to open the folder that holds it. The page
// is made and written on a thread of its own from a copy of the song, under
// a progress window whose Annuler leaves no file; the page stays free
// meanwhile.
class SingersPageExport : public QObject {
    Q_OBJECT

public:
    SingersPageExport(UserInteraction& interaction, FileManager& file_manager,
                      std::function<void(const CellPosition&)> point_at_refused_cell,
                      QObject* parent = nullptr);
    ~SingersPageExport() override;

    // A song Play would refuse is told as Play tells it, and nothing is asked.
    // A singing bank that cannot be read leaves only the singing out, and the
    // user is told so. Nothing while a page is being made.
    void run(const Song& song, const QString& bank_path, const QString& singing_bank_path);
    bool running() const;
    void set_file_manager(FileManager& file_manager) { file_manager_ = &file_manager; }

signals:
    // The job started by run() ended and its outcome was told.
    void finished();

private:
    struct Outcome;
    void tell_result();
    void tell(const Outcome& outcome);

    UserInteraction& interaction_;
    FileManager* file_manager_;
    std::function<void(const CellPosition&)> point_at_refused_cell_;
    BackgroundJob* job_;
    std::unique_ptr<ProgressView> progress_;
    // Written by the job, read once it has ended.
    std::shared_ptr<Outcome> outcome_;
};
