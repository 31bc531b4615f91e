/*
 * Gathers song paths in a list widget and has a background job write them out as one book. The
 * list is itself the state: each item carries its full path, and song_paths() reads them in row
 * order. export_book() checks the input and copies it into path_, songs_ and options_,
 * start_book() launches the job, and book_ended() reads the report and may launch a second pass
 * without the unreadable songs. The outcome goes out through exported(), and a true one closes the
 * dialog.
 */
#include "app/song_book_dialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/background_job.h"
#include "app/user_interaction.h"
#include "documents/book/song_list_file.h"
#include "documents/project/song_file.h"

namespace {
const char* const list_filter = QT_TRANSLATE_NOOP("FileDialog", "Liste de chants (*.txt)");
// Holds the full path beside the file name that the item displays.
constexpr int path_role = Qt::UserRole;

QString bad_songs_text(const QVector<SongBookProblem>& bad) {
    QStringList lines;
    // The two-argument arg() fills both places in one pass, so a "%2" inside a file name is not
    // taken for a placeholder. For /a/x.solfa the line is "x.solfa : " and the reason.
    for (const SongBookProblem& problem : bad)
        lines << QCoreApplication::translate("SongBookDialog", "%1 : %2")
                     .arg(QFileInfo(problem.path).fileName(), problem.reason);
    return QCoreApplication::translate("SongBookDialog",
                                       "Ces chants ne peuvent pas être lus :\n%1\n\nLes laisser "
                                       "de côté ?")
        .arg(lines.join('\n'));
}
} // namespace

SongBookDialog::SongBookDialog(UserInteraction& interaction, QWidget* parent)
    : QDialog(parent), interaction_(interaction), job_(new BackgroundJob(this)) {
    // progress_ is null until start_book() has its window and again once book_ended() has run; a
    // percentage that arrives then is dropped.
    connect(job_, &BackgroundJob::progressed, this, [this](int percent) {
        if (progress_)
            progress_->set_percent(percent);
    });
    connect(job_, &BackgroundJob::finished, this, &SongBookDialog::book_ended);
    // The dialog closes once the book is written.
    connect(this, &SongBookDialog::exported, this, [this](bool written) {
        // After a false outcome the dialog stays open with its list and options, ready for another
        // try.
        if (written)
            accept();
    });

    list_ = new QListWidget(this);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Dragging reorders the rows themselves, and so the order of the songs in the book.
    list_->setDragDropMode(QAbstractItemView::InternalMove);
    list_->setDefaultDropAction(Qt::MoveAction);

    auto* buttons = new QVBoxLayout;
    // buttons_ grows in the order of these calls, and retranslate() gives buttons_[i] the text
    // labels[i]: a button added or moved here needs the same change there.
    auto button = [this, buttons](void (SongBookDialog::*handler)()) {
        auto* b = new QPushButton(this);
        // Push buttons in a dialog are auto-default, so Enter would press a focused side button;
        // without that it goes to the export button, the default one.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
        buttons->addWidget(b);
        buttons_ << b;
    };
    button(&SongBookDialog::add_songs);
    button(&SongBookDialog::remove_songs);
    button(&SongBookDialog::move_up);
    button(&SongBookDialog::move_down);
    buttons->addSpacing(12);
    button(&SongBookDialog::open_list);
    button(&SongBookDialog::save_list);
    buttons->addStretch();

    auto* songs = new QHBoxLayout;
    songs->addWidget(list_, 1);
    songs->addLayout(buttons);

    title_ = new QLineEdit(this);
    first_number_ = new QSpinBox(this);
    first_number_->setRange(0, 999999);
    first_number_->setValue(1);
    compact_ = new QCheckBox(this);
    large_ = new QCheckBox(this);
    booklet_ = new QCheckBox(this);
    fit_ = new QCheckBox(this);
    fit_->setChecked(true);
    title_label_ = new QLabel(this);
    first_number_label_ = new QLabel(this);
    auto* form = new QFormLayout;
    form->addRow(title_label_, title_);
    form->addRow(first_number_label_, first_number_);
    form->addRow(compact_);
    form->addRow(large_);
    form->addRow(booklet_);
    form->addRow(fit_);

    auto* box = new QDialogButtonBox(QDialogButtonBox::Close, this);
    export_button_ = box->addButton(QString(), QDialogButtonBox::AcceptRole);
    export_button_->setDefault(true);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(export_button_, &QPushButton::clicked, this, &SongBookDialog::export_book);
    // The export button closes the dialog only once the book is written.
    disconnect(box, &QDialogButtonBox::accepted, nullptr, nullptr);

    auto* column = new QVBoxLayout(this);
    column->addLayout(songs);
    column->addLayout(form);
    column->addWidget(box);
    resize(640, 480);
    // Comes last because it writes to the buttons, boxes and labels made above.
    retranslate();
}

// Closing the dialog stops a book still being written, which leaves no file.
SongBookDialog::~SongBookDialog() {
    // Deleted by hand while the members still exist. Left to the QObject parent, the job would go
    // only after progress_ and report_ were destroyed, and its signals lead to code that uses
    // both.
    delete job_;
}

void SongBookDialog::retranslate() {
    setWindowTitle(tr("Recueil PDF"));
    const QStringList labels = {
        tr("Ajouter…"),  tr("Retirer"),           tr("Monter"),
        tr("Descendre"), tr("Ouvrir une liste…"), tr("Enregistrer la liste…")};
    // The loop is bounded by the buttons, not the texts: labels needs at least as many entries as
    // buttons_, six at present.
    for (int i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setText(labels[i]);
    title_->setPlaceholderText(tr("Recueil"));
    compact_->setText(tr("Chants à la suite sur une même page"));
    large_->setText(tr("Grands caractères (140 %)"));
    booklet_->setText(tr("Livret A5"));
    fit_->setText(tr("Réduire jusqu'à 80 % un chant qui déborde d'une ligne ou deux"));
    title_label_->setText(tr("Titre du recueil"));
    first_number_label_->setText(tr("Premier numéro"));
    export_button_->setText(tr("Exporter…"));
}

void SongBookDialog::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(e);
}

QStringList SongBookDialog::song_paths() const {
    QStringList paths;
    for (int row = 0; row < list_->count(); ++row)
        paths << list_->item(row)->data(path_role).toString();
    return paths;
}

// Giving list_ to the item's constructor appends it as the last row and makes the list its owner.
// Duplicates are not filtered: a path added twice makes two rows, and so appears twice in
// song_paths().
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
        interaction_.get_open_file_names(QT_TRANSLATE_NOOP("FileDialog", "Ajouter des chants"), "",
                                         QT_TRANSLATE_NOOP("FileDialog", "Solfa (*.solfa)"));
    // A cancelled dialog gives an empty list, so nothing changes; otherwise the songs go after
    // those already there.
    for (const QString& path : chosen)
        add_path(path);
}

void SongBookDialog::remove_songs() {
    // Deleting a QListWidgetItem also takes its row out of the widget. selectedItems() returned a
    // list of its own, so the loop does not shift as rows disappear.
    for (QListWidgetItem* item : list_->selectedItems())
        delete item;
}

// Moves every selected row by one place, up for -1 and down for 1, keeping the gaps between them.
// The rows are found first, in ascending order, because each move changes the row numbers.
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
    // Going down, the lowest row must move first. With A B C D and rows 1 and 2 selected, C goes
    // to row 3, then B to row 2, giving A D B C. In ascending order B would land on row 2 and be
    // moved a second time, leaving C behind.
    if (step > 0)
        std::reverse(rows.begin(), rows.end());
    for (const int row : rows) {
        QListWidgetItem* item = list_->takeItem(row);
        list_->insertItem(row + step, item);
        // An item taken out of the list loses its selection; restoring it lets repeated presses
        // move the same songs.
        item->setSelected(true);
    }
    // rows.last() is the row moved last: the bottom one of the selection going up, the top one
    // going down. NoUpdate keeps the selection just restored, which a plain change of current item
    // would reduce to one row.
    list_->setCurrentItem(list_->item(rows.last() + step), QItemSelectionModel::NoUpdate);
}

void SongBookDialog::move_up() {
    move_selected(-1);
}

void SongBookDialog::move_down() {
    move_selected(1);
}

void SongBookDialog::open_list() {
    const QString path = interaction_.get_open_file_name(
        QT_TRANSLATE_NOOP("FileDialog", "Ouvrir une liste"), "", list_filter);
    if (path.isEmpty())
        return;
    QString error;
    const std::optional<QStringList> songs = read_song_list(path, error);
    if (!songs) {
        interaction_.critical(tr("Erreur"),
                              tr("La liste %1 n'a pas pu être lue :\n%2").arg(path, error));
        return;
    }
    // Reached only after a successful read, so a cancelled dialog or an unreadable file leaves the
    // current list untouched. The new songs replace the old ones rather than joining them.
    set_song_paths(*songs);
}

void SongBookDialog::save_list() {
    QString path = interaction_.get_save_file_name(
        QT_TRANSLATE_NOOP("FileDialog", "Enregistrer la liste"), "", list_filter);
    if (path.isEmpty())
        return;
    // Only a name without an extension is completed: "chants" becomes "chants.txt", while
    // "chants.lst" is kept.
    if (QFileInfo(path).suffix().isEmpty())
        path += ".txt";
    QString error;
    if (!write_song_list(path, song_paths(), error))
        interaction_.critical(tr("Erreur"),
                              tr("La liste %1 n'a pas pu être enregistrée :\n%2").arg(path, error));
}

bool SongBookDialog::exporting() const {
    return job_->running();
}

void SongBookDialog::export_book() {
    if (exporting())
        return;
    const QStringList songs = song_paths();
    if (songs.isEmpty()) {
        interaction_.warning(tr("Erreur"), tr("Ajoutez au moins un chant."));
        emit exported(false);
        return;
    }
    // The fallback serves only the proposed file name: a blank title proposes "Recueil.pdf" in
    // French, but options_.title below takes the field's text as it stands.
    const QString proposed =
        title_->text().trimmed().isEmpty() ? tr("Recueil") : title_->text().trimmed();
    QString path = interaction_.get_save_file_name(
        QT_TRANSLATE_NOOP("FileDialog", "Enregistrer le recueil"), proposed + ".pdf",
        QT_TRANSLATE_NOOP("FileDialog", "PDF (*.pdf)"));
    if (path.isEmpty()) {
        emit exported(false);
        return;
    }
    if (QFileInfo(path).suffix().isEmpty())
        path += ".pdf";

    // Copied into members because the window stays free while the job runs: a second pass started
    // by book_ended() must use the same songs and settings, whatever has been edited since.
    path_ = path;
    songs_ = songs;
    // Starting from a new object drops the skip_bad that an earlier export may have set, so
    // unreadable songs are asked about again.
    options_ = SongBookOptions();
    options_.title = title_->text();
    options_.first_number = first_number_->value();
    options_.compact = compact_->isChecked();
    options_.large = large_->isChecked();
    options_.booklet = booklet_->isChecked();
    options_.fit = fit_->isChecked();
    start_book(options_);
}

void SongBookDialog::start_book(const SongBookOptions& options) {
    // Each pass gets its own report, shared by the dialog and the job.
    report_ = std::make_shared<SongBookReport>();
    // The job works on captured copies of the path, songs and options, and touches no member of
    // the dialog from its thread. The report it fills is read only in book_ended().
    job_->start([path = path_, songs = songs_, options,
                 report = report_](const BackgroundJob::Report& progress) {
        *report =
            write_song_book(path, songs, options, read_song_file, [&progress](int done, int total) {
                // Passes progress on as a fraction: 3 of 12 gives 0.25. A total of 0 counts as
                // complete, which avoids dividing by zero. The job's answer goes back to
                // write_song_book().
                return progress(total > 0 ? double(done) / total : 1.0);
            });
    });
    export_button_->setEnabled(false);
    // The callback only tells the job to cancel; the progress window is closed by book_ended().
    progress_ = interaction_.show_progress(tr("Recueil PDF"), tr("Mise en page du recueil…"),
                                           [this] { job_->cancel(); });
}

void SongBookDialog::book_ended() {
    // Destroying the view closes it, so no progress window remains behind the message boxes below.
    // A second pass opens a new one.
    progress_.reset();
    export_button_->setEnabled(true);
    // A reference into the object report_ holds. start_book() replaces report_, so nothing may
    // read this after the second pass has been started.
    const SongBookReport& report = *report_;
    // Asked at most once per export: accepting sets skip_bad before the second pass, so this
    // condition is false when that pass ends. A cancelled job raises no question.
    if (!report.bad.isEmpty() && !options_.skip_bad && !report.cancelled) {
        if (!interaction_.question(tr("Recueil PDF"), bad_songs_text(report.bad))) {
            emit exported(false);
            return;
        }
        options_.skip_bad = true;
        start_book(options_);
        return;
    }
    // Tested before `written`, so that a book the user stopped himself brings no error box.
    if (report.cancelled) {
        emit exported(false);
        return;
    }
    if (!report.written) {
        interaction_.critical(
            tr("Erreur"),
            tr("Le recueil %1 n'a pas pu être enregistré :\n%2").arg(path_, report.error));
        emit exported(false);
        return;
    }
    interaction_.information(tr("Info."), tr("Exportation effectuée avec succès."));
    // Sent after the message has been dismissed, since this signal closes the dialog through
    // accept().
    emit exported(true);
}
