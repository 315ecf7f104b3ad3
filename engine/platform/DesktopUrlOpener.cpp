#include "engine/platform/DesktopUrlOpener.h"

#include "engine/core/Log.h"

#include <sys/wait.h>
#include <unistd.h>

namespace nj {

bool DesktopUrlOpener::launch(const std::string& url) {
    // Everything the child needs is prepared before fork: after it only exec and _exit are safe.
    std::string program = program_;
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    const pid_t child = fork();
    if (child < 0) {
        Log::error("open address: fork failed");
        return false;
    }
    if (child == 0) {
        // A second fork lets the opener outlive us without leaving a zombie: our direct child
        // exits at once and the grandchild is adopted by init.
        if (fork() == 0) {
            execvp(argv[0], argv);
            _exit(127);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    Log::info("open address: ", url);
    return true;
}

} // namespace nj
