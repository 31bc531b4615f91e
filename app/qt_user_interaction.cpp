/*
 * Puts messages and questions to the user through Qt dialogs and turns each answer into a plain
 * value, where an empty string or list, nullopt or a cancel choice stands for a dismissed dialog.
 * The file dialogs share one path: the untranslated caption and filter form a settings key, the
 * folder kept under that key gives the starting place, and the texts are translated only for
 * display. show_progress differs from the rest: it returns while its dialog is still open, with an
 * object that moves the bar and closes it.
 */
#include "app/qt_user_interaction.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>

#include "app/kantilo_settings.h"
#include "app/setup_dialog.h"
#include "playback/volume_dialog.h"

// Returns once the box is closed, so the caller's next step waits for the user; the same holds for
// warning and critical.
void QtUserInteraction::information(const QString& title, const QString& text) {
    QMessageBox::information(parent_, title, text);
}

void QtUserInteraction::warning(const QString& title, const QString& text) {
    QMessageBox::warning(parent_, title, text);
}

void QtUserInteraction::critical(const QString& title, const QString& text) {
    QMessageBox::critical(parent_, title, text);
}

// No is the default button, so a stray Enter does not agree, and Escape counts as No too.
bool QtUserInteraction::question(const QString& title, const QString& text) {
    return QMessageBox::question(parent_, title, text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

namespace {
// Each file dialog, told apart by its caption and filter, opens where the user
// last chose a file with it, unless the command gives a place of its own.
// Named by its untranslated texts, it finds its folder in every language.
QString dialog_name(const QString& caption, const QString& filter) {
    return caption + " " + filter;
}

// A filter of several kinds is translated kind by kind.
QString shown(const QString& file_dialog_text) {
    // "MusicXML (*.xml);;MIDI (*.mid)" is looked up as two entries and joined again. A caption has
    // no ";;" and is looked up whole; a part with no translation comes back unchanged.
    QStringList parts = file_dialog_text.split(";;");
    for (QString& part : parts)
        part = QCoreApplication::translate("FileDialog", part.toUtf8().constData());
    return parts.join(";;");
}

// An absolute `name` is the command's own place and wins. Otherwise the remembered folder goes in
// front: "a.solfa" with "/home/music" gives "/home/music/a.solfa", and an empty name gives the
// folder itself. With nothing remembered, `name` is used as it is.
QString in_last_folder(const QString& dialog, const QString& name) {
    if (QFileInfo(name).isAbsolute())
        return name;
    const QString folder = KantiloSettings().last_folder(dialog);
    if (folder.isEmpty())
        return name;
    return QDir(folder).filePath(name);
}
} // namespace

QString QtUserInteraction::get_save_file_name(const QString& caption, const QString& proposed,
                                              const QString& filter) {
    const QString dialog = dialog_name(caption, filter);
    const QString chosen = QFileDialog::getSaveFileName(
        parent_, shown(caption), in_last_folder(dialog, proposed), shown(filter));
    // Reached after a cancel too, with an empty path.
    KantiloSettings().remember_folder(dialog, chosen);
    return chosen;
}

QString QtUserInteraction::get_open_file_name(const QString& caption, const QString& directory,
                                              const QString& filter) {
    const QString dialog = dialog_name(caption, filter);
    const QString chosen = QFileDialog::getOpenFileName(
        parent_, shown(caption), in_last_folder(dialog, directory), shown(filter));
    KantiloSettings().remember_folder(dialog, chosen);
    return chosen;
}

QStringList QtUserInteraction::get_open_file_names(const QString& caption, const QString& directory,
                                                   const QString& filter) {
    const QString dialog = dialog_name(caption, filter);
    const QStringList chosen = QFileDialog::getOpenFileNames(
        parent_, shown(caption), in_last_folder(dialog, directory), shown(filter));
    // A cancel gives an empty list, on which last() must not be called.
    if (!chosen.isEmpty())
        KantiloSettings().remember_folder(dialog, chosen.last());
    return chosen;
}

std::optional<int> QtUserInteraction::get_int(const QString& title, const QString& label, int value,
                                              int minimum, int maximum, int step) {
    bool ok = false;
    // A cancelled getInt hands back the initial `value`, so only `ok` tells a cancel from an
    // accepted default.
    const int n = QInputDialog::getInt(parent_, title, label, value, minimum, maximum, step, &ok);
    if (!ok)
        return std::nullopt;
    return n;
}

std::optional<SetupValues> QtUserInteraction::ask_song_setup() {
    SetupDialog dialog(parent_);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The end of exec hides the dialog without destroying it, so its fields can still be read.
    return dialog.get_values();
}

std::optional<VoiceVolumes> QtUserInteraction::ask_volumes(const VoiceVolumes& current) {
    VolumeDialog dialog(current, parent_);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.get_volumes();
}

QString QtUserInteraction::get_existing_directory(const QString& caption,
                                                  const QString& directory) {
    // A directory dialog has no filter, so a fixed word takes its place in the key.
    const QString dialog = dialog_name(caption, "dossier");
    // Used only when `directory` is not absolute; with no folder remembered, `directory` is passed
    // on even if relative or empty.
    const QString folder = KantiloSettings().last_folder(dialog);
    const QString chosen = QFileDialog::getExistingDirectory(
        parent_, shown(caption),
        QFileInfo(directory).isAbsolute() || folder.isEmpty() ? directory : folder);
    // The choice is itself the folder to keep, not a file inside it, hence a different call from
    // the file dialogs'.
    KantiloSettings().remember_directory(dialog, chosen);
    return chosen;
}

std::optional<ItemAndCheck>
QtUserInteraction::get_item_and_check(const QString& title, const QString& label,
                                      const QStringList& items, int current,
                                      const QString& check_label, bool checked) {
    // The dialog lives on the stack and parents the layout and the widgets, so they are all freed
    // on return.
    QDialog dialog(parent_);
    dialog.setWindowTitle(title);
    auto* form = new QFormLayout(&dialog);
    auto* list = new QComboBox(&dialog);
    list->addItems(items);
    list->setCurrentIndex(current);
    form->addRow(label, list);
    auto* check = new QCheckBox(check_label, &dialog);
    check->setChecked(checked);
    form->addRow(check);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    // The button box only reports the press; these two connections are what end exec, as Accepted
    // or Rejected.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return ItemAndCheck{list->currentText(), check->isChecked()};
}

namespace {
// Not modal: a modal dialog's setValue runs the event loop, and the page
// stays free to be edited and scrolled while the job runs.
class DialogProgress : public ProgressView {
public:
    explicit DialogProgress(QProgressDialog* dialog) : dialog_(dialog) {}
    // If the page has already deleted the dialog, the QPointer is null and the delete does
    // nothing.
    ~DialogProgress() override { delete dialog_.data(); }
    void set_percent(int percent) override {
        // Once the dialog is gone, later progress reports from the job are dropped.
        if (dialog_)
            dialog_->setValue(percent);
    }

private:
    // Owned by the page too, which may go first.
    QPointer<QProgressDialog> dialog_;
};
} // namespace

std::unique_ptr<ProgressView> QtUserInteraction::show_progress(const QString& title,
                                                               const QString& text,
                                                               std::function<void()> cancel) {
    // Over a modal dialog that started the job (the book's), so that its
    // Annuler can be pressed.
    QWidget* modal = QApplication::activeModalWidget();
    auto* dialog = new QProgressDialog(text, tr("Annuler"), 0, 100, modal ? modal : parent_);
    dialog->setWindowTitle(title);
    dialog->setWindowModality(Qt::NonModal);
    // By default, reaching 100 would reset and hide the dialog. With both turned off, a finished
    // bar stays up until the DialogProgress is destroyed.
    dialog->setAutoReset(false);
    dialog->setAutoClose(false);
    // The dialog is also the context object, so the callback is disconnected when it is deleted.
    // Closing the window emits canceled as well.
    QObject::connect(dialog, &QProgressDialog::canceled, dialog, std::move(cancel));
    dialog->setValue(0);
    // Shown at once; left to itself, QProgressDialog waits to see whether the job will be long.
    dialog->show();
    return std::make_unique<DialogProgress>(dialog);
}

SaveChoice QtUserInteraction::ask_save_changes(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::NoButton, parent_);
    QPushButton* save = box.addButton(tr("Enregistrer"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(tr("Ne pas enregistrer"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(tr("Annuler"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    // Escape and the window's close button count as Annuler, so neither one can discard the
    // changes.
    box.setEscapeButton(cancel);
    box.exec();
    // With buttons of its own, the box is read through clickedButton, not through the result of
    // exec.
    if (box.clickedButton() == save)
        return SaveChoice::save;
    if (box.clickedButton() == discard)
        return SaveChoice::discard;
    return SaveChoice::cancel;
}

bool QtUserInteraction::offer_recovery(const QString& text) {
    QMessageBox box(QMessageBox::Question, "KANTILO", text, QMessageBox::NoButton, parent_);
    QPushButton* restore = box.addButton(tr("Restaurer"), QMessageBox::AcceptRole);
    // Neither button rejects, so Escape and the window's close button do
    // nothing: a song is only thrown away on purpose.
    box.addButton(tr("Supprimer"), QMessageBox::DestructiveRole);
    // Enter picks Restaurer, the answer that loses nothing.
    box.setDefaultButton(restore);
    box.exec();
    return box.clickedButton() == restore;
}
