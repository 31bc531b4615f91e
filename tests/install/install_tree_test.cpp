/*
 * Checks an installed tree under a test prefix by putting it to use: its files and icon, its
 * desktop entry, its MIME type, and rendering with its sound banks. installed turns a path
 * relative to the prefix into a full one, and run starts a program and collects its status and
 * output. The MIME and render tests write into temporary directories and not into the tree, which
 * must be installed before they run.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "cli/song_files.h"
#include "install/installed_files.h"

namespace {

const QString prefix = KANTILO_TEST_PREFIX;

QString installed(const QString& relative) {
    return QDir(prefix).filePath(relative);
}

struct Finished {
    int status = -1;
    QString output;
};

Finished run(const QString& program, const QStringList& args, const QString& in_dir = {},
             const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    // Both streams go into one text, so a message is found whichever of them the program writes
    // to.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setProcessEnvironment(env);
    if (!in_dir.isEmpty())
        process.setWorkingDirectory(in_dir);
    process.start(program, args);
    process.waitForFinished(120000);
    Finished result;
    // A crash gives -1, which the checks for 0 refuse.
    result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = QString::fromUtf8(process.readAll());
    return result;
}

// The desktop entry's keys of its main group.
QMap<QString, QString> desktop_entry(const QString& path) {
    QFile file(path);
    // An unreadable file gives an empty map, and the checks of its keys then fail.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QMap<QString, QString> keys;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
        // Splits at the first = sign, so a value may hold more of them. A group header such as
        // [Desktop Entry] has none and is passed over.
        const int equal = line.indexOf('=');
        if (equal > 0 && !line.startsWith('#'))
            keys.insert(line.left(equal), line.mid(equal + 1));
    }
    return keys;
}

TEST(InstallTree, HoldsTheProgramItsDataAndTheDesktopFilesAndNothingElse) {
    for (const QString& file : installed_files())
        EXPECT_TRUE(QFileInfo::exists(installed(file))) << file.toStdString();
    for (const QString& file : files_never_installed())
        EXPECT_FALSE(QFileInfo::exists(installed(file))) << file.toStdString();
    EXPECT_TRUE(QFileInfo(installed("bin/kantilo")).isExecutable());
    EXPECT_TRUE(QFileInfo(installed("bin/kantilo-cli")).isExecutable());

    // A file that can't be read gives an empty image, whose size fails the check.
    const QImage png(installed("share/icons/hicolor/256x256/apps/kantilo.png"));
    EXPECT_EQ(png.size(), QSize(256, 256));
    // Drawn, not blank: the corners are clear and the middle is painted.
    EXPECT_EQ(qAlpha(png.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(png.pixel(128, 128)), 255);
}

TEST(InstallTree, DesktopEntryIsValidAndOpensSolfaFiles) {
    const QString path = installed("share/applications/kantilo.desktop");
    const Finished validate = run("desktop-file-validate", {path});
    EXPECT_EQ(validate.status, 0) << validate.output.toStdString();
    EXPECT_FALSE(validate.output.contains("error")) << validate.output.toStdString();

    const auto entry = desktop_entry(path);
    EXPECT_EQ(entry.value("Type"), "Application");
    EXPECT_EQ(entry.value("Name"), "KANTILO");
    EXPECT_EQ(entry.value("Exec"), "kantilo %f");
    EXPECT_EQ(entry.value("Icon"), "kantilo");
    EXPECT_EQ(entry.value("MimeType"), "application/x-kantilo-solfa;");
    // The list ends with a semicolon, so the last part is empty; looking for single names is not
    // affected by it.
    const QStringList categories = entry.value("Categories").split(';');
    for (const char* category : {"Audio", "Music", "Education"})
        EXPECT_TRUE(categories.contains(category)) << category;
    EXPECT_FALSE(entry.value("GenericName").isEmpty());
    EXPECT_FALSE(entry.value("Comment").isEmpty());
}

TEST(InstallTree, MimeTypeMatchesSolfaFiles) {
    // The file type as the desktop's MIME database compiles it.
    const QTemporaryDir data;
    // QFile::copy makes no directories, so the folder has to be there first.
    QDir(data.path()).mkpath("mime/packages");
    ASSERT_TRUE(QFile::copy(installed("share/mime/packages/kantilo.xml"),
                            data.path() + "/mime/packages/kantilo.xml"));
    // Works on the copy, so neither the installed tree nor the user's own MIME database is
    // changed.
    const Finished update = run("update-mime-database", {data.path() + "/mime"});
    ASSERT_EQ(update.status, 0) << update.output.toStdString();
    QFile globs(data.path() + "/mime/globs2");
    ASSERT_TRUE(globs.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(globs.readAll()).split('\n');
    // A line of globs2 holds a weight, a type and a pattern, as in
    // 50:application/x-kantilo-solfa:*.solfa. indexOf gives -1 when no line matches.
    EXPECT_GE(lines.indexOf(QRegularExpression("^\\d+:application/x-kantilo-solfa:\\*\\.solfa$")),
              0);

    QFile xml(installed("share/mime/packages/kantilo.xml"));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    QXmlStreamReader reader(&xml);
    QStringList comments;
    // Broken XML ends this loop as well, so hasError has to be asked afterwards.
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("comment"))
            comments << reader.readElementText();
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    EXPECT_TRUE(comments.contains("Chant en solfa KANTILO")) << comments.join('|').toStdString();
}

// Where each program is run from, and what it must then find.
struct RenderCase {
    // Ends the test's name, so it must be unique and made of letters, digits or underscores.
    const char* name;
    QString program;
    QString forced_root; // KANTILO_RESOURCE_ROOT, unset when empty
    bool finds_banks;
};

class ResourcesFound : public ::testing::TestWithParam<RenderCase> {};

TEST_P(ResourcesFound, RenderUsesTheBanksOfItsOwnPlace) {
    // The program runs from a fresh directory, so it can't come upon the banks through the
    // directory the tests were started in.
    const QTemporaryDir elsewhere;
    const QString song = elsewhere.path() + "/hira.solfa";
    ASSERT_TRUE(write_song(song, "2/4", "120", "C", {{{"d", "r"}, {"m"}, {"s"}, {"d,"}}}));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // An inherited value would override the program's own search, which the first two rows are
    // about.
    env.remove("KANTILO_RESOURCE_ROOT");
    if (!GetParam().forced_root.isEmpty())
        env.insert("KANTILO_RESOURCE_ROOT", GetParam().forced_root);
    // hira.wav is a relative path, so it lands in the working directory, where its size is read
    // below.
    const Finished render =
        run(GetParam().program, {"render", song, "hira.wav"}, elsewhere.path(), env);
    if (GetParam().finds_banks) {
        EXPECT_EQ(render.status, 0) << render.output.toStdString();
        // A plain WAV header takes 44 bytes, so a larger file holds samples too. A missing file
        // has size 0 and fails.
        EXPECT_GT(QFileInfo(elsewhere.path() + "/hira.wav").size(), 44);
    } else {
        EXPECT_NE(render.status, 0);
        EXPECT_TRUE(render.output.contains("aucune banque de sons")) << render.output.toStdString();
    }
}

// ForcedRootWins starts the same program as Installed but points it at a folder with no banks: it
// must fail there and not fall back on the installed ones.
INSTANTIATE_TEST_SUITE_P(
    Programs, ResourcesFound,
    ::testing::Values(
        RenderCase{"Installed", installed("bin/kantilo-cli"), "", true},
        RenderCase{"BuildTree", QString(KANTILO_BUILD_DIR) + "/kantilo-cli", "", true},
        RenderCase{"ForcedRootWins", installed("bin/kantilo-cli"), installed("nowhere"), false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
