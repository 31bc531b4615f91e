// The sound of the rehearsal tracks against an uncompressed reference: a
// held SATB chord with the start-up bank, written as the five MP3 tracks,
// each read back and its spectrum (third-octave bands) set against the same
// focus mix rendered by FluidSynth alone, as Play mixes it. Prints each
// track's bit rate and how far its bands stray from the reference, and with
// --bands the band levels themselves, to set runs of two builds side by side.
//
//   rehearsal_quality_bench [--bands]
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <vector>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sndfile.h>

#include "notation/time_signature.h"
#include "playback/fluid_synthesizer.h"
#include "playback/performance_plan.h"
#include "playback/rehearsal_tracks.h"

namespace {

// 4/4 at 60, two measures: the soprano holds G4, the alto E4, the tenor C4
// and the bass C3, struck together.
PerformancePlan held_chord() {
    const int measures = 2;
    const int width = measure_columns(4);
    Song song;
    song.title = "Chord";
    song.key = "C";
    song.tempo = "60";
    song.time_signature = "4/4";
    const QString notes[4] = {"s", "m", "d", "d,"};
    for (int row = 0; row < Song::row_count; ++row)
        for (int column = 0; column < measures * width; ++column) {
            QString text;
            if (song_rows::is_voice(row))
                text = (column % width) % 2 == 1 ? ":"
                       : column == 0             ? notes[row - song_rows::soprano]
                                                 : "-";
            song.rows[row] << text;
        }
    return read_performance(song).plan();
}

// The frames analysed: from half a second into the chord, three seconds.
constexpr int first_frame = 22050;
constexpr int window_frames = 3 * 44100;
constexpr int segment = 8192;

void fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    for (std::size_t length = 2; length <= n; length <<= 1) {
        const std::complex<double> step = std::polar(1.0, -2 * M_PI / double(length));
        for (std::size_t i = 0; i < n; i += length) {
            std::complex<double> w = 1;
            for (std::size_t k = 0; k < length / 2; ++k, w *= step) {
                const std::complex<double> u = a[i + k], v = a[i + k + length / 2] * w;
                a[i + k] = u + v;
                a[i + k + length / 2] = u - v;
            }
        }
    }
}

// Third-octave bands from 63 Hz to 16 kHz: their centres, and their power in
// dB (full scale 0) over both sides, averaged over half-overlapping Hann
// segments of the window.
const std::vector<double>& band_centres() {
    static const std::vector<double> centres = [] {
        std::vector<double> c;
        for (int k = -12; k <= 12; ++k)
            c.push_back(1000 * std::pow(2.0, k / 3.0));
        return c;
    }();
    return centres;
}

std::vector<double> bands(const std::vector<float>& stereo) {
    std::vector<double> power(segment / 2, 0.0);
    for (int side = 0; side < 2; ++side)
        for (int start = first_frame; start + segment <= first_frame + window_frames;
             start += segment / 2) {
            std::vector<std::complex<double>> a(segment);
            for (int i = 0; i < segment; ++i) {
                const std::size_t at = 2 * std::size_t(start + i) + side;
                const double hann = 0.5 - 0.5 * std::cos(2 * M_PI * i / segment);
                a[i] = at < stereo.size() ? stereo[at] * hann : 0.0;
            }
            fft(a);
            for (int bin = 0; bin < segment / 2; ++bin)
                power[bin] += std::norm(a[bin]);
        }
    std::vector<double> out;
    for (double centre : band_centres()) {
        const double low = centre / std::pow(2.0, 1 / 6.0), high = centre * std::pow(2.0, 1 / 6.0);
        double sum = 1e-30;
        for (int bin = 0; bin < segment / 2; ++bin) {
            const double hz = bin * 44100.0 / segment;
            if (hz >= low && hz < high)
                sum += power[bin];
        }
        out.push_back(10 * std::log10(sum / (double(segment) * segment)));
    }
    return out;
}

std::vector<float> read_sound(const QString& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    std::vector<float> out;
    if (!file || info.channels != 2)
        return out;
    std::vector<float> block(8192);
    sf_count_t got;
    while ((got = sf_readf_float(file, block.data(), 4096)) > 0)
        out.insert(out.end(), block.begin(), block.begin() + 2 * got);
    sf_close(file);
    return out;
}

// The focus mix as Play makes it, rendered by FluidSynth with nothing between.
std::vector<float> reference(const PerformancePlan& plan, const QString& bank, int focus) {
    auto synth = FluidSynthesizer::offline();
    const int sfid = synth->sfload(bank);
    PracticeOptions practice;
    practice.focus_voice = focus;
    std::vector<std::int16_t> sound;
    render_performance(plan, practice, *synth, sfid, FluidSynthesizer::sample_rate,
                       [&](qint64 n) { return synth->write_s16(int(n), sound); });
    std::vector<float> out;
    for (std::int16_t v : sound)
        out.push_back(v / 32768.0f);
    return out;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const bool print_bands = argc > 1 && QString(argv[1]) == "--bands";
    const QString bank = QCoreApplication::applicationDirPath() + "/../sf2/01 Piano.sf2";
    QTemporaryDir dir;
    RehearsalJob job;
    job.plan = held_chord();
    job.title = "Chord";
    job.bank_path = bank;
    job.folder = dir.path();
    job.tracks = rehearsal_tracks(job.plan, {});
    const RehearsalResult result = write_rehearsal_tracks(job, {});
    if (!result.ok() || result.written.size() != 5) {
        std::fprintf(stderr, "rehearsal tracks failed: %s\n", qPrintable(result.error));
        return 1;
    }
    if (print_bands) {
        std::printf("%-8s", "Hz");
        for (double centre : band_centres())
            std::printf(" %6.0f", centre);
        std::printf("\n");
    }
    double worst = 0;
    for (std::size_t t = 0; t < job.tracks.size(); ++t) {
        const int focus = job.tracks[t].focus_voice;
        const std::vector<float> mp3 = read_sound(result.written[t]);
        const std::vector<float> truth = reference(job.plan, bank, focus);
        const double seconds = truth.size() / 2.0 / FluidSynthesizer::sample_rate;
        const double kbps = QFileInfo(result.written[t]).size() * 8 / seconds / 1000;
        const std::vector<double> got = bands(mp3), want = bands(truth);
        const double loudest = *std::max_element(want.begin(), want.end());
        double largest = 0, sum = 0;
        int counted = 0;
        // Bands 40 dB below the loudest hold only the reference's dither and the
        // encoder's floor.
        for (std::size_t b = 0; b < want.size(); ++b)
            if (want[b] > loudest - 40) {
                largest = std::max(largest, std::abs(got[b] - want[b]));
                sum += std::abs(got[b] - want[b]);
                ++counted;
            }
        worst = std::max(worst, largest);
        std::printf("%-8s %5.1f kbit/s; third-octave bands against the uncompressed mix: "
                    "mean %.2f dB, largest %.2f dB (%d bands)\n",
                    qPrintable(job.tracks[t].label), kbps, sum / counted, largest, counted);
        if (print_bands) {
            for (const auto& [name, levels] : {std::pair{"mp3", got}, std::pair{"truth", want}}) {
                std::printf("  %-6s", name);
                for (double level : levels)
                    std::printf(" %6.1f", level);
                std::printf("\n");
            }
        }
    }
    std::printf("largest band difference over the five tracks: %.2f dB\n", worst);
    return 0;
}
