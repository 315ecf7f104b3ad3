// The browser's HTTP facility, on emscripten's fetch: the page's own network stack does the
// transfer (its cookies, its proxy, its rules on other origins), and its answer arrives on the
// page's event loop between frames. Answers wait in a queue until pump() hands them to their
// handles, as the desktop's do; images are decoded there. Only http and https are spoken.
#pragma once

#include "engine/platform/Http.h"

#include <cstdint>
#include <deque>
#include <map>

namespace nj {

class BrowserHttp final : public Http {
public:
    explicit BrowserHttp(HttpSettings settings = {});
    ~BrowserHttp() override;
    BrowserHttp(const BrowserHttp&) = delete;
    BrowserHttp& operator=(const BrowserHttp&) = delete;

    HttpHandle postForm(const std::string& url, const std::vector<FormField>& fields) override;
    HttpHandle getImage(const std::string& url) override;
    void pump() override;

    /// One transfer the browser is carrying out; its answer, once the browser has it.
    struct Transfer {
        BrowserHttp* owner = nullptr;
        std::uint64_t id = 0;
        bool image = false;
        std::string body; ///< form posts: sent from here, so it must outlive the request
        std::string text;
        std::string error;
        std::string mediaType;
    };

private:
    HttpHandle start(const std::string& url, bool image, std::string body);
    friend void finishTransfer(Transfer& t, std::string text, std::string error);

    HttpSettings settings_;
    std::uint64_t nextId_ = 1;
    std::map<std::uint64_t, HttpHandle> waiting_;
    std::map<std::uint64_t, Transfer*> running_; ///< owned by their fetches until they end
    std::deque<Transfer*> answered_;             ///< owned here until pump()
};

} // namespace nj
