#pragma once

#include <QString>

// What the song setup dialog gives: "title", "time_signature", "tempo", "tonalite".
struct SetupValues {
    QString title;
    QString time_signature;
    QString tempo;
    QString tonalite;
};
