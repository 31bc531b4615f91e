#pragma once

#include <memory>

#include <QByteArray>
#include <QString>
#include <QVariant>

#include "app/language.h"
#include "playback/practice_options.h"

class QSettings;

// What KANTILO remembers between runs, for the user's convenience only (never
// anything of a song): where each file dialog was last used, the main
// window's place and size, the sound bank chosen, the practice options and the
// language chosen. Stored with QSettings under organisation and application
// "KANTILO". A damaged settings file is dropped and the defaults stand.
class KantiloSettings {
public:
    KantiloSettings();
    ~KantiloSettings();

    // Empty when the dialog was never used or its folder is gone.
    QString last_folder(const QString& dialog) const;
    // The folder of the file the user chose in that dialog.
    void remember_folder(const QString& dialog, const QString& chosen_file);
    // The folder itself, for a dialog that chooses folders.
    void remember_directory(const QString& dialog, const QString& chosen_folder);

    // Empty on a first start.
    QByteArray window_geometry() const;
    bool window_maximised() const;
    void remember_window(const QByteArray& geometry, bool maximised);

    // The bank's name as the timbre list shows it; empty when none was chosen.
    QString sound_bank() const;
    void remember_sound_bank(const QString& name);

    // The practice toolbar as it was left; the defaults for what is missing
    // or out of range.
    PracticeOptions practice_options() const;
    void remember_practice_options(const PracticeOptions& options);

    // The code of the language the user chose in the program ("mg", "fr",
    // "en"); empty when none was chosen or the stored one is unknown.
    QString language() const;
    void remember_language(Language language);

private:
    // The stored value when it has the expected type, else an invalid one.
    QVariant read(const QString& key, QMetaType::Type type) const;
    void write(const QString& key, const QVariant& value);

    std::unique_ptr<QSettings> settings_;
};
