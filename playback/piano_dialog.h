#pragma once

#include <vector>

#include <QDialog>
#include <QString>

class QPushButton;
class Synthesizer;

// A row of 35 piano keys, C3 (48) to Bb5 (82), sounding on channel 0 while a
// key is held down.
class PianoDialog : public QDialog {
    Q_OBJECT
public:
    // The synthesizer is the page's; it outlives the dialog's use.
    explicit PianoDialog(Synthesizer& synth, QWidget* parent = nullptr);

    void play_note(int number);
    void stop_note(int number);

    static constexpr int first_key = 48;
    static constexpr int last_key = 82;
    static bool is_black(int number);
    // Such as "C3", "F#3", "Bb5".
    static QString label(int number);

    // Left to right, one per key.
    std::vector<QPushButton*> keys;

    // The title in the interface's language; the keys keep their names.
    void retranslate();

protected:
    void changeEvent(QEvent* e) override;

private:
    Synthesizer& synth_;
};
