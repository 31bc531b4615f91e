#include "app/song_book_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/user_interaction.h"
#include "documents/book/song_book.h"
#include "documents/book/song_list_file.h"
#include "documents/project/song_file.h"

namespace {
const QString dialog_title = QStringLiteral("Recueil PDF");
const QString song_filter = QStringLiteral("Solfa (*.solfa)");
const QString list_filter = QStringLiteral("Liste de chants (*.txt)");
constexpr int path_role = Qt::UserRole;

QString bad_songs_text(const QVector<SongBookProblem>& bad) {
    QStringList lines;
    for (const SongBookProblem& problem : bad)
        lines << QFileInfo(problem.path).fileName() + " : " + problem.reason;
    return "Ces chants ne peuvent pas être lus :\n" + lines.join('\n') +
           "\n\nLes laisser de côté ?";
}
} // namespace

SongBookDialog::SongBookDialog(UserInteraction& interaction, QWidget* parent)
    : QDialog(parent), interaction_(interaction) {
    setWindowTitle(dialog_title);

    list_ = new QListWidget(this);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setDragDropMode(QAbstractItemView::InternalMove);
    list_->setDefaultDropAction(Qt::MoveAction);

    auto* buttons = new QVBoxLayout;
    auto button = [this, buttons](const QString& label, void (SongBookDialog::*handler)()) {
        auto* b = new QPushButton(label, this);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
        buttons->addWidget(b);
    };
    button("Ajouter…", &SongBookDialog::add_songs);
    button("Retirer", &SongBookDialog::remove_songs);
    button("Monter", &SongBookDialog::move_up);
    button("Descendre", &SongBookDialog::move_down);
    buttons->addSpacing(12);
    button("Ouvrir une liste…", &SongBookDialog::open_list);
    button("Enregistrer la liste…", &SongBookDialog::save_list);
    buttons->addStretch();

    auto* songs = new QHBoxLayout;
    songs->addWidget(list_, 1);
    songs->addLayout(buttons);

    title_ = new QLineEdit(this);
    title_->setPlaceholderText("Recueil");
    first_number_ = new QSpinBox(this);
    first_number_->setRange(0, 999999);
    first_number_->setValue(1);
    compact_ = new QCheckBox("Chants à la suite sur une même page", this);
    large_ = new QCheckBox("Grands caractères (140 %)", this);
    auto* form = new QFormLayout;
    form->addRow("Titre du recueil", title_);
    form->addRow("Premier numéro", first_number_);
    form->addRow(compact_);
    form->addRow(large_);

    auto* box = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* export_button = box->addButton("Exporter…", QDialogButtonBox::AcceptRole);
    export_button->setDefault(true);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(export_button, &QPushButton::clicked, this, [this] {
        if (export_book())
            accept();
    });
    // The export button closes the dialog only once the book is written.
    disconnect(box, &QDialogButtonBox::accepted, nullptr, nullptr);

    auto* column = new QVBoxLayout(this);
    column->addLayout(songs);
    column->addLayout(form);
    column->addWidget(box);
    resize(640, 480);
}

QStringList SongBookDialog::song_paths() const {
    QStringList paths;
    for (int row = 0; row < list_->count(); ++row)
        paths << list_->item(row)->data(path_role).toString();
    return paths;
}

void SongBookDialog::add_path(const QString& path) {
    // The name is what a director recognises; the folder tells two alike apart.
    auto* item = new QListWidgetItem(QFileInfo(path).fileName(), list_);
    item->setData(path_role, path);
    item->setToolTip(path);
}

void SongBookDialog::set_song_paths(const QStringList& paths) {
    list_->clear();
    for (const QString& path : paths)
        add_path(path);
}

void SongBookDialog::add_songs() {
    const QStringList chosen =
        interaction_.get_open_file_names("Ajouter des chants", "", song_filter);
    for (const QString& path : chosen)
        add_path(path);
}

void SongBookDialog::remove_songs() {
    for (QListWidgetItem* item : list_->selectedItems())
        delete item;
}

void SongBookDialog::move_selected(int step) {
    QList<int> rows;
    for (int row = 0; row < list_->count(); ++row)
        if (list_->item(row)->isSelected())
            rows << row;
    if (rows.isEmpty())
        return;
    // A block at the edge stays where it is rather than folding into itself.
    if ((step < 0 && rows.first() == 0) || (step > 0 && rows.last() == list_->count() - 1))
        return;
    if (step > 0)
        std::reverse(rows.begin(), rows.end());
    for (const int row : rows) {
        QListWidgetItem* item = list_->takeItem(row);
        list_->insertItem(row + step, item);
        item->setSelected(true);
    }
    list_->setCurrentItem(list_->item(rows.last() + step), QItemSelectionModel::NoUpdate);
}

void SongBookDialog::move_up() {
    move_selected(-1);
}

void SongBookDialog::move_down() {
    move_selected(1);
}

void SongBookDialog::open_list() {
    const QString path = interaction_.get_open_file_name("Ouvrir une liste", "", list_filter);
    if (path.isEmpty())
        return;
    QString error;
    const std::optional<QStringList> songs = read_song_list(path, error);
    if (!songs) {
        interaction_.critical("Erreur", "La liste " + path + " n'a pas pu être lue :\n" + error);
        return;
    }
    set_song_paths(*songs);
}

void SongBookDialog::save_list() {
    QString path = interaction_.get_save_file_name("Enregistrer la liste", "", list_filter);
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += ".txt";
    QString error;
    if (!write_song_list(path, song_paths(), error))
        interaction_.critical("Erreur",
                              "La liste " + path + " n'a pas pu être enregistrée :\n" + error);
}

bool SongBookDialog::export_book() {
    const QStringList songs = song_paths();
    if (songs.isEmpty()) {
        interaction_.warning("Erreur", "Ajoutez au moins un chant.");
        return false;
    }
    const QString proposed =
        title_->text().trimmed().isEmpty() ? QString("Recueil") : title_->text().trimmed();
    QString path =
        interaction_.get_save_file_name("Enregistrer le recueil", proposed + ".pdf", "PDF (*.pdf)");
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).suffix().isEmpty())
        path += ".pdf";

    SongBookOptions options;
    options.title = title_->text();
    options.first_number = first_number_->value();
    options.compact = compact_->isChecked();
    options.large = large_->isChecked();
    const SongBookProgress progress = [this](int done, int total) {
        return interaction_.show_progress(dialog_title, "Mise en page du recueil…",
                                          total > 0 ? 100 * done / total : 100);
    };
    SongBookReport report = write_song_book(path, songs, options, read_song_file, progress);
    interaction_.end_progress();
    if (!report.bad.isEmpty()) {
        if (!interaction_.question(dialog_title, bad_songs_text(report.bad)))
            return false;
        options.skip_bad = true;
        report = write_song_book(path, songs, options, read_song_file, progress);
        interaction_.end_progress();
    }
    if (report.cancelled)
        return false;
    if (!report.written) {
        interaction_.critical("Erreur", "Le recueil " + path + " n'a pas pu être enregistré :\n" +
                                            report.error);
        return false;
    }
    interaction_.information("Info.", "Exportation effectuée avec succès.");
    return true;
}
