#pragma once

#include <optional>
#include <vector>

// Measures of a sung voice in a mono signal: where its vowel stands, its
// pitch, its loudness and the shape of its vowel. Plain C++: the singing
// bank's tool builds the bank with them and the tests check what the
// program sings with the same measures.
namespace voice_analysis {

// Root mean square of x[from, to).
double rms(const std::vector<float>& x, int from, int to);

// Loudness every `hop` samples over windows of `window` samples.
std::vector<double> envelope(const std::vector<float>& x, int from, int to, int window, int hop);

// One syllable's vowel, in samples: where the first sound begins, where the
// vowel reaches half its steady loudness and holds it for 40 ms (its onset),
// and where it last has that loudness.
struct Vowel {
    int first_sound = 0;
    int onset = 0;
    int end = 0;
    double level = 0; // the steady vowel's loudness (30 ms windows)
};
// The loudest vowel in x[from, to); nothing in silence. Given the voice's
// pitch `hz`, only sound that repeats at that pitch counts, as a vowel does
// and a hissed consonant does not.
std::optional<Vowel> find_vowel(const std::vector<float>& x, int rate, int from = 0, int to = -1,
                                double hz = 0);

// The fundamental frequency of x[from, to) in Hz, by autocorrelation between
// 50 and 2100 Hz with the shortest strong period preferred (no octave
// errors); 0 when the signal has no clear period.
double fundamental(const std::vector<float>& x, int from, int to, int rate);

// The first two formants of a vowel in x[from, to), in Hz: the first two
// peaks of a linear-prediction envelope.
struct Formants {
    double f1 = 0;
    double f2 = 0;
};
Formants formants(const std::vector<float>& x, int from, int to, int rate);

} // namespace voice_analysis
