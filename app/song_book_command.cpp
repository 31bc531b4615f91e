#include "app/song_book_command.h"

#include <QAction>

#include "app/icon.h"
#include "app/song_book_dialog.h"

SongBookCommand::SongBookCommand(UserInteraction& interaction, QWidget* window)
    : QObject(window), interaction_(interaction), window_(window),
      action_(new QAction(icon("pdf"), "Recueil PDF…", this)) {
    connect(action_, &QAction::triggered, this, &SongBookCommand::open_dialog);
}

void SongBookCommand::open_dialog() {
    SongBookDialog dialog(interaction_, window_);
    dialog.exec();
}
