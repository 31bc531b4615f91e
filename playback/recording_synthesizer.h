#pragma once

#include <vector>

#include <QString>
#include <QStringList>

#include "playback/synthesizer.h"

// A synthesizer that only writes down what it was asked, for tests and for
// runs without sound. Each call is kept as a line such as "noteon 1 60 100".
class RecordingSynthesizer : public Synthesizer {
public:
    int setting(const QString& name, const SettingValue& value) override {
        QString text;
        if (auto s = std::get_if<QString>(&value))
            text = *s;
        else if (auto i = std::get_if<int>(&value))
            text = QString::number(*i);
        else
            text = QString::number(std::get<double>(value));
        return record(QString("setting %1 %2").arg(name, text));
    }
    bool start() override {
        record("start");
        return start_result;
    }
    int sfload(const QString& path) override {
        record("sfload " + path);
        return deleted_ ? -1 : ++last_sfid_;
    }
    int program_select(int channel, int sfid, int bank, int preset) override {
        return record(
            QString("program_select %1 %2 %3 %4").arg(channel).arg(sfid).arg(bank).arg(preset));
    }
    int noteon(int channel, int key, int velocity) override {
        if (key < 0 || key > 127 || channel < 0 || velocity < 0 || velocity > 127)
            return -1;
        return record(QString("noteon %1 %2 %3").arg(channel).arg(key).arg(velocity));
    }
    int noteoff(int channel, int key) override {
        if (key < 0 || key > 127 || channel < 0)
            return -1;
        return record(QString("noteoff %1 %2").arg(channel).arg(key));
    }
    int cc(int channel, int controller, int value) override {
        return record(QString("cc %1 %2 %3").arg(channel).arg(controller).arg(value));
    }
    void delete_synth() override {
        record("delete");
        deleted_ = true;
    }
    bool is_deleted() const override { return deleted_; }

    // What start() answers: false stands for a machine without sound device.
    bool start_result = true;
    QStringList calls;
    // Calls that arrived after delete_synth; always a fault.
    QStringList calls_after_delete;

private:
    int record(const QString& line) {
        (deleted_ ? calls_after_delete : calls).append(line);
        return deleted_ ? -1 : 0;
    }
    bool deleted_ = false;
    int last_sfid_ = 0;
};
