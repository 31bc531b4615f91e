/*
 * Turns the bytes of a zip archive into the bytes of the one score inside it. The archive is
 * opened in memory and its declared sizes are summed before anything is decompressed; then the
 * container entry is looked up for a root file path, with a scan of entry names as the fallback.
 * The container and the score are read against one shared byte budget. Failures leave as
 * MusicXmlError, and the owning pointers close the zip handles on the way out.
 */
#include "documents/exchange/musicxml_archive.h"

#include <memory>

#include <QCoreApplication>
#include <QXmlStreamReader>
#include <zip.h>

#include "documents/exchange/musicxml_error.h"

namespace {
// Discarding closes the archive without writing anything back, which suits one opened read-only.
struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;
using Entry = std::unique_ptr<zip_file_t, EntryCloser>;

[[noreturn]] void damaged(const QString& why) {
    throw MusicXmlError(
        QCoreApplication::translate("MusicXmlImport", "archive MusicXML endommagée : %1").arg(why));
}

[[noreturn]] void too_large() {
    throw MusicXmlError(QCoreApplication::translate("MusicXmlImport",
                                                    "l'archive dépasse %1 Mo une fois décompressée")
                            .arg(max_musicxml_expanded_size / (1024 * 1024)));
}

Archive open_archive(const QByteArray& bytes) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to take over the buffer: it reads straight from `bytes`, which must
    // therefore outlive the returned archive.
    zip_source_t* source =
        zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    if (!source) {
        zip_error_fini(&error);
        damaged(QCoreApplication::translate("MusicXmlImport", "lecture impossible"));
    }
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (!archive) {
        // A failed open leaves the source with the caller; after a successful one the archive owns
        // it and frees it.
        zip_source_free(source);
        // The text belongs to `error`, so it is copied before zip_error_fini releases it.
        const QString why = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        damaged(why);
    }
    zip_error_fini(&error);
    return Archive(archive);
}

// The whole archive may not expand past the limit, whatever entry is read.
void check_expanded_size(zip_t* archive) {
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    zip_uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &stat) != 0)
            damaged(QCoreApplication::translate("MusicXmlImport", "entrée illisible"));
        // An entry that declares no size adds nothing here; the budget in read_entry still counts
        // its real bytes.
        if (stat.valid & ZIP_STAT_SIZE)
            total += stat.size;
        if (total > zip_uint64_t(max_musicxml_expanded_size))
            too_large();
    }
}

// Reads an entry. What all reads take together never passes the limit,
// whatever the entries' headers say.
QByteArray read_entry(zip_t* archive, zip_int64_t index, qint64& budget) {
    Entry entry(zip_fopen_index(archive, zip_uint64_t(index), 0));
    if (!entry)
        damaged(QString::fromUtf8(zip_strerror(archive)));
    QByteArray content;
    char buffer[65536];
    for (;;) {
        const zip_int64_t got = zip_fread(entry.get(), buffer, sizeof buffer);
        if (got < 0)
            damaged(QString::fromUtf8(zip_file_strerror(entry.get())));
        if (got == 0)
            return content;
        // Charged before the append, so the excess chunk is never kept. `budget` carries over
        // between calls: a container of 1,000 bytes leaves 67,107,864 of the 67,108,864 for the
        // score. Reaching exactly 0 is still accepted.
        budget -= got;
        if (budget < 0)
            too_large();
        content.append(buffer, int(got));
    }
}

// The first root file that the container names, or an empty text.
QString container_root_file(zip_t* archive, qint64& budget) {
    const zip_int64_t index = zip_name_locate(archive, "META-INF/container.xml", 0);
    if (index < 0)
        return {};
    QXmlStreamReader xml(read_entry(archive, index, budget));
    while (xml.readNextStartElement()) {
        if (xml.name().toString() == "rootfile")
            return xml.attributes().value(QLatin1String("full-path")).toString();
        // `container` and `rootfiles` are left open so that the next turn steps into their
        // children; other elements are skipped whole. Malformed XML ends the loop and gives an
        // empty text.
        if (xml.name().toString() != "container" && xml.name().toString() != "rootfiles")
            xml.skipCurrentElement();
    }
    return {};
}

// Takes the lowest index in archive order, or -1 when no name fits. Extensions match in either
// case, "META-INF/" only in capitals.
zip_int64_t first_score_entry(zip_t* archive) {
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(archive, zip_uint64_t(i), 0);
        if (!name)
            continue;
        const QString path = QString::fromUtf8(name);
        if (!path.startsWith("META-INF/") && (path.endsWith(".xml", Qt::CaseInsensitive) ||
                                              path.endsWith(".musicxml", Qt::CaseInsensitive)))
            return i;
    }
    return -1;
}
} // namespace

// The second signature is the end-of-directory record, with which an archive without entries
// begins.
bool is_zip_archive(const QByteArray& bytes) {
    return bytes.startsWith("PK\x03\x04") || bytes.startsWith("PK\x05\x06");
}

QByteArray score_from_archive(const QByteArray& bytes) {
    const Archive archive = open_archive(bytes);
    check_expanded_size(archive.get());
    qint64 budget = max_musicxml_expanded_size;
    zip_int64_t index = -1;
    const QString root = container_root_file(archive.get(), budget);
    if (!root.isEmpty()) {
        index = zip_name_locate(archive.get(), root.toUtf8().constData(), 0);
        // A path that is named but absent is an error; the scan is only for a container that gives
        // no path.
        if (index < 0)
            damaged(QCoreApplication::translate("MusicXmlImport",
                                                "la partition « %1 » annoncée est absente")
                        .arg(root));
    } else {
        index = first_score_entry(archive.get());
    }
    if (index < 0)
        damaged(QCoreApplication::translate("MusicXmlImport", "aucune partition dans l'archive"));
    return read_entry(archive.get(), index, budget);
}
