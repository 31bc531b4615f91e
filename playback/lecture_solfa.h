#pragma once

// The playback engine of one Play. (Placeholder until playback lands.)
class LectureSolfa {
public:
    void stop_playback() {}
};
