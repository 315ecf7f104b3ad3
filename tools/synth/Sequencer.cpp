/*
 * Turns text grids into timed notes and renders a song's tracks into stereo. parseGrid uses
 * parsePitch for tokens that are not grid symbols, and its notes wait in a Track until
 * Song::render calls the voice for each. Dry sound goes straight to the two channels, while a mono
 * send collects what the echo will process once all notes are mixed.
 */
#include "tools/synth/Sequencer.h"

#include "tools/synth/Filter.h"
#include "tools/synth/Mixing.h"
#include "tools/synth/Oscillator.h"

#include <cctype>
#include <cmath>

namespace nj::synth {

namespace {

// Ping-pong echo of dotted eighths, darkened on every repeat like a tape delay.
class PingPongEcho {
public:
    // The delay must come to at least one frame, as the position wraps by the buffer length.
    PingPongEcho(double delaySeconds, float feedback)
        : left_(framesFor(delaySeconds)), right_(framesFor(delaySeconds)), feedback_(feedback) {
        tone_.lowPass(3500.0);
    }
    // Mono in, stereo out: the echo starts on the left and bounces.
    void process(float in, float& outLeft, float& outRight) {
        // Both taps are read before their slots are overwritten. With feedback 0.38, a hit returns
        // at about 1 on the left, 0.38 on the right, then 0.14 on the left, before filtering.
        const float l = left_[pos_], r = right_[pos_];
        left_[pos_] = tone_.process(in + feedback_ * r);
        right_[pos_] = feedback_ * l;
        pos_ = (pos_ + 1) % left_.size();
        outLeft = l;
        outRight = r;
    }

private:
    Signal left_, right_;
    std::size_t pos_ = 0;
    float feedback_;
    OnePole tone_;
};

} // namespace

int parsePitch(std::string_view name) {
    static constexpr int letterSteps[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (name.size() < 2) return -1;
    const char letter = char(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return -1;
    int pitch = letterSteps[letter - 'A'];
    std::size_t i = 1;
    if (name[i] == '#')
        pitch += 1, ++i;
    else if (name[i] == 'b')
        pitch -= 1, ++i;
    if (i + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[i]))) return -1;
    // C4 gives 0 + 12 * 5 = 60. Accidentals may cross the octave: Cb4 is 59, the same as B3.
    return pitch + 12 * (name[i] - '0' + 1);
}

std::vector<Note> parseGrid(std::string_view grid, double stepBeats, double startBeat) {
    std::vector<Note> notes;
    double beat = startBeat;
    bool holding = false; // a "-" may extend only a note that is still sounding
    std::size_t i = 0;
    while (i < grid.size()) {
        while (i < grid.size() && grid[i] == ' ') ++i;
        std::size_t end = grid.find(' ', i);
        if (end == std::string_view::npos) end = grid.size();
        const std::string_view token = grid.substr(i, end - i);
        i = end;
        // Bar lines and trailing spaces take no time.
        if (token.empty() || token == "|") continue;
        if (token == "-") {
            // `holding` is true only after a note was pushed, so `back()` is valid here.
            if (holding) notes.back().beats += stepBeats;
        } else if (token == ".") {
            holding = false;
        } else if (token == "x" || token == "o") {
            notes.push_back({beat, stepBeats, 0, token == "x" ? 1.0f : 0.55f});
            holding = true;
        } else {
            // A token that is no pitch still takes its step as a rest, so later notes keep their
            // place.
            const int pitch = parsePitch(token);
            holding = pitch >= 0;
            if (holding) notes.push_back({beat, stepBeats, pitch, 1.0f});
        }
        beat += stepBeats;
    }
    return notes;
}

Clip Song::render(Random& random) const {
    const double secondsPerBeat = 60.0 / bpm;
    const std::size_t frames = framesFor(lengthBeats * secondsPerBeat + (loops ? 0.0 : tailSeconds));
    Signal left(frames), right(frames), echoSend(frames);
    for (const Track& track : tracks) {
        const PanGains pan = panGains(track.pan);
        for (const Note& note : track.notes) {
            const Signal sound = track.voice(midiToHz(note.pitch), note.beats * secondsPerBeat, note.velocity, random);
            const std::size_t onset = framesFor(note.beat * secondsPerBeat);
            // A loop must have at least one frame here. In a one-shot, an onset past the end mixes
            // nothing.
            const std::size_t at = loops ? onset % frames : onset;
            mixInto(left, sound, at, track.gain * pan.left, loops);
            mixInto(right, sound, at, track.gain * pan.right, loops);
            // The send ignores pan, since the echo makes its own stereo.
            if (track.echo > 0.0f) mixInto(echoSend, sound, at, track.gain * track.echo, loops);
        }
    }
    PingPongEcho echo(0.75 * secondsPerBeat, 0.38f);
    const int laps = loops ? 2 : 1; // see processInPlace: the first lap of a loop only settles
    for (int lap = 0; lap < laps; ++lap) {
        // The echo is not reset between laps, so the kept lap opens with repeats from the song's
        // end.
        const bool keep = lap == laps - 1;
        for (std::size_t i = 0; i < frames; ++i) {
            float l = 0, r = 0;
            echo.process(echoSend[i], l, r);
            if (keep) left[i] += l, right[i] += r;
        }
    }
    // Fading a loop would leave a dip at its seam.
    if (!loops) {
        fadeEdges(left, 0.002, 0.02);
        fadeEdges(right, 0.002, 0.02);
    }
    return Clip::stereo(std::move(left), std::move(right), loops);
}

} // namespace nj::synth
