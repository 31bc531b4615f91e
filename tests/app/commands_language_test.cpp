// The page's commands, dialogs and practice toolbar in English, and the
// toolbar following a change of language while it is shown.
#include <functional>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include "app/language.h"
#include "app/song_book_dialog.h"
#include "playback/volume_dialog.h"
#include "playback_fixture.h"

namespace {

// Texts come in child order with '|' between them, so one comparison checks the number, order and
// wording of the labels. A toolbar with two labels gives "Practice tempo: |Voice: ".
QString label_texts(const QWidget& widget) {
    QStringList texts;
    for (const QLabel* label : widget.findChildren<QLabel*>())
        texts << label->text();
    return texts.join('|');
}

// Qt's own Close aside: its catalogue is Qt's.
QString button_texts(const QWidget& widget) {
    // The widget must hold a QDialogButtonBox, since the result of findChild is used unchecked.
    // Without a Close button in it, button() gives null and the loop below keeps every push
    // button.
    const QPushButton* close =
        widget.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close);
    QStringList texts;
    for (const QPushButton* button : widget.findChildren<QPushButton*>())
        if (button != close)
            texts << button->text();
    return texts.join('|');
}

// Reads the entries by index, so the result follows the order of the list and also shows a missing
// or doubled entry.
QString item_texts(const QComboBox& list) {
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.itemText(i);
    return texts.join('|');
}

QAction* song_book_action(SolfaWindow& page) {
    return page.exports().song_book_action();
}

// Loads a language and lets the windows receive its LanguageChange.
void switch_to(Language language) {
    // Only Malagasy may report that nothing was loaded; for another language a false result fails
    // here. ASSERT_TRUE leaves this helper alone, so the calling test runs on after such a
    // failure.
    ASSERT_TRUE(use_language(language, QString(KANTILO_BUILD_DIR) + "/translations") ||
                language == Language::malagasy);
    // Qt posts LanguageChange to the top-level windows instead of delivering it at once. No event
    // loop is running here, so without this call the windows would still show the old texts when
    // the test reads them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

// Opens a song of one 2/4 measure with two notes in the first voice, enough for the rehearsal
// command to have something to write.
class CommandsLanguage : public PlaybackPage {
protected:
    void SetUp() override {
        open({"Hira", "2/4", "120", "C"}, 1);
        write_voice(0, {"d", "r"});
    }
    // The language belongs to the whole application, so it is put back even when a test fails;
    // otherwise the next test would start in English.
    void TearDown() override { switch_to(Language::malagasy); }
};

// One text to check. It is read through a function, so the widget is asked only when the loop
// reaches the case, and the name tells which text was wrong.
struct TextCase {
    const char* name;
    std::function<QString()> read;
    const char* english;
};

// Checks the texts of three widgets built before the switch, then those the rehearsal command
// handed to its folder and format dialogs.
TEST_F(CommandsLanguage, DialogsToolbarAndMessagesReadInEnglish) {
    // Built before the switch, they follow it as a shown window does.
    PracticeToolbar toolbar;
    VolumeDialog volumes({});
    SongBookDialog book(ui());
    switch_to(Language::english);
    QTemporaryDir tracks;
    // The answers are used in the order they are queued: the folder question gets the temporary
    // directory and the format question is cancelled. Both dialogs are thus recorded, though no
    // format is chosen.
    ui().answer_file(tracks.path());
    ui().answer_cancel();
    page->practice_toolbar()->rehearsal_action()->trigger();
    wait_for_job(page->rehearsal());
    const auto folder = ui().of_kind("folder");
    const auto format = ui().of_kind("item");
    // The cases below read element 0 of both lists, so the test has to stop here if either dialog
    // was not shown.
    ASSERT_EQ(folder.size(), 1u);
    ASSERT_EQ(format.size(), 1u);

    // The last case takes the check box's label out of the recorded extra text: the first
    // section() drops all up to the first " | ", the second keeps what stands before '='. An extra
    // of "wav | Sing the notes=0" would give "Sing the notes".
    const TextCase cases[] = {
        {"toolbar title", [&] { return toolbar.windowTitle(); }, "Practice"},
        {"loop", [&] { return toolbar.loop_action()->text(); }, "Loop"},
        {"loop tip", [&] { return toolbar.loop_action()->toolTip(); },
         "Loop: Play repeats the selected bars until Stop"},
        {"toolbar labels", [&] { return label_texts(toolbar); }, "Practice tempo: |Voice: "},
        {"tempo suffix", [&] { return toolbar.tempo_box()->suffix(); }, "%"},
        {"count-in", [&] { return toolbar.count_in_box()->text(); }, "Count-in"},
        {"voices", [&] { return item_texts(*toolbar.focus_list()); },
         "All voices|Soprano|Alto|Tenor|Bass"},
        {"sing", [&] { return toolbar.sing_box()->text(); }, "Sing the notes"},
        {"rehearsal", [&] { return toolbar.rehearsal_action()->text(); }, "Rehearsal tracks…"},
        {"volume title", [&] { return volumes.windowTitle(); }, "Volume of each voice"},
        {"volume labels", [&] { return label_texts(volumes); },
         "Soprano volume|Alto volume|Tenor volume|Bass volume"},
        {"mute", [&] { return volumes.mute_boxes.value(Voice::bass)->text(); }, "(mute)"},
        {"book title", [&] { return book.windowTitle(); }, "PDF songbook"},
        {"book buttons", [&] { return button_texts(book); },
         "Add…|Remove|Move up|Move down|Open a list…|Save the list…|Export…"},
        {"book labels", [&] { return label_texts(book); }, "Songbook title|First number"},
        {"book placeholder", [&] { return book.title_field()->placeholderText(); }, "Songbook"},
        {"book compact", [&] { return book.compact_box()->text(); },
         "Songs one after another on the same page"},
        {"book large", [&] { return book.large_box()->text(); }, "Large print (140%)"},
        {"book booklet", [&] { return book.booklet_box()->text(); }, "A5 booklet"},
        {"book action", [&] { return song_book_action(*page)->text(); }, "PDF songbook…"},
        // The folder dialog takes its caption untranslated and shows it translated.
        {"rehearsal folder caption", [&] { return folder[0].title; }, "Pistes de répétition"},
        {"rehearsal format title", [&] { return format[0].title; }, "Rehearsal tracks"},
        {"rehearsal format label", [&] { return format[0].text; }, "File format:"},
        {"rehearsal check box",
         [&] { return format[0].extra.section(" | ", 1).section('=', 0, 0); }, "Sing the notes"},
    };
    // EXPECT rather than ASSERT, so that one wrong text does not hide the cases after it.
    for (const TextCase& c : cases)
        EXPECT_EQ(c.read(), QString(c.english)) << c.name;
}

// The same command as above, this time answered to the end: a folder first, then "wav" for the
// format, which is also queued with answer_file.
TEST_F(CommandsLanguage, RehearsalTracksAreCountedInEnglish) {
    switch_to(Language::english);
    QTemporaryDir tracks;
    ui().answer_file(tracks.path());
    ui().answer_file("wav");
    page->practice_toolbar()->rehearsal_action()->trigger();
    // The tracks are written by a job, so its closing message can be looked for only once the job
    // has ended.
    wait_for_job(page->rehearsal());
    ASSERT_EQ(ui().of_kind("information").size(), 1u);
    EXPECT_EQ(ui().of_kind("information")[0].title, "Information");
    // Only the beginning is compared, up to the opening quote, so the check does not depend on the
    // temporary directory's changing name.
    EXPECT_TRUE(ui().of_kind("information")[0].text.startsWith("2 rehearsal tracks written in “"))
        << ui().of_kind("information")[0].text.toStdString();
    EXPECT_EQ(ui().of_kind("progress")[0].text, "Writing the rehearsal tracks…");
}

TEST_F(CommandsLanguage, TheShownToolbarFollowsTheLanguageAndKeepsItsOptions) {
    PracticeToolbar& toolbar = *page->practice_toolbar();
    // Entry 0 stands for all voices, so entry 3 is the tenor, and the options report it as voice 3
    // - 1 = 2.
    toolbar.focus_list()->setCurrentIndex(3);
    toolbar.tempo_box()->setValue(85);
    toolbar.sing_box()->setChecked(true);
    int changes = 0;
    // Connected after the three options are set, so the counter sees only what the language
    // changes cause.
    QObject::connect(&toolbar, &PracticeToolbar::options_changed, [&changes] { ++changes; });

    struct Step {
        Language language;
        const char* all_voices;
        const char* tenor;
        const char* book;
    };
    // English first, then back to Malagasy: the second step shows that the first texts return and
    // that the chosen voice survives both changes.
    const Step steps[] = {
        {Language::english, "All voices", "Tenor", "PDF songbook…"},
        {Language::malagasy, "Toutes les voix", "Ténor", "Recueil PDF…"},
    };
    for (const Step& step : steps) {
        switch_to(step.language);
        EXPECT_EQ(toolbar.focus_list()->itemText(0), QString(step.all_voices));
        EXPECT_EQ(toolbar.focus_list()->currentText(), QString(step.tenor));
        EXPECT_EQ(song_book_action(*page)->text(), QString(step.book));
        EXPECT_EQ(toolbar.tempo_box()->value(), 85);
        EXPECT_EQ(toolbar.options().focus_voice, 2);
        EXPECT_EQ(toolbar.options().tempo_percent, 85);
        EXPECT_TRUE(toolbar.options().sing);
    }
    // Translating the voice list must not announce a new choice, even though its entries change
    // under the current one.
    EXPECT_EQ(changes, 0);
}

} // namespace
