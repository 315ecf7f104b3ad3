// Opens a web address in a new tab of the browser, apart from the game's page (noopener: the
// opened page gets no handle on ours).
#pragma once

#include "engine/platform/UrlOpener.h"

namespace nj {

class BrowserUrlOpener final : public UrlOpener {
protected:
    bool launch(const std::string& url) override;
};

} // namespace nj
