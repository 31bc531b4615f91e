#pragma once

#include <QString>
#include <QStringList>

// Reads the program's command line (the program's name first). --help and --version are answered
// here and end the process; otherwise gives the song to open (the first path given, made absolute),
// or an empty text.
QString song_on_command_line(const QStringList& arguments);
