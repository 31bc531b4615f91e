#pragma once

#include <QMainWindow>

#include "app/language.h"
#include "app/setup_values.h"
#include "app/solfa_window.h"

// The main window: the toolbar and the editor page.
class SolfaMainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit SolfaMainWindow(QWidget* parent = nullptr);

    // Runs the setup dialog modally; false when it was rejected.
    bool ask_setup();
    // Takes the setup values and builds the editor page; throws when it cannot.
    void build_page(const SetupValues& values, PageServices services = {});

    SolfaWindow* page() const { return page_; }

    // Shows the window where and as large as it was when last closed; the
    // first time maximised over at least 1280 x 800.
    void show_as_last_time();

    // What the setup dialog gave last.
    const SetupValues& setup_values() const { return setup_values_; }

    // The language choice: a toolbar button whose menu names each language
    // in its own words, the current one checked.
    QAction* language_action() const { return language_action_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void build_language_choice();
    // Applies at once to every open window, and is remembered for the next start.
    void choose_language(Language language);
    void retranslate();

    // The song's file in the title, or the program's name for a song
    // without one.
    void show_path_in_title(const QString& path);

    SetupValues setup_values_;
    SolfaWindow* page_ = nullptr;
    QAction* quit_action_ = nullptr;
    QToolBar* language_toolbar_ = nullptr;
    QAction* language_action_ = nullptr;
};
