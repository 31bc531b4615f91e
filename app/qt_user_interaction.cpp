#include "app/qt_user_interaction.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include "app/setup_dialog.h"
#include "playback/volume_dialog.h"

void QtUserInteraction::information(const QString& title, const QString& text) {
    QMessageBox::information(parent_, title, text);
}

void QtUserInteraction::warning(const QString& title, const QString& text) {
    QMessageBox::warning(parent_, title, text);
}

void QtUserInteraction::critical(const QString& title, const QString& text) {
    QMessageBox::critical(parent_, title, text);
}

bool QtUserInteraction::question(const QString& title, const QString& text) {
    return QMessageBox::question(parent_, title, text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

QString QtUserInteraction::get_save_file_name(const QString& caption, const QString& proposed,
                                              const QString& filter) {
    return QFileDialog::getSaveFileName(parent_, caption, proposed, filter);
}

QString QtUserInteraction::get_open_file_name(const QString& caption, const QString& directory,
                                              const QString& filter) {
    return QFileDialog::getOpenFileName(parent_, caption, directory, filter);
}

std::optional<int> QtUserInteraction::get_int(const QString& title, const QString& label, int value,
                                              int minimum, int maximum, int step) {
    bool ok = false;
    const int n = QInputDialog::getInt(parent_, title, label, value, minimum, maximum, step, &ok);
    if (!ok)
        return std::nullopt;
    return n;
}

std::optional<SetupValues> QtUserInteraction::ask_song_setup() {
    SetupDialog dialog(parent_);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.get_values();
}

std::optional<QMap<QString, int>>
QtUserInteraction::ask_volumes(const QMap<QString, int>& current) {
    VolumeDialog dialog(current, parent_);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.get_volumes();
}

bool QtUserInteraction::offer_recovery(const QString& text) {
    QMessageBox box(QMessageBox::Question, "KANTILO", text, QMessageBox::NoButton, parent_);
    QPushButton* restore = box.addButton("Restaurer", QMessageBox::AcceptRole);
    // Neither button rejects, so Escape and the window's close button do
    // nothing: a song is only thrown away on purpose.
    box.addButton("Supprimer", QMessageBox::DestructiveRole);
    box.setDefaultButton(restore);
    box.exec();
    return box.clickedButton() == restore;
}

SaveChoice QtUserInteraction::ask_save_changes(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::NoButton, parent_);
    QPushButton* save = box.addButton("Enregistrer", QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton("Ne pas enregistrer", QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton("Annuler", QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save)
        return SaveChoice::save;
    if (box.clickedButton() == discard)
        return SaveChoice::discard;
    return SaveChoice::cancel;
}
