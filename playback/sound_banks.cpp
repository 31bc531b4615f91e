#include "playback/sound_banks.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>

QStringList load_all_sf2(const QString& folder) {
    const QDir dir(folder);
    QStringList paths;
    // Case-sensitive on every platform: "x.SF2" is not a bank.
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Readable, QDir::NoSort))
        if (info.fileName().endsWith(".sf2", Qt::CaseSensitive))
            paths << info.absoluteFilePath();
    // By code point, not by locale; UTF-16 order differs above the BMP.
    std::sort(paths.begin(), paths.end(),
              [](const QString& a, const QString& b) { return a.toUcs4() < b.toUcs4(); });
    return paths;
}

QString timbre_name(const QString& path) {
    QString name = QFileInfo(path).fileName();
    if (name.endsWith(".sf2"))
        name.chop(4);
    return name;
}
