/*
 * Builds three one-shot cues as Song objects and hands each to Song::render. A cue sets its tempo,
 * length and ring-out, then adds tracks whose grids share one step size, so equal token positions
 * in different tracks sound together. The braces of a track give voice, notes, gain, pan and echo
 * send, in that order. The voices of a song share one Random, so reordering tracks can change the
 * noise in later ones.
 */
#include "tools/synth/Jingles.h"

#include "tools/synth/Sequencer.h"

namespace nj::synth {

Clip levelComplete(Random& random) {
    Song song;
    song.bpm = 150;
    song.lengthBeats = 5;
    song.loops = false;
    song.tailSeconds = 0.6;
    // At 150 bpm a step lasts 0.1 s. The parts land together on step 12 (4 pickup steps plus 8),
    // which is beat 3 or 1.2 s, so adding a token to one grid pulls the final chord apart.
    const double s = 0.25; // sixteenths
    song.tracks.push_back({brassVoice,
                           parseGrid("G4 C5 E5 G5 | . . E5 - G5 - - - | C6 - - - - - - - - - - - - - - -", s), 0.4f,
                           0.0f, 0.3f});
    song.tracks.push_back({brassVoice, parseGrid(". . . . | . . C5 - E5 - - - | G5 - - - - - - - - - - - - - - -", s),
                           0.28f, -0.4f, 0.0f});
    song.tracks.push_back({brassVoice, parseGrid(". . . . | . . G4 - C5 - - - | E5 - - - - - - - - - - - - - - -", s),
                           0.28f, 0.4f, 0.0f});
    song.tracks.push_back(
        {bassVoice, parseGrid(". . . . | . . C2 - G2 - - - | C2 - - - - - - - - - - - - - - -", s), 0.5f, 0.0f, 0.0f});
    song.tracks.push_back({snareDrum, parseGrid("o o o o | x . x . x . x x | x", s), 0.3f, 0.1f, 0.0f});
    song.tracks.push_back({kickDrum, parseGrid(". . . . | x . . . x . . . | x", s), 0.5f, 0.0f, 0.0f});
    song.tracks.push_back({crashCymbal, parseGrid(". . . . | . . . . . . . . | x", s), 0.35f, 0.2f, 0.0f});
    return song.render(random);
}

Clip levelFail(Random& random) {
    Song song;
    song.bpm = 110;
    song.lengthBeats = 5;
    song.loops = false;
    song.tailSeconds = 0.3;
    // Scaled by 0.625 below, a step is 0.3125 beats, about 0.17 s. The last note starts on step 9
    // and holds for 8, to beat 5.3125, so it needs part of the ring-out after `lengthBeats`.
    const double e = 0.5; // eighths
    // "Wah, wah, wah, waaah": each note a semitone lower, the last held long.
    song.tracks.push_back(
        {tromboneVoice, parseGrid("G4 - . F#4 - . F4 - . E4 - - - - - - -", e * 0.625), 0.45f, 0.0f, 0.15f});
    song.tracks.push_back(
        {tromboneVoice, parseGrid("G3 - . F#3 - . F3 - . E3 - - - - - - -", e * 0.625), 0.3f, 0.0f, 0.0f});
    song.tracks.push_back({bassVoice, parseGrid(". . . . . . . . . E2 - - - - - - -", e * 0.625), 0.35f, 0.0f, 0.0f});
    return song.render(random);
}

Clip playerUnlock(Random& random) {
    Song song;
    song.bpm = 140;
    song.lengthBeats = 3;
    song.loops = false;
    song.tailSeconds = 0.5;
    const double s = 0.25;
    song.tracks.push_back({bellVoice, parseGrid("C5 E5 G5 C6 E6 G6 C7 - - -", s), 0.33f, 0.2f, 0.45f});
    // Seven rests bring E6 in one step after the run reaches C7, and G6 two steps later, both over
    // the held C7.
    song.tracks.push_back({bellVoice, parseGrid(". . . . . . . E6 . G6", s), 0.18f, -0.4f, 0.3f});
    song.tracks.push_back({pluckVoice, parseGrid("C4 - - - - - - - - - - -", s), 0.12f, -0.3f, 0.0f});
    song.tracks.push_back({pluckVoice, parseGrid("G4 - - - - - - - - - - -", s), 0.12f, 0.3f, 0.0f});
    song.tracks.push_back({pluckVoice, parseGrid("E4 - - - - - - - - - - -", s), 0.12f, 0.0f, 0.0f});
    return song.render(random);
}

} // namespace nj::synth
