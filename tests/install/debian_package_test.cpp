/*
 * Asks dpkg and dpkg-deb about the built package: its file name, the paths it holds and its
 * control fields. package_file works out the expected path from the program's version and the
 * architecture dpkg prints, and the tests share it. The package must have been built before they
 * run.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "install/installed_files.h"

namespace {

QString output_of(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    process.waitForFinished(60000);
    // A failed command is reported here, but its output is still returned, so the caller's checks
    // run too.
    EXPECT_EQ(process.exitCode(), 0)
        << program.toStdString() << " " << args.join(' ').toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString package_file() {
    // dpkg ends its answer with a line break, which would otherwise end up in the file name.
    const QString architecture = output_of("dpkg", {"--print-architecture"}).trimmed();
    return QDir(KANTILO_TEST_PACKAGE_DIR)
        .filePath(QString("kantilo_%1_%2.deb").arg(KANTILO_VERSION, architecture));
}

TEST(DebianPackage, IsNamedAfterTheProgramsVersion) {
    EXPECT_TRUE(QFileInfo::exists(package_file())) << package_file().toStdString();
}

TEST(DebianPackage, InstallsTheProgramUnderUsr) {
    const QStringList listed = output_of("dpkg-deb", {"-c", package_file()}).split('\n');
    // The path comes last on its line, after a space. Matching up to the line's end keeps
    // bin/kantilo from being found in bin/kantilo-cli and copes with the space in 01 Piano.sf2; a
    // link's line goes on with an arrow and its target.
    const auto holds = [&](const QString& path) {
        for (const QString& line : listed)
            if (line.endsWith(" ./usr/" + path) || line.contains(" ./usr/" + path + " -> "))
                return true;
        return false;
    };
    for (const QString& file : installed_files())
        EXPECT_TRUE(holds(file)) << file.toStdString();
    for (const QString& file : files_never_installed())
        EXPECT_FALSE(holds(file)) << file.toStdString();
}

TEST(DebianPackage, ControlFieldsNameTheLibrariesTheBinariesUse) {
    const auto field = [](const char* name) {
        return output_of("dpkg-deb", {"-f", package_file(), name}).trimmed();
    };
    EXPECT_EQ(field("Package"), "kantilo");
    EXPECT_EQ(field("Version"), KANTILO_VERSION);
    EXPECT_FALSE(field("Maintainer").isEmpty());
    EXPECT_FALSE(field("Description").isEmpty());
    EXPECT_EQ(field("Section"), "sound");
    // Read from the binaries, not written by hand.
    const QString depends = field("Depends");
    // widgets and svg are parts of names, since Qt's package names carry its version.
    for (const char* library :
         {"libc6", "libstdc++6", "libfluidsynth3", "libmp3lame0", "widgets", "svg"})
        EXPECT_TRUE(depends.contains(library)) << library << " in " << depends.toStdString();
}

} // namespace
