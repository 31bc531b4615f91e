#pragma once

#include <QMainWindow>
#include <QMap>

#include "app/solfa_window.h"

class QStackedWidget;
struct SetupValues;

// The main window: the toolbar and, in a stack, the one editor page.
class SolfaMainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit SolfaMainWindow(QWidget* parent = nullptr);

    // Runs the setup dialog modally; false when it was rejected.
    bool ask_setup();
    // Takes the setup values and builds the editor page; throws when it cannot.
    void build_page(const SetupValues& values, PageServices services = {});

    SolfaWindow* page() const { return pages.value("fanoratana"); }

    // Shows the window where and as large as it was when last closed; the
    // first time maximised over at least 1280 x 800.
    void show_as_last_time();

    QString initial_title;
    QString initial_time_signature;
    QString initial_tempo;
    QString initial_tonalite;
    QStackedWidget* stack = nullptr;
    QMap<QString, SolfaWindow*> pages;

protected:
    void closeEvent(QCloseEvent* event) override;
};
