#pragma once

#include <memory>

#include <QObject>
#include <QString>

#include "playback/practice_options.h"

class BackgroundJob;
class PageSound;
class ProgressView;
class UserInteraction;
struct RehearsalResult;
struct CellPosition;
struct Song;

// "Pistes de répétition…": asks a folder, a format and whether the voices
// sing, then writes one track per voice and the tutti with the page's bank,
// volumes and practice options. The tracks are written on a thread of
// their own, from a copy of what they need, under a progress window whose
// Annuler leaves the folder as it was; the page stays free meanwhile.
class RehearsalCommand : public QObject {
    Q_OBJECT
public:
    RehearsalCommand(PageSound& sound, UserInteraction& interaction, QObject* parent = nullptr);
    ~RehearsalCommand() override;

    // Nothing while tracks are being written.
    void run(const Song& song, const PracticeOptions& practice);
    bool running() const;
    // The job, for a test to watch its progress.
    const BackgroundJob& job() const { return *job_; }

signals:
    // The tracks stop at a cell the beat cell check refuses, as Play does.
    void refused(const CellPosition& cell);
    // The job started by run() ended and its outcome was told.
    void finished();

private:
    void tell_result();

    PageSound& sound_;
    UserInteraction& interaction_;
    QString last_folder_;
    BackgroundJob* job_;
    std::unique_ptr<ProgressView> progress_;
    // Written by the job, read once it has ended.
    std::shared_ptr<RehearsalResult> result_;
};
