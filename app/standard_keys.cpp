/*
 * Lists the platform's bindings first, then adds each usual key that is not there yet.
 */
#include "app/standard_keys.h"

QList<QKeySequence> keys_for(QKeySequence::StandardKey command, const QStringList& usual) {
    QList<QKeySequence> keys = QKeySequence::keyBindings(command);
    for (const QString& text : usual)
        if (!keys.contains(QKeySequence(text)))
            keys << QKeySequence(text);
    return keys;
}
