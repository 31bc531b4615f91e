#pragma once

#include <QApplication>

// The GUI application with the process-wide failure hook: once installed, an
// exception escaping any event handler is reported on standard error, the
// handler is abandoned and the event loop goes on.
class KantiloApplication : public QApplication {
    Q_OBJECT
public:
    KantiloApplication(int& argc, char** argv);

    void install_except_hook() { except_hook_installed_ = true; }
    bool notify(QObject* receiver, QEvent* event) override;

private:
    bool except_hook_installed_ = false;
};

// Writes the failure report: kind, message, and where it arose.
void except_hook(const char* kind, const char* message, const QObject* receiver,
                 const QEvent* event);
