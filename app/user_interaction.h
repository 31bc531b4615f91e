#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QString>
#include <QStringList>

#include "song/voice.h"

struct SetupValues;

// A choice in a list, with a check box beside it.
struct ItemAndCheck {
    QString item;
    bool checked = false;
};

// A progress window shown while a long job runs; destroying it closes it.
class ProgressView {
public:
    virtual ~ProgressView() = default;
    // 0 to 100.
    virtual void set_percent(int percent) = 0;
};

// The answers to the question about unsaved changes.
enum class SaveChoice { save, discard, cancel };

// Every message box, question, file dialog and input dialog that a command of
// the page opens goes through here, so that tests can script the answers.
class UserInteraction {
public:
    virtual ~UserInteraction() = default;

    virtual void information(const QString& title, const QString& text) = 0;
    virtual void warning(const QString& title, const QString& text) = 0;
    virtual void critical(const QString& title, const QString& text) = 0;
    // Yes and No buttons, No the default; true only for Yes.
    virtual bool question(const QString& title, const QString& text) = 0;
    // File and folder dialogs take their caption and filter as untranslated
    // texts of the context "FileDialog" (QT_TRANSLATE_NOOP): the dialog shows
    // them in the current language and remembers its folder under the
    // untranslated ones, so that it opens where it was left in every language.
    // Empty when cancelled.
    virtual QString get_save_file_name(const QString& caption, const QString& proposed,
                                       const QString& filter) = 0;
    virtual QString get_open_file_name(const QString& caption, const QString& directory,
                                       const QString& filter) = 0;
    // Several files at once; empty when cancelled.
    virtual QStringList get_open_file_names(const QString& caption, const QString& directory,
                                            const QString& filter) = 0;
    // Nothing when cancelled.
    virtual std::optional<int> get_int(const QString& title, const QString& label, int value,
                                       int minimum, int maximum, int step) = 0;
    // The song setup dialog run modally; nothing when rejected.
    virtual std::optional<SetupValues> ask_song_setup() = 0;
    // The voice volume dialog run modally; nothing when cancelled.
    virtual std::optional<VoiceVolumes> ask_volumes(const VoiceVolumes& current) = 0;

    // An existing folder; empty when cancelled.
    virtual QString get_existing_directory(const QString& caption, const QString& directory) = 0;
    // One of `items`, `current` chosen at first, and the check box
    // `check_label`, `checked` at first; nothing when cancelled.
    virtual std::optional<ItemAndCheck>
    get_item_and_check(const QString& title, const QString& label, const QStringList& items,
                       int current, const QString& check_label, bool checked) = 0;
    // A progress window at 0 % with the button Annuler, which calls
    // `cancel`. It blocks nothing: the window stays free while the job runs
    // on its own thread, and no event loop runs inside it.
    virtual std::unique_ptr<ProgressView> show_progress(const QString& title, const QString& text,
                                                        std::function<void()> cancel) = 0;
    // The question about unsaved changes: Enregistrer (the default), Ne pas
    // enregistrer, and Annuler (also Escape).
    virtual SaveChoice ask_save_changes(const QString& title, const QString& text) = 0;
    // A song that a crash left unsaved, offered at start-up: true for
    // Restaurer (the default), false for Supprimer.
    virtual bool offer_recovery(const QString& text) = 0;
};
