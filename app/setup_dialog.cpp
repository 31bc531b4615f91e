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
    title_edit_ = new QLineEdit(this);
    column->addWidget(title_edit_);

    column->addWidget(new QLabel("Paika :", this));
    time_signature_list_ = new QComboBox(this);
    time_signature_list_->addItems(ALL_TIME_SIGNATURE.mid(1));
    time_signature_list_->setCurrentText("2/4");
    column->addWidget(time_signature_list_);

    column->addWidget(new QLabel("Do dia", this));
    key_list_ = new QComboBox(this);
    key_list_->addItems(ALL_KEYS_LIST);
    key_list_->setCurrentText("C");
    column->addWidget(key_list_);

    column->addWidget(new QLabel("Hafainganana (bpm) :", this));
    tempo_edit_ = new QLineEdit(this);
    tempo_edit_->setInputMask("999;_");
    tempo_edit_->setPlaceholderText("");
    tempo_edit_->setText("80");
    column->addWidget(tempo_edit_);

    ok_button_ = new QPushButton(icon("login"), "Hiditra", this);
    ok_button_->setStyleSheet("color: #3d566e");
    connect(ok_button_, &QPushButton::clicked, this, &QDialog::accept);
    column->addWidget(ok_button_);

    auto* version = new QLabel("KANTILO version: " + APP_VERSION, this);
    version->setStyleSheet("color: #3d566e");
    column->addWidget(version);

    setStyleSheet(setup_dialog_style_sheet());
}

SetupValues SetupDialog::get_values() const {
    return {title_edit_->text(), time_signature_list_->currentText(), tempo_edit_->text(),
            key_list_->currentText()};
}
