/*
 * Checks that every listed text of the page, the grid and the window reads in Malagasy, English or
 * French, both when the language is set before the page is built and when it is picked from the
 * menu with a song open. One table pairs a reader for each text with its three expected wordings,
 * and a test runs it after each switch. Stored settings and loaded catalogues outlive a single
 * test, so the fixture resets the first before and the second after each one. Posted events have
 * to be processed between a switch and the reading of texts.
 */
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QSignalSpy>
#include <QToolBar>

#include "app/kantilo_settings.h"
#include "app/language.h"
#include "app/project_files.h"
#include "app/setup_dialog.h"
#include "support/page_fixture.h"

namespace {

// The macro has to expand to a string literal, since it is joined to the folder name at compile
// time.
const QString catalogues = QStringLiteral(KANTILO_BUILD_DIR "/translations");

// Widgets hear of a new language through posted events.
void switch_to(Language language) {
    // A fatal assertion leaves only this helper: the calling test goes on, without the events
    // having been processed here.
    ASSERT_TRUE(use_language(language, catalogues)) << language_code(language).toStdString();
    QCoreApplication::processEvents();
}

// Every text a user can read in `root`: labels, buttons, actions and their
// tool tips, placeholders, toolbar and window titles, the grid's row labels.
QStringList readable_texts(QWidget& root) {
    // findChildren() searches the whole tree below root but leaves out root itself, so its title
    // is added by hand. Empty and repeated texts may occur in the list; callers only look for
    // matches in it.
    QStringList texts{root.windowTitle()};
    for (QLabel* label : root.findChildren<QLabel*>())
        texts << label->text();
    for (QAbstractButton* button : root.findChildren<QAbstractButton*>())
        texts << button->text() << button->toolTip();
    for (QLineEdit* edit : root.findChildren<QLineEdit*>())
        texts << edit->placeholderText();
    for (QAction* action : root.findChildren<QAction*>())
        texts << action->text() << action->toolTip();
    for (QToolBar* toolbar : root.findChildren<QToolBar*>())
        texts << toolbar->windowTitle();
    // Row labels come from the model's header data and belong to no child widget, so the loops
    // above cannot find them.
    for (SolfaTable* table : root.findChildren<SolfaTable*>())
        for (int row = 0; row < table->model()->rowCount(); ++row)
            texts << table->model()->headerData(row, Qt::Vertical).toString();
    return texts;
}

// Replaces the base SetUp without calling it: no page exists until a test calls build(), which
// lets a test choose its language first.
class LanguageChoice : public PageFixture {
protected:
    void SetUp() override {
        // Settings persist between tests and runs. A choice left by another test would, for
        // example, break the check that nothing is stored after a first build().
        QSettings settings("KANTILO", "KANTILO");
        settings.clear();
        settings.sync();
    }
    // The tests of this executable share the process's catalogues.
    void TearDown() override {
        use_language(Language::malagasy);
        // Delivers the posted language events now, so that none waits for the next test.
        QCoreApplication::processEvents();
    }

    // A form that does not hold the field gives a null label, qobject_cast keeps it null, and the
    // search moves to the next form. A field without a label gives an empty string, which no row
    // of shown_texts() expects.
    QString form_label(QWidget& field) const {
        for (QFormLayout* form : page->findChildren<QFormLayout*>())
            if (auto* label = qobject_cast<QLabel*>(form->labelForField(&field)))
                return label->text();
        return {};
    }
    QString row_label(int row) const {
        return page->table().model()->headerData(row, Qt::Vertical).toString();
    }
    // Entries are matched by the language's own name, so the lookup works whatever language the
    // interface reads in. Callers use the result without a null check: each language they ask for
    // needs an entry in the menu.
    QAction* language_choice(Language language) const {
        for (QAction* choice : window->language_action()->menu()->actions())
            if (choice->text() == language_own_name(language))
                return choice;
        return nullptr;
    }

    // Texts of the page as each language reads them.
    struct Shown {
        const char* what;
        // Runs when the check reaches its row, so the page must have been built by then.
        std::function<QString()> read;
        const char* malagasy;
        const char* english;
        const char* french;
    };
    // English differs from the other two in each row, if only by an accent or a space ("Tenor",
    // "Tempo:"). Malagasy and French share five wordings, such as "Annuler" for undo, so a switch
    // between those two shows in the remaining rows only.
    std::vector<Shown> shown_texts() {
        return {
            {"title label", [this] { return form_label(page->form().title_edit()); }, "Lohateny",
             "Title", "Titre"},
            {"author label", [this] { return form_label(page->form().author_edit()); },
             "Nosoratan'i", "Author", "Auteur"},
            {"key label", [this] { return form_label(page->form().key_list()); }, "Do dia", "Key",
             "Tonalité"},
            {"tempo label", [this] { return form_label(page->form().tempo_edit()); },
             "Hafainganana :", "Tempo:", "Tempo :"},
            {"time label", [this] { return form_label(page->form().time_signature_list()); },
             "Paika :", "Time signature:", "Mesure :"},
            {"sound label", [this] { return form_label(*page->sound().bank_list()); },
             "Timbre :", "Sound:", "Timbre :"},
            {"title placeholder", [this] { return page->form().title_edit().placeholderText(); },
             "LOHATENY...", "TITLE...", "TITRE..."},
            {"marks row", [this] { return row_label(song_rows::marks); }, "Marika", "Marks",
             "Marques"},
            {"tenor row", [this] { return row_label(song_rows::tenor); }, "Ténor", "Tenor",
             "Ténor"},
            {"first lyric row", [this] { return row_label(song_rows::first_lyric); }, "Tonony 1",
             "Lyrics 1", "Paroles 1"},
            {"save action", [this] { return page->save_action()->text(); }, "HITAHIRY", "Save",
             "Enregistrer"},
            {"play action", [this] { return page->play_action()->text(); }, "MANDEFA", "Play",
             "Lire"},
            {"pdf action", [this] { return page->pdf_action()->text(); }, "AVOAKA ho PDF",
             "Export to PDF", "Exporter en PDF"},
            {"undo action", [this] { return page->undo_action()->text(); }, "Annuler", "Undo",
             "Annuler"},
            {"toolbar title", [this] { return page->main_toolbar()->windowTitle(); },
             "Outils Solfa", "Sol-fa tools", "Outils Solfa"},
            {"language button", [this] { return window->language_action()->text(); }, "Langue",
             "Language", "Langue"},
        };
    }
    // The pointer to member picks the column to compare with: &Shown::french makes each row expect
    // its french text. Both sides are compared as UTF-8 bytes.
    void expect_shown(const char* Shown::*language) {
        for (const Shown& shown : shown_texts())
            EXPECT_EQ(shown.read().toStdString(), shown.*language) << shown.what;
    }
};

TEST_F(LanguageChoice, TheWindowAndTheSetupDialogReadInEnglish) {
    // Set before build(), so the widgets are created in English and nothing has to be
    // retranslated.
    switch_to(Language::english);
    build();
    expect_shown(&Shown::english);
    EXPECT_TRUE(language_choice(Language::english)->isChecked());

    SetupDialog dialog;
    const QStringList texts = readable_texts(dialog);
    // contains() on a string list matches whole texts, so "Key" is not satisfied by a label
    // reading "Key:".
    for (const char* english : {"Title:", "Time signature:", "Key", "Tempo (bpm):", "Enter"})
        EXPECT_TRUE(texts.contains(english)) << english;
}

// Words of the Malagasy labels; none may be left in the French interface.
const char* const malagasy_words[] = {
    "Lohateny", "Nosoratan",  "Do dia",  "Hafainganana", "Paika",      "Mpanoratra",
    "Marika",   "Tonony",     "Hira",    "Hanokatra",    "Hitahiry",   "Avoaka",
    "Miverina", "Eo aloha",   "Mandefa", "Manaraka",     "Manajanona", "Hanampy",
    "Hamafa",   "Fanazavana", "Hiditra", "Toromarika",   "Fanoratana"};

// Here contains() looks inside each text and ignores case, so "Lohateny" also finds "LOHATENY..."
// and the stem "Nosoratan" finds "Nosoratan'i".
void expect_no_malagasy(QWidget& root) {
    for (const QString& text : readable_texts(root))
        for (const char* word : malagasy_words)
            EXPECT_FALSE(text.contains(word, Qt::CaseInsensitive)) << text.toStdString();
}

TEST_F(LanguageChoice, TheFrenchInterfaceHasNoMalagasyLabelLeft) {
    switch_to(Language::french);
    build();
    expect_shown(&Shown::french);
    expect_no_malagasy(*window);
    SetupDialog dialog;
    expect_no_malagasy(dialog);
    // The messages whose source is Malagasy: the information box, the
    // new-song question and the missing title.
    page->show_information();
    page->files().create_new_song();
    page->files().save_song();
    // The exact count keeps the loop below from passing merely because a message was not raised.
    ASSERT_EQ(ui().shown.size(), 3u);
    for (const ScriptedInteraction::Shown& shown : ui().shown)
        for (const char* word : malagasy_words)
            EXPECT_FALSE(shown.text.contains(word, Qt::CaseInsensitive))
                << shown.text.toStdString();
}

TEST_F(LanguageChoice, SwitchingKeepsTheSongItsHistoryAndItsModifiedMarker) {
    build({"Hira", "2/4", "80", "C"});
    expect_shown(&Shown::malagasy);
    // Two separate calls make two undo steps, so that one undo later can be seen to take back the
    // lyric and leave the note.
    page->document().set_cells({{song_rows::soprano, 0, {}, "d"}});
    page->document().set_cells({{song_rows::first_lyric, 0, {}, "Ha"}});
    const int steps = page->document().history().count();
    ASSERT_EQ(steps, 2);
    ASSERT_TRUE(page->document().is_modified());
    ASSERT_EQ(shown_title(*window), "KANTILO*");
    // Views that keep the row labels are told they changed.
    QSignalSpy header_changes(page->table().model(), &QAbstractItemModel::headerDataChanged);

    // Goes through the menu entry and not use_language(), so the check marks and the current
    // language are tested along with the texts.
    language_choice(Language::english)->trigger();
    QCoreApplication::processEvents();
    expect_shown(&Shown::english);
    EXPECT_FALSE(header_changes.isEmpty());
    EXPECT_EQ(current_language(), Language::english);
    EXPECT_TRUE(language_choice(Language::english)->isChecked());
    EXPECT_FALSE(language_choice(Language::malagasy)->isChecked());
    EXPECT_EQ(page->form().title_edit().text(), "Hira");
    EXPECT_EQ(page->table().cell_text(song_rows::soprano, 0), "d");
    EXPECT_EQ(page->table().cell_text(song_rows::first_lyric, 0), "Ha");
    // Retranslating must not write to the song: an edit made on the way would show here as a third
    // step.
    EXPECT_EQ(page->document().history().count(), steps);
    EXPECT_TRUE(page->document().is_modified());
    EXPECT_EQ(shown_title(*window), "KANTILO*");

    ASSERT_TRUE(page->undo_action()->isEnabled());
    // The history has to work after the switch, not just keep its count: the last step, "Ha", goes
    // and the earlier "d" stays.
    page->undo_action()->trigger();
    EXPECT_EQ(page->table().cell_text(song_rows::first_lyric, 0), "");
    EXPECT_EQ(page->table().cell_text(song_rows::soprano, 0), "d");

    language_choice(Language::french)->trigger();
    QCoreApplication::processEvents();
    expect_shown(&Shown::french);
    EXPECT_EQ(page->table().cell_text(song_rows::soprano, 0), "d");
    // A new edit would normally discard the undone step, so a redo still on offer shows that the
    // second switch made none.
    EXPECT_TRUE(page->document().history().can_redo());
}

TEST_F(LanguageChoice, TheChoiceIsRememberedForTheNextStart) {
    build();
    // Empty means that no choice was made: starting up does not store the default language. Each
    // check makes a new KantiloSettings, so it reads what was stored.
    EXPECT_EQ(KantiloSettings().language(), "");
    language_choice(Language::french)->trigger();
    EXPECT_EQ(KantiloSettings().language(), "fr");
    language_choice(Language::english)->trigger();
    EXPECT_EQ(KantiloSettings().language(), "en");
}

TEST_F(LanguageChoice, AnUnknownStoredLanguageIsNone) {
    const struct {
        const char* stored;
        const char* read;
    } cases[] = {{"en", "en"}, {"fr", "fr"}, {"mg", "mg"}, {"klingon", ""}, {"", ""}};
    for (const auto& c : cases) {
        QSettings settings("KANTILO", "KANTILO");
        // Written under the key KantiloSettings reads, bypassing its own setter, because a damaged
        // or foreign value can only arrive this way. The "en" row would fail if the two keys
        // differed.
        settings.setValue("interface/langue", c.stored);
        settings.sync();
        EXPECT_EQ(KantiloSettings().language(), c.read) << c.stored;
    }
}

} // namespace
