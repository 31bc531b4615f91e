/*
 * Brings the program up and runs its event loop. The order counts: the application object exists
 * before any widget, the language is installed before the window is built so that its texts can be
 * translated from the start, and the services are filled in before start_up receives them.
 */
#include <cstdio>
#include <exception>

#include <QMessageBox>

#include "app/command_line.h"
#include "app/constants.h"
#include "app/kantilo_application.h"
#include "app/kantilo_settings.h"
#include "app/language.h"
#include "app/qt_user_interaction.h"
#include "app/solfa_main_window.h"
#include "app/start_up.h"
#include "documents/project/recovery_file.h"

int main(int argc, char** argv) {
    KantiloApplication app(argc, argv);
    use_language(language_to_use(KantiloSettings().language()));
    // The data folder, and so the recovery folder, is named after it.
    QCoreApplication::setApplicationName("kantilo");
    const QString file = song_on_command_line(QCoreApplication::arguments());
    SolfaMainWindow window;
    QtUserInteraction ui(&window);
    PageServices services;
    services.recovery_folder = RecoveryFile::default_folder();
    try {
        // A false result is a normal end: the program leaves without entering the event loop.
        if (!start_up(window, ui, file, std::move(services)))
            return exit_ok;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "KANTILO: the editor page could not be built: %s\n", e.what());
        QMessageBox::critical(
            nullptr, QCoreApplication::translate("Main", "Erreur"),
            QCoreApplication::translate("Main", "KANTILO ne peut pas démarrer :\n%1")
                .arg(QString::fromUtf8(e.what())));
        return exit_startup_failed;
    }
    window.show_as_last_time();
    // Installed only after start-up, so that until then notify does not swallow exceptions and
    // main's own catch can deal with them.
    app.install_except_hook();
    app.exec();
    return exit_ok;
}
