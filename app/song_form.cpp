/*
 * Keeps the header widgets and the song document in step, in both directions. The user's edits go
 * through watch(), or the key list's own handler, to set_header_field() with the current visit_
 * number. Changes in the document come back through header_changed to show_field(), or through
 * replaced to show_all(). The widget signals used here fire for the user's actions only, so what
 * the form writes does not return to the document as an edit.
 */
#include "app/song_form.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include "notation/time_signature.h"

SongForm::SongForm(SongDocument& document, QFormLayout& layout, QWidget* page)
    : QObject(page), document_(document) {
    title_ = new QLineEdit(page);
    author_ = new QLineEdit(page);
    key_ = new QComboBox(page);
    key_->addItems(ALL_KEYS_LIST);
    tempo_ = new QLineEdit(page);
    // Three places for digits, each shown as "_" while empty.
    tempo_->setInputMask("999;_");
    time_signature_ = new QComboBox(page);
    // mid(1) leaves the first entry of ALL_TIME_SIGNATURE out of the list.
    time_signature_->addItems(ALL_TIME_SIGNATURE.mid(1));
    time_signature_->setEnabled(false);
    // This order fixes the order of labels_, which retranslate() fills by index: title, author,
    // key, tempo, time signature. A field inserted here needs its text at the same place there.
    for (QWidget* field : {static_cast<QWidget*>(title_), static_cast<QWidget*>(author_),
                           static_cast<QWidget*>(key_), static_cast<QWidget*>(tempo_),
                           static_cast<QWidget*>(time_signature_)}) {
        auto* label = new QLabel(page);
        label->setBuddy(field);
        layout.addRow(label, field);
        labels_.push_back(label);
    }
    retranslate();

    show_all();

    watch(title_, HeaderField::title);
    watch(author_, HeaderField::author);
    watch(tempo_, HeaderField::tempo);
    // Only the user's choices come here, never the form's own writes.
    connect(key_, QOverload<int>::of(&QComboBox::activated), this, [this] {
        document_.set_header_field(HeaderField::key, key_->currentText(), visit_);
        // Counting after the choice also keeps the key apart from whatever is typed next.
        ++visit_;
    });

    connect(&document_, &SongDocument::header_changed, this, &SongForm::show_field);
    connect(&document_, &SongDocument::replaced, this, &SongForm::show_all);
    // A new song starts every field's step afresh.
    connect(&document_, &SongDocument::replaced, this, [this] { ++visit_; });
}

void SongForm::retranslate() {
    title_->setPlaceholderText(tr("LOHATENY..."));
    author_->setPlaceholderText(tr("MPANORATRA..."));
    const QString texts[] = {tr("Lohateny"), tr("Nosoratan'i"), tr("Do dia"), tr("Hafainganana :"),
                             tr("Paika :")};
    for (std::size_t i = 0; i < labels_.size(); ++i)
        labels_[i]->setText(texts[i]);
}

void SongForm::watch(QLineEdit* edit, HeaderField field) {
    // Typing, cutting, pasting and the field's own undo all come here; the
    // form's own writes do not.
    connect(edit, &QLineEdit::textEdited, this,
            [this, edit, field] { document_.set_header_field(field, edit->text(), visit_); });
    // editingFinished comes on Enter as well as on leaving the field, so typing after Enter
    // belongs to a new step even if the cursor never left.
    connect(edit, &QLineEdit::editingFinished, this, [this] { ++visit_; });
}

void SongForm::show_field(HeaderField field) {
    const QString text = header_text(document_.song(), field);
    // Writing the text a field already shows would wipe its own undo
    // history and move its cursor.
    switch (field) {
    case HeaderField::title:
    case HeaderField::author:
    case HeaderField::tempo: {
        QLineEdit* edit = field == HeaderField::title    ? title_
                          : field == HeaderField::author ? author_
                                                         : tempo_;
        if (edit->text() != text)
            edit->setText(text);
        break;
    }
    case HeaderField::key:
        // setCurrentText() emits no activated(), so showing a key that came from the document does
        // not record it as a new choice.
        if (key_->currentText() != text)
            key_->setCurrentText(text);
        break;
    }
}

void SongForm::show_all() {
    for (HeaderField field :
         {HeaderField::title, HeaderField::author, HeaderField::key, HeaderField::tempo})
        show_field(field);
    // The time signature has no case in show_field(), so it is refreshed only here: at
    // construction and when the whole song is replaced.
    time_signature_->setCurrentText(document_.song().time_signature);
}
