/*
 * Writes settings through one KantiloSettings, page or file dialog, then builds another and checks
 * what it reads back. What passes between the two is the "KANTILO" QSettings store, which outlives
 * its readers and writers, so the fixture empties it before each test. The damaged-file tests go
 * beneath that layer and overwrite the store's file by hand. The window tests open real pages one
 * after the other, as successive starts of the program would. The dialog test queues an answer
 * first, because the call that opens a file dialog returns once the dialog is closed.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include "app/kantilo_settings.h"
#include "app/qt_user_interaction.h"
#include "support/modal_answer.h"
#include "support/page_fixture.h"

namespace {

// Every test starts with no remembered setting, in the test run's own folder.
class RememberedSettings : public ::testing::Test {
protected:
    void SetUp() override {
        QSettings settings("KANTILO", "KANTILO");
        settings.clear();
        settings.sync();
        settings_file = settings.fileName();
        ASSERT_FALSE(settings_file.startsWith(QDir::homePath())) << settings_file.toStdString();
        ASSERT_TRUE(places.isValid());
    }

    // Creates the folder as well as naming it: last_folder gives "" for a folder that no longer
    // exists, so a path that was merely made up could not be read back. Calling it again with the
    // same name is harmless and gives the same path.
    QString folder(const QString& name) const {
        QDir(places.path()).mkpath(name);
        return QDir(places.path()).filePath(name);
    }

    // Path of the file behind the store, noted in SetUp so that DamagedSettings can overwrite it.
    QString settings_file;
    QTemporaryDir places;
};

// The writer is destroyed at the end of the inner block, so `again` has to find the values in the
// store.
TEST_F(RememberedSettings, RoundTripKeepsEachDialogsFolderTheWindowAndTheBank) {
    {
        KantiloSettings settings;
        // The key is the dialog's caption and filter joined by a space. A file path goes in and
        // its folder is kept: ".../chants/Hira.solfa" reads back as ".../chants". The file itself
        // need not exist.
        settings.remember_folder("Ouvrir Solfa (*.solfa)", folder("chants") + "/Hira.solfa");
        settings.remember_folder("Enregistrer sous PDF (*.pdf)", folder("pdf") + "/Hira.pdf");
        // The length is given because the bytes end in a null: 2 + 8 + 1 = 11. Without it
        // QByteArray would stop before that null and the round trip would not cover binary data.
        settings.remember_window(QByteArray("\x01\x02geometry\x00", 11), true);
        settings.remember_sound_bank("06 Choir");
    }
    const KantiloSettings again;
    EXPECT_EQ(again.last_folder("Ouvrir Solfa (*.solfa)"), folder("chants"));
    EXPECT_EQ(again.last_folder("Enregistrer sous PDF (*.pdf)"), folder("pdf"));
    // Same caption as the PDF entry but another filter, hence a key of its own with nothing
    // remembered.
    EXPECT_EQ(again.last_folder("Enregistrer sous Solfa (*.solfa)"), "");
    EXPECT_EQ(again.window_geometry(), QByteArray("\x01\x02geometry\x00", 11));
    EXPECT_TRUE(again.window_maximised());
    EXPECT_EQ(again.sound_bank(), "06 Choir");
}

TEST_F(RememberedSettings, AFolderThatIsGoneIsForgotten) {
    const QString gone = folder("gone");
    KantiloSettings().remember_folder("Ouvrir Solfa (*.solfa)", gone + "/Hira.solfa");
    // Removed after it was remembered, so it is the later read that has to notice the folder is
    // missing.
    ASSERT_TRUE(QDir(gone).removeRecursively());
    EXPECT_EQ(KantiloSettings().last_folder("Ouvrir Solfa (*.solfa)"), "");
}

// A settings file spoilt by a crash, a disk error or a hand edit.
struct DamagedFile {
    const char* name;
    // Raw bytes written over the settings file, whatever their syntax.
    QByteArray content;
};

class DamagedSettings : public RememberedSettings,
                        public ::testing::WithParamInterface<DamagedFile> {};

// First the reader must fall back to the defaults, then a value written over the damage must be
// readable again.
TEST_P(DamagedSettings, AreIgnoredAndReplacedByGoodOnes) {
    // The store's folder may not exist yet, and QFile::open does not create missing folders.
    QDir().mkpath(QFileInfo(settings_file).path());
    QFile file(settings_file);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GetParam().content);
    file.close();

    {
        const KantiloSettings settings;
        EXPECT_EQ(settings.window_geometry(), QByteArray());
        EXPECT_FALSE(settings.window_maximised());
        EXPECT_EQ(settings.sound_bank(), "");
        EXPECT_EQ(settings.last_folder("Ouvrir Solfa (*.solfa)"), "");
    }
    KantiloSettings().remember_sound_bank("05 Organ");
    EXPECT_EQ(KantiloSettings().sound_bank(), "05 Organ");
}

// UnclosedSection still has a well-formed bank line, yet the test expects no bank: one broken
// section discards the whole file. Binary starts with a null, so its length is explicit; otherwise
// the content would be empty. WrongTypes has proper sections and keys, but values of the wrong
// kind, such as a rectangle where a folder belongs.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedSettings,
    ::testing::Values(
        DamagedFile{"UnclosedSection", "[fenetre\nmaximisee=true\n[son]\nbanque=06 Choir\n"},
        DamagedFile{"Binary", QByteArray("\x00\xff\xfe[\x01\x02=\x03\n\x00\x00", 12)},
        DamagedFile{
            "WrongTypes",
            "[fenetre]\ngeometrie=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\0)\nmaximisee=peut-etre\n"
            "[son]\nbanque=@ByteArray()\n[dossiers]\n"
            "Ouvrir%20Solfa%20%28%2A.solfa%29=@Rect(1 2 3 4)\n"}),
    [](const auto& info) { return std::string(info.param.name); });

class RememberedWindow : public RememberedSettings {
protected:
    // Builds a page outside the usual fixture run, so that one test can open several. The local
    // type makes the fixture's members public through its using-declarations, and build() is
    // called by hand because no test runner does it here. The caller owns the page.
    auto open_page() {
        struct Page : PageFixture {
            using PageFixture::build;
            using PageFixture::page;
            using PageFixture::window;
            // Pure virtual in ::testing::Test; without a body Page could not be instantiated.
            void TestBody() override {}
        };
        auto page = std::make_unique<Page>();
        page->build();
        return page;
    }
};

TEST_F(RememberedWindow, FirstStartIsMaximisedOverAtLeast1280x800) {
    const auto first = open_page();
    first->window->show_as_last_time();
    EXPECT_TRUE(first->window->isMaximized());
    // Leaves the maximised state to uncover the size underneath; a maximised window would only
    // report the screen's.
    first->window->showNormal();
    EXPECT_GE(first->window->width(), 1280);
    EXPECT_GE(first->window->height(), 800);
}

TEST_F(RememberedWindow, ComesBackWhereAndAsLargeAsItWasClosed) {
    for (const bool maximised : {false, true}) {
        SCOPED_TRACE(maximised ? "maximised" : "normal");
        const auto before = open_page();
        before->window->setGeometry(40, 60, 1333, 877);
        before->window->show();
        if (maximised)
            before->window->showMaximized();
        // `before` is still alive when `after` is built, so the geometry has to be saved on
        // closing and not on destruction.
        before->window->close();

        const auto after = open_page();
        after->window->show_as_last_time();
        EXPECT_EQ(after->window->isMaximized(), maximised);
        // A maximised window takes its size from the screen, so 1333 x 877 can be expected only in
        // the normal state.
        if (!maximised) {
            EXPECT_EQ(after->window->size(), QSize(1333, 877));
        }
    }
}

TEST_F(RememberedWindow, TheChosenSoundBankIsSelectedNextTime) {
    {
        const auto before = open_page();
        // Index 2 is chosen next, which needs at least three banks.
        ASSERT_GE(before->page->sound().bank_list()->count(), 3);
        before->page->sound().bank_list()->setCurrentIndex(2);
    }
    const auto after = open_page();
    EXPECT_EQ(after->page->sound().bank_list()->currentIndex(), 2);

    // A remembered name that is not in the list falls back to the first entry.
    KantiloSettings().remember_sound_bank("99 Banque disparue");
    EXPECT_EQ(open_page()->page->sound().bank_list()->currentIndex(), 0);
}

TEST_F(RememberedWindow, ThePracticeToolbarIsAsItWasLeft) {
    {
        const auto before = open_page();
        before->page->practice_toolbar()->loop_action()->setChecked(true);
        before->page->practice_toolbar()->tempo_box()->setValue(70);
        before->page->practice_toolbar()->count_in_box()->setChecked(true);
        before->page->practice_toolbar()->focus_list()->setCurrentIndex(3); // Ténor
        before->page->practice_toolbar()->sing_box()->setChecked(true);
    }
    const auto after = open_page();
    EXPECT_TRUE(after->page->practice_toolbar()->loop_action()->isChecked());
    EXPECT_EQ(after->page->practice_toolbar()->tempo_box()->value(), 70);
    EXPECT_TRUE(after->page->practice_toolbar()->count_in_box()->isChecked());
    EXPECT_EQ(after->page->practice_toolbar()->focus_list()->currentText(),
              QString::fromUtf8("Ténor"));
    // The list is one ahead of focus_voice: row 3 gives voice 2.
    EXPECT_EQ(after->page->practice_toolbar()->options().focus_voice, 2);
    EXPECT_EQ(after->page->practice_toolbar()->options().tempo_percent, 70);
    EXPECT_TRUE(after->page->practice_toolbar()->sing_box()->isChecked());
    EXPECT_TRUE(after->page->practice_toolbar()->options().sing);

    // Values no toolbar can show give the defaults.
    QSettings settings("KANTILO", "KANTILO");
    settings.setValue("repetition/tempo", "900");
    settings.setValue("repetition/voix", "soprano");
    settings.sync();
    const PracticeOptions read_back = KantiloSettings().practice_options();
    EXPECT_EQ(read_back.tempo_percent, 100);
    EXPECT_EQ(read_back.focus_voice, -1);
    // Bad values are replaced one by one: 900 becomes 100 and "soprano" becomes -1, while the loop
    // stored by the toolbar above is kept.
    EXPECT_TRUE(read_back.loop);
}

// Answers the next file dialog: `check` sees it as it opened, then `answer`
// is chosen (cancelled when empty).
void answer_next_file_dialog(std::function<void(QFileDialog&)> check, const QString& answer) {
    // Captured by value, since the dialog opens after this function has returned.
    answer_next_modal<QFileDialog>([check, answer](QFileDialog& dialog) {
        check(dialog);
        if (answer.isEmpty()) {
            dialog.reject();
            return;
        }
        dialog.selectFile(answer);
        // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the
        // file dialog's own version still runs.
        static_cast<QDialog&>(dialog).accept();
    });
}

TEST_F(RememberedSettings, EachFileDialogOpensWhereItWasLastUsed) {
    QWidget parent;
    QtUserInteraction ui(&parent);
    const QString songs = folder("chants");
    const QString pdfs = folder("pdf");

    answer_next_file_dialog([](QFileDialog&) {}, songs + "/Hira.solfa");
    EXPECT_EQ(ui.get_save_file_name("Enregistrer sous", "Hira.solfa", "Solfa (*.solfa)"),
              songs + "/Hira.solfa");
    answer_next_file_dialog([](QFileDialog&) {}, pdfs + "/Hira.pdf");
    EXPECT_EQ(ui.get_save_file_name("Enregistrer sous", "", "PDF (*.pdf)"), pdfs + "/Hira.pdf");

    QString opened_in;
    QStringList proposed;
    answer_next_file_dialog(
        [&](QFileDialog& dialog) {
            opened_in = dialog.directory().absolutePath();
            proposed = dialog.selectedFiles();
        },
        "");
    EXPECT_EQ(ui.get_save_file_name("Enregistrer sous", "Tsara.solfa", "Solfa (*.solfa)"), "");
    EXPECT_EQ(opened_in, songs);
    // The proposed name is placed in the remembered folder: "Tsara.solfa" is offered inside
    // chants.
    EXPECT_EQ(proposed, QStringList{songs + "/Tsara.solfa"});

    answer_next_file_dialog(
        [&](QFileDialog& dialog) { opened_in = dialog.directory().absolutePath(); }, "");
    ui.get_save_file_name("Enregistrer sous", "", "PDF (*.pdf)");
    EXPECT_EQ(opened_in, pdfs);

    // Never used yet, the open dialog has no folder of its own; cancelled,
    // it remembers nothing.
    answer_next_file_dialog(
        [&](QFileDialog& dialog) { opened_in = dialog.directory().absolutePath(); }, "");
    ui.get_open_file_name("Ouvrir", "", "Solfa (*.solfa)");
    // The filter is the one used for saving, but the caption differs, so the save dialog's folder
    // must not carry over.
    EXPECT_NE(opened_in, songs);
    EXPECT_EQ(KantiloSettings().last_folder("Ouvrir Solfa (*.solfa)"), "");
}

} // namespace
