#pragma once

#include <functional>

#include <QCoreApplication>
#include <QString>

class FileManager;
class UserInteraction;
struct CellPosition;
struct Song;

// The toolbar's "Page pour les choristes…": asks where to write the song's
// singers' page, writes it with the chosen bank's sound and the singing
// bank's syllables, then offers to open the folder that holds it.
class SingersPageExport {
    Q_DECLARE_TR_FUNCTIONS(SingersPageExport)

public:
    SingersPageExport(UserInteraction& interaction, FileManager& file_manager,
                      std::function<void(const CellPosition&)> point_at_refused_cell);

    // A song Play would refuse is told as Play tells it, and nothing is asked.
    // A singing bank that cannot be read leaves only the singing out, and the
    // user is told so.
    void run(const Song& song, const QString& bank_path, const QString& singing_bank_path);

private:
    UserInteraction& interaction_;
    FileManager& file_manager_;
    std::function<void(const CellPosition&)> point_at_refused_cell_;
};
