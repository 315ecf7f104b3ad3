// Records the addresses the game opened (after the same http/https check as the desktop).
#pragma once

#include "engine/platform/UrlOpener.h"

#include <vector>

namespace nj {

class ScriptedUrlOpener final : public UrlOpener {
public:
    const std::vector<std::string>& opened() const { return opened_; }

protected:
    bool launch(const std::string& url) override {
        opened_.push_back(url);
        return true;
    }

private:
    std::vector<std::string> opened_;
};

} // namespace nj
