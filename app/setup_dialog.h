/*
 * A modal form that is run with exec() and then read through get_values(). The accessors hand out
 * the dialog's own widgets, which live no longer than it does.
 */
#pragma once

#include <QDialog>

#include "app/setup_values.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Asks for a new song's title, time signature, key and tempo.
class SetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit SetupDialog(QWidget* parent = nullptr);

    // Reads the widgets as they stand, whether or not the dialog was accepted.
    SetupValues get_values() const;

    QLineEdit* title_edit() const { return title_edit_; }
    QComboBox* time_signature_list() const { return time_signature_list_; }
    QComboBox* key_list() const { return key_list_; }
    QLineEdit* tempo_edit() const { return tempo_edit_; }
    QPushButton* ok_button() const { return ok_button_; }

protected:
    // Catches a language change, then lets QDialog handle the event too.
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    // Kept as members because retranslate() sets their text again.
    QLabel* title_label_;
    QLabel* time_signature_label_;
    QLabel* key_label_;
    QLabel* tempo_label_;
    QLabel* version_label_;
    QLineEdit* title_edit_;
    QComboBox* time_signature_list_;
    QComboBox* key_list_;
    QLineEdit* tempo_edit_;
    QPushButton* ok_button_;
};
