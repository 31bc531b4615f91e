/*
 * Puts the window and its dialogs in English from a pseudo-catalogue, whose translations stand
 * between guillemets, and reports words that did not come through it. texts_of walks a widget tree
 * and records what it reads as Seen entries, each with its place; expect_all_from_catalogue takes
 * out music names, language names and given content and expects no words to remain. What the page
 * asks through its scripted front takes the same path by way of expect_shown_from_catalogue. The
 * language is set apart from any widget, so the tests put Malagasy back when they end.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "app/language.h"
#include "app/setup_dialog.h"
#include "app/song_book_dialog.h"
#include "i18n/pseudo_text.h"
#include "playback/piano_dialog.h"
#include "playback/recording_synthesizer.h"
#include "playback/volume_dialog.h"
#include "support/page_fixture.h"

namespace {

const QString pseudo_catalogues = QString(KANTILO_PSEUDO_ROOT) + "/translations";

// One text a user can see, and where it was found.
struct Seen {
    QString where;
    QString text;
};

// Empty texts are dropped here, so callers can pass on a property without asking whether it was
// set.
void add(std::vector<Seen>& seen, const QString& where, const QString& text) {
    if (!text.isEmpty())
        seen.push_back({where, text});
}

QString name_of(const QObject* object) {
    return QString(object->metaObject()->className()) + " " + object->objectName();
}

void actions_of(std::vector<Seen>& seen, const QList<QAction*>& actions) {
    for (const QAction* action : actions) {
        if (action->isSeparator())
            continue;
        add(seen, "action " + action->objectName(), action->text());
        // An action with no tool tip of its own gives its text here, so the same words may be
        // recorded twice.
        add(seen, "action tool tip " + action->objectName(), action->toolTip());
        add(seen, "action status tip " + action->objectName(), action->statusTip());
        // Entries of a submenu are reached through the action that opens it, however deep the
        // menus nest.
        if (action->menu())
            actions_of(seen, action->menu()->actions());
    }
}

void headers_of(std::vector<Seen>& seen, const QAbstractItemModel* model) {
    for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        // A model that sets no headers gives section numbers, which hold no word and so pass.
        const int count = orientation == Qt::Horizontal ? model->columnCount() : model->rowCount();
        for (int i = 0; i < count; ++i)
            for (const int role : {Qt::DisplayRole, Qt::ToolTipRole})
                add(seen, "header", model->headerData(i, orientation, role).toString());
    }
}

// Every text of a window and of the widgets and actions in it, but those
// the caller leaves out (the song's content, the banks' names).
std::vector<Seen> texts_of(QWidget* root, const QList<QWidget*>& content = {}) {
    std::vector<Seen> seen;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    // findChildren leaves out the widget it is called on.
    widgets.prepend(root);
    // Qt's standard buttons speak through Qt's own catalogue.
    QList<QWidget*> qt_own;
    // standardButton answers NoButton for a button the program added with its own text, so that
    // button is still read.
    for (const QDialogButtonBox* box : root->findChildren<QDialogButtonBox*>())
        for (QAbstractButton* button : box->buttons())
            if (box->standardButton(button) != QDialogButtonBox::NoButton)
                qt_own << button;
    for (QWidget* widget : widgets) {
        // A widget skipped here loses its tool tip and actions too, but its children are visited
        // in their own right.
        if (content.contains(widget) || qt_own.contains(widget))
            continue;
        const QString where = name_of(widget);
        if (widget->isWindow())
            add(seen, where + " title", widget->windowTitle());
        add(seen, where + " tool tip", widget->toolTip());
        add(seen, where + " what's this", widget->whatsThis());
        add(seen, where + " accessible name", widget->accessibleName());
        if (auto* label = qobject_cast<QLabel*>(widget))
            add(seen, where, label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            add(seen, where, button->text());
        if (auto* box = qobject_cast<QGroupBox*>(widget))
            add(seen, where, box->title());
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            add(seen, where + " placeholder", edit->placeholderText());
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget))
            add(seen, where + " special value", spin->specialValueText());
        if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
            add(seen, where + " prefix", spin->prefix());
            add(seen, where + " suffix", spin->suffix());
        }
        if (auto* list = qobject_cast<QComboBox*>(widget))
            for (int i = 0; i < list->count(); ++i)
                add(seen, where + " item", list->itemText(i));
        // A docked toolbar is not a window, so the title check above passes it by; Qt shows this
        // title in the main window's menu of toolbars.
        if (auto* toolbar = qobject_cast<QToolBar*>(widget))
            add(seen, where + " toolbar", toolbar->windowTitle());
        if (auto* view = qobject_cast<QTableView*>(widget); view && view->model())
            headers_of(seen, view->model());
        actions_of(seen, widget->actions());
    }
    return seen;
}

// Names and numbers of the music, which no language changes: the keys and
// piano notes ("F#", "Bb5"), the time signatures, tempi, measure numbers.
const QRegularExpression music_data("(?<!\\p{L})[A-G](#|b)?[0-9]?(?!\\p{L})");

QStringList untranslated(const Seen& seen, const QStringList& content) {
    QString text = seen.text;
    // A flat such as Bb is two letters in a row, which words_of would count as a word. The D of Do
    // stays in place, since a letter follows it.
    text.replace(music_data, " ");
    // The languages are named in their own words, whatever the language.
    QStringList names = {"KANTILO"};
    for (const LanguageInfo& info : all_languages())
        names << QString::fromUtf8(info.own_name);
    return untranslated_words(text, content + names);
}

// A failure doesn't stop the loop, so one run names each text that missed the catalogue.
void expect_all_from_catalogue(const std::vector<Seen>& seen, const QStringList& content = {}) {
    for (const Seen& s : seen) {
        const QStringList left = untranslated(s, content);
        EXPECT_TRUE(left.isEmpty()) << s.where.toStdString() << ": \"" << s.text.toStdString()
                                    << "\" has " << left.join(' ').toStdString();
    }
}

// What the page showed through its dialog front; the file names it proposed
// and the folders it opened in are the user's.
void expect_shown_from_catalogue(const std::vector<ScriptedInteraction::Shown>& shown,
                                 const QStringList& content) {
    std::vector<Seen> seen;
    for (const ScriptedInteraction::Shown& s : shown) {
        const bool file_dialog =
            s.kind == "save" || s.kind == "open" || s.kind == "open files" || s.kind == "folder";
        // A file dialog is given its caption and filter untranslated (the
        // folder it remembers is kept under them) and shows them translated,
        // a filter of several kinds kind by kind.
        const auto shown_as = [file_dialog](const QString& text) {
            if (!file_dialog)
                return text;
            // A filter like "Songs (*.solfa);;Sound (*.wav)" is looked up as two texts. translate
            // gives back the source text when it finds no translation, so a missing one comes out
            // without guillemets and fails.
            QStringList parts = text.split(";;");
            for (QString& part : parts)
                part = QCoreApplication::translate("FileDialog", part.toUtf8().constData());
            return parts.join(";;");
        };
        add(seen, s.kind + " title", shown_as(s.title));
        // The text of an int question is recorded just below under its own label; those of file
        // dialogs and volumes are not compared.
        if (!file_dialog && s.kind != "volumes" && s.kind != "int")
            add(seen, s.kind + " text", s.text);
        if (s.kind == "int")
            add(seen, "int label", s.text);
        if (file_dialog || s.kind == "item")
            add(seen, s.kind + " filter", shown_as(s.extra));
    }
    expect_all_from_catalogue(seen, content);
}

class PseudoInterface : public PageFixture {
protected:
    void SetUp() override {
        // Comes before the page is set up, so texts set in that step already use the
        // pseudo-catalogue. If it fails, GoogleTest skips the test body but still runs TearDown.
        ASSERT_TRUE(use_language(Language::english, pseudo_catalogues));
        PageFixture::SetUp();
    }
    void TearDown() override { use_language(Language::malagasy); }

    // The song's own texts and the banks' names are content.
    QList<QWidget*> content_widgets() const { return {page->sound().bank_list()}; }
    QStringList content_texts() const {
        QStringList texts = {page->document().song().title, page->document().song().author};
        for (int i = 0; i < page->sound().bank_list()->count(); ++i)
            texts << page->sound().bank_list()->itemText(i);
        return texts;
    }
};

TEST_F(PseudoInterface, WindowSpeaksOnlyThroughTheCatalogue) {
    window->show();
    expect_all_from_catalogue(texts_of(window.get(), content_widgets()), content_texts());
}

TEST_F(PseudoInterface, LanguageChangeReachesEveryText) {
    // Texts set while Malagasy is in use have to be set again on the way back, or they would stand
    // without guillemets.
    use_language(Language::malagasy);
    window->show();
    use_language(Language::english, pseudo_catalogues);
    expect_all_from_catalogue(texts_of(window.get(), content_widgets()), content_texts());
}

TEST_F(PseudoInterface, EveryCommandAsksThroughTheCatalogue) {
    // A refused cell, so that Play and the exports warn.
    set_cell(2, 0, "x?!");
    // The list is taken before the first command runs, so a command that changes the toolbars
    // doesn't alter the walk.
    std::vector<QAction*> actions;
    for (QToolBar* toolbar :
         {page->main_toolbar(), static_cast<QToolBar*>(page->practice_toolbar())})
        for (QAction* action : toolbar->actions())
            if (!action->isSeparator() && action->isEnabled())
                actions.push_back(action);
    // A command that opens a dialog of its own (the book) has it read and
    // closed as soon as it shows.
    std::vector<Seen> in_dialogs;
    QTimer closer;
    // A modal dialog runs its own event loop inside trigger, and the timer goes on firing there;
    // without reject, trigger would not return. When no modal dialog is open the cast gives null
    // and the tick does nothing.
    QObject::connect(&closer, &QTimer::timeout, [&in_dialogs] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            for (const Seen& seen : texts_of(dialog))
                in_dialogs.push_back(seen);
            dialog->reject();
        }
    });
    closer.start(20);
    for (QAction* action : actions) {
        // Answers left over from one command must not serve the next.
        ui().answers.clear();
        action->trigger();
        // Playback started by one command would otherwise run on into the next.
        page->player().stop();
    }
    // If nothing had been shown, the comparison below would have nothing to read and would pass.
    ASSERT_FALSE(ui().shown.empty());
    expect_shown_from_catalogue(ui().shown, content_texts());
    expect_all_from_catalogue(in_dialogs, content_texts());
}

TEST(PseudoDialogs, SpeakOnlyThroughTheCatalogue) {
    ASSERT_TRUE(use_language(Language::english, pseudo_catalogues));
    // The dialogs are read as built, without being shown.
    SetupDialog setup;
    expect_all_from_catalogue(texts_of(&setup));
    VolumeDialog volumes(
        {{Voice::soprano, 100}, {Voice::alto, 100}, {Voice::tenor, 100}, {Voice::bass, 100}});
    expect_all_from_catalogue(texts_of(&volumes));
    // Declared before the dialog that takes it, so it is destroyed after it; the same holds for ui
    // and book.
    RecordingSynthesizer synth;
    PianoDialog piano(synth);
    expect_all_from_catalogue(texts_of(&piano));
    ScriptedInteraction ui;
    SongBookDialog book(ui);
    expect_all_from_catalogue(texts_of(&book));
    use_language(Language::malagasy);
}

} // namespace
