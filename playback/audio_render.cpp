#include "playback/audio_render.h"

#include <filesystem>
#include <memory>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "playback/fluid_synthesizer.h"

namespace {
// Frames rendered and written at a time: a tenth of a second.
constexpr int block_frames = 4410;

QString temporary_path(const QString& path) {
    const QFileInfo info(path);
    return info.dir().filePath("." + info.fileName() + ".part");
}
} // namespace

bool render_to_audio_file(const PerformancePlan& plan, const PracticeOptions& practice,
                          const QString& bank_path, const QString& path, AudioFormat format,
                          QString& error, RenderProgress* progress) {
    const int rate = FluidSynthesizer::sample_rate;
    auto synth = FluidSynthesizer::offline();
    const int sfid = synth->sfload(bank_path);
    if (sfid < 0) {
        error = QString("banque de sons illisible : %1").arg(bank_path);
        return false;
    }

    const QString part = temporary_path(path);
    std::unique_ptr<AudioFileWriter> writer = AudioFileWriter::open(part, format, rate, error);
    if (!writer)
        return false;
    std::vector<std::int16_t> block;
    block.reserve(2 * block_frames);
    bool cancelled = false;
    const bool rendered =
        render_performance(plan, practice, *synth, sfid, rate, [&](qint64 frames) {
            while (frames > 0) {
                if (progress && progress->cancel) {
                    cancelled = true;
                    return false;
                }
                const int chunk = static_cast<int>(std::min<qint64>(frames, block_frames));
                block.clear();
                if (!synth->write_s16(chunk, block) || !writer->write(block.data(), chunk))
                    return false;
                frames -= chunk;
                if (progress)
                    progress->frames += chunk;
            }
            return true;
        });
    const bool closed = writer->close(error);
    writer.reset();
    if (!rendered || !closed) {
        QFile::remove(part);
        if (cancelled)
            error.clear();
        else if (error.isEmpty())
            error = QString("le rendu a échoué");
        return false;
    }
    std::error_code failure;
    std::filesystem::rename(QFile::encodeName(part).toStdString(),
                            QFile::encodeName(path).toStdString(), failure);
    if (failure) {
        QFile::remove(part);
        error = QString("écriture impossible (%1)").arg(QString::fromStdString(failure.message()));
        return false;
    }
    return true;
}
