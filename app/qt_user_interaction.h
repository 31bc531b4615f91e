/*
 * Declares the UserInteraction that shows real dialogs. Its one piece of state is the parent
 * widget, so no call depends on an earlier one, and all but show_progress block until the user
 * answers. Captions and filters of the file dialogs must come untranslated, since they also name
 * the remembered folder; titles and texts of the other calls are shown as given.
 */
#pragma once

#include <QCoreApplication>

#include "app/user_interaction.h"

class QWidget;

// Qt's standard dialogs, parented on the page.
class QtUserInteraction : public UserInteraction {
    // Gives the class tr() without making it a QObject.
    Q_DECLARE_TR_FUNCTIONS(QtUserInteraction)

public:
    explicit QtUserInteraction(QWidget* parent) : parent_(parent) {}

    void information(const QString& title, const QString& text) override;
    void warning(const QString& title, const QString& text) override;
    void critical(const QString& title, const QString& text) override;
    bool question(const QString& title, const QString& text) override;
    QString get_save_file_name(const QString& caption, const QString& proposed,
                               const QString& filter) override;
    QString get_open_file_name(const QString& caption, const QString& directory,
                               const QString& filter) override;
    QStringList get_open_file_names(const QString& caption, const QString& directory,
                                    const QString& filter) override;
    std::optional<int> get_int(const QString& title, const QString& label, int value, int minimum,
                               int maximum, int step) override;
    std::optional<SetupValues> ask_song_setup() override;
    std::optional<VoiceVolumes> ask_volumes(const VoiceVolumes& current) override;
    QString get_existing_directory(const QString& caption, const QString& directory) override;
    std::optional<ItemAndCheck> get_item_and_check(const QString& title, const QString& label,
                                                   const QStringList& items, int current,
                                                   const QString& check_label,
                                                   bool checked) override;
    // `cancel` runs when the user presses Annuler; destroying the returned view removes the
    // dialog.
    std::unique_ptr<ProgressView> show_progress(const QString& title, const QString& text,
                                                std::function<void()> cancel) override;
    SaveChoice ask_save_changes(const QString& title, const QString& text) override;
    bool offer_recovery(const QString& text) override;

private:
    // Not owned; it must outlive this object, as the calls hand it to their dialogs.
    QWidget* parent_;
};
