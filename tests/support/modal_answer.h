#pragma once

#include <functional>

#include <QApplication>
#include <QThread>
#include <QTimer>
#include <QWidget>

// Runs `answer` on the next modal dialog of type Dialog once that dialog's own
// event loop runs. A dialog that is answered while exec() is still showing it
// (a file dialog processes events while it opens) would be closed before its
// loop starts, and exec() would then wait for ever.
template <class Dialog> void answer_next_modal(std::function<void(Dialog&)> answer) {
    const int outer_level = QThread::currentThread()->loopLevel();
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, answer, outer_level] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || QThread::currentThread()->loopLevel() <= outer_level)
            return;
        poll->stop();
        poll->deleteLater();
        answer(*dialog);
    });
    poll->start(5);
}
