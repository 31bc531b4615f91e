/*
 * Resolves icon names against the desktop theme first and the bundled SVG files second.
 */
#include "app/icon.h"

#include <QFileInfo>

#include "app/resources.h"

QIcon icon(const QString& name) {
    const QIcon themed = QIcon::fromTheme(name);
    if (!themed.isNull())
        return themed;
    // The existence check below is needed because a QIcon built from a missing file need not be
    // null.
    const QString file = resource_path("static/icons/" + name + ".svg");
    if (!QFileInfo::exists(file))
        return QIcon();
    return QIcon(file);
}
