#pragma once

#include <QString>

#include "documents/pdf/pdf_export.h"

// Opens a project file as the program does and takes what the PDF export
// reads from the page. False with the reason in `error` when the file is
// refused.
bool read_pdf_song(const QString& path, PdfSong& song, QString& error);
