/*
 * Joins fragments of Qt style sheet text into one sheet for the main window and one for the setup
 * dialog. Toolbar, input field and push button rules are shared, so a change in one of them shows
 * in both sheets; the background and label rules are each sheet's own.
 */
#include "app/style_sheets.h"

namespace {
QString shared_rules_after_labels() {
    // The focus rule changes only the border's colour; width, padding and radius still come from
    // the rule before it.
    return "QLineEdit, QComboBox, QDateEdit { padding: 6px 8px; border: 1px solid #bdc3c7; "
           "border-radius: 8px; }\n"
           "QLineEdit:focus, QComboBox:focus, QDateEdit:focus { border-color: #1abc9c; }\n";
}

QString toolbar_rules() {
    return "QToolBar { background: #34495e; padding-top: 10px; }\n"
           "QToolBar QToolButton { color: #ecf0f1; margin: 4px; padding: 6px 8px; "
           "border-radius: 12px; }\n"
           "QToolBar QToolButton:hover { background: #3d566e; }\n"
           "QToolBar QToolButton:checked { background: #1abc9c; color: white; }\n";
}

QString push_button_rules() {
    return "QPushButton { padding: 6px; font-weight: bold; background-color: #e0e0e0; "
           "border: 1px solid #ccc; border-radius: 4px; }\n"
           "QPushButton:hover { background-color: #d0d0d0; }\n"
           "QTableView::item { padding:0px; }\n";
}
} // namespace

QString main_window_style_sheet() {
    return "QMainWindow { background-color: #f7f9fc; }\n" + toolbar_rules() +
           "QLabel { font-size: 15px; }\n" + shared_rules_after_labels() + push_button_rules();
}

QString setup_dialog_style_sheet() {
    // Order counts here: between rules of equal weight Qt lets the later one win, property by
    // property. Moving push_button_rules() ahead of the dialog's own button rules would change how
    // the buttons look.
    return "QDialog { background-color: #f7f9fc; }\n" + toolbar_rules() +
           "QLabel { font-size: 15px; font-weight:bold; }\n" + shared_rules_after_labels() +
           "QPushButton { padding: 8px 16px; border-radius: 8px; background:#34495e;color:#fff }\n"
           "QPushButton:hover { background: #ecf0f1; }\n" +
           push_button_rules();
}
