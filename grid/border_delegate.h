#pragma once

#include <QRegularExpression>
#include <QStyledItemDelegate>

class QTableWidget;

// Draws the bar lines that close every measure and makes the cell editors:
// in the voice rows an editor takes only sol-fa characters, in lower case.
class BorderDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    BorderDelegate(int nb_col_by_measure, QTableWidget* parent);

    int nb_col_by_measure;
    QTableWidget* parent;
    const QRegularExpression regex;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    // Writes the editor's text back only when its row's rule accepts it.
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

signals:
    // An edit changed a cell's text once the editor was committed.
    void cell_committed(int row, int column, const QString& before, const QString& after) const;
};
