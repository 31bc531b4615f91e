/*
 * Checks that a song survives a crash: a recovery file gives back the record written to it, files
 * whose owner is gone are offered at the next start, and the autosaver writes at the right
 * moments. Tests that touch files work in a QTemporaryDir, so they start from an empty folder. The
 * timing tests replace the autosaver's clock and fire its timer by hand, so a minute of typing
 * takes no real waiting. Write failures are provoked by a plain file standing where a folder is
 * needed.
 */
#include <memory>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>

#include "documents/project/autosaver.h"
#include "documents/project/record_file.h"
#include "documents/project/recovery_file.h"
#include "documents/value_stream/value_stream.h"

// Readable failures for texts.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

// One 2/4 measure with a note and a word.
Song small_song(const QString& title) {
    Song song;
    song.title = title;
    song.author = "Rado";
    song.key = "F";
    song.tempo = "72";
    song.time_signature = "2/4";
    // Every row gets its three columns first, because the single-cell assignments below index into
    // the lists and an empty list has no element 0. The beats stand in columns 0 and 2, the
    // separator in column 1.
    for (int row = 0; row < Song::row_count; ++row)
        song.rows[row] = QStringList{"", "", ""};
    song.rows[1][0] = "1";
    song.rows[2] = QStringList{"d.r", ":", "m"};
    song.rows[6][0] = "Ha";
    return song;
}

// A failed ASSERT_TRUE leaves only this helper, so the calling test goes on.
void write_bytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Makes the file look written `seconds` ago.
void age(const QString& path, int seconds) {
    // ReadWrite keeps the contents, which WriteOnly would truncate; setFileTime needs the file
    // open.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-seconds),
                                 QFileDevice::FileModificationTime));
}

QStringList names_in(const QString& folder) {
    // Hidden files count too, so a leftover whose name starts with a dot is seen. A missing folder
    // gives an empty list.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QStringList paths_of(const std::vector<std::unique_ptr<RecoveryFile>>& files) {
    QStringList paths;
    for (const auto& file : files)
        paths << QFileInfo(file->path()).fileName();
    return paths;
}

class RecoveryRecord : public ::testing::TestWithParam<const char*> {};

TEST_P(RecoveryRecord, GivesBackTheSongAndItsOwnPath) {
    const QString real_path = QString::fromUtf8(GetParam());
    QTemporaryDir dir;
    RecoveryFile file(dir.filePath("recovery"));
    file.write(make_recovery_record(small_song("  Hira  "), real_path));

    const RecoveredSong back = file.read();
    EXPECT_EQ(back.real_path, real_path);
    EXPECT_EQ(back.record.title, "Hira");
    EXPECT_EQ(back.record.author, QString("Rado"));
    EXPECT_EQ(back.record.key, "F");
    EXPECT_EQ(back.record.tempo, "72");
    EXPECT_EQ(back.record.measures, 1);
    // The list runs across the four voices of the first beat before going on to the second: "d.r"
    // is followed by three empty voices, not by the "m" of the same voice.
    EXPECT_EQ(back.record.voices.mid(0, 4), QStringList({"d.r", "", "", ""}));
    EXPECT_EQ(back.record.lyrics.first(), "Ha");
    // Any program that opens project files opens it as the song.
    EXPECT_EQ(read_project_record(load_record_file(file.path())).voices, back.record.voices);
}

INSTANTIATE_TEST_SUITE_P(Paths, RecoveryRecord,
                         ::testing::Values("", "/home/koloina/Hira vaovao é.solfa"));

TEST(RecoveryRecordRefused, APathThatIsNotATextIsDamage) {
    ValueTree tree = make_project_record(small_song("Hira"));
    // The rest of the tree is an ordinary project record, so the number under "chemin" is what
    // must cause the refusal.
    tree.set_item(tree.root, tree.add_string("chemin"), tree.add_integer(7));
    EXPECT_THROW(read_recovery_record(tree), ProjectRecordError);
}

class RecoveryFolder : public ::testing::Test {
protected:
    QString folder() const { return dir.filePath("recovery"); }
    // A recovery file as a crash leaves it: written, its lock never freed.
    QString leave(const QString& name, const QString& title) {
        QDir().mkpath(folder());
        const QString path = QDir(folder()).filePath(name);
        // Saved directly instead of through a RecoveryFile, so no object in the test owns the file
        // and left_behind() may offer it.
        save_record_file(path, make_recovery_record(small_song(title), QString()));
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(RecoveryFolder, OffersOnlyWhatNoRunningProgramOwns) {
    const QString old = leave("a.solfa", "Taloha");
    age(old, 60);
    leave("b.solfa", "Vaovao");
    // Killed: its lock names a process that has ended.
    const QString killed = leave("c.solfa", "Maty");
    age(killed, 120);
    // The child leaves by _exit, which skips exit handlers and the flushing of output buffers
    // copied from the test process.
    const pid_t ended = fork();
    if (ended == 0)
        _exit(0);
    // Reaping the child matters: until then it is a zombie whose process id still exists, and the
    // lock could pass for a live one.
    waitpid(ended, nullptr, 0);
    // The lock holds process id, program name and host name, one per line. The host must be this
    // machine, since a process id says nothing about processes elsewhere.
    write_bytes(killed + ".lock", QByteArray::number(ended) + "\nkantilo\n" +
                                      QSysInfo::machineHostName().toUtf8() + "\n");
    // Running: this program is writing it.
    RecoveryFile running(folder());
    running.write(make_recovery_record(small_song("Velona"), QString()));
    write_bytes(dir.filePath("recovery/notes.txt"), "not a song");

    // The result has to stay alive through the second call below, because its objects are what
    // keeps the files taken.
    const auto left = RecoveryFile::left_behind(folder());
    // Newest first: b was just written, a is 60 seconds old and c 120. The running program's file
    // and notes.txt are absent.
    EXPECT_EQ(paths_of(left), QStringList({"b.solfa", "a.solfa", "c.solfa"}));
    // Taken now: a second program starting alongside gets none of them.
    EXPECT_TRUE(RecoveryFile::left_behind(folder()).empty());
}

TEST_F(RecoveryFolder, ReleasedFilesStayForTheNextStartAndRemovedOnesGo) {
    leave("a.solfa", "Hira");
    leave("b.solfa", "Hira");
    {
        // Leaving this block destroys both objects: the removed file is gone, while the other is
        // only released and can be offered again.
        auto left = RecoveryFile::left_behind(folder());
        ASSERT_EQ(left.size(), 2u);
        left[0]->remove();
    }
    EXPECT_EQ(RecoveryFile::left_behind(folder()).size(), 1u);
    // Locks would be listed as well, so a count of 1 also shows that none stayed behind.
    EXPECT_EQ(names_in(folder()).size(), 1) << names_in(folder()).join(" ").toStdString();
}

TEST_F(RecoveryFolder, DamagedFilesAreRefusedOnReading) {
    const QByteArray good = QByteArray::fromStdString(
        encode_value_stream(make_recovery_record(small_song("Hira"), "")));
    QDir().mkpath(folder());
    write_bytes(QDir(folder()).filePath("cut.solfa"), good.left(good.size() / 2));
    write_bytes(QDir(folder()).filePath("empty.solfa"), QByteArray());
    save_record_file(QDir(folder()).filePath("list.solfa"), [] {
        ValueTree tree;
        tree.root = tree.add_list();
        return tree;
    }());
    // All three are offered despite their contents; the damage shows only when read() is called.
    const auto left = RecoveryFile::left_behind(folder());
    ASSERT_EQ(left.size(), 3u);
    for (const auto& file : left) {
        SCOPED_TRACE(file->path().toStdString());
        try {
            file->read();
            ADD_FAILURE() << "read a damaged file";
        } catch (const RecordFileError&) {
        } catch (const ProjectRecordError&) {
        }
    }
}

TEST_F(RecoveryFolder, AFolderThatCannotBeMadeFailsTheWriteAndNothingElse) {
    write_bytes(dir.filePath("plain"), "a file where the folder should be");
    RecoveryFile file(dir.filePath("plain/recovery"));
    EXPECT_THROW(file.write(make_recovery_record(small_song("Hira"), "")), RecordFileError);
    EXPECT_FALSE(file.exists());
    file.remove();
}

// An autosaver on a clock the test moves by hand.
class AutosaveTiming : public ::testing::Test {
protected:
    AutosaveTiming()
        : saver(std::make_unique<RecoveryFile>(dir.filePath("recovery")), [this] {
              ++snapshots;
              return make_recovery_record(small_song("Hira"), "/songs/hira.solfa");
          }) {
        saver.clock_ms = [this] { return now; };
    }
    // Moves the clock to t, running the timer if it falls due on the way.
    void run_until(qint64 t) {
        // The clock is set to the due time before write_due(), as the autosaver reads it. A change
        // at 3000 with a wait of 2000 is written at 5000, even when t is 60000.
        while (saver.write_pending() && armed_at + saver.pending_wait_ms() <= t) {
            now = armed_at + saver.pending_wait_ms();
            saver.write_due();
            writes.push_back(now);
        }
        now = t;
    }
    void change_at(qint64 t) {
        // Writes due up to and including t happen before the change, so a change at the due moment
        // belongs to the next write.
        run_until(t);
        saver.song_changed();
        armed_at = now;
    }

    // Declared before the autosaver, so the folder exists when its recovery file is constructed
    // and outlives it.
    QTemporaryDir dir;
    int snapshots = 0;
    Autosaver saver;
    qint64 now = 0;
    // Time of the last change, from which pending_wait_ms() is counted.
    qint64 armed_at = 0;
    std::vector<qint64> writes;
};

TEST_F(AutosaveTiming, WritesTwoSecondsAfterTheLastChange) {
    // Each change moves the due time: 2000, 2500, 3900, then 5000. None is reached before the next
    // change, so the song is asked for once.
    for (qint64 t : {0, 500, 1900, 3000})
        change_at(t);
    run_until(60000);
    EXPECT_EQ(writes, std::vector<qint64>({5000}));
    EXPECT_EQ(snapshots, 1);
    ASSERT_TRUE(saver.file().exists());
    EXPECT_EQ(saver.file().read().real_path, "/songs/hira.solfa");
}

TEST_F(AutosaveTiming, SteadyTypingIsWrittenEveryThirtySeconds) {
    for (qint64 t = 0; t <= 70000; t += 1000)
        change_at(t);
    run_until(100000);
    // Changes a second apart keep postponing the write, so the limit of 30 seconds forces it at
    // 30000 and 60000. The last change, at 70000, is followed by the usual two seconds.
    EXPECT_EQ(writes, std::vector<qint64>({30000, 60000, 72000}));
}

TEST_F(AutosaveTiming, NoChangeNoWrite) {
    run_until(100000);
    saver.write_due();
    EXPECT_EQ(snapshots, 0);
    EXPECT_FALSE(saver.file().exists());
}

TEST_F(AutosaveTiming, DiscardCancelsThePendingWriteAndRemovesTheFile) {
    change_at(0);
    run_until(3000);
    ASSERT_TRUE(saver.file().exists());
    // This change would be written at 6000; discarding first leaves 2000 as the only write.
    change_at(4000);
    saver.discard();
    run_until(60000);
    EXPECT_EQ(writes, std::vector<qint64>({2000}));
    EXPECT_FALSE(saver.file().exists());
    EXPECT_TRUE(names_in(dir.filePath("recovery")).isEmpty())
        << names_in(dir.filePath("recovery")).join(" ").toStdString();
}

TEST_F(AutosaveTiming, AdoptedFileIsWrittenFromThenOn) {
    change_at(0);
    run_until(3000);
    const QString own = saver.file().path();
    auto restored = std::make_unique<RecoveryFile>(dir.filePath("elsewhere"));
    // Taken before the move, which leaves the pointer null.
    const QString restored_path = restored->path();
    saver.adopt(std::move(restored));
    EXPECT_FALSE(QFileInfo::exists(own));
    change_at(4000);
    run_until(10000);
    EXPECT_EQ(saver.file().path(), restored_path);
    EXPECT_TRUE(QFileInfo::exists(restored_path));
}

TEST(AutosaveFailure, IsToldOnceAndTypingGoesOn) {
    QTemporaryDir dir;
    write_bytes(dir.filePath("plain"), "a file where the folder should be");
    Autosaver saver(std::make_unique<RecoveryFile>(dir.filePath("plain/recovery")),
                    [] { return make_recovery_record(small_song("Hira"), ""); });
    QSignalSpy failed(&saver, &Autosaver::write_failed);
    for (int i = 0; i < 3; ++i) {
        saver.song_changed();
        // Called straight after the change: write_due() tries whatever is pending without checking
        // that the wait is over.
        saver.write_due();
    }
    ASSERT_EQ(failed.count(), 1);
    EXPECT_FALSE(failed.first().first().toString().isEmpty());
    EXPECT_FALSE(saver.write_pending());
}

} // namespace
