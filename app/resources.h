#pragma once

#include <QString>

// The directory where the program keeps its own data (static/icons, sf2).
// KANTILO_RESOURCE_ROOT overrides it; otherwise it is the program's own
// directory when the data stands beside it (the build tree), else
// share/kantilo of the installed prefix, else the working directory.
QString resource_root();

// A relative path joined to the resource root; an absolute path unchanged.
QString resource_path(const QString& relative);
