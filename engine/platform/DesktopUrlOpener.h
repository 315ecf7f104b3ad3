// Hands a web address to the desktop's opener program (xdg-open) as a single argument, started
// with fork and execvp: no shell ever sees the address.
#pragma once

#include "engine/platform/UrlOpener.h"

namespace nj {

class DesktopUrlOpener final : public UrlOpener {
public:
    /// `program` is looked up on PATH; tests pass a recording script instead of xdg-open.
    explicit DesktopUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}

protected:
    bool launch(const std::string& url) override;

private:
    std::string program_;
};

} // namespace nj
