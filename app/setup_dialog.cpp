/*
 * Builds a fixed-size modal form for a new song and hands back what was entered as plain text. The
 * constructor creates the widgets without their words, and retranslate() fills those in, both at
 * the end of construction and on each language change.
 */
#include "app/setup_dialog.h"

#include <QComboBox>
#include <QEvent>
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
    title_label_ = new QLabel(this);
    column->addWidget(title_label_);
    title_edit_ = new QLineEdit(this);
    column->addWidget(title_edit_);

    time_signature_label_ = new QLabel(this);
    column->addWidget(time_signature_label_);
    time_signature_list_ = new QComboBox(this);
    // The first entry of the shared list is left out of the choices.
    time_signature_list_->addItems(ALL_TIME_SIGNATURE.mid(1));
    // On a list that cannot be edited, setCurrentText() selects a matching entry and changes
    // nothing when there is none.
    time_signature_list_->setCurrentText("2/4");
    column->addWidget(time_signature_list_);

    key_label_ = new QLabel(this);
    column->addWidget(key_label_);
    key_list_ = new QComboBox(this);
    key_list_->addItems(ALL_KEYS_LIST);
    key_list_->setCurrentText("C");
    column->addWidget(key_list_);

    tempo_label_ = new QLabel(this);
    column->addWidget(tempo_label_);
    tempo_edit_ = new QLineEdit(this);
    // At most three digits, with an underscore for each one missing. text() leaves the blanks out,
    // so the default reads back as "80".
    tempo_edit_->setInputMask("999;_");
    tempo_edit_->setPlaceholderText("");
    tempo_edit_->setText("80");
    column->addWidget(tempo_edit_);

    ok_button_ = new QPushButton(icon("login"), QString(), this);
    ok_button_->setStyleSheet("color: #3d566e");
    // accept() ends exec() with Accepted, which SolfaMainWindow::ask_setup() waits for before it
    // calls get_values().
    connect(ok_button_, &QPushButton::clicked, this, &QDialog::accept);
    column->addWidget(ok_button_);

    version_label_ = new QLabel(this);
    version_label_->setStyleSheet("color: #3d566e");
    column->addWidget(version_label_);

    setStyleSheet(setup_dialog_style_sheet());
    // Needs every label and the button to exist, so it comes last.
    retranslate();
}

void SetupDialog::retranslate() {
    title_label_->setText(tr("Lohateny :"));
    time_signature_label_->setText(tr("Paika :"));
    key_label_->setText(tr("Do dia"));
    tempo_label_->setText(tr("Hafainganana (bpm) :"));
    ok_button_->setText(tr("Hiditra"));
    version_label_->setText(tr("KANTILO version: %1").arg(APP_VERSION));
}

void SetupDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

SetupValues SetupDialog::get_values() const {
    // The order must follow the fields of SetupValues, tempo before key: all are strings, so a
    // swap would still compile.
    return {title_edit_->text(), time_signature_list_->currentText(), tempo_edit_->text(),
            key_list_->currentText()};
}
