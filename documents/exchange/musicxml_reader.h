#pragma once

#include <QByteArray>

#include "documents/exchange/musicxml_score.h"

// A file asking for more than this is no hymn but a damaged or hostile one.
inline constexpr int max_musicxml_notes = 100000;
inline constexpr int max_musicxml_measures = 200000;
inline constexpr int max_musicxml_parts = 1000;

// Reads MusicXML text, partwise or timewise, with Qt's stream reader.
// Throws MusicXmlError for what is not MusicXML, is not well-formed XML, or
// holds more than max_musicxml_notes notes (or measures, or parts).
MusicXmlScore read_musicxml(const QByteArray& xml);
