/*
 * Guards event delivery: notify passes events on to QApplication and, once the hook is installed,
 * catches what a handler throws and hands it to except_hook. That function prints the exception's
 * kind and message with the receiver and the event. Until the hook is installed, exceptions pass
 * through unchanged. The helpers here only turn types, objects and events into readable text.
 */
#include "app/kantilo_application.h"

#include <cxxabi.h>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>

#include <QEvent>
#include <QMetaEnum>

namespace {
std::string demangled(const char* name) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    // A failed demangling falls back to the raw name. The text is copied into the returned string
    // before the buffer is freed.
    return status == 0 && readable ? readable.get() : name;
}

QString describe(const QObject* receiver) {
    if (!receiver)
        return "no receiver";
    QString text = receiver->metaObject()->className();
    if (!receiver->objectName().isEmpty())
        text += " \"" + receiver->objectName() + "\"";
    return text;
}

QString describe(const QEvent* event) {
    if (!event)
        return "no event";
    const QMetaEnum types = QMetaEnum::fromType<QEvent::Type>();
    const char* name = types.valueToKey(event->type());
    // A type with no key in the enum is shown by its number, so 1001 reads "1001".
    return name ? QString(name) : QString::number(event->type());
}
} // namespace

KantiloApplication::KantiloApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool KantiloApplication::notify(QObject* receiver, QEvent* event) {
    if (!except_hook_installed_)
        return QApplication::notify(receiver, event);
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        except_hook(demangled(typeid(e).name()).c_str(), e.what(), receiver, event);
    } catch (...) {
        // A thrown value outside std::exception, such as an int, has no what(), but the C++ ABI
        // can still name its type.
        const std::type_info* type = abi::__cxa_current_exception_type();
        except_hook(type ? demangled(type->name()).c_str() : "unknown exception",
                    "(no message)", receiver, event);
    }
    // The abandoned event counts as not handled.
    return false;
}

void except_hook(const char* kind, const char* message, const QObject* receiver,
                 const QEvent* event) {
    // The temporary byte arrays live until the call ends, so the pointers stay valid while
    // printing.
    std::fprintf(stderr, "Failure in an event handler: %s: %s\n  receiver: %s, event: %s\n", kind, message,
                 describe(receiver).toUtf8().constData(), describe(event).toUtf8().constData());
    std::fflush(stderr);
}
