#pragma once

#include <QString>

#include "documents/pdf/pdf_flowable.h"
#include "song/song.h"

class PdfCanvas;

namespace pdf_layout {
constexpr double margin_left = 30;
constexpr double margin_right = 30;
constexpr double margin_top = 20;
constexpr double margin_bottom = 20;
constexpr double separator_width = 6;
constexpr double row_height = 12;
constexpr double footer_right = 30;    // from the right edge
constexpr double footer_baseline = 15; // from the bottom edge
} // namespace pdf_layout

// How a song is set, beyond what the song holds: alone as the program
// exports it (the default), or in a book, with its number before the title
// and possibly larger; and whether its first measure is an upbeat, which the
// user answers at each export.
struct PdfSongLook {
    double scale = 1.0;     // every size; a larger song gets fewer measures a line
    QString number;         // shown as "12. " before the title when given
    bool anacrusis = false; // the first measure is an upbeat: numbers shift down by one
    // Every size once more, without changing the measures a line: a song
    // shrunk to save a page keeps its lines of music as they were.
    double shrink = 1.0;
};

// 6 measures a line for a signature that begins with "2/", else 4; at a
// larger scale, as many as keep the measures about as wide as they grow.
int measures_per_pdf_line(const QString& time_signature, double scale = 1.0);
// The width of a beat cell, such that a full line fills the text width.
double beat_cell_width(int measure_width, int measures_per_line, double scale = 1.0);
// The lyric rows in which some cell holds text.
int count_lyric_lines(const Song& song);
// A measure-number cell as printed: with an upbeat a number shows one less,
// and 0 shows as nothing; other texts stay as they are.
QString printed_measure_number(const QString& text, bool anacrusis);

// The title, the author lines and the key line; then each line of measures:
// one table kept together, and the space below it.
struct SongPdfParts {
    FlowableList heading;
    std::vector<FlowableList> lines;
};
SongPdfParts song_pdf_parts(const Song& song, const PdfSongLook& look = {});
// The same parts in one list.
FlowableList song_pdf_elements(const Song& song, const PdfSongLook& look = {});
// "Page N" at the foot of the page, right-aligned.
void draw_page_footer(PdfCanvas& canvas, double scale = 1.0);
// Writes the song's PDF; nothing is left at `path` on failure.
bool export_song_pdf(const Song& song, const PdfSongLook& look, const QString& path,
                     QString* error = nullptr);
