#pragma once

#include <QRegularExpression>
#include <QStyledItemDelegate>

class QAbstractItemView;

// Draws the bar lines that close every measure and makes the cell editors:
// in the voice rows an editor takes only sol-fa characters, in lower case.
class BorderDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit BorderDelegate(QAbstractItemView* view);

    // Columns per measure; 0 draws no bar line.
    int measure_width() const { return measure_width_; }
    void set_measure_width(int width) { measure_width_ = width; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    // Writes the editor's text back only when its row's rule accepts it.
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

private:
    QAbstractItemView* view_;
    int measure_width_ = 0;
    const QRegularExpression voice_characters_;
};
