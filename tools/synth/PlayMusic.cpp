/*
 * Assembles the looping level music as one Song, generating most of its grids bar by bar from
 * small tables and string patterns. Lead and stabs count in eighths (64 steps), bass and drums in
 * sixteenths (128 steps), and both come to the same 32 beats. A grid must be parsed with the step
 * it was written for, or its part drifts against the others.
 */
#include "tools/synth/Music.h"

#include "tools/synth/Sequencer.h"

#include <string>

namespace nj::synth {

namespace {

// Sixteen sixteenths of one bass note with an octave jump on the off-beats: the engine of the track.
std::string pulsingBass(const std::string& low, const std::string& high) {
    const std::string l = low + " ", h = high + " ";
    // The high note falls on steps 2, 6, 10, 13 and 15 of 0 to 15. The space after the bar line
    // keeps it a separate token when the next bar is appended.
    return l + l + h + l + l + l + h + l + l + l + h + l + l + h + l + h + "| ";
}

} // namespace

// Am | F | C | G | Am | F | G | E  — E major pulls the loop back into A minor.
Clip playMusic(Random& random) {
    Song song;
    song.bpm = 128;
    song.lengthBeats = 32;
    song.loops = true;

    const double eighth = 0.5, sixteenth = 0.25;
    song.tracks.push_back(
        {leadVoice,
         parseGrid("A4 . A4 C5 E5 . D5 C5 | C5 . A4 . F4 . A4 C5 | E5 . E5 G5 C6 . B5 G5 | D5 - - . B4 . D5 G5 |"
                   "A5 . A5 G5 E5 . C5 E5 | F5 . E5 . C5 . A4 C5 | D5 . D5 E5 G5 . F5 D5 | E5 - G#5 - B5 - G#5 E5",
                   eighth),
         0.3f, -0.1f, 0.4f});

    // Syncopated 3-3-2 power-chord stabs.
    const char* roots[] = {"A3", "F3", "C4", "G3", "A3", "F3", "G3", "E3"};
    const char* fifths[] = {"E4", "C4", "G4", "D4", "E4", "C4", "D4", "B3"};
    std::string low, high, bass;
    const char* bassLow[] = {"A1", "F1", "C2", "G1", "A1", "F1", "G1", "E1"};
    const char* bassHigh[] = {"A2", "F2", "C3", "G2", "A2", "F2", "G2", "E2"};
    // The four tables are read in parallel, one entry per bar, so a chord change needs all four
    // edited. Stabs hold two steps, rest one, twice, then play one and rest one: 3 + 3 + 2 = 8.
    // They carry only root and fifth, leaving the third to the lead.
    for (int bar = 0; bar < 8; ++bar) {
        const std::string r = roots[bar], f = fifths[bar];
        low += r + " - . " + r + " - . " + r + " . | ";
        high += f + " - . " + f + " - . " + f + " . | ";
        bass += pulsingBass(bassLow[bar], bassHigh[bar]);
    }
    song.tracks.push_back({pluckVoice, parseGrid(low, eighth), 0.17f, -0.5f, 0.0f});
    song.tracks.push_back({pluckVoice, parseGrid(high, eighth), 0.17f, 0.5f, 0.0f});
    song.tracks.push_back({bassVoice, parseGrid(bass, sixteenth), 0.36f, 0.0f, 0.0f});

    std::string kicks, snares, hats, opens;
    // Every second bar adds a kick on step 14, and the last bar ends in a snare fill over steps 12
    // to 15. The open hat takes the off-beat eighths, steps 2, 6, 10 and 14, where the closed hat
    // plays softly.
    for (int bar = 0; bar < 8; ++bar) {
        kicks += bar % 2 ? "x . . . x . . . x . . . x . x . | " : "x . . . x . . . x . . . x . . . | ";
        snares += bar == 7 ? ". . . . x . . . . . . . x o x x | " : ". . . . x . . . . . . . x . . . | ";
        hats += "x o o o x o o o x o o o x o o o | ";
        opens += ". . x . . . x . . . x . . . x . | ";
    }
    song.tracks.push_back({kickDrum, parseGrid(kicks, sixteenth), 0.6f, 0.0f, 0.0f});
    song.tracks.push_back({snareDrum, parseGrid(snares, sixteenth), 0.36f, 0.05f, 0.0f});
    song.tracks.push_back({closedHat, parseGrid(hats, sixteenth), 0.18f, 0.35f, 0.0f});
    song.tracks.push_back({openHat, parseGrid(opens, sixteenth), 0.1f, -0.35f, 0.0f});
    return song.render(random);
}

} // namespace nj::synth
