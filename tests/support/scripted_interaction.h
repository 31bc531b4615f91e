/*
 * Takes the user's place in tests: each dialog adds a record to `shown` and takes its reply from
 * the front of `answers`. A test queues replies through the answer_ methods before it runs the
 * command, then reads `shown` to see what was asked and in which order. Replies are matched by
 * position first and by type second, so one answer too many or too few shifts the ones after it.
 * Message boxes and progress windows take no reply; progress is steered by `cancel_progress_at`
 * and writes into the same `shown`, which keeps everything in one sequence.
 */
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include <QString>

#include "app/setup_values.h"
#include "app/user_interaction.h"

// Answers dialogs from a script and records what was shown.
// Script answers in the order the command will ask for them; an unscripted
// question answers No, an unscripted dialog is cancelled.
class ScriptedInteraction : public UserInteraction {
public:
    // Records are filled by position in braces, and all four fields are QString, so swapping two
    // fields would still compile but mix up what the tests read.
    struct Shown {
        QString kind; // "information", "warning", "critical", "question", "save", "open", "open
                      // files", "int", "setup", "volumes", "folder", "item", "progress",
                      // "progress_end", "save changes", "recovery"
        QString title;
        QString text;
        QString extra; // filter or proposed name, where there is one
    };

    using Answer = std::variant<bool, QString, int, SetupValues, VoiceVolumes, SaveChoice,
                                QStringList, ItemAndCheck, std::monostate>;

    // Stored as a bool, which question and offer_recovery look for. A dialog that wants another
    // type uses the answer up and falls back to its default.
    void answer_yes() { answers.push_back(true); }
    void answer_no() { answers.push_back(false); }
    void answer_file(const QString& path) { answers.push_back(path); }
    void answer_files(const QStringList& paths) { answers.push_back(paths); }
    void answer_int(int value) { answers.push_back(value); }
    void answer_setup(const SetupValues& values) { answers.push_back(values); }
    void answer_volumes(const VoiceVolumes& volumes) { answers.push_back(volumes); }
    // A choice in a list; its check box as given, or as shown with answer_file.
    void answer_item(const QString& item, bool checked) {
        // The pair is a type of its own in the variant, so only get_item_and_check can use it; a
        // file dialog would consume it and return an empty string.
        answers.push_back(ItemAndCheck{item, checked});
    }
    void answer_save_choice(SaveChoice choice) { answers.push_back(choice); }
    // Cancels whatever dialog comes next.
    void answer_cancel() { answers.push_back(std::monostate{}); }

    void information(const QString& title, const QString& text) override {
        shown.push_back({"information", title, text, {}});
    }
    void warning(const QString& title, const QString& text) override {
        shown.push_back({"warning", title, text, {}});
    }
    void critical(const QString& title, const QString& text) override {
        shown.push_back({"critical", title, text, {}});
    }
    bool question(const QString& title, const QString& text) override {
        shown.push_back({"question", title, text, {}});
        // Empty for an exhausted script, a cancel or an answer of another type; all three count as
        // No.
        auto a = next<bool>();
        return a.value_or(false);
    }
    QString get_save_file_name(const QString& caption, const QString& proposed,
                               const QString& filter) override {
        // The proposed name is kept in `text` and the filter in `extra`. A cancel comes back as an
        // empty string.
        shown.push_back({"save", caption, proposed, filter});
        return next<QString>().value_or(QString());
    }
    QString get_open_file_name(const QString& caption, const QString& directory,
                               const QString& filter) override {
        shown.push_back({"open", caption, directory, filter});
        return next<QString>().value_or(QString());
    }
    QStringList get_open_file_names(const QString& caption, const QString& directory,
                                    const QString& filter) override {
        shown.push_back({"open files", caption, directory, filter});
        return next<QStringList>().value_or(QStringList());
    }
    std::optional<int> get_int(const QString& title, const QString& label, int value, int minimum,
                               int maximum, int step) override {
        shown.push_back({"int", title, label,
                         QString("%1 %2 %3 %4").arg(value).arg(minimum).arg(maximum).arg(step)});
        // The optional is passed on as it is, so a scripted 0 stays distinct from a cancel. The
        // value is not held to the minimum and maximum.
        return next<int>();
    }
    std::optional<SetupValues> ask_song_setup() override {
        shown.push_back({"setup", {}, {}, {}});
        return next<SetupValues>();
    }
    std::optional<VoiceVolumes> ask_volumes(const VoiceVolumes& current) override {
        QStringList values;
        for (Voice voice : all_voices)
            values << QString("%1=%2").arg(voice_traits(voice).key).arg(current[voice]);
        // Sorting makes the record independent of the order of `all_voices`; expected texts must
        // list the "key=value" pairs in sorted order.
        values.sort();
        shown.push_back({"volumes", {}, values.join(" "), {}});
        return next<VoiceVolumes>();
    }
    QString get_existing_directory(const QString& caption, const QString& directory) override {
        shown.push_back({"folder", caption, directory, {}});
        return next<QString>().value_or(QString());
    }
    // Recorded as "ITEMS CURRENT | CHECK_LABEL=0 or 1".
    std::optional<ItemAndCheck> get_item_and_check(const QString& title, const QString& label,
                                                   const QStringList& items, int current,
                                                   const QString& check_label,
                                                   bool checked) override {
        // With items a and b, current 1, check label Loop and the box checked, `extra` reads "a,b
        // 1 | Loop=1".
        shown.push_back({"item", title, label,
                         QString("%1 %2 | %3=%4")
                             .arg(items.join(","))
                             .arg(current)
                             .arg(check_label)
                             .arg(checked ? 1 : 0)});
        if (answers.empty())
            return std::nullopt;
        // Two answer types are valid here, so next() does not fit: asking it for a QString would
        // already have removed an ItemAndCheck from the queue.
        const Answer a = answers.front();
        answers.pop_front();
        if (auto item = std::get_if<QString>(&a))
            return ItemAndCheck{*item, checked};
        if (auto choice = std::get_if<ItemAndCheck>(&a))
            return *choice;
        return std::nullopt;
    }
    // Recorded as "progress" with the percent in `extra`, at 0 when shown and
    // at each change; "progress_end" when closed.
    std::unique_ptr<ProgressView> show_progress(const QString& title, const QString& text,
                                                std::function<void()> cancel) override {
        return std::make_unique<ScriptedProgress>(*this, title, text, std::move(cancel));
    }

    // The progress window's Annuler is pressed once it shows this percentage.
    int cancel_progress_at = -1;

    SaveChoice ask_save_changes(const QString& title, const QString& text) override {
        shown.push_back({"save changes", title, text, {}});
        return next<SaveChoice>().value_or(SaveChoice::cancel);
    }

    // Unscripted, the default button: Restaurer.
    bool offer_recovery(const QString& text) override {
        // Only a scripted No declines; answer_cancel and answers of another type give true as
        // well.
        shown.push_back({"recovery", "KANTILO", text, {}});
        return next<bool>().value_or(true);
    }

    // The messages shown so far, of one kind or of all.
    std::vector<Shown> of_kind(const QString& kind) const {
        std::vector<Shown> result;
        // The kind must match exactly. The result holds copies in the order shown, so later
        // dialogs do not change it.
        for (const Shown& s : shown)
            if (s.kind == kind)
                result.push_back(s);
        return result;
    }

    // The front is the next reply. Anything left after the command means it asked for fewer
    // answers than were scripted.
    std::deque<Answer> answers;
    std::vector<Shown> shown;

private:
    // Its lifetime is the window's: construction records the opening and destruction the closing.
    // It holds a reference to the interaction, which must therefore outlive it.
    class ScriptedProgress : public ProgressView {
    public:
        ScriptedProgress(ScriptedInteraction& ui, QString title, QString text,
                         std::function<void()> cancel)
            : ui_(ui), title_(std::move(title)), text_(std::move(text)),
              cancel_(std::move(cancel)) {
            // Records the opening at 0. With `cancel_progress_at` set to 0, the cancel callback
            // runs here, before show_progress has returned the view.
            set_percent(0);
        }
        ~ScriptedProgress() override { ui_.shown.push_back({"progress_end", {}, {}, {}}); }
        void set_percent(int percent) override {
            ui_.shown.push_back({"progress", title_, text_, QString::number(percent)});
            // Fires at the first percentage at or above the mark: with 40 and steps 0, 25, 50, 75
            // it fires at 50. The callback is emptied before it is called, so neither 75 nor a
            // set_percent made from inside the callback can fire it again. A negative mark never
            // fires.
            if (cancel_ && ui_.cancel_progress_at >= 0 && percent >= ui_.cancel_progress_at)
                std::exchange(cancel_, nullptr)();
        }

    private:
        ScriptedInteraction& ui_;
        QString title_;
        QString text_;
        std::function<void()> cancel_;
    };

    // Takes the front answer if it holds a T. An empty optional stands for no script left, a
    // cancel or another type, and the caller picks the default.
    template <typename T> std::optional<T> next() {
        if (answers.empty())
            return std::nullopt;
        // Copied before the pop destroys the element. The answer is gone even when its type does
        // not match, so a wrong answer is not kept for a later dialog.
        Answer a = answers.front();
        answers.pop_front();
        if (auto value = std::get_if<T>(&a))
            return *value;
        return std::nullopt;
    }
};
