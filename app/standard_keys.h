#pragma once

#include <QKeySequence>
#include <QList>
#include <QStringList>

// The platform's keys for a standard command, plus those every user of
// another system expects (the platform list can be empty, as with Quit on
// some systems).
QList<QKeySequence> keys_for(QKeySequence::StandardKey command, const QStringList& usual);
