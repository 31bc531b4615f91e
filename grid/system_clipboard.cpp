/*
 * Both calls go through QGuiApplication::clipboard(), so the application object must already
 * exist.
 */
#include "grid/system_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

QString SystemClipboard::text() const {
    return QGuiApplication::clipboard()->text();
}

void SystemClipboard::set_text(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}
