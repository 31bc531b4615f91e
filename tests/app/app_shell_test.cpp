/*
 * Tests the set-up dialog on its own and then the whole page built by PageFixture: its first
 * contents, toolbar, window title, the new-song flow and the report of a failing handler. Answers
 * to message boxes and dialogs are queued on ui() before the action that asks, and the boxes shown
 * are read from it afterwards. Expected texts are compared exactly, so a change of wording in the
 * program has to be made here too.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "app/kantilo_application.h"
#include "app/project_files.h"
#include "app/setup_dialog.h"
#include "grid/border_delegate.h"
#include "grid/solfa_table.h"
#include "support/page_fixture.h"

namespace {

TEST(SetupDialog, UntouchedGivesTheDefaults) {
    SetupDialog dialog;
    const SetupValues values = dialog.get_values();
    EXPECT_EQ(values.title, "");
    EXPECT_EQ(values.time_signature, "2/4");
    EXPECT_EQ(values.tempo, "80");
    EXPECT_EQ(values.key, "C");
    EXPECT_EQ(dialog.windowTitle(), "KANTILO");
    // Equal minimum and maximum sizes keep the user from resizing the dialog.
    EXPECT_EQ(dialog.minimumSize(), QSize(600, 450));
    EXPECT_EQ(dialog.maximumSize(), QSize(600, 450));
    EXPECT_TRUE(dialog.isModal());
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(dialog.ok_button()->text(), "Hiditra");
    // Gathered into a list so that the order of the entries is checked along with their texts.
    QStringList signatures;
    for (int i = 0; i < dialog.time_signature_list()->count(); ++i)
        signatures << dialog.time_signature_list()->itemText(i);
    EXPECT_EQ(signatures, QStringList({"2/4", "3/4", "4/4", "6/8", "9/8", "12/8"}));
}

// The title keeps its outer spaces, and a cleared tempo comes back empty instead of falling back
// to the "80" of an untouched dialog.
TEST(SetupDialog, ValuesAreReadAsTypedAtTheTimeOfTheCall) {
    SetupDialog dialog;
    dialog.title_edit()->setText("  Ave Maria ");
    dialog.time_signature_list()->setCurrentText("6/8");
    dialog.key_list()->setCurrentText("F#");
    dialog.tempo_edit()->clear();
    const SetupValues values = dialog.get_values();
    EXPECT_EQ(values.title, "  Ave Maria ");
    EXPECT_EQ(values.time_signature, "6/8");
    EXPECT_EQ(values.key, "F#");
    EXPECT_EQ(values.tempo, "");
}

TEST(SetupDialog, OkAcceptsAndEscapeRejects) {
    SetupDialog accepted;
    QSignalSpy accept_spy(&accepted, &QDialog::accepted);
    accepted.ok_button()->click();
    EXPECT_EQ(accept_spy.count(), 1);

    SetupDialog rejected;
    // show() returns at once, where exec() would wait for the dialog to close and the key could
    // not be sent.
    rejected.show();
    QSignalSpy reject_spy(&rejected, &QDialog::rejected);
    QTest::keyClick(&rejected, Qt::Key_Escape);
    EXPECT_EQ(reject_spy.count(), 1);
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class AppShell : public PageFixture {};

TEST_F(AppShell, ThePageShowsTheSetupValues) {
    build({"Hira", "4/4", "96", "G"});
    EXPECT_EQ(page->form().title_edit().text(), "Hira");
    EXPECT_EQ(page->form().title_edit().placeholderText(), "LOHATENY...");
    EXPECT_EQ(page->form().author_edit().text(), "");
    EXPECT_EQ(page->form().author_edit().placeholderText(), "MPANORATRA...");
    EXPECT_EQ(page->form().key_list().currentText(), "G");
    EXPECT_EQ(page->form().tempo_edit().text(), "96");
    EXPECT_EQ(page->form().time_signature_list().currentText(), "4/4");
    // Once the page is built, its form shows the time signature but does not let the user change
    // it.
    EXPECT_FALSE(page->form().time_signature_list().isEnabled());
    // A new 4/4 song has one measure, 7 columns wide. The model, the border delegate and the song
    // each report a figure, and the three have to agree.
    EXPECT_EQ(page->table().model()->columnCount(), 7);
    EXPECT_EQ(page->table().border_delegate().measure_width(), 7);
    EXPECT_EQ(page->document().song().measure_width(), 7);
    EXPECT_EQ(shown_title(*window), "KANTILO");
    EXPECT_EQ(page->play_start_column(), 0);
    for (Voice voice : all_voices)
        EXPECT_EQ(page->sound().volumes()[voice], 100);
    QStringList labels;
    for (int row = 0; row < page->table().model()->rowCount(); ++row)
        labels << page->table().model()->headerData(row, Qt::Vertical).toString();
    // The expected list holds the untranslated texts, so the headers match only while no
    // translation alters them.
    EXPECT_EQ(labels, song_rows::labels);
}

TEST_F(AppShell, TheToolbarHoldsItsFourteenEntriesInOrder) {
    EXPECT_EQ(page->main_toolbar()->windowTitle(), "Outils Solfa");
    // Separators are written as "|", which lets one comparison cover the texts, the order and the
    // grouping.
    QStringList entries;
    for (QAction* action : page->main_toolbar()->actions())
        entries << (action->isSeparator() ? QString("|") : action->text());
    EXPECT_EQ(entries, QStringList({"HIRA VAOVAO",
                                    "HANOKATRA",
                                    "|",
                                    "HITAHIRY",
                                    "AVOAKA ho PDF",
                                    "|",
                                    "Miverina Mesure voalohany",
                                    "MESURE EO ALOHA",
                                    "MANDEFA",
                                    "MESURE MANARAKA",
                                    "MANAJANONA",
                                    "|",
                                    "HANAMPY MESURE",
                                    "HAMAFA MESURE",
                                    "|",
                                    "VOLUME",
                                    "|",
                                    "HANOKATRA NY PIANO",
                                    "FANAZAVANA",
                                    "|",
                                    "Importer…",
                                    "Exporter MusicXML…",
                                    "Exporter MIDI…",
                                    "Page pour les choristes…",
                                    "Recueil PDF…",
                                    "|",
                                    "Annuler",
                                    "Rétablir"}));
    EXPECT_EQ(page->save_action()->shortcut(), QKeySequence("Ctrl+S"));
    EXPECT_EQ(page->play_action()->shortcut(), QKeySequence("Ctrl+Space"));
    // With this context the shortcut works wherever the focus is in the active window, a text
    // field or the table included.
    EXPECT_EQ(page->save_action()->shortcutContext(), Qt::WindowShortcut);
    EXPECT_EQ(page->play_action()->text(), "MANDEFA");
    EXPECT_EQ(page->pdf_action()->text(), "AVOAKA ho PDF");
    EXPECT_EQ(page->volume_action()->text(), "VOLUME");
}

TEST_F(AppShell, TheInformationBoxShowsVersionAndWritingHints) {
    page->show_information();
    // ASSERT rather than EXPECT: it ends the test before shown[0] is read from an empty list.
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].kind, "information");
    EXPECT_EQ(ui().shown[0].title, "INFO.");
    EXPECT_EQ(ui().shown[0].text,
              "\n        Application KANTILO\n        Version : 1.4.1\n\n"
              "        Toromarika manokana :\n"
              "        Fanoratana Quart de temps asiana \",\" ohatra: d.r,m / d,r.m,f\n"
              "        Fanoratana Triolet asiana \".\" ohatra: d.r.m\n        ");
}

TEST_F(AppShell, TheTitleFollowsTheCurrentFileAndIsNotResetForAnEqualValue) {
    page->document().set_path("/tmp/hira.solfa");
    EXPECT_EQ(shown_title(*window), "/tmp/hira.solfa");
    // A marker title: set_path() returns early for an equal path and emits nothing, so the marker
    // must survive the next call. Without it, a needless update would write the same title and go
    // unnoticed.
    window->setWindowTitle("changed elsewhere");
    page->document().set_path("/tmp/hira.solfa");
    EXPECT_EQ(window->windowTitle(), "changed elsewhere");
    // An empty path stands for no file, and the title goes back to the application's name.
    page->document().set_path("");
    EXPECT_EQ(shown_title(*window), "KANTILO");
}

// Fills the page with values a fresh one would not have, so that both a reset and the lack of one
// can be seen.
class NewSong : public PageFixture {
protected:
    void SetUp() override {
        build({"Hira", "4/4", "80", "D"});
        // Two measures on top of the first make 3 × 7 = 21 columns, the count expect_untouched()
        // looks for.
        add_measures(2);
        set_cell(2, 0, "d");
        set_header(HeaderField::author, "Rakoto");
        page->document().set_path("/tmp/hira.solfa");
        // This is a copy; the change reaches the page only through set_volumes().
        VoiceVolumes volumes = page->sound().volumes();
        volumes[Voice::alto] = 30;
        page->sound().set_volumes(volumes);
    }
    // Looks at one trace each of the grid's size, a cell, the header and the file path; the
    // volumes are not part of it.
    void expect_untouched() {
        EXPECT_EQ(page->table().model()->columnCount(), 21);
        EXPECT_EQ(page->table().cell_text(2, 0), "d");
        EXPECT_EQ(page->form().author_edit().text(), "Rakoto");
        EXPECT_EQ(shown_title(*window), "/tmp/hira.solfa");
    }
};

TEST_F(NewSong, AnsweringNoChangesNothing) {
    ui().answer_no();
    page->files().create_new_song();
    // Exactly one box: after a "no" to the question, nothing more is shown.
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Fanamafisana");
    EXPECT_EQ(ui().shown[0].text,
              "Hanokatra Hira vaovao ve ianao ka hiala amin'ity hira izay manoloana anao ity ?");
    expect_untouched();
}

TEST_F(NewSong, CancellingTheSetupDialogChangesNothing) {
    // Two answers for two steps: yes to leaving the song, then cancel in the set-up dialog.
    ui().answer_yes();
    ui().answer_cancel();
    page->files().create_new_song();
    // Shows that the flow did get as far as the dialog; otherwise the untouched page would prove
    // nothing about cancelling.
    EXPECT_EQ(ui().of_kind("setup").size(), 1u);
    expect_untouched();
}

TEST_F(NewSong, AcceptingResetsThePageForTheNewSignature) {
    ui().answer_yes();
    ui().answer_setup({"Vaovao", "6/8", "120", "A#"});
    page->files().create_new_song();
    // 11 columns are one 6/8 measure, so the three measures of the old song are gone.
    EXPECT_EQ(page->table().model()->columnCount(), 11);
    EXPECT_EQ(page->document().song().measure_width(), 11);
    EXPECT_EQ(page->document().song().measure_count(), 1);
    EXPECT_EQ(page->table().border_delegate().measure_width(), 11);
    EXPECT_EQ(page->table().cell_text(2, 0), "");
    // Column 5 is the middle of the 11, with five columns on either side.
    EXPECT_EQ(page->table().cell_text(2, 5), "|");
    EXPECT_EQ(page->table().cell_text(1, 0), "1");
    EXPECT_EQ(page->form().title_edit().text(), "Vaovao");
    EXPECT_EQ(page->form().key_list().currentText(), "A#");
    EXPECT_EQ(page->form().tempo_edit().text(), "120");
    EXPECT_EQ(page->form().time_signature_list().currentText(), "6/8");
    EXPECT_EQ(page->document().song().time_signature, "6/8");
    // The set-up answer carries no author, so the old one must have been emptied rather than kept.
    EXPECT_EQ(page->form().author_edit().text(), "");
    EXPECT_EQ(shown_title(*window), "KANTILO");
    // The volumes outlive the song: the alto keeps the 30 set by the fixture instead of returning
    // to 100.
    EXPECT_EQ(page->sound().volumes()[Voice::alto], 30);
}

TEST_F(AppShell, AFailureInAToolbarHandlerIsReportedAndTheWindowGoesOn) {
    auto* app = qobject_cast<KantiloApplication*>(QCoreApplication::instance());
    // The cast gives null unless the test program runs on a KantiloApplication, whose hook is
    // needed next.
    ASSERT_NE(app, nullptr);
    app->install_except_hook();
    window->show();
    // The page is the parent and deletes the action with itself.
    auto* failing = new QAction("ECHEC", page);
    QObject::connect(failing, &QAction::triggered, page,
                     [] { throw std::runtime_error("cell vanished"); });
    page->main_toolbar()->addAction(failing);
    // The toolbar made this button when the action was added. Clicking it, rather than triggering
    // the action, sends the exception through the delivery of a real mouse event.
    auto* button = qobject_cast<QToolButton*>(page->main_toolbar()->widgetForAction(failing));
    ASSERT_NE(button, nullptr);

    // Only the click is captured, so the report cannot be mixed up with other output.
    testing::internal::CaptureStderr();
    QTest::mouseClick(button, Qt::LeftButton);
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("std::runtime_error"), std::string::npos) << report;
    EXPECT_NE(report.find("cell vanished"), std::string::npos) << report;
    // Besides the exception's type and message, the report has to name the class of the widget
    // that was clicked.
    EXPECT_NE(report.find("QToolButton"), std::string::npos) << report;

    EXPECT_TRUE(window->isVisible());
    // Position 18 counts separators from 0 and is "FANAZAVANA", the entry that opens the
    // information box. An entry put in before it shifts the number. The click shows that the
    // toolbar still works after the failure.
    auto* info = qobject_cast<QToolButton*>(
        page->main_toolbar()->widgetForAction(page->main_toolbar()->actions().at(18)));
    ASSERT_NE(info, nullptr);
    QTest::mouseClick(info, Qt::LeftButton);
    EXPECT_EQ(ui().of_kind("information").size(), 1u);
}

} // namespace
