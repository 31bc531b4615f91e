#include <cstdio>
#include <exception>

#include <QMessageBox>

#include "app/constants.h"
#include "app/kantilo_application.h"
#include "app/qt_translations.h"
#include "app/setup_values.h"
#include "app/solfa_main_window.h"

int main(int argc, char** argv) {
    KantiloApplication app(argc, argv);
    load_qt_french_translations(app);
    SolfaMainWindow window;
    if (!window.ask_setup())
        return exit_ok;
    try {
        window.build_page({window.initial_title, window.initial_time_signature,
                           window.initial_tempo, window.initial_tonalite});
    } catch (const std::exception& e) {
        std::fprintf(stderr, "KANTILO: the editor page could not be built: %s\n", e.what());
        QMessageBox::critical(nullptr, "Erreur",
                              QString("KANTILO ne peut pas démarrer :\n%1").arg(e.what()));
        return exit_startup_failed;
    }
    window.show_as_last_time();
    app.install_except_hook();
    app.exec();
    return exit_ok;
}
