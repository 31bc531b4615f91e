/*
 * Ties one action to a modal dialog: each trigger builds a new SongBookDialog on the stack, so the
 * list, title and options start afresh at every opening.
 */
#include "app/song_book_command.h"

#include <QAction>
#include <QEvent>

#include "app/icon.h"
#include "app/song_book_dialog.h"

SongBookCommand::SongBookCommand(UserInteraction& interaction, QWidget* window)
    : QObject(window), interaction_(interaction), window_(window),
      action_(new QAction(icon("pdf"), QString(), this)) {
    connect(action_, &QAction::triggered, this, &SongBookCommand::open_dialog);
    retranslate();
}

void SongBookCommand::retranslate() {
    action_->setText(tr("Recueil PDF…"));
}

bool SongBookCommand::event(QEvent* e) {
    if (e->type() == QEvent::LanguageChange)
        retranslate();
    // Passed on after a language change too, so QObject still does its own handling.
    return QObject::event(e);
}

void SongBookCommand::open_dialog() {
    SongBookDialog dialog(interaction_, window_);
    dialog.exec();
}
