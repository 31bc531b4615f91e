#include "tools/voice_analysis.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace voice_analysis {

double rms(const std::vector<float>& x, int from, int to) {
    from = std::max(from, 0);
    to = std::min<int>(to, int(x.size()));
    if (to <= from)
        return 0;
    double sum = 0;
    for (int i = from; i < to; ++i)
        sum += double(x[i]) * x[i];
    return std::sqrt(sum / (to - from));
}

std::vector<double> envelope(const std::vector<float>& x, int from, int to, int window, int hop) {
    std::vector<double> out;
    for (int at = from; at + window <= to; at += hop)
        out.push_back(rms(x, at, at + window));
    return out;
}

namespace {

// How periodic x[at, at + window) is at `period` samples, allowing the pitch
// some cents of drift: the best normalised correlation, 0 to 1.
double periodicity(const std::vector<float>& x, int at, int window, double period) {
    double best = 0;
    const int low = int(std::floor(period * 0.98)), high = int(std::ceil(period * 1.02));
    for (int lag = std::max(1, low); lag <= high && lag < window; ++lag) {
        double sum = 0, a = 0, b = 0;
        for (int i = at; i + lag < at + window && i + lag < int(x.size()); ++i) {
            sum += double(x[i]) * x[i + lag];
            a += double(x[i]) * x[i];
            b += double(x[i + lag]) * x[i + lag];
        }
        if (a > 0 && b > 0)
            best = std::max(best, sum / std::sqrt(a * b));
    }
    return best;
}

} // namespace

std::optional<Vowel> find_vowel(const std::vector<float>& x, int rate, int from, int to,
                                double hz) {
    if (to < 0 || to > int(x.size()))
        to = int(x.size());
    from = std::max(from, 0);
    // 30 ms: two periods of the lowest sung note, whose loudness would
    // otherwise ripple with its waveform.
    const int window = rate * 3 / 100;
    const int hop = std::max(1, rate / 1000);
    std::vector<double> env = envelope(x, from, to, window, hop);
    // Only a voice that repeats at its pitch counts: the hiss of "s" or
    // "f", as loud as the vowel when the vowel is high, does not.
    if (hz > 0)
        for (std::size_t k = 0; k < env.size(); ++k)
            env[k] *= periodicity(x, from + int(k) * hop, window, rate / hz);
    if (env.empty())
        return std::nullopt;
    const double peak = *std::max_element(env.begin(), env.end());
    if (peak < 1e-4)
        return std::nullopt;
    // The steady level: the loudness most of the vowel keeps, not a burst.
    std::vector<double> loud;
    for (double e : env)
        if (e > 0.3 * peak)
            loud.push_back(e);
    std::nth_element(loud.begin(), loud.begin() + loud.size() * 3 / 4, loud.end());
    const double level = loud[loud.size() * 3 / 4];
    const double half = 0.5 * level;
    const std::size_t hold = 40; // frames of 1 ms
    Vowel v;
    v.level = level;
    // The longest stretch at half the level or more: a burst is short.
    std::size_t onset = env.size(), end = 0, best = 0;
    for (std::size_t i = 0; i < env.size();) {
        if (env[i] < half) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j + 1 < env.size() && env[j + 1] >= half)
            ++j;
        if (j - i + 1 > best) {
            best = j - i + 1;
            onset = i;
            end = j;
        }
        i = j + 1;
    }
    if (best < hold)
        return std::nullopt;
    std::size_t first = 0;
    while (first < onset && env[first] < 0.02 * peak)
        ++first;
    // A window's loudness stands for its middle.
    v.first_sound = from + int(first) * hop + window / 2;
    v.onset = from + int(onset) * hop + window / 2;
    v.end = from + int(end) * hop + window / 2;
    return v;
}

double fundamental(const std::vector<float>& x, int from, int to, int rate) {
    from = std::max(from, 0);
    to = std::min<int>(to, int(x.size()));
    const int min_lag = std::max(2, rate / 2100);
    const int max_lag = rate / 50;
    if (to - from < 2 * max_lag)
        return 0;
    const int n = to - from - max_lag;
    std::vector<double> r(max_lag + 2, 0.0);
    double energy = 0;
    for (int i = 0; i < n; ++i)
        energy += double(x[from + i]) * x[from + i];
    if (energy <= 0)
        return 0;
    for (int lag = min_lag - 1; lag <= max_lag + 1; ++lag) {
        double sum = 0, other = 0;
        for (int i = 0; i < n; ++i) {
            sum += double(x[from + i]) * x[from + i + lag];
            other += double(x[from + i + lag]) * x[from + i + lag];
        }
        r[lag] = sum / std::sqrt(energy * other + 1e-12);
    }
    double best = 0;
    for (int lag = min_lag; lag <= max_lag; ++lag)
        best = std::max(best, r[lag]);
    if (best < 0.5)
        return 0;
    for (int lag = min_lag; lag <= max_lag; ++lag) {
        if (r[lag] >= 0.9 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) {
            // A parabola through the peak and its neighbours.
            const double a = r[lag - 1], b = r[lag], c = r[lag + 1];
            const double denominator = a - 2 * b + c;
            const double shift = denominator != 0 ? 0.5 * (a - c) / denominator : 0;
            return rate / (lag + shift);
        }
    }
    return 0;
}

Formants formants(const std::vector<float>& x, int from, int to, int rate) {
    // Down to about 11 kHz: the first two formants lie below 4 kHz.
    const int step = std::max(1, int(std::lround(rate / 11025.0)));
    const double low_rate = double(rate) / step;
    std::vector<double> s;
    for (int i = std::max(from, 0); i + step <= std::min<int>(to, int(x.size())); i += step) {
        double sum = 0;
        for (int k = 0; k < step; ++k)
            sum += x[i + k];
        s.push_back(sum / step);
    }
    const int order = 12;
    if (int(s.size()) <= 4 * order)
        return {};
    // Pre-emphasis and a Hamming window.
    for (std::size_t i = s.size() - 1; i > 0; --i)
        s[i] -= 0.95 * s[i - 1];
    const double pi = 3.14159265358979323846;
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] *= 0.54 - 0.46 * std::cos(2 * pi * double(i) / double(s.size() - 1));
    std::vector<double> r(order + 1, 0.0);
    for (int lag = 0; lag <= order; ++lag)
        for (std::size_t i = 0; i + lag < s.size(); ++i)
            r[lag] += s[i] * s[i + lag];
    if (r[0] <= 0)
        return {};
    // Levinson-Durbin.
    std::vector<double> a(order + 1, 0.0), previous(order + 1, 0.0);
    a[0] = 1;
    double error = r[0] * (1 + 1e-9);
    for (int i = 1; i <= order; ++i) {
        double acc = r[i];
        for (int j = 1; j < i; ++j)
            acc += a[j] * r[i - j];
        const double k = -acc / error;
        previous = a;
        for (int j = 1; j < i; ++j)
            a[j] = previous[j] + k * previous[i - j];
        a[i] = k;
        error *= 1 - k * k;
        if (error <= 0)
            return {};
    }
    // Peaks of 1 / |A| every 10 Hz between 150 Hz and 4 kHz.
    std::vector<double> gain;
    std::vector<double> hz;
    for (double f = 150; f <= 4000 && f < low_rate / 2; f += 10) {
        std::complex<double> sum = 0;
        for (int j = 0; j <= order; ++j)
            sum += a[j] * std::polar(1.0, -2 * pi * f * j / low_rate);
        gain.push_back(1.0 / std::abs(sum));
        hz.push_back(f);
    }
    Formants out;
    int found = 0;
    for (std::size_t i = 1; i + 1 < gain.size() && found < 2; ++i)
        if (gain[i] > gain[i - 1] && gain[i] >= gain[i + 1]) {
            (found == 0 ? out.f1 : out.f2) = hz[i];
            ++found;
        }
    return out;
}

} // namespace voice_analysis
