#pragma once

#include <functional>
#include <vector>

#include <QMap>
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
        if (deleted_)
            return -1;
        loaded_[++last_sfid_] = path;
        return last_sfid_;
    }
    QString preset_name(int sfid, int bank, int preset) override {
        return preset_names && loaded_.contains(sfid) ? preset_names(loaded_[sfid], bank, preset)
                                                      : QString();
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

    // The SoundFont id the bank at `path` was first loaded as; -1 when never.
    int sfid_of(const QString& path) const { return loaded_.key(path, -1); }
    // Names the presets of a loaded bank from its path; without it no preset
    // has a name.
    std::function<QString(const QString& path, int bank, int preset)> preset_names;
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
    QMap<int, QString> loaded_; // SoundFont id -> path
};
