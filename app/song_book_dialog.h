#pragma once

#include <memory>

#include <QDialog>
#include <QStringList>

#include "documents/book/song_book.h"

class BackgroundJob;
class ProgressView;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class UserInteraction;

// "Recueil PDF…": songs picked from any folders, put in order (buttons or
// drag), a title and a first number, then one book exported, as A4 pages or
// as an A5 booklet. The list can
// be kept as a text file of paths, the same the command line reads.
class SongBookDialog : public QDialog {
    Q_OBJECT
public:
    SongBookDialog(UserInteraction& interaction, QWidget* parent = nullptr);
    ~SongBookDialog() override;

    QStringList song_paths() const;
    void set_song_paths(const QStringList& paths);
    QLineEdit* title_field() const { return title_; }
    QSpinBox* first_number_field() const { return first_number_; }
    QCheckBox* compact_box() const { return compact_; }
    QCheckBox* large_box() const { return large_; }
    QCheckBox* booklet_box() const { return booklet_; }
    QCheckBox* fit_box() const { return fit_; }
    QListWidget* song_list() const { return list_; }

    void add_songs();
    void remove_songs();
    void move_up();
    void move_down();
    void open_list();
    void save_list();
    // Asks where, then writes the book on a thread of its own under a
    // progress window whose Annuler leaves no file; exported() tells how it
    // ended. Nothing while a book is being written.
    void export_book();
    bool exporting() const;

    // Every text of the dialog in the interface's language.
    void retranslate();

signals:
    // Once per export_book(): true when the book is written.
    void exported(bool written);

protected:
    void changeEvent(QEvent* e) override;

private:
    void start_book(const SongBookOptions& options);
    void book_ended();
    void add_path(const QString& path);
    void move_selected(int step);

    UserInteraction& interaction_;
    QListWidget* list_;
    QLineEdit* title_;
    QSpinBox* first_number_;
    QCheckBox* compact_;
    QCheckBox* large_;
    QCheckBox* booklet_;
    QCheckBox* fit_;
    QLabel* title_label_;
    QLabel* first_number_label_;
    QPushButton* export_button_;
    // The side buttons, in the order of their texts in retranslate().
    QList<QPushButton*> buttons_;

    BackgroundJob* job_;
    std::unique_ptr<ProgressView> progress_;
    // What the job was started with, and its report once it has ended.
    QString path_;
    QStringList songs_;
    SongBookOptions options_;
    std::shared_ptr<SongBookReport> report_;
};
