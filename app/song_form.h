#pragma once

#include <vector>

#include <QObject>

#include "song/song_document.h"

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;

// The form above the grid, a view of the song's header: title, author, key,
// tempo and the time signature (shown, never changed after set-up). What
// the user types during one visit of a field is one step of the history;
// each choice of a key is one.
class SongForm : public QObject {
    Q_OBJECT
public:
    // Adds its rows to `layout`; the widgets belong to `page`.
    SongForm(SongDocument& document, QFormLayout& layout, QWidget* page);

    QLineEdit& title_edit() const { return *title_; }
    QLineEdit& author_edit() const { return *author_; }
    QComboBox& key_list() const { return *key_; }
    QLineEdit& tempo_edit() const { return *tempo_; }
    QComboBox& time_signature_list() const { return *time_signature_; }

    // The labels and placeholders in the current language; the page calls it
    // when the language changes.
    void retranslate();

private:
    void watch(QLineEdit* edit, HeaderField field);
    // The header's text in the field that shows it.
    void show_field(HeaderField field);
    void show_all();

    SongDocument& document_;
    QLineEdit* title_;
    QLineEdit* author_;
    QComboBox* key_;
    QLineEdit* tempo_;
    QComboBox* time_signature_;
    // The rows' labels, in the order of the fields.
    std::vector<QLabel*> labels_;
    // Tells two visits of a field apart: leaving a field ends its step.
    int visit_ = 0;
};
