/*
 * Keeps a song's autosaved copy in a .solfa file and uses a lock file beside it to show that a
 * program owns it. The first write creates the folder and takes the lock, which is then held until
 * remove or the end of the object. At a later start left_behind tries the lock of each file it
 * finds and returns those it gets, still locked, for read to decode.
 */
#include "documents/project/recovery_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>

#include "documents/project/record_file.h"

namespace {
// The extra entry; a program that opens the file as a plain song skips it.
constexpr const char* real_path_key = "chemin";

// Only prepares the lock; take_lock or left_behind acquires it. The name ends in .solfa.lock, so
// the *.solfa filter of left_behind passes it over.
std::unique_ptr<QLockFile> make_lock(const QString& path) {
    auto lock = std::make_unique<QLockFile>(path + ".lock");
    // Stale only when its program has ended: a song kept open for hours must
    // not look abandoned.
    lock->setStaleLockTime(0);
    return lock;
}

QString lock_failure(QLockFile::LockError error) {
    switch (error) {
    case QLockFile::PermissionError:
        return QCoreApplication::translate("ProjectFile",
                                           "dossier de récupération non accessible en écriture");
    case QLockFile::LockFailedError:
        return QCoreApplication::translate(
            "ProjectFile", "fichier de récupération déjà pris par un autre KANTILO");
    default:
        return QCoreApplication::translate("ProjectFile", "dossier de récupération inutilisable");
    }
}
} // namespace

ValueTree make_recovery_record(const Song& song, const QString& real_path) {
    ValueTree tree = make_project_record(song);
    const QByteArray path = real_path.toUtf8();
    // path has to stay alive here: the string_view points into its bytes.
    tree.set_item(tree.root, tree.add_string(real_path_key),
                  tree.add_string(std::string_view(path.constData(), std::size_t(path.size()))));
    return tree;
}

RecoveredSong read_recovery_record(const ValueTree& tree) {
    RecoveredSong song;
    song.record = read_project_record(tree);
    // A plain song file has no such entry; it is accepted and real_path stays empty.
    if (const std::optional<ValueId> path = tree.find(tree.root, real_path_key)) {
        if (tree.kind(*path) != ValueKind::string)
            throw ProjectRecordError(
                QCoreApplication::translate("ProjectFile", "« %1 » n'est pas un texte")
                    .arg(QLatin1String(real_path_key))
                    .toStdString());
        const std::string_view utf8 = tree.string(*path);
        song.real_path = QString::fromUtf8(utf8.data(), int(utf8.size()));
    }
    return song;
}

RecoveryFile::RecoveryFile(const QString& folder)
    : RecoveryFile(
          QDir(folder).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + ".solfa"),
          nullptr) {}

// left_behind hands over a lock it already holds; a new file passes null and gets one not yet
// taken.
RecoveryFile::RecoveryFile(const QString& path, std::unique_ptr<QLockFile> lock)
    : path_(path), lock_(lock ? std::move(lock) : make_lock(path)) {}

RecoveryFile::~RecoveryFile() = default;

std::vector<std::unique_ptr<RecoveryFile>> RecoveryFile::left_behind(const QString& folder) {
    std::vector<std::unique_ptr<RecoveryFile>> files;
    const QFileInfoList found =
        QDir(folder).entryInfoList({"*.solfa"}, QDir::Files | QDir::Hidden, QDir::Time);
    for (const QFileInfo& info : found) {
        std::unique_ptr<QLockFile> lock = make_lock(info.filePath());
        if (lock->tryLock(0))
            files.push_back(
                std::unique_ptr<RecoveryFile>(new RecoveryFile(info.filePath(), std::move(lock))));
    }
    return files;
}

QString RecoveryFile::default_folder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath("recovery");
}

bool RecoveryFile::exists() const {
    return QFileInfo::exists(path_);
}

bool RecoveryFile::take_lock() {
    if (lock_->isLocked())
        return true;
    // The lock file lies in the same folder, so the folder must exist before tryLock. If it cannot
    // be made, tryLock fails and write reports that.
    QDir().mkpath(QFileInfo(path_).absolutePath());
    return lock_->tryLock(0);
}

void RecoveryFile::write(const ValueTree& record) {
    if (!take_lock())
        throw RecordFileError(path_, lock_failure(lock_->error()));
    save_record_file(path_, record);
}

RecoveredSong RecoveryFile::read() const {
    return read_recovery_record(load_record_file(path_));
}

// The file goes before the lock, or another program could take it in between. A file never written
// is no error here, and a later write takes the lock again.
void RecoveryFile::remove() {
    QFile::remove(path_);
    lock_->unlock();
}
