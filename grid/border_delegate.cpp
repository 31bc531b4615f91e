#include "grid/border_delegate.h"

#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QTableWidget>

BorderDelegate::BorderDelegate(int nb_col, QTableWidget* grid)
    : QStyledItemDelegate(grid), nb_col_by_measure(nb_col), parent(grid),
      regex("[iadrmfsltdDRMFSLT,.'\\- ]+") {}

void BorderDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    painter->save();
    painter->setPen(QPen(Qt::black, 2));
    const QRect r = option.rect;
    if (nb_col_by_measure > 0 && (index.column() + 1) % nb_col_by_measure == 0)
        painter->drawLine(r.topRight(), r.bottomRight());
    if (index.column() == 0)
        painter->drawLine(r.topLeft(), r.bottomLeft());
    painter->restore();
}

QWidget* BorderDelegate::createEditor(QWidget* editor_parent, const QStyleOptionViewItem&,
                                      const QModelIndex&) const {
    auto* editor = new QLineEdit(editor_parent);
    const int row = parent->currentRow();
    if (row >= 2 && row <= 5) {
        editor->setValidator(new QRegularExpressionValidator(regex, editor));
        connect(editor, &QLineEdit::textChanged, editor,
                [editor](const QString& text) { editor->setText(text.toLower()); });
    }
    return editor;
}
