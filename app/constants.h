#pragma once

#include <QString>
#include <QStringList>

inline const QStringList ALL_TIME_SIGNATURE = {"", "2/4", "3/4", "4/4", "6/8", "9/8", "12/8"};
inline const QStringList ALL_KEYS_LIST = {"C",  "C#", "D",  "D#", "E",  "F",
                                          "F#", "G",  "G#", "A",  "A#", "B"};
inline const QString APP_VERSION = "1.4.1";

// Exit statuses of the program.
enum ExitStatus : int {
    exit_ok = 0,            // normal end, and a setup dialog cancelled at start-up
    exit_startup_failed = 1 // the editor page could not be built
};
