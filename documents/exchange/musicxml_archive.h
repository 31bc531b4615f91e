#pragma once

#include <QByteArray>

// What a compressed MusicXML file may expand to, all entries together.
inline constexpr qint64 max_musicxml_expanded_size = 64 * 1024 * 1024;

// True for the bytes of a zip archive (a compressed .mxl file).
bool is_zip_archive(const QByteArray& bytes);

// The score of a compressed MusicXML file: the first root file that
// META-INF/container.xml names, else the first .xml or .musicxml entry
// outside META-INF. Throws MusicXmlError for a damaged archive, one without a
// score, or one that expands past max_musicxml_expanded_size.
QByteArray score_from_archive(const QByteArray& archive);
