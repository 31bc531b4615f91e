#include "app/solfa_main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QEvent>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "app/icon.h"
#include "app/kantilo_settings.h"
#include "app/language.h"
#include "app/page_sound.h"
#include "app/practice_toolbar.h"
#include "app/project_files.h"
#include "app/resources.h"
#include "app/setup_dialog.h"
#include "app/standard_keys.h"
#include "app/style_sheets.h"
#include "song/song_document.h"

SolfaMainWindow::SolfaMainWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle("KANTILO");
    setMinimumSize(900, 700);
    setWindowIcon(icon("musique"));
}

bool SolfaMainWindow::ask_setup() {
    SetupDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    setup_values_ = dialog.get_values();
    return true;
}

void SolfaMainWindow::build_page(const SetupValues& values, PageServices services) {
    setup_values_ = values;
    if (!services.show_notice)
        services.show_notice = [this](const QString& text) { statusBar()->showMessage(text); };
    page_ = new SolfaWindow(this, values, std::move(services));
    addToolBar(Qt::TopToolBarArea, page_->main_toolbar());
    // The practice toolbar below the main one, on a row of its own.
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, page_->practice_toolbar());
    setCentralWidget(page_);
    setStyleSheet(main_window_style_sheet());

    const SongDocument& document = page_->document();
    connect(&document, &SongDocument::path_changed, this, &SolfaMainWindow::show_path_in_title);
    connect(&document, &SongDocument::modified_changed, this, &QWidget::setWindowModified);
    show_path_in_title(document.path());

    quit_action_ = new QAction(this);
    quit_action_->setShortcuts(keys_for(QKeySequence::Quit, {"Ctrl+Q"}));
    quit_action_->setShortcutContext(Qt::WindowShortcut);
    addAction(quit_action_);
    connect(quit_action_, &QAction::triggered, this, &QWidget::close);

    build_language_choice();
    retranslate();
}

void SolfaMainWindow::build_language_choice() {
    language_toolbar_ = new QToolBar(this);
    // The globe for any reader, the word for those who read the language.
    language_toolbar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    language_action_ = new QAction(icon("language"), QString(), this);
    auto* menu = new QMenu(this);
    auto* choices = new QActionGroup(menu);
    for (const LanguageInfo& info : all_languages()) {
        // Each language by its own name, so that a user lost in a language
        // they cannot read still finds theirs.
        QAction* choice = menu->addAction(language_own_name(info.language));
        choice->setCheckable(true);
        choice->setData(QString::fromLatin1(info.code));
        choices->addAction(choice);
        const Language language = info.language;
        connect(choice, &QAction::triggered, this, [this, language] { choose_language(language); });
    }
    language_action_->setMenu(menu);
    language_toolbar_->addAction(language_action_);
    if (auto* button =
            qobject_cast<QToolButton*>(language_toolbar_->widgetForAction(language_action_)))
        button->setPopupMode(QToolButton::InstantPopup);
    addToolBar(Qt::TopToolBarArea, language_toolbar_);
}

void SolfaMainWindow::choose_language(Language language) {
    use_language(language);
    KantiloSettings().remember_language(language);
}

void SolfaMainWindow::retranslate() {
    if (quit_action_)
        quit_action_->setText(tr("Quitter"));
    if (language_action_) {
        language_toolbar_->setWindowTitle(tr("Langue"));
        language_action_->setText(tr("Langue"));
        // The check follows the language, whoever changed it.
        for (QAction* choice : language_action_->menu()->actions())
            choice->setChecked(choice->data().toString() == language_code(current_language()));
    }
}

void SolfaMainWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QMainWindow::changeEvent(event);
}

void SolfaMainWindow::show_path_in_title(const QString& path) {
    // "[*]" is where Qt shows the modified marker; a path holding those
    // characters itself has them doubled so that they show as they are.
    const QString title =
        path.isEmpty() ? QString("KANTILO") : QString(path).replace("[*]", "[*][*]");
    setWindowTitle(title + "[*]");
}

void SolfaMainWindow::show_as_last_time() {
    const KantiloSettings settings;
    const bool placed = restoreGeometry(settings.window_geometry());
    if (!placed)
        resize(1280, 800);
    if (!placed || settings.window_maximised())
        showMaximized();
    else
        show();
}

void SolfaMainWindow::closeEvent(QCloseEvent* event) {
    // Unsaved work is saved or given up first; a cancelled or failed save
    // keeps the window open.
    if (SolfaWindow* editor = page(); editor && !editor->files().maybe_save()) {
        event->ignore();
        return;
    }
    // Closed on purpose, saved or given up: nothing is left to recover.
    if (SolfaWindow* editor = page())
        editor->files().discard_recovery();
    KantiloSettings().remember_window(saveGeometry(), isMaximized());
    if (SolfaWindow* editor = page())
        editor->sound().shut_down();
    event->accept();
}
