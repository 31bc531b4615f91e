#pragma once

#include <stdexcept>

#include <QCoreApplication>
#include <QString>

#include "documents/value_stream/value_tree.h"

// Any failure to read or write a project file; the text names the file and
// the reason, in French.
class RecordFileError : public std::runtime_error {
public:
    RecordFileError(const QString& path, const QString& reason)
        : std::runtime_error(QCoreApplication::translate("ProjectFile", "%1 : %2")
                                 .arg(path, reason)
                                 .toStdString()),
          path_(path), reason_(reason) {}

    const QString& path() const { return path_; }
    const QString& reason() const { return reason_; }

private:
    QString path_;
    QString reason_;
};

// Files larger than this are refused unread: a song of thousands of measures
// takes a few megabytes.
inline constexpr qint64 max_record_file_size = 64 * 1024 * 1024;

// Writes the stream of the tree to a temporary file beside the target and
// only then puts it in the target's place, so a failed save leaves the old
// file as it was. Throws RecordFileError.
void save_record_file(const QString& path, const ValueTree& record);

// Reads and decodes the file. Throws RecordFileError, whatever went wrong.
ValueTree load_record_file(const QString& path);
