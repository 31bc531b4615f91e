#pragma once

#include <QString>
#include <QStringList>

// The full paths of the "*.sf2" files in `folder`, sorted by code point of the
// whole path.
QStringList load_all_sf2(const QString& folder);

// The name the timbre list shows for a bank: its file name without ".sf2".
QString timbre_name(const QString& path);
