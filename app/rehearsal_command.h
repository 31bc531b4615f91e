#pragma once

#include <QObject>
#include <QString>

#include "playback/practice_options.h"

class PageSound;
class UserInteraction;
struct CellPosition;
struct Song;

// "Pistes de répétition…": asks a folder, a format and whether the voices
// sing, then writes one track per voice and the tutti with the page's bank,
// volumes and practice options.
class RehearsalCommand : public QObject {
    Q_OBJECT
public:
    RehearsalCommand(PageSound& sound, UserInteraction& interaction, QObject* parent = nullptr);

    void run(const Song& song, const PracticeOptions& practice);

signals:
    // The tracks stop at a cell the beat cell check refuses, as Play does.
    void refused(const CellPosition& cell);

private:
    PageSound& sound_;
    UserInteraction& interaction_;
    QString last_folder_;
};
