#pragma once

#include <QAbstractTableModel>

class SongDocument;

// The song's cells as a table, for the grid: twelve rows of fixed roles and
// the song's columns. Reads the document and hears its changes; an edit
// becomes one step of the document's history.
class SongTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SongTableModel(SongDocument& document, QObject* parent = nullptr);

    SongDocument& document() const { return document_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The row labels are read again, in the current language.
    void retranslate();

private:
    SongDocument& document_;
};
