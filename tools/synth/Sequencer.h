// A tiny step sequencer for the music loops and the jingles. Parts are written as grids of
// tokens, one token per step, so a melody reads like a tracker pattern:
//
//   "E5 - G5 E5 | D5 - C5 ."   note, "-" holds the previous note one more step, "." rest,
//                              "|" is a bar line (ignored); drums use "x" (hit) and "o" (soft).
//
// A song renders into a stereo clip; a looping song wraps every tail and echo around to its
// start, so the loop has no seam.
#pragma once

#include "tools/synth/Clip.h"
#include "tools/synth/Instruments.h"
#include "tools/synth/Random.h"

#include <string_view>
#include <vector>

namespace nj::synth {

struct Note {
    double beat = 0;    ///< onset, in beats from the start
    double beats = 1;   ///< held length, in beats
    int pitch = 60;     ///< MIDI note number; drums ignore it
    float velocity = 1; ///< 0..1
};

/// Reads a grid of `stepBeats`-long steps starting at `startBeat`. Chords: one grid per voice.
std::vector<Note> parseGrid(std::string_view grid, double stepBeats, double startBeat = 0.0);

/// A MIDI note number from a name such as "C4", "F#3" or "Bb5"; -1 when it is not one.
int parsePitch(std::string_view name);

struct Track {
    Voice voice = nullptr;
    std::vector<Note> notes;
    float gain = 1.0f; ///< linear
    float pan = 0.0f;  ///< -1 left .. +1 right
    float echo = 0.0f; ///< send to the tempo-synced ping-pong echo, 0..1
};

struct Song {
    double bpm = 120;         ///< beats per minute, > 0
    double lengthBeats = 32;  ///< a loop's length, or where a one-shot's last note may start
    bool loops = true;        ///< wrap tails around; otherwise the clip runs on for `tailSeconds`
    double tailSeconds = 0.0; ///< one-shot only: ring-out after `lengthBeats`
    std::vector<Track> tracks;

    Clip render(Random& random) const;
};

} // namespace nj::synth
