#pragma once

#include <QDialog>

#include "app/setup_values.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// Asks for a new song's title, time signature, key and tempo.
class SetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit SetupDialog(QWidget* parent = nullptr);

    SetupValues get_values() const;

    QLineEdit* title_edit;
    QComboBox* time_edit;
    QComboBox* tonalite;
    QLineEdit* tempo_edit;
    QPushButton* ok_button;
};
