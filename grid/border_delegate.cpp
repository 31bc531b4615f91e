#include "grid/border_delegate.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>

#include "song/song_rows.h"

BorderDelegate::BorderDelegate(QAbstractItemView* view)
    : QStyledItemDelegate(view), view_(view), voice_characters_("[iadrmfsltdDRMFSLT,.'\\- ]+") {}

void BorderDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    painter->save();
    painter->setPen(QPen(Qt::black, 2));
    const QRect r = option.rect;
    if (measure_width_ > 0 && (index.column() + 1) % measure_width_ == 0)
        painter->drawLine(r.topRight(), r.bottomRight());
    // A 2-pixel pen straddles its line; moved one pixel in, the grid's
    // opening line keeps both pixels inside the view instead of losing one.
    if (index.column() == 0)
        painter->drawLine(r.topLeft() + QPoint(1, 0), r.bottomLeft() + QPoint(1, 0));
    painter->restore();
}

QWidget* BorderDelegate::createEditor(QWidget* editor_parent, const QStyleOptionViewItem&,
                                      const QModelIndex& index) const {
    auto* editor = new QLineEdit(editor_parent);
    // The edited cell is the current one whenever the user starts an edit;
    // its own row also holds for an edit opened from code.
    const int row = index.isValid() ? index.row() : view_->currentIndex().row();
    if (song_rows::is_voice(row)) {
        editor->setValidator(new QRegularExpressionValidator(voice_characters_, editor));
        // Only a text with capitals is set again: setting a text wipes the
        // editor's own undo history, which Ctrl+Z in an open cell relies on.
        // The lower-case text is set once and emits nothing more.
        connect(editor, &QLineEdit::textChanged, editor, [editor](const QString& text) {
            const QString lower = text.toLower();
            if (lower != text)
                editor->setText(lower);
        });
    }
    return editor;
}

void BorderDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                  const QModelIndex& index) const {
    // Enter and focus loss already keep an unacceptable text out of the cell,
    // but the view also commits when the cursor is moved from code (measure
    // commands, playback) while an editor is open; an emptied voice cell
    // must keep its former text on that road too.
    if (const auto* line = qobject_cast<QLineEdit*>(editor))
        if (line->validator() && !line->hasAcceptableInput())
            return;
    QStyledItemDelegate::setModelData(editor, model, index);
}
