#pragma once

#include <ostream>

#include "app/solfa_window.h"
#include "grid/solfa_table.h"
#include "playback/plan_player.h"
#include "support/page_fixture.h"

// Readable failures for texts.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

// A page whose grid the test writes into, with the synthesizer's record
// cleared of what start-up sent.
class PlaybackPage : public PageFixture {
protected:
    void SetUp() override { open({"", "2/4", "80", "C"}, 1); }

    void open(const SetupValues& values, int measures) {
        build(values);
        rec = dynamic_cast<RecordingSynthesizer*>(page->sound().synthesizer());
        ASSERT_NE(rec, nullptr);
        for (int m = 1; m < measures; ++m)
            add_measures(1);
        rec->calls.clear();
    }

    // Writes the beat cells of one voice row (0 soprano to 3 bass), beat by beat.
    void write_voice(int voice, const QStringList& beats) {
        const int width = page->document().song().measure_width();
        int beat = 0;
        for (int column = 0; column < page->table().model()->columnCount() && beat < beats.size();
             ++column)
            if ((column % width) % 2 == 0)
                set_cell(2 + voice, column, beats[beat++]);
    }

    // The calls sent to the synthesizer that are notes.
    QStringList notes() const {
        QStringList out;
        for (const QString& call : rec->calls)
            if (call.startsWith("note"))
                out << call;
        return out;
    }
    int all_notes_off_count() const { return rec->calls.count("cc 15 123 0"); }

    RecordingSynthesizer* rec = nullptr;
};
