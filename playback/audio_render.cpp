/*
 * Turns a performance plan into a finished audio file. The banks are loaded into an offline
 * synthesizer first, then the pending file is opened, and render_performance drives a callback
 * that pulls samples from the synthesizer and hands them to the writer. Only a successful finish()
 * gives the file its real name; every earlier return leaves the cleanup to the destructor.
 */
#include "playback/audio_render.h"

#include <filesystem>
#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "playback/fluid_synthesizer.h"
#include "playback/singing_bank.h"
#include "playback/sung_events.h"

namespace {
// Frames rendered and written at a time: a tenth of a second.
constexpr int block_frames = 4410;

// "songs/a.mp3" gives "songs/.a.mp3.part". The format is passed separately, so the changed
// extension does not matter.
QString temporary_path(const QString& path) {
    const QFileInfo info(path);
    return info.dir().filePath("." + info.fileName() + ".part");
}
} // namespace

std::unique_ptr<PendingAudioFile> PendingAudioFile::open(const QString& path, AudioFormat format,
                                                         int sample_rate, QString& error) {
    const QString part = temporary_path(path);
    std::unique_ptr<AudioFileWriter> writer =
        AudioFileWriter::open(part, format, sample_rate, error);
    if (!writer)
        return nullptr;
    return std::unique_ptr<PendingAudioFile>(new PendingAudioFile(path, part, std::move(writer)));
}

PendingAudioFile::PendingAudioFile(QString path, QString part,
                                   std::unique_ptr<AudioFileWriter> writer)
    : path_(std::move(path)), part_(std::move(part)), writer_(std::move(writer)) {}

PendingAudioFile::~PendingAudioFile() {
    if (finished_)
        return;
    // Destroying the writer closes its file, which must come before the removal: some systems
    // refuse to delete an open file.
    writer_.reset();
    QFile::remove(part_);
}

bool PendingAudioFile::finish(QString& error) {
    if (finished_ || !writer_->close(error))
        return false;
    std::error_code failure;
    // Both names lie in the same directory, so this moves no data; a file already at the path is
    // replaced. With the error code argument, a failure is reported below instead of thrown.
    std::filesystem::rename(QFile::encodeName(part_).toStdString(),
                            QFile::encodeName(path_).toStdString(), failure);
    if (failure) {
        error = QCoreApplication::translate("AudioFile", "écriture impossible (%1)")
                    .arg(QString::fromStdString(failure.message()));
        return false;
    }
    finished_ = true;
    return true;
}

bool render_to_audio_file(const PerformancePlan& plan, const PracticeOptions& practice,
                          const QString& bank_path, const QString& path, AudioFormat format,
                          QString& error, const QString& singing_bank_path) {
    const int rate = FluidSynthesizer::sample_rate;
    auto synth = FluidSynthesizer::offline();
    const int sfid = synth->sfload(bank_path);
    if (sfid < 0) {
        error = QCoreApplication::translate("AudioFile", "banque de sons illisible : %1")
                    .arg(bank_path);
        return false;
    }
    // Declared out here because the renderer gets a pointer to it, null when no singing bank is
    // asked for.
    std::optional<SungVoices> singing;
    int singing_sfid = -1;
    if (!singing_bank_path.isEmpty()) {
        std::optional<SingingBank> bank =
            load_singing_bank(*synth, singing_bank_path, singing_sfid, error);
        if (!bank)
            return false;
        singing = SungVoices{*bank, {true, true, true, true}, plan.key_marks};
    }
    std::unique_ptr<PendingAudioFile> file = PendingAudioFile::open(path, format, rate, error);
    if (!file)
        return false;
    std::vector<std::int16_t> block;
    // Two samples a frame, left and right; clear() keeps this capacity from one block to the next.
    block.reserve(2 * block_frames);
    const bool rendered = render_performance(
        plan, practice, *synth, sfid, rate,
        [&](qint64 frames) {
            // 10000 frames go out as 4410, 4410 and 1180.
            while (frames > 0) {
                const int chunk = static_cast<int>(std::min<qint64>(frames, block_frames));
                block.clear();
                if (!synth->write_s16(chunk, block) || !file->writer().write(block.data(), chunk))
                    return false;
                frames -= chunk;
            }
            return true;
        },
        singing ? &*singing : nullptr, singing_sfid);
    if (rendered && file->finish(error))
        return true;
    // A failed block write sets no reason, so a general one is given; a reason from finish()
    // stands.
    if (error.isEmpty())
        error = QCoreApplication::translate("AudioFile", "le rendu a échoué");
    return false;
}
