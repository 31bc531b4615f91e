#pragma once

// How the singers want to practise: plain values, so they can be remembered
// between runs. They take effect at the next Play and in rehearsal tracks.
struct PracticeOptions {
    // Play repeats the selected measures (two or more) until Stop.
    bool loop = false;
    // Scales the song's tempo; the song itself keeps its tempo.
    int tempo_percent = 100;
    // One measure of clicks before the first note.
    bool count_in = false;
    // -1: all voices alike; 0 to 3: soprano to bass stands out.
    int focus_voice = -1;
    // The focused voice sings its syllables instead of playing; with no
    // focused voice, all four sing.
    bool sing = false;

    static constexpr int min_tempo_percent = 25;
    static constexpr int max_tempo_percent = 200;
};
