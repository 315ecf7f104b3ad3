#include "engine/app/MainLoop.h"
#include "engine/core/Log.h"

#include <emscripten.h>

namespace nj {
namespace {

void callStep(void* arg) {
    auto* body = static_cast<LoopBody*>(arg);
    if (body->step()) return;
    emscripten_cancel_main_loop();
    const int status = body->finish();
    delete body;
    Log::info("run ended with status ", status);
}

} // namespace

int MainLoop::run(std::unique_ptr<LoopBody> body) {
    // Paced by the browser's animation frames (0: no fps of our own); runApp() returns while the
    // page goes on calling the step.
    emscripten_set_main_loop_arg(callStep, body.release(), 0, false);
    return 0;
}

bool MainLoop::sleepsBetweenFrames() { return false; }

} // namespace nj
