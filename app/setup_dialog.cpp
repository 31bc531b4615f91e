#include "app/setup_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/icon.h"
#include "app/style_sheets.h"
#include "app/version.h"
#include "notation/time_signature.h"

SetupDialog::SetupDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle("KANTILO");
    setFixedSize(600, 450);
    setModal(true);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setWindowIcon(icon("musique"));

    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel("Lohateny :", this));
    title_edit = new QLineEdit(this);
    column->addWidget(title_edit);

    column->addWidget(new QLabel("Paika :", this));
    time_edit = new QComboBox(this);
    time_edit->addItems(ALL_TIME_SIGNATURE.mid(1));
    time_edit->setCurrentText("2/4");
    column->addWidget(time_edit);

    column->addWidget(new QLabel("Do dia", this));
    tonalite = new QComboBox(this);
    tonalite->addItems(ALL_KEYS_LIST);
    tonalite->setCurrentText("C");
    column->addWidget(tonalite);

    column->addWidget(new QLabel("Hafainganana (bpm) :", this));
    tempo_edit = new QLineEdit(this);
    tempo_edit->setInputMask("999;_");
    tempo_edit->setPlaceholderText("");
    tempo_edit->setText("80");
    column->addWidget(tempo_edit);

    ok_button = new QPushButton(icon("login"), "Hiditra", this);
    ok_button->setStyleSheet("color: #3d566e");
    connect(ok_button, &QPushButton::clicked, this, &QDialog::accept);
    column->addWidget(ok_button);

    auto* version = new QLabel("KANTILO version: " + APP_VERSION, this);
    version->setStyleSheet("color: #3d566e");
    column->addWidget(version);

    setStyleSheet(setup_dialog_style_sheet());
}

SetupValues SetupDialog::get_values() const {
    return {title_edit->text(), time_edit->currentText(), tempo_edit->text(),
            tonalite->currentText()};
}
