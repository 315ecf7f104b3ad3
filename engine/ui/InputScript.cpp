/*
 * Turns script text into time-ordered events and replays them into Input and Application as the
 * clock reaches them. load() reads a file and hands its text to parse(), which yields a whole
 * script or the first bad line's error. feed() walks the sorted events with next_, which only
 * moves forward, so each event is handled once. Scene paths stay text until their event is due,
 * when pointOf() resolves them; held_ carries a press over to later calls.
 */
#include "engine/ui/InputScript.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace nj {
namespace {

// Matches the whole name, case included; "escape" or an empty name finds nothing.
std::optional<Key> keyNamed(const std::string& name) {
    static const std::pair<const char*, Key> names[] = {
        {"Escape", Key::Escape},     {"Space", Key::Space},
        {"Return", Key::Return},     {"Left", Key::Left},
        {"Right", Key::Right},       {"Up", Key::Up},
        {"Down", Key::Down},         {"GamepadA", Key::GamepadA},
        {"GamepadB", Key::GamepadB}, {"GamepadStart", Key::GamepadStart}};
    for (const auto& [n, k] : names)
        if (name == n) return k;
    return std::nullopt;
}

/// The window point of a click or down: the given fractions of the object's rectangle.
std::optional<Vec2> pointOf(const InputScript::Event& e) {
    Scene* scene = SceneManager::activeScene();
    SceneObject* o = scene ? scene->find(e.path) : nullptr;
    // Nothing comes back for an object that is inactive or has no canvas at or above it. With a
    // rectangle at x 100, 200 wide, a fraction of 0.3 gives pixel 160.
    const auto at = o ? UiLayout::locate(*o, Input::screenSize()) : std::nullopt;
    if (!at) {
        Log::warn("script: no active UI object at ", e.path, " at ", e.time, " s");
        return std::nullopt;
    }
    return at->rect.min() + Vec2(at->rect.w, at->rect.h) * e.at;
}

} // namespace

std::optional<InputScript> InputScript::parse(const std::string& text, std::string& error) {
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        const auto fail = [&](const std::string& why) {
            error = std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        std::istringstream words(line);
        std::string first;
        if (!(words >> first) || first[0] == '#') continue;
        Event e;
        std::string verb;
        try {
            std::size_t used = 0;
            e.time = std::stod(first, &used);
            // stod() stops at the first character it cannot use: "1.5s" gives 1.5 with `used` 3 of
            // 4, so the word is refused.
            if (used != first.size()) throw std::invalid_argument(first);
        } catch (const std::exception&) {
            return fail("expected a time in seconds, got \"" + first + "\"");
        }
        // stod() also accepts "inf" and "nan"; a NaN would break the ordering the sort relies on,
        // and neither would come due in feed().
        if (!std::isfinite(e.time) || e.time < 0) return fail("the time must be 0 or more seconds");
        if (!(words >> verb))
            return fail("expected click, tap, down, up, key, background or foreground after the time");
        if (verb == "click" || verb == "down") {
            e.kind = verb == "click" ? Event::Kind::Click : Event::Kind::Down;
            if (!(words >> e.path)) return fail(verb + " needs a scene path");
            if (words >> e.at.x) {
                if (!(words >> e.at.y)) return fail(verb + " needs two fractions after the path, or none");
                if (!(e.at.x >= 0 && e.at.x <= 1 && e.at.y >= 0 && e.at.y <= 1))
                    return fail(verb + " fractions must be from 0 to 1");
            } else {
                // With nothing after the path, `at` keeps its centre default. Clearing the failed
                // state lets the check for extra words below still see a word that is not a
                // number, as in "click A/B slow".
                words.clear();
            }
        } else if (verb == "up") {
            e.kind = Event::Kind::Up;
        } else if (verb == "tap") {
            e.kind = Event::Kind::Tap;
            if (!(words >> e.pixel.x >> e.pixel.y)) return fail("tap needs two pixel coordinates");
        } else if (verb == "key") {
            e.kind = Event::Kind::Key;
            std::string name;
            words >> name;
            const auto key = keyNamed(name);
            if (!key) return fail("unknown key \"" + name + "\"");
            e.key = *key;
        } else if (verb == "background") {
            e.kind = Event::Kind::Background;
        } else if (verb == "foreground") {
            e.kind = Event::Kind::Foreground;
        } else {
            return fail("unknown event \"" + verb + "\"");
        }
        std::string extra;
        if (words >> extra) return fail("unexpected \"" + extra + "\" at the end of the line");
        script.events_.push_back(e);
    }
    // Lines may come in any time order. Events with equal times keep their file order, so a down
    // and an up written for the same second are not swapped.
    std::stable_sort(script.events_.begin(), script.events_.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
    return script;
}

std::optional<InputScript> InputScript::load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto script = parse(text.str(), error);
    // parse() left "LINE: reason" in `error`, so this gives a form like "demo.txt:3: reason".
    if (!script) error = file.string() + ":" + error;
    return script;
}

void InputScript::feed(double now) {
    // After a long frame several events may be due in one call; they go out in order, and presses
    // carry their own time, not `now`.
    for (; next_ < events_.size() && events_[next_].time <= now; ++next_) {
        const Event& e = events_[next_];
        const auto push = [&](PointerEvent::Kind kind, Vec2 pixel) { Input::pushPointer({kind, pixel, 0, e.time}); };
        switch (e.kind) {
        case Event::Kind::Key:
            Input::pushKeyDown(e.key, e.time);
            Input::pushKeyUp(e.key);
            break;
        case Event::Kind::Tap:
            push(PointerEvent::Kind::Down, e.pixel);
            push(PointerEvent::Kind::Up, e.pixel);
            break;
        case Event::Kind::Background: Application::setInForeground(false); break;
        case Event::Kind::Foreground: Application::setInForeground(true); break;
        case Event::Kind::Click:
            if (const auto at = pointOf(e)) {
                push(PointerEvent::Kind::Down, *at);
                push(PointerEvent::Kind::Up, *at);
            }
            break;
        case Event::Kind::Down:
            // If the object cannot be located, an earlier press stays held.
            if (const auto at = pointOf(e)) {
                if (held_) push(PointerEvent::Kind::Up, *held_); // one finger: a new press lifts the last
                push(PointerEvent::Kind::Down, *at);
                held_ = at;
            }
            break;
        case Event::Kind::Up:
            // Lifts at the pixel stored by the press, so the object may have moved or gone since.
            if (held_) push(PointerEvent::Kind::Up, *held_);
            held_.reset();
            break;
        }
    }
}

} // namespace nj
