#pragma once

#include <QIcon>
#include <QString>

// The desktop theme's icon of that name, else static/icons/NAME.svg under the
// resource root; a null icon when neither exists.
QIcon icon(const QString& name);
