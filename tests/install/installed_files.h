/*
 * Gives the paths that both the installed tree and the Debian package are checked against,
 * relative to the prefix, so a change here reaches both tests.
 */
#pragma once

#include <QString>
#include <QStringList>

// What an installed KANTILO consists of, relative to its prefix.
inline QStringList installed_files() {
    QStringList files = {"bin/kantilo",
                         "bin/kantilo-cli",
                         "share/applications/kantilo.desktop",
                         "share/mime/packages/kantilo.xml",
                         "share/icons/hicolor/scalable/apps/kantilo.svg",
                         "share/icons/hicolor/256x256/apps/kantilo.png"};
    // Spaces and underscores are part of the file names: 01 Piano becomes share/kantilo/sf2/01
    // Piano.sf2.
    for (const char* bank : {"01 Piano", "02 Piano Elec", "03 StudioStrings", "04 String_Ensemble",
                             "05 Organ", "06 Choir"})
        files << QString("share/kantilo/sf2/%1.sf2").arg(bank);
    // Names go without folder or extension: play becomes share/kantilo/static/icons/play.svg. A
    // new icon is looked for once its name is added here.
    for (const char* name : {"musique",
                             "login",
                             "new_window",
                             "open",
                             "save",
                             "pdf",
                             "skip_previous",
                             "circle_left",
                             "play",
                             "circle_right",
                             "stop",
                             "add",
                             "delete",
                             "volume",
                             "piano",
                             "info",
                             "undo",
                             "redo",
                             "import_musicxml",
                             "export_musicxml",
                             "export_midi",
                             "repeat",
                             "headphones",
                             "language"})
        files << QString("share/kantilo/static/icons/%1.svg").arg(name);
    // One compiled catalogue for each language code, such as kantilo_en.qm for en.
    for (const char* language : {"en", "fr", "mg"})
        files << QString("share/kantilo/translations/kantilo_%1.qm").arg(language);
    return files;
}

// Build and test tools that must stay out of an installed program.
inline QStringList files_never_installed() {
    // These paths are checked for absence, so a misspelt one would pass unnoticed. Each path is
    // tested by itself, which is why tiny.sf2 stands here under two folders.
    return {"bin/kantilo-sf2", "bin/kantilo-svg-png", "share/kantilo/sf2/tiny.sf2",
            "share/kantilo/test-banks/tiny.sf2"};
}
