/*
 * Assembles the looping menu tune as one Song: lead, three chord voices, bass and drums, all
 * written in eighth-note grids and rendered together. Each grid holds 8 bars of 8 steps, 64
 * half-beat steps in all, which matches the 32 beats of the loop. Because a looping song wraps
 * onsets past its end, extra steps would sound over the opening bar, while missing ones would
 * leave a gap.
 */
#include "tools/synth/Music.h"

#include "tools/synth/Sequencer.h"

#include <string>

namespace nj::synth {

// C | G | Am | F | C | G | F | G  — the last bar's G leads straight back into the first C.
Clip menuMusic(Random& random) {
    Song song;
    song.bpm = 120;
    song.lengthBeats = 32;
    song.loops = true;

    const double eighth = 0.5;
    song.tracks.push_back(
        {leadVoice,
         parseGrid("E5 - G5 E5 D5 - C5 - | D5 - B4 D5 G5 - - . | C5 - E5 C5 A4 - C5 - | A4 - C5 F5 E5 - D5 - |"
                   "E5 - G5 E5 D5 - C5 - | D5 - G5 - B5 - A5 G5 | A5 - G5 F5 E5 - D5 C5 | D5 - - - G4 - B4 D5",
                   eighth),
         0.34f, 0.1f, 0.35f});

    // Off-beat chord stabs, one grid per chord tone, give the skip in the step.
    const char* chordTones[] = {
        ". G4 . G4 . G4 . G4 | . G4 . G4 . G4 . G4 | . A4 . A4 . A4 . A4 | . A4 . A4 . A4 . A4 |"
        ". G4 . G4 . G4 . G4 | . G4 . G4 . G4 . G4 | . A4 . A4 . A4 . A4 | . G4 . G4 . G4 . G4",
        ". E4 . E4 . E4 . E4 | . D4 . D4 . D4 . D4 | . E4 . E4 . E4 . E4 | . F4 . F4 . F4 . F4 |"
        ". E4 . E4 . E4 . E4 | . D4 . D4 . D4 . D4 | . F4 . F4 . F4 . F4 | . D4 . D4 . D4 . D4",
        ". C4 . C4 . C4 . C4 | . B3 . B3 . B3 . B3 | . C4 . C4 . C4 . C4 | . C4 . C4 . C4 . C4 |"
        ". C4 . C4 . C4 . C4 | . B3 . B3 . B3 . B3 | . C4 . C4 . C4 . C4 | . B3 . B3 . B3 . B3",
    };
    // Pans pair with `chordTones` by index: the top voice (G4 to A4) sits left, the middle one (D4
    // to F4) right and the lowest (B3 to C4) in the centre. A change of chord must be made at the
    // same bar in all three grids.
    const float chordPans[] = {-0.45f, 0.45f, 0.0f};
    for (int i = 0; i < 3; ++i)
        song.tracks.push_back({pluckVoice, parseGrid(chordTones[i], eighth), 0.16f, chordPans[i], 0.1f});

    // The last bar climbs G1, B1, D2, F2, a G7 chord that resolves to the C2 at beat 0 when the
    // loop comes round.
    song.tracks.push_back(
        {bassVoice,
         parseGrid("C2 - C3 . C2 C2 C3 . | G1 - G2 . G1 G1 G2 . | A1 - A2 . A1 A1 A2 . | F1 - F2 . F1 F1 F2 . |"
                   "C2 - C3 . C2 C2 C3 . | G1 - G2 . G1 G1 G2 . | F1 - F2 . F1 F1 F2 . | G1 - G2 . G1 B1 D2 F2",
                   eighth),
         0.42f, 0.0f, 0.0f});

    std::string snares, hats;
    // Snares fall on beats 2 and 4, with an extra hit on the final eighth as a pickup into the
    // repeat. The hats accent the off-beats: "o" plays at 0.55 velocity, "x" at full.
    for (int b = 0; b < 8; ++b) {
        snares += b == 7 ? ". . x . . . x x | " : ". . x . . . x . | ";
        hats += "o x o x o x o x | ";
    }
    song.tracks.push_back({kickDrum,
                           parseGrid("x . x . x . x . | x . x . x . x . | x . x . x . x . | x . x . x . x . |"
                                     "x . x . x . x . | x . x . x . x . | x . x . x . x . | x . x . x . x x",
                                     eighth),
                           0.55f, 0.0f, 0.0f});
    song.tracks.push_back({snareDrum, parseGrid(snares, eighth), 0.32f, 0.05f, 0.0f});
    song.tracks.push_back({closedHat, parseGrid(hats, eighth), 0.22f, 0.3f, 0.0f});
    // Claps double the snare in bars 1, 3, 5 and 7 only.
    song.tracks.push_back({handClap,
                           parseGrid(". . x . . . x . | . . . . . . . . | . . x . . . x . | . . . . . . . . |"
                                     ". . x . . . x . | . . . . . . . . | . . x . . . x . | . . . . . . . .",
                                     eighth),
                           0.14f, -0.2f, 0.0f});
    return song.render(random);
}

} // namespace nj::synth
