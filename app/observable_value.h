#pragma once

#include <QObject>
#include <QString>

// Holds one value and signals when a different value is assigned.
class ObservableValue : public QObject {
    Q_OBJECT
public:
    explicit ObservableValue(QString value = {}, QObject* parent = nullptr)
        : QObject(parent), value_(std::move(value)) {}

    const QString& value() const { return value_; }
    void set_value(const QString& value) {
        if (value == value_)
            return;
        value_ = value;
        emit changed(value_);
    }

signals:
    void changed(const QString& value);

private:
    QString value_;
};
