// One bad song file through every front end that opens a song: each refuses
// it, leaves nothing behind, and says so in its own words, kept here.
#include <functional>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QTranslator>

#include "app/project_files.h"
#include "documents/project/song_file.h"
#include "support/cli_runner.h"
#include "support/page_fixture.h"

namespace {

// One row of the table at the end. An empty reason also tells SetUp to ask the system for its
// words, so a row whose reason comes from the reader must spell it out.
struct BadFile {
    const char* name;
    QByteArray bytes; // none: the file is missing
    SongFileProblem::Cause cause;
    // The reader's reason; empty for the system's own, which depends on the
    // system's language.
    QString reason;
};

// Holds one bad path and two wordings of its reason: one for the code run in this process, one for
// kantilo-cli. The two can differ only when the table leaves the reason empty.
class BadSongFile : public PageFixture, public ::testing::WithParamInterface<BadFile> {
protected:
    void SetUp() override {
        PageFixture::SetUp();
        path = dir.filePath("bad.solfa");
        // A null array leaves the path without a file, while an empty but non-null one would still
        // create a file of zero bytes. The test must therefore be isNull, not isEmpty.
        if (!GetParam().bytes.isNull()) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(GetParam().bytes);
        }
        reason = GetParam().reason;
        cli_reason = reason;
        // The system's words come from really opening the path, so this has to follow the step
        // that writes the file or leaves it out.
        if (reason.isEmpty()) {
            reason = system_reason();
            cli_reason = system_reason_in_french();
        }
    }
    // Gets the reason by failing in the same way as the reader: it opens the path and takes the
    // error text. It only makes sense for a path that cannot be opened, and the expectation
    // catches any other use.
    QString system_reason() const {
        QFile file(path);
        EXPECT_FALSE(file.open(QIODevice::ReadOnly));
        return file.errorString();
    }
    // kantilo-cli's own interface reads Qt's texts, the system's reasons
    // among them, in French, as far as Qt's catalogue has them.
    QString system_reason_in_french() const {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
        const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#else
        const QString folder = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
#endif
        QTranslator qt;
        // Without Qt's French catalogue the reason stays as the system gives it.
        if (!qt.load("qtbase_fr", folder))
            return system_reason();
        // The translator is installed around this single call, because the file has to be opened
        // while it is active. It is removed at once so that texts read later in this process are
        // not turned into French.
        QCoreApplication::installTranslator(&qt);
        const QString said = system_reason();
        QCoreApplication::removeTranslator(&qt);
        return said;
    }
    bool not_a_song() const {
        return GetParam().cause == SongFileProblem::Cause::not_a_song;
    }
    // The reader's whole account: a file's reason after its path.
    QString detail() const {
        // The damaged row gives "<path> : le flux ne commence pas par PROTO", while the foreign
        // row gives "la valeur n'est pas un dictionnaire" with no path before it.
        return not_a_song() ? cli_reason : path + " : " + cli_reason;
    }
    // The words of a song list and of the PDF export.
    QString list_text() const {
        if (GetParam().cause == SongFileProblem::Cause::missing)
            return "fichier introuvable";
        return "le fichier n'est pas un fichier valide pour cette application. (" + detail() + ")";
    }

    QTemporaryDir dir;
    QString path;
    QString reason;
    QString cli_reason; // the same as kantilo-cli words it
};

TEST_P(BadSongFile, IsRefusedAlikeByEveryFrontEnd) {
    SongFileProblem problem;
    EXPECT_FALSE(open_song_file(path, problem));
    EXPECT_EQ(problem.cause, GetParam().cause);
    EXPECT_EQ(problem.reason, reason);
    // This text is made in this process, yet it can be compared with words built from cli_reason:
    // the missing file has a fixed text, and for the other rows both reasons are equal.
    EXPECT_EQ(problem.text(), list_text());

    // Gives the page something to lose, so that the title check after the refused opening shows
    // that the song on the page was left alone.
    set_header(HeaderField::title, "Mine");
    ui().answer_file(path);
    page->files().open_project();
    ASSERT_EQ(ui().of_kind("critical").size(), 1u);
    EXPECT_EQ(ui().of_kind("critical")[0].text,
              "Le fichier " + path + " n'est pas un fichier valide pour cette application.");
    EXPECT_EQ(page->form().title_edit().text(), "Mine");

    const QString out = dir.filePath("out");
    // For the foreign row the reason stands in brackets after the general sentence; for the other
    // two it follows the path directly.
    const QString played =
        path + " : " +
        (not_a_song() ? "pas un fichier valide pour cette application (" + cli_reason + ")"
                      : cli_reason);
    const struct {
        QStringList args;
        QString said;
    } front_ends[] = {
        {{"events", path}, "kantilo-cli events: " + played},
        {{"render", path, out + ".wav", "--bank", KANTILO_TEST_BANK},
         "kantilo-cli render: " + played},
        {{"rehearsal", path, dir.path(), "--format", "wav", "--bank", KANTILO_TEST_BANK},
         "kantilo-cli rehearsal: " + played},
        {{"share", path, out + ".html", "--bank", KANTILO_TEST_BANK},
         "kantilo-cli share: " + played},
        {{"midi", path, out + ".mid"}, "kantilo-cli midi: " + played},
        {{"musicxml", path, out + ".musicxml"}, "kantilo-cli musicxml: " + played},
        {{"pdf", path, out + ".pdf"}, "kantilo-cli pdf: " + path + ": " + list_text()},
        {{"show", path},
         "kantilo-cli show: Le fichier " + path +
             " n'est pas un fichier valide pour cette application. (" + detail() + ")"},
        {{"book", out + ".pdf", path}, "kantilo-cli book: " + path + ": " + list_text()},
    };
    // Taken after the bad file is written and before any command runs, so the bad file itself is
    // no difference. The rehearsal command gets this very folder as its target, and the other
    // outputs would land here too.
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const auto& front_end : front_ends) {
        const CliResult result = run_cli_in("mg", front_end.args);
        EXPECT_EQ(result.status, 1) << front_end.args.join(' ').toStdString();
        // The whole line must match, so a changed prefix or an added word fails, but other lines
        // on the error stream are allowed.
        EXPECT_TRUE(QString::fromUtf8(result.err).split('\n').contains(front_end.said))
            << result.err.toStdString() << "wanted: " << front_end.said.toStdString();
        EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, BadSongFile,
    ::testing::Values(BadFile{"missing", QByteArray(), SongFileProblem::Cause::missing, ""},
                      BadFile{"damaged", "%PDF-1.4 nothing", SongFileProblem::Cause::unreadable,
                              "le flux ne commence pas par PROTO"},
                      BadFile{"foreign", QByteArray("\x80\x04\x5D\x94\x2E", 5),
                              SongFileProblem::Cause::not_a_song,
                              "la valeur n'est pas un dictionnaire"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
