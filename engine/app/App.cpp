#include "engine/app/App.h"

#include "engine/app/AppLifecycle.h"
#include "engine/app/CommandLinePaths.h"
#include "engine/app/DataDirectoryLock.h"
#include "engine/app/FrameCap.h"
#include "engine/app/OneLine.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Content.h"
#include "engine/core/DataDirectory.h"
#include "engine/core/Display.h"
#include "engine/core/FrameStatistics.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessMemory.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsCommand.h"
#include "engine/scene/SceneReader.h"
#include "engine/ui/InputScript.h"

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <thread>

namespace nj {
namespace {

using Clock = std::chrono::steady_clock;
constexpr float longestFrame = 0.1f; ///< a stalled window frame is not caught up beyond this

bool haveDisplayServer() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

/// Offscreen rendering is for screenshots and checks: it runs the same fixed frames as headless.
bool offscreenDriver() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return (driver && std::string(driver) == "offscreen") || !haveDisplayServer();
}

std::unique_ptr<Display> openDisplay(const AppOptions& o) {
    DisplayOptions d;
    d.width = o.width;
    d.height = o.height;
    d.offscreen = offscreenDriver();
    if (d.offscreen && o.screenshot.empty() && !o.window) {
        Log::info("no display: running headless");
        return nullptr;
    }
    return Display::create(d);
}

/// Whether the run has done what the command line asked for.
struct StopRule {
    const AppOptions& o;
    const FrameDriver* driver;
    bool screenshotTaken = false;
    bool done(long frames) const {
        if (Application::quitRequested()) return true;
        if (driver && driver->finished()) return true;
        if (o.frames && frames >= *o.frames) return true;
        if (o.seconds) {
            // Game time; a paused game would never get there, so a paused run ends on real time.
            // Time reads the start of the frame just run; add the frame itself.
            constexpr double tolerance = 1e-6;
            if (Time::time() + Time::deltaTime() + tolerance >= *o.seconds) return true;
            if (Time::timeScale() == 0 && Time::unscaledTime() + Time::unscaledDeltaTime() + tolerance >= *o.seconds)
                return true;
        }
        return !o.screenshot.empty() && screenshotTaken && !o.frames && !o.seconds;
    }
};

/// Ctrl-C and a polite kill end the run like closing the window. SDL's own handlers are off:
/// they turn the signals into window events, which a headless run never reads.
void catchStopSignals() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    for (int sig : {SIGINT, SIGTERM}) std::signal(sig, [](int) { Application::quit(); });
}

int runGame(const AppOptions& o, const std::filesystem::path& dataDir, FrameDriver* driver) {
    catchStopSignals();
    if (!o.screenshot.empty() && o.headless) {
        Log::error(
            "--screenshot needs a rendered frame: leave out --headless (it renders offscreen without a display)");
        return 2;
    }
    // Before anything of the directory is touched, the log included: the running game owns it.
    std::optional<DataDirectoryLock> lock;
    if (!dataDir.empty()) lock.emplace(dataDir);
    if (lock && lock->state() == DataDirectoryLock::State::Taken) {
        std::cerr << Application::name().command << ": a game is already running on " << oneLine(dataDir.string())
                  << " (one game a data directory; --data-dir DIR plays another)\n";
        return 1;
    }
    if (!dataDir.empty()) Log::openFile(dataDir / (Application::name().command + ".log"));
    if (lock && lock->state() == DataDirectoryLock::State::Unavailable)
        Log::warn("cannot lock ", oneLine(lock->file().string()), ": a second game on this directory goes unnoticed");
    Random::seed(o.seed ? *o.seed : (o.headless ? 1 : std::random_device{}()));

    std::unique_ptr<PreferenceStore> store =
        dataDir.empty() ? std::make_unique<PreferenceStore>()
                        : std::make_unique<PreferenceStore>(dataDir / PreferenceStore::fileName);
    Prefs::use(store.get());

    if (!o.content.empty()) {
        std::vector<std::filesystem::path> roots = Content::defaultRoots();
        roots.insert(roots.begin(), o.content);
        Content::setRoots(roots);
    }
    std::shared_ptr<SceneReader> reader;
    try {
        reader = std::make_shared<SceneReader>();
    } catch (const SceneError& e) {
        Log::error(oneLine(e.what(), 400));
        return 2;
    }
    SceneManager::setSource(reader);
    std::optional<InputScript> script;
    if (!o.script.empty()) {
        std::string error;
        script = InputScript::load(o.script, error);
        if (!script) {
            Log::error(oneLine(error, 400)); // names the file already
            Prefs::use(nullptr);
            return 2;
        }
    }

    DesktopPlatform services(PlatformSettings::load(dataDir, o.platform));
    services.setViewSize(o.width, o.height);

    // The first scene builds on a worker while the window and its GL context come up.
    if (o.scene.empty())
        SceneManager::buildAhead(0);
    else
        SceneManager::buildAhead(o.scene);
    std::unique_ptr<Display> display = o.headless ? nullptr : openDisplay(o);
    if (!o.screenshot.empty() && !display) {
        Log::error("--screenshot: no window could be opened to render into");
        Runtime::reset(); // waits for the first scene's build
        Prefs::use(nullptr);
        return 2;
    }
    // Fixed frames (headless, offscreen) run far faster than a worker builds a scene; fixing
    // the switch to the frame after the request keeps such runs repeatable.
    const bool liveWindow = display && !offscreenDriver();
    // The log has the notice already; a player at a window sees it too, once.
    if (liveWindow)
        store->onNotSaving([](const std::string& message) {
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "Needle Jump", message.c_str(), nullptr);
        });
    SceneManager::setDeterministicLoads(!liveWindow && !o.realtime);
    // Without a window there is no first frame to hurry: the audio device opens before the
    // first scene rather than inside the load that makes its first source.
    if (!display) AudioDevice::open();
    // From before the first load, which has its line too.
    std::unique_ptr<FrameStatistics> stats = o.stats ? std::make_unique<FrameStatistics>() : nullptr;
    const FrameStatistics::Recording recording(stats.get());
    using Phase = FrameStatistics::Phase;
    const auto lap = [&stats](Phase phase) {
        if (stats) stats->lap(phase);
    };
    const bool opened = o.scene.empty() ? SceneManager::openNow(0) : SceneManager::openNow(o.scene);
    if (!opened) {
        Runtime::reset();
        Prefs::use(nullptr);
        return 2;
    }

    // Fixed frames: the step a phone's display rate gives (outcomes must not depend on it).
    const float fixedFrame = 1.0f / float(o.fps);
    const int frameCap = liveWindow ? windowFrameCap(o, *store) : o.fps;
    AppLifecycle lifecycle(display != nullptr);
    StopRule stop{o, driver};
    int status = 0;
    long frames = 0;
    Clock::time_point last = Clock::now();
    const Clock::time_point start = last;
    while (!stop.done(frames)) {
        if (stats) stats->beginFrame();
        if (display) {
            if (!display->pollEvents()) break;
            // The window may have been resized or turned: orientation follows the view.
            const Vec2 view = Input::screenSize();
            services.setViewSize(static_cast<int>(view.x), static_cast<int>(view.y));
        }
        float dt = fixedFrame;
        if (liveWindow) {
            Clock::time_point now = Clock::now();
            // The frame cap: vsync paces where the display gives it; without it (or on a faster
            // display) the loop sleeps, so a phone does not burn its battery on the menu. The
            // first frame is shown as soon as it is drawn: the cap paces the ones after it.
            const int cap = Time::timeScale() == 0 ? std::min(frameCap, pausedFrameCap) : frameCap;
            const auto earliest =
                last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / cap));
            if (frames > 0 && now < earliest) {
                lap(Phase::Other);
                std::this_thread::sleep_until(earliest);
                if (stats) stats->idle();
                now = Clock::now();
            }
            dt = std::min(std::chrono::duration<float>(now - last).count(), longestFrame);
            last = now;
        }
        // The frame about to run starts where the last one ended.
        if (script) script->feed(Time::unscaledTime() + Time::unscaledDeltaTime());
        lifecycle.beforeFrame();
        if (driver) {
            lap(Phase::Other);
            driver->beforeFrame();
            lap(Phase::Driver);
        }
        Runtime::frame(dt);
        ++frames;
        if (display) {
            // The frame just run shows the game at the end of its step: --at 2 --seconds 2 is its last.
            if (!o.screenshot.empty() && !stop.screenshotTaken &&
                Time::time() + Time::deltaTime() + 1e-6 >= o.screenshotAt) {
                stop.screenshotTaken = true;
                if (display->saveScreenshot(o.screenshot))
                    Log::info("screenshot written: ", o.screenshot.string());
                else
                    status = 1; // asked for a picture and got none: not a success
            }
            display->present();
            lap(Phase::Present);
            if (stats) {
                const DrawCounts drawn = display->lastFrameDrawn();
                stats->drew(drawn.drawCalls, drawn.triangles);
            }
            // The first frame is shown; what it did not need is readied now, before the second:
            // the 3D passes and the audio device (opened once, here, not inside a scene load).
            if (frames == 1) {
                display->prepare();
                AudioDevice::open();
            }
        }
        if (driver) {
            lap(Phase::Other);
            driver->afterFrame();
            lap(Phase::Driver);
        }
        if (stats) stats->endFrame();
        if (!liveWindow && o.realtime) {
            std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                                      std::chrono::duration<double>(frames * double(fixedFrame))));
        }
    }
    Log::info("run ended after ", frames, " frames, ", Time::time() + Time::deltaTime(), " s of game time");
    if (!o.screenshot.empty() && !stop.screenshotTaken) {
        Log::error("--screenshot: the run ended before ", o.screenshotAt, " s; no picture was taken");
        status = 1;
    }
    if (driver && status == 0) status = driver->exitStatus();
    if (stats)
        for (const std::string& line : stats->lines(peakResidentBytes())) Log::info(line);
    Runtime::reset();
    AudioDevice::shutdown(); // the scenes' sources are gone; close the mixer before the window
    Prefs::use(nullptr);
    Log::closeFile();
    return status;
}

} // namespace

int runApp(const AppOptions& o, std::span<const PrefKeyRule> gameKeys, FrameDriver* driver) {
    if (o.help) {
        std::cout << appUsage();
        return 0;
    }
    if (const std::string problem = commandLinePathProblem(o); !problem.empty()) {
        std::cerr << "needlejump: " << problem << '\n';
        return 2;
    }
    try {
        const std::filesystem::path dataDir = DataDirectory::resolve(o.dataDir);
        if (o.prefsCommand) return runPrefsCommand(*o.prefsCommand, dataDir, std::cout, std::cerr, gameKeys);
        return runGame(o, dataDir, driver);
    } catch (const std::filesystem::filesystem_error& e) {
        // A path that changed between the checks and its use: still one line and a usage status.
        std::cerr << "needlejump: " << oneLine(e.what(), 400) << '\n';
        return 2;
    }
}

} // namespace nj
