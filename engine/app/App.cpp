#include "engine/app/App.h"

#include "engine/app/AppLifecycle.h"
#include "engine/app/CommandLinePaths.h"
#include "engine/app/DataDirectoryLock.h"
#include "engine/app/FrameCap.h"
#include "engine/app/FramePacer.h"
#include "engine/app/MainLoop.h"
#include "engine/app/OneLine.h"
#include "engine/app/QualitySetting.h"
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

bool haveDisplayServer() {
#ifdef __EMSCRIPTEN__
    return true; // the page's canvas
#else
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
#endif
}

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

/// One run of the game, from its first scene to its last frame. It lives on the heap so a browser,
/// which calls the frame from its own event loop long after runApp() returned, finds it whole.
class GameRun final : public LoopBody {
public:
    GameRun(const AppOptions& options, std::filesystem::path dataDir, FrameDriver* driver)
        : o(options), dataDir_(std::move(dataDir)), driver_(driver), stop_{o, driver} {}
    /// Everything up to the first frame; a status when the run cannot start.
    std::optional<int> start();
    bool step() override;
    int finish() override;

private:
    using Phase = FrameStatistics::Phase;
    void lap(Phase phase) {
        if (stats_) stats_->lap(phase);
    }

    const AppOptions o;
    const std::filesystem::path dataDir_;
    FrameDriver* driver_;
    std::optional<DataDirectoryLock> lock_; ///< held for the run; released last
    std::unique_ptr<PreferenceStore> store_;
    std::optional<InputScript> script_;
    std::unique_ptr<DesktopPlatform> services_;
    std::unique_ptr<Display> display_;
    std::optional<AppLifecycle> lifecycle_;
    bool liveWindow_ = false;
    std::unique_ptr<FrameStatistics> stats_;
    std::optional<FrameStatistics::Recording> recording_;
    QualitySetting quality_{o};
    float fixedFrame_ = 1.0f / 60;
    int frameCap_ = 60;
    StopRule stop_;
    int status_ = 0;
    long frames_ = 0;
    Clock::time_point last_;
    FramePacer pacer_; ///< when a live window's next frame may start
    Clock::time_point start_;
};

std::optional<int> GameRun::start() {
    catchStopSignals();
    if (!o.screenshot.empty() && o.headless) {
        Log::error(
            "--screenshot needs a rendered frame: leave out --headless (it renders offscreen without a display)");
        return 2;
    }
    // Before anything of the directory is touched, the log included: the running game owns it.
    if (!dataDir_.empty()) lock_.emplace(dataDir_);
    if (lock_ && lock_->state() == DataDirectoryLock::State::Taken) {
        std::cerr << Application::name().command << ": a game is already running on " << oneLine(dataDir_.string())
                  << " (one game a data directory; --data-dir DIR plays another)\n";
        return 1;
    }
    if (!dataDir_.empty()) Log::openFile(dataDir_ / (Application::name().command + ".log"));
    if (lock_ && lock_->state() == DataDirectoryLock::State::Unavailable)
        Log::warn("cannot lock ", oneLine(lock_->file().string()), ": a second game on this directory goes unnoticed");
    Random::seed(o.seed ? *o.seed : (o.headless ? 1 : std::random_device{}()));

    store_ = dataDir_.empty() ? std::make_unique<PreferenceStore>()
                              : std::make_unique<PreferenceStore>(dataDir_ / PreferenceStore::fileName);
    Prefs::use(store_.get());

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
    if (!o.script.empty()) {
        std::string error;
        script_ = InputScript::load(o.script, error);
        if (!script_) {
            Log::error(oneLine(error, 400)); // names the file already
            Prefs::use(nullptr);
            return 2;
        }
    }

    services_ = std::make_unique<DesktopPlatform>(PlatformSettings::load(dataDir_, o.platform));
    services_->setViewSize(o.width, o.height);

    // The first scene builds on a worker while the window and its GL context come up.
    if (o.scene.empty())
        SceneManager::buildAhead(0);
    else
        SceneManager::buildAhead(o.scene);
    display_ = o.headless ? nullptr : openDisplay(o);
    if (!o.screenshot.empty() && !display_) {
        Log::error("--screenshot: no window could be opened to render into");
        Runtime::reset(); // waits for the first scene's build
        Prefs::use(nullptr);
        return 2;
    }
    // Fixed frames (headless, offscreen) run far faster than a worker builds a scene; fixing
    // the switch to the frame after the request keeps such runs repeatable.
    liveWindow_ = display_ && !offscreenDriver();
    // The log has the notice already; a player at a window sees it too, once.
    if (liveWindow_)
        store_->onNotSaving([](const std::string& message) {
            SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, "Needle Jump", message.c_str(), nullptr);
        });
    SceneManager::setDeterministicLoads(!liveWindow_ && !o.realtime);
    // Without a window there is no first frame to hurry: the audio device opens before the
    // first scene rather than inside the load that makes its first source.
    if (!display_) AudioDevice::open();
    // From before the first load, which has its line too.
    if (o.stats) stats_ = std::make_unique<FrameStatistics>();
    recording_.emplace(stats_.get());
    const bool opened = o.scene.empty() ? SceneManager::openNow(0) : SceneManager::openNow(o.scene);
    if (!opened) {
        Runtime::reset();
        Prefs::use(nullptr);
        return 2;
    }

    // Fixed frames: the step a phone's display rate gives (outcomes must not depend on it).
    fixedFrame_ = 1.0f / float(o.fps);
    frameCap_ = liveWindow_ ? windowFrameCap(o, *store_) : o.fps;
    lifecycle_.emplace(display_ != nullptr);
    last_ = Clock::now();
    start_ = last_;
    return std::nullopt;
}

bool GameRun::step() {
    if (stop_.done(frames_)) return false;
    if (stats_) stats_->beginFrame();
    if (display_) {
        if (!display_->pollEvents()) return false;
        // The window may have been resized or turned: orientation follows the view.
        const Vec2 view = Input::screenSize();
        services_->setViewSize(static_cast<int>(view.x), static_cast<int>(view.y));
    }
    float dt = fixedFrame_;
    Clock::time_point workStart{};
    double budget = 0;
    if (liveWindow_) {
        Clock::time_point now = Clock::now();
        // The frame cap: vsync paces where the display gives it; without it (or on a faster
        // display) the loop sleeps (FramePacer.h), so a phone does not burn its battery on the menu.
        const int cap = Time::timeScale() == 0 ? std::min(frameCap_, pausedFrameCap) : frameCap_;
        const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / cap));
        if (pacer_.early(now)) {
            lap(Phase::Other);
            // A browser calls again on its next animation frame; sleeping would stall the page.
            if (!MainLoop::sleepsBetweenFrames()) {
                if (stats_) stats_->idle();
                return true;
            }
            std::this_thread::sleep_until(pacer_.due());
            if (stats_) stats_->idle();
            now = Clock::now();
        }
        pacer_.frameStarts(now, period);
        dt = std::min(std::chrono::duration<float>(now - last_).count(), longestFrame);
        last_ = now;
        workStart = now;
        budget = 1.0 / cap;
    }
    if (display_) display_->setQuality(quality_.current(*store_));
    // The frame about to run starts where the last one ended.
    if (script_) script_->feed(Time::unscaledTime() + Time::unscaledDeltaTime());
    lifecycle_->beforeFrame();
    if (driver_) {
        lap(Phase::Other);
        driver_->beforeFrame();
        lap(Phase::Driver);
    }
    // What another process stored (`prefs set` beside the game) is read before the frame that
    // may show or build on it.
    store_->noticeOtherCommits();
    Runtime::frame(dt);
    ++frames_;
    if (display_) {
        // The frame just run shows the game at the end of its step: --at 2 --seconds 2 is its last.
        if (!o.screenshot.empty() && !stop_.screenshotTaken &&
            Time::time() + Time::deltaTime() + 1e-6 >= o.screenshotAt) {
            stop_.screenshotTaken = true;
            if (display_->saveScreenshot(o.screenshot))
                Log::info("screenshot written: ", o.screenshot.string());
            else
                status_ = 1; // asked for a picture and got none: not a success
        }
        display_->present();
        lap(Phase::Present);
        if (liveWindow_) display_->frameTook(std::chrono::duration<double>(Clock::now() - workStart).count(), budget);
        if (stats_) {
            const DrawCounts drawn = display_->lastFrameDrawn();
            stats_->drew(drawn.drawCalls, drawn.triangles);
            stats_->presented(display_->sceneScale());
        }
        // The first frame is shown; what it did not need is readied now, before the second:
        // the 3D passes and the audio device (opened once, here, not inside a scene load).
        if (frames_ == 1) {
            display_->prepare();
            AudioDevice::open();
        }
    }
    if (driver_) {
        lap(Phase::Other);
        driver_->afterFrame();
        lap(Phase::Driver);
    }
    if (stats_) stats_->endFrame();
    if (!liveWindow_ && o.realtime) {
        std::this_thread::sleep_until(start_ + std::chrono::duration_cast<Clock::duration>(
                                                   std::chrono::duration<double>(frames_ * double(fixedFrame_))));
    }
    return true;
}

int GameRun::finish() {
    Log::info("run ended after ", frames_, " frames, ", Time::time() + Time::deltaTime(), " s of game time");
    if (!o.screenshot.empty() && !stop_.screenshotTaken) {
        Log::error("--screenshot: the run ended before ", o.screenshotAt, " s; no picture was taken");
        status_ = 1;
    }
    if (driver_ && status_ == 0) status_ = driver_->exitStatus();
    if (stats_)
        for (const std::string& line : stats_->lines(peakResidentBytes())) Log::info(line);
    Runtime::reset();
    AudioDevice::shutdown(); // the scenes' sources are gone; close the mixer before the window
    Prefs::use(nullptr);
    Log::closeFile();
    return status_; // the window, the services and the store close with this object
}

int runGame(const AppOptions& o, const std::filesystem::path& dataDir, FrameDriver* driver) {
    auto run = std::make_unique<GameRun>(o, dataDir, driver);
    if (const std::optional<int> failed = run->start()) return *failed;
    return MainLoop::run(std::move(run));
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
