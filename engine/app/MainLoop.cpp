/*
 * Steps the body on the caller's thread until false, then returns finish()'s status.
 */
#include "engine/app/MainLoop.h"

namespace nj {

int MainLoop::run(std::unique_ptr<LoopBody> body) {
    while (body->step()) {}
    return body->finish();
}

bool MainLoop::sleepsBetweenFrames() { return true; }

} // namespace nj
