#include "tools/synth/Sequencer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace nj::synth {
namespace {

TEST(Sequencer, NamesNotesAsMidiNumbers) {
    // clang-format off
    struct Case { const char* name; int pitch; };
    const Case cases[] = {
        //  name    MIDI
        {   "C4",   60 },   // middle C
        {   "A4",   69 },
        {   "F#3",  54 },
        {   "Bb5",  82 },
        {   "Cb4",  59 },   // a flat may cross the octave line
        {   "H4",   -1 },   // not a note letter
        {   "C",    -1 },   // no octave
        {   "C#",   -1 },
        {   "C44",  -1 },
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(parsePitch(c.name), c.pitch) << c.name;
}

TEST(Sequencer, GridHoldsRestsAndBarLines) {
    const std::vector<Note> notes = parseGrid("C4 - . E4 | - - x o . - G4", 0.5, 2.0);
    // clang-format off
    struct Expected { double beat, beats; int pitch; float velocity; };
    const Expected expected[] = {
        //  beat  beats  pitch velocity
        {   2.0,  1.0,   60,   1.0f  },   // "C4 -": one held step
        {   3.5,  1.5,   64,   1.0f  },   // "E4" held over the bar line
        {   5.0,  0.5,   0,    1.0f  },   // drum hit
        {   5.5,  0.5,   0,    0.55f },   // soft hit; the "-" after the rest extends nothing
        {   7.0,  0.5,   67,   1.0f  },
    };
    // clang-format on
    ASSERT_EQ(notes.size(), std::size(expected));
    for (std::size_t i = 0; i < notes.size(); ++i) {
        EXPECT_DOUBLE_EQ(notes[i].beat, expected[i].beat) << i;
        EXPECT_DOUBLE_EQ(notes[i].beats, expected[i].beats) << i;
        EXPECT_EQ(notes[i].pitch, expected[i].pitch) << i;
        EXPECT_FLOAT_EQ(notes[i].velocity, expected[i].velocity) << i;
    }
}

TEST(Sequencer, LoopingSongWrapsTailsToTheStart) {
    // One long note on the last beat of a two-beat loop: its release must sound at the start.
    Song song;
    song.bpm = 120;
    song.lengthBeats = 2;
    song.tracks.push_back({pluckVoice, parseGrid(". C4 -", 1.0), 1.0f, 0.0f, 0.0f});
    Random random(7);
    const Clip clip = song.render(random);
    ASSERT_EQ(clip.frames(), framesFor(1.0));
    float head = 0.0f;
    for (std::size_t i = 0; i < framesFor(0.02); ++i) head = std::max(head, std::fabs(clip.channels[0][i]));
    EXPECT_GT(head, 0.01f);
}

} // namespace
} // namespace nj::synth
