#include "documents/project/record_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include "documents/value_stream/value_stream.h"

namespace {
[[noreturn]] void fail(const QString& path, const QString& reason) {
    throw RecordFileError(path, reason);
}
} // namespace

void save_record_file(const QString& path, const ValueTree& record) {
    std::string bytes;
    try {
        bytes = encode_value_stream(record);
    } catch (const ValueStreamError& error) {
        fail(path, QString::fromUtf8(error.what()));
    }
    QSaveFile file(path);
    // Unbuffered, and written in a loop: a short write then comes back as an
    // error with the system's reason, where a buffered QSaveFile could
    // commit a truncated file in place of the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail(path, file.errorString());
    for (std::size_t done = 0; done < bytes.size();) {
        const qint64 n = file.write(bytes.data() + done, qint64(bytes.size() - done));
        if (n <= 0) {
            const QString reason = file.errorString();
            file.cancelWriting();
            fail(path, reason);
        }
        done += std::size_t(n);
    }
    if (!file.commit())
        fail(path, file.errorString());
}

ValueTree load_record_file(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(path, file.errorString());
    // Read one byte past the limit rather than trust size(): pipes have none.
    const QByteArray bytes = file.read(max_record_file_size + 1);
    if (file.error() != QFileDevice::NoError)
        fail(path, file.errorString());
    if (bytes.size() > max_record_file_size)
        fail(path, QCoreApplication::translate("ProjectFile", "fichier trop volumineux"));
    try {
        return decode_value_stream(std::string_view(bytes.constData(), bytes.size()));
    } catch (const ValueStreamError& error) {
        fail(path, QString::fromUtf8(error.what()));
    } catch (const ValueTreeError& error) {
        fail(path, QString::fromUtf8(error.what()));
    }
}
