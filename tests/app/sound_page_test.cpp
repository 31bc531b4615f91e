/*
 * Checks the page's sound side: the bank list, the loading of banks, the voice volumes, the piano
 * and what happens to the synthesizer on closing. The first group runs on a recording synthesizer,
 * whose call list shows exactly what reached it and in what order. The second builds a page over a
 * temporary resource folder with FluidSynth rendering offline, so that real, broken and absent
 * banks can be tried. That folder has to be filled before the page is built, since building it
 * lists the banks and loads the first one. The last test lets the page choose its own synthesizer.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include "playback/fluid_synthesizer.h"
#include "playback/piano_dialog.h"
#include "support/page_fixture.h"

namespace {

class SoundPage : public PageFixture {};

TEST_F(SoundPage, TimbreListShowsTheSixShippedBanksFirstOneCurrent) {
    QStringList names, paths;
    for (int i = 0; i < page->sound().bank_list()->count(); ++i) {
        names << page->sound().bank_list()->itemText(i);
        paths << page->sound().bank_list()->itemData(i).toString();
    }
    EXPECT_EQ(names, QStringList({"01 Piano", "02 Piano Elec", "03 StudioStrings",
                                  "04 String_Ensemble", "05 Organ", "06 Choir"}));
    EXPECT_EQ(page->sound().bank_list()->currentIndex(), 0);
    const QString folder = QDir(KANTILO_BUILD_DIR).filePath("sf2");
    EXPECT_EQ(paths.value(0), QDir(folder).absoluteFilePath("01 Piano.sf2"));
}

// The list is compared whole, so it also shows that the other five banks are not loaded at
// start-up. In the last call, channel 0 gets bank 0, preset 0 of the soundfont with id 1, the id
// that loading the first bank gave.
TEST_F(SoundPage, StartUpStartsThenSetsPolyphonyThenPutsTheFirstBankOnChannelZero) {
    const QString first = page->sound().bank_list()->itemData(0).toString();
    EXPECT_EQ(synth().calls, QStringList({"start", "setting synth.polyphony 128", "sfload " + first,
                                          "program_select 0 1 0 0"}));
    ASSERT_NE(page->sound().piano(), nullptr);
    EXPECT_FALSE(page->sound().piano()->isVisible());
    EXPECT_EQ(
        page->sound().volumes(),
        (VoiceVolumes{
            {Voice::soprano, 100}, {Voice::alto, 100}, {Voice::tenor, 100}, {Voice::bass, 100}}));
}

TEST_F(SoundPage, ASecondLoadOfABankReusesItsId) {
    const QString first = page->sound().bank_list()->itemData(0).toString();
    const QString organ = page->sound().bank_list()->itemData(4).toString();
    // Drops the start-up calls, so that the list below holds only what this test causes.
    synth().calls.clear();
    // Start-up has already loaded this bank, so its id 1 comes back without another sfload; only
    // the organ's first load appears in the calls.
    EXPECT_EQ(page->sound().load_bank(first), 1);
    const int organ_id = page->sound().load_bank(organ);
    EXPECT_EQ(page->sound().load_bank(organ), organ_id);
    EXPECT_EQ(synth().calls, QStringList({"sfload " + organ}));
    EXPECT_TRUE(ui().shown.empty());
}

TEST_F(SoundPage, VolumeCommandReplacesTheMapOnOkOnly) {
    const VoiceVolumes changed{
        {Voice::soprano, 90}, {Voice::alto, 0}, {Voice::tenor, 100}, {Voice::bass, 64}};
    ui().answer_volumes(changed);
    page->sound().open_volume_settings();
    EXPECT_EQ(page->sound().volumes(), changed);
    ASSERT_EQ(ui().of_kind("volumes").size(), 1u);
    // The recorded text is what the dialog was opened with, not what was answered: still 100 for
    // each voice here, and the changed values at the second opening.
    EXPECT_EQ(ui().of_kind("volumes")[0].text, "alto=100 bass=100 soprano=100 tenor=100");

    // After a cancel the map must equal the one accepted before, not the starting values of 100.
    ui().answer_cancel();
    page->sound().open_volume_settings();
    EXPECT_EQ(page->sound().volumes(), changed);
    EXPECT_EQ(ui().of_kind("volumes")[1].text, "alto=0 bass=64 soprano=90 tenor=100");
}

TEST_F(SoundPage, PianoIsShownNonModallyAndIsTheSameDialogEachTime) {
    PianoDialog* piano = page->sound().piano();
    page->sound().show_piano();
    EXPECT_TRUE(piano->isVisible());
    EXPECT_FALSE(piano->isModal());
    piano->hide();
    page->sound().show_piano();
    EXPECT_EQ(page->sound().piano(), piano);
    EXPECT_TRUE(piano->isVisible());
    synth().calls.clear();
    // Key 12 is MIDI note 60, middle C. It goes to channel 0 at velocity 100, and the release must
    // send the matching noteoff or the note would go on sounding.
    QTest::mousePress(piano->keys[12], Qt::LeftButton);
    QTest::mouseRelease(piano->keys[12], Qt::LeftButton);
    EXPECT_EQ(synth().calls, QStringList({"noteon 0 60 100", "noteoff 0 60"}));
}

TEST_F(SoundPage, ClosingTheWindowDeletesTheSynthesizerAndNothingReachesItAfterwards) {
    page->sound().show_piano();
    window->close();
    EXPECT_TRUE(synth().is_deleted());
    // The page and its piano outlive the closed window's synthesizer, so keys and bank loads can
    // still come in. They must be dropped silently: no call after the deletion, and no message to
    // the user either.
    QTest::mousePress(page->sound().piano()->keys[0], Qt::LeftButton);
    QTest::mouseRelease(page->sound().piano()->keys[0], Qt::LeftButton);
    page->sound().load_bank(page->sound().bank_list()->itemData(3).toString());
    EXPECT_TRUE(synth().calls_after_delete.isEmpty())
        << synth().calls_after_delete.join(", ").toStdString();
    EXPECT_TRUE(ui().shown.empty());
}

// A page over its own resource root, with the real FluidSynth rendering
// offline (so start() finds no audio output, as on a machine without a sound
// card).
class BankFolder : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        QDir(root.path()).mkpath("sf2");
        // Must be set before build(), because the page looks for its banks while it is being
        // built.
        qputenv("KANTILO_RESOURCE_ROOT", root.path().toUtf8());
    }
    // Points back to the build folder instead of unsetting the variable, as the environment is
    // shared by all tests in this process.
    void TearDown() override { qputenv("KANTILO_RESOURCE_ROOT", KANTILO_BUILD_DIR); }

    // A failed assertion here only leaves this helper; the calling test goes on with its next
    // line.
    void put(const QString& name, const QByteArray& bytes) {
        QFile file(QDir(root.path()).filePath("sf2/" + name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    void put_tiny(const QString& name) {
        QFile tiny(KANTILO_TEST_BANK);
        ASSERT_TRUE(tiny.open(QIODevice::ReadOnly));
        put(name, tiny.readAll());
    }
    void build() {
        window = std::make_unique<SolfaMainWindow>();
        PageServices services;
        services.make_synthesizer = [] { return FluidSynthesizer::offline(); };
        // The page takes ownership of the interaction, so the raw pointer is kept before it is
        // handed over. It is valid only as long as the page keeps that object.
        services.make_interaction = [this](QWidget*) {
            auto scripted = std::make_unique<ScriptedInteraction>();
            ui = scripted.get();
            return scripted;
        };
        window->build_page({"", "2/4", "80", "C"}, std::move(services));
        page = window->page();
    }
    QStringList names() const {
        QStringList out;
        for (int i = 0; i < page->sound().bank_list()->count(); ++i)
            out << page->sound().bank_list()->itemText(i);
        return out;
    }

    // Declared before the window so that it is destroyed after it: the bank files stay in place as
    // long as the page exists.
    QTemporaryDir root;
    std::unique_ptr<SolfaMainWindow> window;
    SolfaWindow* page = nullptr;
    ScriptedInteraction* ui = nullptr;
};

// By code point "Z" (0x5A) comes before "a" (0x61), where an alphabetical order would put it last.
// The ending is matched with its case, so "upper.SF2" is left out, as is "tiny.sf2.bak".
TEST_F(BankFolder, ListsOnlySf2FilesByCodePointAndToleratesBrokenOnes) {
    put_tiny("b tiny.sf2");
    put("Z text.sf2", "this is no soundfont\n");
    put("a empty.sf2", "");
    put("readme.txt", "x");
    put("upper.SF2", "x");
    put("tiny.sf2.bak", "x");
    build();
    EXPECT_EQ(names(), QStringList({"Z text", "a empty", "b tiny"}));
    // The start-up bank is broken: no crash, the user is told in the status
    // bar along with the missing audio output.
    const QString notice = window->statusBar()->currentMessage();
    EXPECT_TRUE(notice.contains("Aucune sortie audio : le son est coupé.")) << notice.toStdString();
    EXPECT_TRUE(notice.contains("Z text")) << notice.toStdString();
    EXPECT_TRUE(ui->shown.empty());

    // Choosing a broken bank: told once, at its first use.
    const QString empty = page->sound().bank_list()->itemData(1).toString();
    // Both loads fail with a negative id, but only the first one warns.
    EXPECT_LT(page->sound().load_bank(empty), 0);
    EXPECT_LT(page->sound().load_bank(empty), 0);
    ASSERT_EQ(ui->of_kind("warning").size(), 1u);
    EXPECT_TRUE(ui->of_kind("warning")[0].text.contains("a empty"));
    // A broken bank must not spoil the next: the tiny one loads, and the count of messages stays
    // at the single warning.
    EXPECT_GE(page->sound().load_bank(page->sound().bank_list()->itemData(2).toString()), 0);
    EXPECT_EQ(ui->shown.size(), 1u);
}

TEST_F(BankFolder, AnEmptyFolderStopsStartUpNamingTheFolder) {
    put("notes.txt", "no bank here");
    // FAIL records a failure and returns; it throws nothing, so the handler below sees only what
    // building the page throws.
    try {
        build();
        FAIL() << "the page was built without any bank";
    } catch (const std::exception& e) {
        const QString message = QString::fromUtf8(e.what());
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(root.path() + "/sf2"))) << e.what();
        EXPECT_TRUE(message.contains("banque")) << e.what();
    }
}

TEST_F(BankFolder, AMissingFolderStopsStartUpToo) {
    // rmdir removes only an empty folder, which holds here because SetUp has just made it and
    // nothing was put in.
    QDir(root.path()).rmdir("sf2");
    EXPECT_THROW(build(), std::runtime_error);
}

// The real synthesizer with FluidSynth's default drivers: here, without a
// sound card, the page still builds and says so once in the status bar.
TEST(DefaultSynthesizer, PageBuildsWithOrWithoutASoundDevice) {
    auto window = std::make_unique<SolfaMainWindow>();
    PageServices services;
    services.make_interaction = [](QWidget*) { return std::make_unique<ScriptedInteraction>(); };
    window->build_page({"", "2/4", "80", "C"}, std::move(services));
    SolfaWindow* page = window->page();
    // No synthesizer factory was given, so the cast shows which one the page makes for itself.
    auto* real = dynamic_cast<FluidSynthesizer*>(page->sound().synthesizer());
    ASSERT_NE(real, nullptr);
    EXPECT_EQ(page->sound().bank_list()->currentText(), "01 Piano");
    const QString notice = window->statusBar()->currentMessage();
    // Either outcome is right, depending on the machine. The exact comparison in the second case
    // also proves that the notice is not repeated and that no bank failed.
    if (real->has_audio_output())
        EXPECT_TRUE(notice.isEmpty()) << notice.toStdString();
    else
        EXPECT_EQ(notice, "Aucune sortie audio : le son est coupé.");
    window->close();
    EXPECT_TRUE(real->is_deleted());
}

} // namespace
