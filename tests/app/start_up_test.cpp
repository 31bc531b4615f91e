/*
 * Checks how the program starts: a song left by a crash, a song named on the command line or the
 * setup dialog decides what the page shows. The fixture calls start_up with two scripted
 * interactions, one for questions asked before the page exists and one for the page's own
 * messages, so a test can tell which side spoke. Answers must be queued before the step that asks
 * for them. Song and recovery files are written through the program's own record functions into a
 * temporary folder. The last tests run the built program as a separate process and read its output
 * and exit code.
 */
#include <memory>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "app/command_line.h"
#include "app/project_files.h"
#include "app/solfa_main_window.h"
#include "app/start_up.h"
#include "documents/project/autosaver.h"
#include "documents/project/project_record.h"
#include "documents/project/record_file.h"
#include "documents/project/recovery_file.h"
#include "grid/solfa_table.h"
#include "playback/recording_synthesizer.h"
#include "support/page_fixture.h"
#include "support/scripted_interaction.h"

// Readable failures for texts.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Two 3/4 measures with a few notes, a word and a key mark.
Song two_measures(const QString& title) {
    Song song;
    song.title = title;
    song.author = "Rado";
    song.key = "G";
    song.tempo = "90";
    song.time_signature = "3/4";
    // Every row needs its ten cells before the assignments below, which write by index and need
    // the cell to exist.
    for (int row = 0; row < Song::row_count; ++row)
        for (int c = 0; c < 10; ++c)
            song.rows[row] << "";
    song.rows[0][0] = "Do dia G";
    song.rows[2][0] = "d.r";
    song.rows[2][6] = "s";
    song.rows[5][4] = "d,";
    song.rows[6][2] = "Ha";
    return song;
}

// Makes the file look written `seconds` ago.
void age(const QString& path, int seconds) {
    // The time can only be set on an open file, and ReadWrite opens it without emptying it.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-seconds),
                                 QFileDevice::FileModificationTime));
}

// Reads the grid as the table shows it, so a comparison covers the width of the page as well as
// its texts.
std::array<QStringList, 12> grid_of(SolfaWindow* page) {
    std::array<QStringList, 12> rows;
    for (int row = 0; row < 12; ++row)
        for (int c = 0; c < page->table().model()->columnCount(); ++c)
            rows[row].append(page->table().cell_text(row, c));
    return rows;
}

class StartUp : public ::testing::Test {
protected:
    // Each call replaces the window, so a test may start the program twice. What start_up returns
    // tells whether the program goes on.
    bool start(const QString& file = {}) {
        window = std::make_unique<SolfaMainWindow>();
        PageServices services;
        services.make_synthesizer = [] { return std::make_unique<RecordingSynthesizer>(); };
        services.make_interaction = [this](QWidget*) {
            auto scripted = std::make_unique<ScriptedInteraction>();
            page_ui = scripted.get();
            return scripted;
        };
        // Keeps the tests away from the user's own recovery files and lets them place such files
        // before the start.
        services.recovery_folder = recovery_folder();
        return start_up(*window, ui, file, std::move(services));
    }
    SolfaWindow* page() const { return window->page(); }
    QString recovery_folder() const { return dir.filePath("recovery"); }
    // The file is named after the title, so two songs with the same title in one test would share
    // a file.
    QString song_file(const QString& title) {
        const QString path = dir.filePath(title + ".solfa");
        save_record_file(path, make_project_record(two_measures(title)));
        return path;
    }
    // A recovery file as a crash leaves it.
    QString leave(const QString& name, const QString& title, const QString& real_path) {
        // The folder is made here because a crash file has to be in place before the program has
        // ever started in this test.
        QDir().mkpath(recovery_folder());
        const QString path = QDir(recovery_folder()).filePath(name);
        save_record_file(path, make_recovery_record(two_measures(title), real_path));
        return path;
    }
    void expect_song_on_page(const QString& title) {
        // The expected song takes the same way through a record and opened_song as a file does, so
        // whatever opening changes in the rows is on both sides of the comparison.
        const Song expected =
            opened_song(read_project_record(make_project_record(two_measures(title))));
        const auto rows = grid_of(page());
        for (int row = 0; row < 12; ++row)
            EXPECT_EQ(rows[row], expected.rows[row]) << "row " << row;
        EXPECT_EQ(page()->form().title_edit().text(), title);
        EXPECT_EQ(page()->form().time_signature_list().currentText(), "3/4");
        EXPECT_EQ(page()->form().key_list().currentText(), "G");
    }

    // Both this folder and the interaction are declared before the window, so they are destroyed
    // after it and stay usable while the window closes.
    QTemporaryDir dir;
    ScriptedInteraction ui;
    ScriptedInteraction* page_ui = nullptr;
    std::unique_ptr<SolfaMainWindow> window;
};

TEST_F(StartUp, WithNothingGivenTheSetupDialogDecides) {
    ui.answer_setup({"Hira", "6/8", "100", "D"});
    ASSERT_TRUE(start());
    EXPECT_EQ(ui.of_kind("setup").size(), 1u);
    EXPECT_EQ(page()->form().title_edit().text(), "Hira");
    EXPECT_EQ(page()->table().model()->columnCount(), 11);

    ui.answer_cancel();
    // A cancelled setup dialog ends the start before a page is built, hence the null page.
    EXPECT_FALSE(start());
    EXPECT_EQ(page(), nullptr);
}

TEST_F(StartUp, ASongOnTheCommandLineOpensWithoutTheSetupDialog) {
    const QString file = song_file("Hira");
    ASSERT_TRUE(start(file));
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_TRUE(page_ui->shown.empty());
    expect_song_on_page("Hira");
    EXPECT_EQ(page()->document().path(), file);
    EXPECT_EQ(shown_title(*window), file);
}

// A file that cannot be opened, named by what is wrong with it.
class StartUpRefused : public StartUp,
                       public ::testing::WithParamInterface<std::pair<const char*, QByteArray>> {};

TEST_P(StartUpRefused, GetsTheOpenMessageThenTheSetupDialog) {
    const QString file = dir.filePath("song.solfa");
    // The "missing" row has null bytes and gets no file; the "empty" row has non-null bytes of
    // length zero and gets an empty one.
    if (!GetParam().second.isNull()) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(GetParam().second);
    }
    ui.answer_setup({"Hira", "4/4", "100", "D"});
    ASSERT_TRUE(start(file));
    // The refusal comes from the page's interaction and the setup dialog from the other one, so
    // each is counted on its own side.
    ASSERT_EQ(page_ui->shown.size(), 1u);
    EXPECT_EQ(page_ui->shown[0].kind, "critical");
    EXPECT_EQ(page_ui->shown[0].title, "Info.");
    EXPECT_EQ(page_ui->shown[0].text,
              "Le fichier " + file + " n'est pas un fichier valide pour cette application.");
    EXPECT_EQ(ui.of_kind("setup").size(), 1u);
    EXPECT_EQ(page()->form().title_edit().text(), "Hira");
    EXPECT_EQ(page()->form().time_signature_list().currentText(), "4/4");
    EXPECT_EQ(page()->table().model()->columnCount(), 7);
    // The refused path must not stay with the document, or a later save would write the new song
    // over that file.
    EXPECT_TRUE(page()->document().path().isEmpty());
    EXPECT_EQ(shown_title(*window), "KANTILO");
}

// The "cut" bytes carry their length of 6 because they contain zeros: read as a plain C string
// they would end after the fourth byte.
INSTANTIATE_TEST_SUITE_P(
    Files, StartUpRefused,
    ::testing::Values(std::pair{"missing", QByteArray()}, std::pair{"empty", QByteArray("")},
                      std::pair{"text", QByteArray("Ny fitiavana\n")},
                      std::pair{"cut", QByteArray("\x80\x04\x95\x40\x00\x00", 6)}),
    [](const auto& info) { return std::string(info.param.first); });

// The setup dialog is the last resort after a refused file; once that is cancelled too, there is
// nothing to show.
TEST_F(StartUp, ARefusedFileAndARejectedSetupDialogEndTheProgram) {
    ui.answer_cancel();
    EXPECT_FALSE(start(dir.filePath("missing.solfa")));
    EXPECT_FALSE(window->isVisible());
}

// A song left by a crash and the name the question gives it: its title, or the file name without
// ending when the title is empty, or a fixed text when there is no path either.
struct Left {
    const char* title;
    const char* real_path;
    const char* offered_as;
};

class StartUpRestores : public StartUp, public ::testing::WithParamInterface<Left> {};

TEST_P(StartUpRestores, TheSongWithItsOwnPathOrNone) {
    const Left left = GetParam();
    const QString recovery = leave("a.solfa", left.title, left.real_path);
    // A good song is named on the command line as well, to show that the restored one takes its
    // place.
    ASSERT_TRUE(start(song_file("Other")));

    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].kind, "recovery");
    EXPECT_EQ(ui.shown[0].text, QString("KANTILO s'est arrêté avant que « %1 » soit enregistré. "
                                        "Restaurer ce chant ?")
                                    .arg(left.offered_as));
    EXPECT_TRUE(page_ui->shown.empty());
    expect_song_on_page(left.title);
    EXPECT_EQ(page()->document().path(), left.real_path);
    // The star marks unsaved changes: the restored song differs from its own file, or has none,
    // until the user saves it.
    EXPECT_EQ(shown_title(*window), QString(*left.real_path ? left.real_path : "KANTILO") + "*");
    EXPECT_TRUE(page()->document().is_modified());
    EXPECT_TRUE(window->isWindowModified());
    // The page goes on with that file, so a second crash loses nothing either.
    ASSERT_NE(page()->files().autosaver(), nullptr);
    EXPECT_EQ(page()->files().autosaver()->file().path(), recovery);
}

INSTANTIATE_TEST_SUITE_P(Songs, StartUpRestores,
                         ::testing::Values(Left{"Hira", "", "Hira"},
                                           Left{"Hira", "/home/rado/Hira.solfa", "Hira"},
                                           Left{"", "/home/rado/Tononkira.solfa", "Tononkira"},
                                           Left{"", "", "Chant sans titre"}));

// A user's edit: typed into the soprano's first cell and committed.
void edit(SolfaWindow* page, const QString& text) {
    // The cell must be current first, because the editor is then looked up through the current
    // index.
    page->table().set_current_cell(2, 0);
    page->table().edit(page->table().model()->index(2, 0));
    auto* editor =
        qobject_cast<QLineEdit*>(page->table().indexWidget(page->table().currentIndex()));
    ASSERT_NE(editor, nullptr);
    editor->setText(text);
    // Return commits the text; the event loop then runs once so that whatever the commit has
    // queued is done before the caller checks.
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
}

TEST_F(StartUp, AnEditIsKeptUntilSavedUndoneOrGivenUp) {
    const QString file = song_file("Hira");
    ASSERT_TRUE(start(file));
    window->show();
    Autosaver& saver = *page()->files().autosaver();
    // A copy of the path, so the checks after the window has closed do not need the autosaver any
    // more.
    const QString recovery = saver.file().path();
    EXPECT_TRUE(recovery.startsWith(recovery_folder()));

    edit(page(), "d");
    // An edit only marks a write as pending. Calling write_due does that write at once, so the
    // test needs no waiting.
    ASSERT_TRUE(saver.write_pending());
    saver.write_due();
    ASSERT_TRUE(QFileInfo::exists(recovery));
    EXPECT_EQ(saver.file().read().real_path, file);
    EXPECT_EQ(saver.file().read().record.voices[0], "d");
    // Autosave never touches the song's own file.
    EXPECT_EQ(read_project_record(load_record_file(file)).voices[0], "d.r");

    // Undoing the only edit brings back the saved song, so there is nothing left to recover: the
    // file goes and no write stays pending.
    page()->undo();
    EXPECT_FALSE(QFileInfo::exists(recovery));
    EXPECT_FALSE(saver.write_pending());

    edit(page(), "m");
    saver.write_due();
    ASSERT_TRUE(QFileInfo::exists(recovery));
    // Saving makes the recovery file pointless, and the song's own file now holds the "m" that was
    // so far only in the recovery file.
    EXPECT_TRUE(page()->files().save_song());
    EXPECT_FALSE(QFileInfo::exists(recovery));
    EXPECT_EQ(read_project_record(load_record_file(file)).voices[0], "m");

    edit(page(), "s");
    saver.write_due();
    ASSERT_TRUE(QFileInfo::exists(recovery));
    // Queued before close(), which asks about the unsaved edit while it runs.
    page_ui->answers.push_back(SaveChoice::discard);
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(QFileInfo::exists(recovery));
    // Hidden files are listed too, so a leftover with a leading dot would also fail the check.
    EXPECT_TRUE(QDir(recovery_folder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(StartUp, SupprimerDeletesAndTheNextIsOfferedThenTheRestWait) {
    const QString newest = leave("a.solfa", "Voalohany", "");
    const QString second = leave("b.solfa", "Faharoa", "");
    const QString oldest = leave("c.solfa", "Fahatelo", "");
    // Three files written in a row have almost the same time. Setting two of them back by 60 and
    // 120 seconds fixes the order in which they are offered, newest first.
    age(second, 60);
    age(oldest, 120);
    // The answers are used in order: the no deletes "Voalohany", the yes restores "Faharoa".
    // Restoring ends the questions, so "Fahatelo" stays on disk for a later start.
    ui.answer_no();
    ui.answer_yes();
    ASSERT_TRUE(start());
    ASSERT_EQ(ui.of_kind("recovery").size(), 2u);
    EXPECT_TRUE(ui.of_kind("recovery")[1].text.contains("« Faharoa »"));
    EXPECT_TRUE(ui.of_kind("setup").empty());
    EXPECT_FALSE(QFileInfo::exists(newest));
    EXPECT_EQ(page()->form().title_edit().text(), "Faharoa");
    EXPECT_TRUE(QFileInfo::exists(oldest));
}

TEST_F(StartUp, ADamagedRecoveryFileIsReportedAndRemoved) {
    QDir().mkpath(recovery_folder());
    const QString damaged = QDir(recovery_folder()).filePath("a.solfa");
    QFile out(damaged);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("\x80\x04\x7d\x94", 4);
    // Closing writes the buffered bytes to disk, so the start below finds the whole damaged file.
    out.close();
    ui.answer_setup({"Hira", "2/4", "80", "C"});
    ASSERT_TRUE(start());
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[0].kind, "warning");
    EXPECT_EQ(ui.shown[0].title, "Erreur");
    // Only the beginning is compared, up to the line break; what follows may vary.
    EXPECT_TRUE(ui.shown[0].text.startsWith("Le fichier de récupération " + damaged +
                                            " est endommagé ; il a été supprimé.\n"))
        << ui.shown[0].text.toStdString();
    EXPECT_EQ(ui.shown[1].kind, "setup");
    EXPECT_FALSE(QFileInfo::exists(damaged));
}

// Later paths are ignored and an empty argument counts as none. A file URL becomes a plain path
// with "%20" read as a space, and after "--" a name with a leading dash is a path, not an option.
TEST(CommandLine, TheFirstPathMadeAbsolute) {
    const QString here = QDir::currentPath();
    const struct {
        QStringList arguments;
        QString song;
    } cases[] = {
        {{"kantilo"}, ""},
        {{"kantilo", ""}, ""},
        {{"kantilo", "hira.solfa", "other.solfa"}, here + "/hira.solfa"},
        {{"kantilo", "/songs/Hira vaovao.solfa"}, "/songs/Hira vaovao.solfa"},
        {{"kantilo", "file:///songs/Hira%20vaovao.solfa"}, "/songs/Hira vaovao.solfa"},
        {{"kantilo", "--", "-hira.solfa"}, here + "/-hira.solfa"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(song_on_command_line(c.arguments), c.song) << c.arguments.join(' ').toStdString();
}

// The caller makes the process, since a QProcess cannot be copied, and can set its environment
// beforehand. The wait ends after 30 seconds at the latest.
QProcess& run_kantilo(QProcess& process, const QStringList& arguments) {
    process.setProgram(QString(KANTILO_BUILD_DIR) + "/kantilo");
    process.setArguments(arguments);
    process.start();
    process.waitForFinished(30000);
    return process;
}

TEST(CommandLine, HelpAndVersionAnswerWithoutAWindow) {
    QProcess version;
    run_kantilo(version, {"--version"});
    EXPECT_EQ(version.exitCode(), 0);
    // The whole output is compared, so this text has to change together with the program's
    // version.
    EXPECT_EQ(version.readAllStandardOutput(), "kantilo 1.4.1\n");

    QProcess help;
    run_kantilo(help, {"--help"});
    EXPECT_EQ(help.exitCode(), 0);
    const QString text = QString::fromUtf8(help.readAllStandardOutput());
    EXPECT_TRUE(text.contains("[fichier...]")) << text.toStdString();
    EXPECT_TRUE(text.contains("--version")) << text.toStdString();

    QProcess wrong;
    run_kantilo(wrong, {"--no-such-option"});
    // An exit code means something only after a normal exit, so a crash is ruled out first.
    EXPECT_EQ(wrong.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(wrong.exitCode(), 0);
    EXPECT_TRUE(wrong.readAllStandardError().contains("no-such-option"));
}

// The language chosen in the program speaks from the next start on (here in
// Qt's own help texts, French with the interface's own texts), unless
// KANTILO_LANGUAGE says otherwise.
TEST(CommandLine, TheRememberedLanguageSpeaksFromTheStart) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    const QString qt_catalogues = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#else
    const QString qt_catalogues = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
#endif
    // Without this catalogue Qt's help texts would stay English whatever language is chosen, and
    // the cases that expect French would fail for no fault of the program.
    if (!QFileInfo::exists(qt_catalogues + "/qtbase_fr.qm"))
        GTEST_SKIP() << "Qt's French translation is not installed";
    // The forced language wins both ways: "en" remembered with "fr" forced gives French, and "fr"
    // with "en" gives English. With neither set, the help is French.
    const struct {
        const char* remembered;
        const char* forced;
        bool english;
    } cases[] = {{"", "", false}, {"en", "", true}, {"en", "fr", false}, {"fr", "en", true}};
    for (const auto& c : cases) {
        // A new folder for each case, so that a language remembered in one cannot reach the next.
        const QTemporaryDir config;
        if (*c.remembered) {
            QDir(config.path()).mkpath("KANTILO");
            QFile file(config.path() + "/KANTILO/KANTILO.conf");
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray("[interface]\nlangue=") + c.remembered + "\n");
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Removes the variables that could choose a language on the machine running the test;
        // together with LANG set to C, only the two values of the case are left to decide.
        for (const char* name : {"KANTILO_LANGUAGE", "LANGUAGE", "LC_ALL", "LC_MESSAGES"})
            environment.remove(name);
        environment.insert("LANG", "C");
        environment.insert("XDG_CONFIG_HOME", config.path());
        if (*c.forced)
            environment.insert("KANTILO_LANGUAGE", c.forced);
        QProcess help;
        help.setProcessEnvironment(environment);
        run_kantilo(help, {"--help"});
        const QString text = QString::fromUtf8(help.readAllStandardOutput());
        // This is Qt's own English text for the version option, so it appears only when no
        // translation has replaced it.
        EXPECT_EQ(text.contains("Displays version information."), c.english)
            << c.remembered << " " << c.forced << "\n"
            << text.toStdString();
    }
}

} // namespace
