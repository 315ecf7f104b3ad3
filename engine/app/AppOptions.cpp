/*
 * Turns the command line into an AppOptions, or into one error message, and prints the help text
 * from the same table of rules. The parser first sets apart the `prefs` and `levels` forms, whose
 * words it hands on uninterpreted. Otherwise it looks each argument up in the table, takes the
 * following argument when the rule names a value, and lets the rule's function check and store it.
 * Conditions that span several options come last, once everything is stored. A refusal drops the
 * partly filled options, so rule functions may store before they check.
 */
#include "engine/app/AppOptions.h"
#include "engine/core/FloatText.h"

#include "engine/core/Application.h"
#include "engine/platform/PlatformSettings.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <set>
#include <sstream>
#include <string_view>
#include <type_traits>

namespace nj {
namespace {

/// Stores an option's value; false when the value is not one the option takes.
using OptionApply = std::function<bool(AppOptions&, const std::string&)>;

// One row of the table. It serves both the parser and the help text, so a new option needs only a
// new row.
struct OptionRule {
    const char* name;
    // Besides marking a switch, this is the placeholder shown in the help and in the error
    // messages.
    const char* value; ///< nullptr: a switch without a value
    const char* help;
    // Receives an empty string when the option is a switch.
    OptionApply apply;
};

// The whole text must be the number: "30x" stops before the end and is refused. `out` may hold a
// partial result by then (30 here), so callers go by the return value.
template <typename T> bool parseNumber(const std::string& text, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        return readFloat(text, out) && std::isfinite(out); // it takes "nan", "inf"
    } else {
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(text.data(), end, out);
        return ec == std::errc() && ptr == end;
    }
}

/// A whole number written in decimal that no 32-bit integer holds.
bool beyondIntRange(const std::string& text) {
    int n = 0;
    // Only the wording of an error depends on this: "99999999999" is reported as out of range,
    // while "1001" for --fps fits an int and gets the plain message.
    return std::from_chars(text.data(), text.data() + text.size(), n).ec == std::errc::result_out_of_range;
}

bool parseSize(const std::string& text, int& w, int& h) {
    // "1280x720" splits at the first x into 1280 and 720; "1280x720x2" fails because "720x2" is no
    // number. The npos test has to come first, since npos + 1 wraps to 0 and would read the whole
    // text as the height.
    const std::size_t x = text.find('x');
    return x != std::string::npos && parseNumber(text.substr(0, x), w) && parseNumber(text.substr(x + 1), h) &&
           w >= 64 && h >= 64 && w <= 16384 && h <= 16384;
}

OptionApply flag(bool AppOptions::*member) {
    // The value of the assignment is true, so one expression both sets the member and reports
    // success.
    return [member](AppOptions& o, const std::string&) { return o.*member = true; };
}

/// A name or a path; it cannot be empty.
template <typename M> OptionApply text(M AppOptions::*member) {
    // Captures the pointer to the member, not an AppOptions, so one static table serves whichever
    // object is being parsed.
    return [member](AppOptions& o, const std::string& v) {
        o.*member = v;
        return !v.empty();
    };
}

/// A finite number, not below zero.
template <typename T, typename M> OptionApply number(M AppOptions::*member) {
    // T is named by the caller and M deduced, because the member may be an optional that wraps the
    // number type.
    return [member](AppOptions& o, const std::string& v) {
        T n{};
        if (!parseNumber(v, n)) return false;
        // Unsigned types need no such test: from_chars already refuses a minus sign for them.
        if constexpr (std::is_signed_v<T>)
            if (n < 0) return false;
        o.*member = n;
        return true;
    };
}

/// An option the platform settings own: checked there, kept in order for start-up.
OptionApply platformOption(const char* name) {
    return [name](AppOptions& o, const std::string& v) {
        // A throwaway object that only answers whether the value is acceptable. What is kept is
        // the text, which GameRun::start() passes to PlatformSettings::load().
        PlatformSettings probe;
        if (!probe.applyOption(name, v)) return false;
        o.platform.emplace_back(name, v);
        return true;
    };
}

// Built on the first call and kept for the process, so pointers to rows stay valid. The order here
// is the order of the help.
const std::vector<OptionRule>& rules() {
    static const std::vector<OptionRule> list = {
        {"--headless", nullptr, "run without a window: fixed frames (--fps), deterministic, as fast as the CPU allows",
         flag(&AppOptions::headless)},
        {"--fps", "N",
         "frames a second: the fixed step of headless and offscreen runs, the cap of a window's, 1 to 1000 (default "
         "60)",
         [](AppOptions& o, const std::string& v) {
             // Tells an explicit --fps 60 from the default 60. The lower bound of 1 also keeps
             // GameRun's 1 / fps from dividing by zero.
             o.fpsGiven = true;
             return parseNumber(v, o.fps) && o.fps >= 1 && o.fps <= 1000;
         }},
        {"--realtime", nullptr, "pace headless frames to the wall clock (runs that wait on the network or a person)",
         flag(&AppOptions::realtime)},
        {"--seconds", "N", "stop with status 0 after N seconds of game time", number<double>(&AppOptions::seconds)},
        {"--frames", "N", "stop with status 0 after N frames", number<long>(&AppOptions::frames)},
        {"--data-dir", "DIR", "keep the preference store and the log in DIR instead of the XDG data directory",
         text(&AppOptions::dataDir)},
        {"--scene", "NAME", "start in the scene NAME (content/scenes/NAME.json) instead of the splash",
         text(&AppOptions::scene)},
        {"--content", "DIR", "read build order, scenes and templates from DIR first (mods, tests)",
         text(&AppOptions::content)},
        {"--seed", "N", "seed the one random generator, so a headless run repeats exactly",
         number<unsigned long long>(&AppOptions::seed)},
        {"--screenshot", "FILE",
         "write a PNG of the frame at the time given by --at (renders offscreen when no display)",
         text(&AppOptions::screenshot)},
        {"--at", "SECONDS", "game time of the --screenshot frame (default 0: the first frame)",
         number<double>(&AppOptions::screenshotAt)},
        {"--window", "WxH",
         "window size in pixels, e.g. 1280x720 (16:9) or 2400x1080 (20:9); without a display the frames are drawn "
         "offscreen",
         [](AppOptions& o, const std::string& v) { return o.window = parseSize(v, o.width, o.height); }},
        {"--script", "FILE",
         "feed timed input from FILE: seconds after the start, click an object at a scene path or press a key",
         text(&AppOptions::script)},
        {"--network", "on|off", "force network reachability instead of checking it", platformOption("--network")},
        {"--clock", "MM-dd-yyyy/HH:mm:ss", "start the device clock at this local time, running on from it",
         platformOption("--clock")},
        {"--promo-server", "URL", "base address of the cross-promotion server (else \"promoServer\" in settings.json)",
         platformOption("--promo-server")},
        {"--ads", "fill|nofill|fail", "how the simulated advert network answers (testing by hand)",
         platformOption("--ads")},
        {"--review-error", "N", "error code every store review request ends with (testing by hand)",
         platformOption("--review-error")},
        {"--autoplay", "centre|off|none",
         "play by pressing the controls: gas with the needle in the centre, off-centre, or never",
         [](AppOptions& o, const std::string& v) {
             // "none" is stored as text like the others, so it counts as a player in the --levels
             // check below, which asks only whether this is empty.
             o.autoplay = v;
             return v == "centre" || v == "off" || v == "none";
         }},
        {"--levels", "N", "stop with status 0 after N level outcomes (won or lost)",
         [](AppOptions& o, const std::string& v) { return parseNumber(v, o.levels.emplace()) && *o.levels >= 1; }},
        {"--soak", nullptr,
         "with --levels: report memory, time per level, what each reload leaves alive and the balance at the "
         "end; status 1 when one is off",
         flag(&AppOptions::soak)},
        {"--stats", nullptr,
         "at the end, print what the frame's phases took (median, 99th percentile, worst), each scene load, the "
         "draw calls, the frames a window presented, its 3D scale and the peak memory",
         flag(&AppOptions::stats)},
        {"--quality", "LEVEL",
         "auto, high, medium or low: the 3D look for this run, over the stored \"graphicsQuality\" (default auto)",
         [](AppOptions& o, const std::string& v) { return (o.quality = parseGraphicsQuality(v)).has_value(); }},
        {"--buy-unlocks", nullptr, "with --autoplay: buy every unlock the balance covers before playing",
         flag(&AppOptions::buyUnlocks)},
        {"--help", nullptr, "show this help", flag(&AppOptions::help)},
    };
    return list;
}

} // namespace

std::string appUsage() {
    std::ostringstream out;
    const std::string& command = Application::name().command;
    out << "usage: " << command << " [options]\n"
        << "       " << command
        << " [--data-dir DIR] prefs list | get KEY | set KEY int|float|string VALUE  [--data-dir DIR]\n"
        << "       " << command << " levels check [SCENE...] [--fps N] [--jobs N] [--coarse] [--fresh]\n\n"
        << "options:\n";
    for (const OptionRule& s : rules()) {
        std::string left = std::string(s.name) + (s.value ? std::string(" ") + s.value : "");
        // Pads the left column to 28 characters: "--fps N" has 7 and gets 21 spaces. Longer
        // entries get one space, as the unsigned subtraction would wrap.
        out << "  " << left << std::string(left.size() < 28 ? 28 - left.size() : 1, ' ') << s.help << '\n';
    }
    return out.str();
}

// `args` starts after the program name. On failure the result is nullopt and `error` holds the
// message; on success `error` is left alone.
std::optional<AppOptions> parseAppOptions(const std::vector<std::string>& args, std::string& error) {
    AppOptions options;
    std::size_t i = 0;
    // The prefs words are its own; only --data-dir is shared with the game, before or after them.
    const bool dataDirFirst = args.size() >= 3 && args[0] == "--data-dir" && args[2] == "prefs";
    if (dataDirFirst || (!args.empty() && args[0] == "prefs")) {
        std::vector<std::string> words;
        bool haveDataDir = false;
        // With `--data-dir d prefs get K`, index 0 takes d and moves on to 1, index 2 is skipped,
        // and the words are get and K. In the other form the loop starts just past "prefs".
        for (i = dataDirFirst ? 0 : 1; i < args.size(); ++i) {
            if (dataDirFirst && i == 2) continue; // the word "prefs"
            if (args[i] != "--data-dir") {
                words.push_back(args[i]);
                continue;
            }
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = "--data-dir needs a value DIR";
                return std::nullopt;
            }
            // The `given` set below is not reached on this path, so a repeat is caught here.
            if (haveDataDir) {
                error = "--data-dir given twice";
                return std::nullopt;
            }
            haveDataDir = true;
            options.dataDir = args[++i];
        }
        // Set even when no words follow, so that runApp() still runs the command and not the game.
        options.prefsCommand = words;
        return options;
    }
    // Recognised only as the first argument; after an option it is reported as unknown.
    if (!args.empty() && args[0] == "levels") {
        // The level checker reads its own words (LevelsCommand).
        options.levelsCommand = std::vector<std::string>(args.begin() + 1, args.end());
        return options;
    }
    // The views point at the names in the static table, which outlive the set.
    std::set<std::string_view> given;
    for (; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const OptionRule* option = nullptr;
        // Names must match exactly, so "--fps=30" is unknown.
        for (const OptionRule& s : rules())
            if (arg == s.name) option = &s;
        if (!option) {
            error = "unknown option " + arg + " (see --help)";
            return std::nullopt;
        }
        // The last one winning would hide a slip (--fps 60 ... --fps 30): which one was meant?
        if (!given.insert(option->name).second) {
            error = arg + " given twice";
            return std::nullopt;
        }
        std::string value;
        // The next argument is taken whatever it begins with: "--at -1" is reported as a bad
        // value, not as an unknown option.
        if (option->value) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value " + option->value;
                return std::nullopt;
            }
            value = args[++i];
        }
        if (!option->apply(options, value)) {
            // For example, --fps 0 gives: bad value for --fps: "0" (expected N).
            const std::string expected = std::string(" (expected ") + (option->value ? option->value : "nothing") + ")";
            if (value.empty())
                error = arg + " was given an empty value" + expected;
            else
                error = "bad value for " + arg + ": \"" + value + "\"" +
                        (beyondIntRange(value) ? " is out of range" : "") + expected;
            return std::nullopt;
        }
    }
    // Checked after the loop so that --soak and --levels may come in either order.
    if (options.soak && !options.levels) {
        error = "--soak needs --levels N: the report comes after the last level";
        return std::nullopt;
    }
    // Nobody would play the levels to an end: the run would go on for ever.
    if (options.levels && options.autoplay.empty() && options.script.empty()) {
        // Names the option the user most likely thought of; --soak reaches this point only
        // together with --levels.
        error = std::string(options.soak ? "--soak" : "--levels") +
                " needs a player: --autoplay centre|off|none or a --script FILE; without one no level ends";
        return std::nullopt;
    }
    return options;
}

} // namespace nj
