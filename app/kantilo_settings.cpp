/*
 * Keeps the user's choices in one QSettings object. The getters go through read, which drops a
 * value of the wrong type, so a missing or mistyped entry ends as an empty string, false or the
 * default. The setters end in write, which syncs at once. A file that cannot be parsed is deleted
 * in the constructor, before anything is read from it.
 */
#include "app/kantilo_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {
const char* const organisation = "KANTILO";
const char* const application = "KANTILO";

// One entry per dialog, named by what the user sees of it; '/' would open a
// settings group.
QString folder_key(const QString& dialog) {
    // A dialog called "Open/Save" is stored under "dossiers/Open_Save". Names that differ only in
    // slashes and underscores share one entry.
    QString name = dialog;
    name.replace('/', '_').replace('\\', '_');
    return "dossiers/" + name;
}
} // namespace

KantiloSettings::KantiloSettings()
    : settings_(std::make_unique<QSettings>(organisation, application)) {
    if (settings_->status() == QSettings::FormatError) {
        // Nothing in it is worth more than a default, and keeping it would
        // keep the error: start afresh.
        const QString damaged = settings_->fileName();
        // The old object goes before its file does, so that the new one does not start beside one
        // still bound to the damaged file.
        settings_.reset();
        QFile::remove(damaged);
        settings_ = std::make_unique<QSettings>(organisation, application);
    }
}

// Defined here, where QSettings is a complete type, as the unique_ptr needs for deleting it.
KantiloSettings::~KantiloSettings() = default;

QVariant KantiloSettings::read(const QString& key, QMetaType::Type type) const {
    // A missing key gives an invalid variant, whose type matches none of those asked for, so it
    // falls through to the end. Stored text "true" becomes true and "80" becomes 80, while "yes"
    // or "8x" counts as missing.
    const QVariant value = settings_->value(key);
    if (value.userType() == type)
        return value;
    // An ini file gives back a plain value as text.
    if (type == QMetaType::Bool && value.userType() == QMetaType::QString) {
        const QString text = value.toString();
        if (text == "true" || text == "false")
            return text == "true";
    }
    if (type == QMetaType::Int && value.userType() == QMetaType::QString) {
        bool ok = false;
        const int number = value.toString().toInt(&ok);
        if (ok)
            return number;
    }
    return {};
}

void KantiloSettings::write(const QString& key, const QVariant& value) {
    settings_->setValue(key, value);
    // Written out now rather than when QSettings next gets round to it, so a later crash does not
    // lose the value.
    settings_->sync();
}

QString KantiloSettings::last_folder(const QString& dialog) const {
    const QString folder = read(folder_key(dialog), QMetaType::QString).toString();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return {};
    return folder;
}

void KantiloSettings::remember_folder(const QString& dialog, const QString& chosen_file) {
    if (chosen_file.isEmpty())
        return;
    // Takes the parent: "/songs/a.txt" stores "/songs". remember_directory keeps the whole path
    // instead, since its argument is already the folder.
    write(folder_key(dialog), QFileInfo(chosen_file).absolutePath());
}

void KantiloSettings::remember_directory(const QString& dialog, const QString& chosen_folder) {
    if (chosen_folder.isEmpty())
        return;
    write(folder_key(dialog), QFileInfo(chosen_folder).absoluteFilePath());
}

QByteArray KantiloSettings::window_geometry() const {
    return read("fenetre/geometrie", QMetaType::QByteArray).toByteArray();
}

bool KantiloSettings::window_maximised() const {
    return read("fenetre/maximisee", QMetaType::Bool).toBool();
}

void KantiloSettings::remember_window(const QByteArray& geometry, bool maximised) {
    // Set without a sync of its own; the one inside the following write stores both values.
    settings_->setValue("fenetre/geometrie", geometry);
    write("fenetre/maximisee", maximised);
}

QString KantiloSettings::sound_bank() const {
    return read("son/banque", QMetaType::QString).toString();
}

void KantiloSettings::remember_sound_bank(const QString& name) {
    write("son/banque", name);
}

PracticeOptions KantiloSettings::practice_options() const {
    PracticeOptions options;
    // The switches become false when nothing usable is stored, whatever PracticeOptions starts
    // them with. The two numbers below keep their initial values instead.
    options.loop = read("repetition/boucle", QMetaType::Bool).toBool();
    options.count_in = read("repetition/decompte", QMetaType::Bool).toBool();
    const QVariant percent = read("repetition/tempo", QMetaType::Int);
    if (percent.isValid() && percent.toInt() >= PracticeOptions::min_tempo_percent &&
        percent.toInt() <= PracticeOptions::max_tempo_percent)
        options.tempo_percent = percent.toInt();
    const QVariant voice = read("repetition/voix", QMetaType::Int);
    // The validity check matters here: an invalid variant converts to 0, which lies within -1 to 3
    // and would pass for a stored voice.
    if (voice.isValid() && voice.toInt() >= -1 && voice.toInt() <= 3)
        options.focus_voice = voice.toInt();
    options.sing = read("repetition/chant", QMetaType::Bool).toBool();
    return options;
}

void KantiloSettings::remember_practice_options(const PracticeOptions& options) {
    write("repetition/boucle", options.loop);
    write("repetition/decompte", options.count_in);
    write("repetition/tempo", options.tempo_percent);
    write("repetition/voix", options.focus_voice);
    write("repetition/chant", options.sing);
}

QString KantiloSettings::language() const {
    const QString code = read("interface/langue", QMetaType::QString).toString();
    // language_from_code ignores case and outer spaces, so the result is brought to the same form:
    // " FR " comes back as "fr".
    return language_from_code(code) ? code.trimmed().toLower() : QString();
}

void KantiloSettings::remember_language(Language language) {
    write("interface/langue", language_code(language));
}
