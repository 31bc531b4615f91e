#include "notation/voice_cell_writer.h"

#include <algorithm>
#include <map>

#include "notation/beat_cell_writer.h"

namespace {
// Past this many beats on either side of a beat that cannot be written, the
// search gives way to filling the beats in turn.
constexpr std::int64_t widest_search = 16;
constexpr int most_notes_in_a_cell = 4;

// What a way of writing costs: the onsets' distance to the score's, then the
// notes written in another beat than their own.
struct Cost {
    Rational error;
    int moved = 0;
    friend bool operator<(const Cost& a, const Cost& b) {
        return a.error != b.error ? a.error < b.error : a.moved < b.moved;
    }
};

class VoiceLayout {
public:
    VoiceLayout(const std::vector<VoiceNote>& notes, std::int64_t beats, const SyllableOf& syllable)
        : notes_(notes), beats_(beats), syllable_(syllable) {}

    WrittenVoice write() {
        written_.onsets.resize(notes_.size());
        std::int64_t b = 0;
        std::size_t state = 0;
        while (b < beats_ || state < notes_.size()) {
            if (state != first_from(b)) {
                std::tie(b, state) = fill_in_turn(b, state, b);
                continue;
            }
            if (const auto natural = natural_beat(b)) {
                keep(b, state, natural_count(b), *natural);
                state += natural_count(b);
                ++b;
                continue;
            }
            std::tie(b, state) = rewrite_around(b);
        }
        for (std::size_t b = 0; b < held_rest_.size(); ++b)
            if (held_rest_[b])
                written_.held_rests.push_back(std::int64_t(b));
        approximations();
        return std::move(written_);
    }

private:
    const std::vector<VoiceNote>& notes_;
    const std::int64_t beats_;
    const SyllableOf& syllable_;
    WrittenVoice written_;
    std::vector<bool> held_rest_; // by beat
    // The beats before it are written for good; later ones may still be
    // rewritten to make room for the notes of a beat that cannot be written.
    std::int64_t fixed_until_ = 0;

    std::size_t first_from(std::int64_t beat) const {
        return std::size_t(
            std::partition_point(notes_.begin(), notes_.end(),
                                 [&](const VoiceNote& n) { return n.onset < Rational(beat); }) -
            notes_.begin());
    }
    std::size_t natural_count(std::int64_t beat) const {
        return first_from(beat + 1) - first_from(beat);
    }
    bool rest_after(std::size_t j) const {
        return j + 1 == notes_.size() || notes_[j].end < notes_[j + 1].onset;
    }

    // Beat `beat` holding notes first..first+count-1, the ones before written earlier.
    BeatContent content(std::int64_t beat, std::size_t first, std::size_t count) const {
        BeatContent content;
        const Rational start(beat);
        if (first > 0) {
            content.held = true;
            if (rest_after(first - 1))
                content.held_silent_from = notes_[first - 1].end - start;
        }
        for (std::size_t j = first; j < first + count; ++j)
            content.notes.push_back(
                {notes_[j].onset - start, syllable_(notes_[j].midi, beat),
                 rest_after(j) ? std::optional(notes_[j].end - start) : std::nullopt});
        return content;
    }

    // The beat's own notes at their own places, when that is writable.
    std::optional<NearestBeat> natural_beat(std::int64_t beat) const {
        const std::size_t count = natural_count(beat);
        if (count > std::size_t(most_notes_in_a_cell))
            return std::nullopt;
        std::optional<NearestBeat> nearest =
            nearest_beat_cell(content(beat, first_from(beat), count));
        if (!nearest || nearest->error != Rational(0))
            return std::nullopt;
        return nearest;
    }

    void keep(std::int64_t beat, std::size_t first, std::size_t count, const NearestBeat& cell) {
        while (written_.cells.size() <= beat) {
            written_.cells.append(QString());
            held_rest_.push_back(false);
        }
        written_.cells[int(beat)] = cell.written.text;
        held_rest_[std::size_t(beat)] = !cell.written.exact;
        for (std::size_t j = 0; j < count; ++j)
            written_.onsets[first + j] = Rational(beat) + cell.onsets[j];
    }

    struct Step {
        Cost cost;
        std::size_t from = 0; // the state before the beat
        std::size_t count = 0;
        NearestBeat cell;
    };

    // The beats from `low` to `high` rewritten for the least cost, starting
    // and ending as the beats around them are written, no note more than
    // `margin` beats late; false when no way fits.
    bool search(std::int64_t low, std::int64_t high, std::int64_t margin) {
        const std::size_t start = first_from(low);
        const std::size_t end = first_from(high + 1);
        std::vector<std::map<std::size_t, Step>> layers(std::size_t(high - low + 2));
        layers[0][start] = Step{};
        for (std::int64_t b = low; b <= high; ++b) {
            const auto& layer = layers[std::size_t(b - low)];
            auto& next = layers[std::size_t(b - low + 1)];
            const std::size_t room = std::size_t(high - b) * most_notes_in_a_cell;
            for (const auto& [state, step] : layer) {
                for (std::size_t count = 0;
                     count <= std::size_t(most_notes_in_a_cell) && state + count <= end; ++count) {
                    // A note goes at most one beat early, and the rest must fit.
                    if (count > 0 && notes_[state + count - 1].onset >= Rational(b + 2))
                        break;
                    if (end - (state + count) > room)
                        continue;
                    // Nor does one wait more than `margin` beats.
                    if (state + count < end &&
                        notes_[state + count].onset < Rational(b + 1 - margin))
                        continue;
                    const std::optional<NearestBeat> cell =
                        nearest_beat_cell(content(b, state, count));
                    if (!cell)
                        continue;
                    Cost cost = step.cost;
                    cost.error += cell->error;
                    for (std::size_t j = state; j < state + count; ++j)
                        cost.moved += notes_[j].onset.floor() != b ? 1 : 0;
                    const auto found = next.find(state + count);
                    if (found == next.end() || cost < found->second.cost)
                        next[state + count] = Step{cost, state, count, *cell};
                }
            }
        }
        if (!layers.back().count(end))
            return false;
        std::vector<const Step*> chosen;
        std::size_t state = end;
        for (std::int64_t b = high; b >= low; --b) {
            const Step& step = layers[std::size_t(b - low + 1)].at(state);
            chosen.push_back(&step);
            state = step.from;
        }
        std::reverse(chosen.begin(), chosen.end());
        for (std::int64_t b = low; b <= high; ++b) {
            const Step& step = *chosen[std::size_t(b - low)];
            keep(b, step.from, step.count, step.cell);
        }
        return true;
    }

    // Each beat takes the notes that are due, as many as it can write.
    std::pair<std::int64_t, std::size_t> fill_in_turn(std::int64_t b, std::size_t state,
                                                      std::int64_t high) {
        while (b < beats_ || state < notes_.size()) {
            if (b > high && state == first_from(b) && (b >= beats_ || natural_beat(b)))
                break;
            std::size_t due = 0;
            while (state + due < notes_.size() && notes_[state + due].onset < Rational(b + 1))
                ++due;
            for (std::size_t count = std::min<std::size_t>(due, most_notes_in_a_cell);; --count) {
                if (const auto cell = nearest_beat_cell(content(b, state, count))) {
                    keep(b, state, count, *cell);
                    state += count;
                    break;
                }
            }
            ++b;
        }
        return {b, state};
    }

    // Rewrites the beats around `bad`, which cannot be written as the score
    // has it; gives the beat and state to go on from.
    std::pair<std::int64_t, std::size_t> rewrite_around(std::int64_t bad) {
        for (std::int64_t margin = 1; margin <= widest_search; margin *= 2) {
            const std::int64_t low = std::max(fixed_until_, bad - margin);
            std::int64_t high = bad + margin;
            // Beats that cannot be written within reach join the stretch.
            for (std::int64_t b = bad + 1; b <= high; ++b)
                if (!natural_beat(b) && (b < beats_ || first_from(b) < notes_.size()))
                    high = std::max(high, b + margin);
            if (search(low, high, margin)) {
                fixed_until_ = high + 1;
                return {high + 1, first_from(high + 1)};
            }
        }
        const std::int64_t low = std::max(fixed_until_, bad - 1);
        const auto next = fill_in_turn(low, first_from(low), bad);
        fixed_until_ = next.first;
        return next;
    }

    void approximations() {
        std::vector<std::pair<std::int64_t, std::int64_t>> stretches;
        for (std::size_t j = 0; j < notes_.size(); ++j) {
            if (written_.onsets[j] == notes_[j].onset)
                continue;
            std::int64_t first = notes_[j].onset.floor();
            std::int64_t last = written_.onsets[j].floor();
            if (first > last)
                std::swap(first, last);
            if (!stretches.empty() && first <= stretches.back().second)
                stretches.back().second = std::max(stretches.back().second, last);
            else
                stretches.push_back({first, last});
        }
        for (const auto& [first, last] : stretches) {
            RhythmApproximation approximation{first, last, {}, QString()};
            for (std::int64_t b = first; b <= last; ++b) {
                const QString separator = b == first ? QString() : QString(" : ");
                approximation.written += separator + written_.cells[int(b)];
                const std::size_t count = natural_count(b);
                std::optional<QString> spelled;
                if (count <= std::size_t(most_notes_in_a_cell))
                    spelled = spelled_beat_content(content(b, first_from(b), count));
                if (spelled && approximation.score)
                    *approximation.score += separator + *spelled;
                else
                    approximation.score.reset();
            }
            written_.approximations.push_back(std::move(approximation));
        }
    }
};
} // namespace

WrittenVoice write_voice_cells(const std::vector<VoiceNote>& notes, std::int64_t beats,
                               const SyllableOf& syllable_of) {
    WrittenVoice written = VoiceLayout(notes, beats, syllable_of).write();
    while (written.cells.size() < beats)
        written.cells.append(QString());
    return written;
}
