// kantilo-window-shot: saves one window of the running X display as a PNG,
// so the README's pictures are taken from the real program under Xvfb.
//
//   kantilo-window-shot WINDOW_ID OUT.png
#include <cstdio>

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kantilo-window-shot WINDOW_ID OUT.png\n");
        return 2;
    }
    // Another program's window is read from the X server, never drawn here.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    bool ok = false;
    const WId window = QByteArray(argv[1]).toULongLong(&ok, 0);
    QScreen* screen = QGuiApplication::primaryScreen();
    const QPixmap shot = ok && screen ? screen->grabWindow(window) : QPixmap();
    if (shot.isNull() || !shot.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "kantilo-window-shot: cannot save window %s to %s\n", argv[1],
                     argv[2]);
        return 1;
    }
    return 0;
}
