// Reads or holds the X clipboard for the end-to-end tests.
//   clipboard_probe get        prints the clipboard's text
//   clipboard_probe set TEXT   owns the clipboard with TEXT ("\t" and "\n"
//                              written as such) until killed
#include <cstdio>

#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QString command = argc > 1 ? QString(argv[1]) : QString();
    if (command == "set" && argc > 2) {
        const QString text = QString::fromUtf8(argv[2]).replace("\\t", "\t").replace("\\n", "\n");
        app.clipboard()->setText(text);
        return app.exec();
    }
    if (command != "get")
        return 2;
    // The owner answers through the event loop.
    QTimer::singleShot(200, &app, [&app] {
        const QByteArray text = app.clipboard()->text().toUtf8();
        std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout);
        app.quit();
    });
    return app.exec();
}
