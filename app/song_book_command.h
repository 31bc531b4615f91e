#pragma once

#include <QObject>

class QAction;
class QWidget;
class UserInteraction;

// The "Recueil PDF…" action: opens the book dialog over the window. It needs
// no song of the page, only the window's dialogs.
class SongBookCommand : public QObject {
    Q_OBJECT
public:
    SongBookCommand(UserInteraction& interaction, QWidget* window);

    QAction* action() const { return action_; }
    void open_dialog();
    // The action's text in the interface's language; the window passes its
    // LanguageChange on to its children, this command among them.
    void retranslate();

protected:
    bool event(QEvent* e) override;

private:
    UserInteraction& interaction_;
    QWidget* window_;
    QAction* action_;
};
