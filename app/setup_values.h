#pragma once

#include <QString>

// What the song setup dialog gives for a new song.
struct SetupValues {
    QString title;
    QString time_signature;
    QString tempo;
    QString key;
};
