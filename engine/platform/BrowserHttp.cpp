/*
 * Carries each request as a heap-allocated Transfer through a browser fetch and back to the
 * caller's handle. start() puts the handle in waiting_ and the transfer in running_; the fetch
 * callbacks copy what they need, and finishTransfer() moves the transfer to answered_. pump() then
 * checks size and type, decodes pictures, finishes the handle and deletes the transfer. The id
 * ties the containers together, and a transfer's owner pointer tells a late callback whether the
 * facility still exists.
 */
#include "engine/platform/BrowserHttp.h"

#include "engine/platform/ImageDecoder.h"
#include "engine/platform/UrlOpener.h"

#include <emscripten/fetch.h>

#include <cctype>
#include <cstring>

namespace nj {

// Ends the fetch's hold on a transfer. Leaving running_ on the way to answered_ matters: the
// destructor writes to whatever running_ lists, and pump() deletes what it takes from answered_.
void finishTransfer(BrowserHttp::Transfer& t, std::string text, std::string error) {
    t.text = std::move(text);
    t.error = std::move(error);
    if (!t.owner) {
        delete &t; // its facility closed while the browser still carried it out
        return;
    }
    t.owner->running_.erase(t.id);
    t.owner->answered_.push_back(&t);
}

namespace {

constexpr const char* formHeaders[] = {"Content-Type", "application/x-www-form-urlencoded", nullptr};

/// The media type the answer's Content-Type header names ("" for none).
std::string mediaTypeHeader(emscripten_fetch_t* fetch) {
    // One byte more than the length leaves room for the terminating NUL; a NUL or carriage return
    // left at a value's end is trimmed by mediaTypeOf().
    std::string headers(emscripten_fetch_get_response_headers_length(fetch) + 1, '\0');
    headers.resize(emscripten_fetch_get_response_headers(fetch, headers.data(), headers.size()));
    for (std::size_t at = 0; at < headers.size();) {
        std::size_t end = headers.find('\n', at);
        if (end == std::string::npos) end = headers.size();
        std::string line = headers.substr(at, end - at);
        at = end + 1;
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string name = line.substr(0, colon);
        // Header names are case-insensitive, so "Content-Type: Image/PNG" matches here and yields
        // "image/png".
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (name == "content-type") return mediaTypeOf(std::string_view(line).substr(colon + 1));
    }
    return {};
}

void onSuccess(emscripten_fetch_t* fetch) {
    auto& t = *static_cast<BrowserHttp::Transfer*>(fetch->userData);
    // Body, headers and status are all read before emscripten_fetch_close(), which frees the
    // fetch.
    std::string text(fetch->data, std::size_t(fetch->numBytes));
    t.mediaType = mediaTypeHeader(fetch);
    const unsigned short status = fetch->status;
    emscripten_fetch_close(fetch);
    if (status >= 400)
        finishTransfer(t, {}, "HTTP/1.1 " + std::to_string(status));
    else
        finishTransfer(t, std::move(text), {});
}

void onError(emscripten_fetch_t* fetch) {
    auto& t = *static_cast<BrowserHttp::Transfer*>(fetch->userData);
    // Status 0: the browser refused or lost the transfer (no network, another origin's rules, a
    // timeout); it says no more than that to a page.
    std::string error = fetch->status ? "HTTP/1.1 " + std::to_string(fetch->status)
                                      : std::string("the browser could not complete the request");
    emscripten_fetch_close(fetch);
    finishTransfer(t, {}, std::move(error));
}

} // namespace

BrowserHttp::BrowserHttp(HttpSettings settings) : settings_(settings) {}

BrowserHttp::~BrowserHttp() {
    // The browser still holds these transfers as userData, so they are only orphaned here;
    // finishTransfer() deletes each when its callback comes.
    for (auto& [id, t] : running_) t->owner = nullptr;
    for (Transfer* t : answered_) delete t;
}

HttpHandle BrowserHttp::postForm(const std::string& url, const std::vector<FormField>& fields) {
    return start(url, false, encodeForm(fields));
}

HttpHandle BrowserHttp::getImage(const std::string& url) { return start(url, true, {}); }

HttpHandle BrowserHttp::start(const std::string& url, bool image, std::string body) {
    auto handle = std::make_shared<HttpRequest>(url);
    auto* t = new Transfer{this, nextId_++, image, std::move(body), {}, {}};
    waiting_.emplace(t->id, handle);
    // A refused address goes through the same queue, so the handle is finished by the next pump()
    // and not inside this call.
    if (!isWebAddress(url)) {
        answered_.push_back(t);
        t->error = "only http and https addresses are fetched";
        return handle;
    }
    running_.emplace(t->id, t);
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, image ? "GET" : "POST");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(settings_.totalTimeoutMs);
    attr.userData = t;
    attr.onsuccess = onSuccess;
    attr.onerror = onError;
    if (!image) {
        attr.requestHeaders = formHeaders;
        attr.requestData = t->body.data();
        attr.requestDataSize = t->body.size();
    }
    emscripten_fetch(&attr, url.c_str());
    return handle;
}

void BrowserHttp::pump() {
    // Swapping first means an answer queued while these are handled waits for the next pump().
    std::deque<Transfer*> ready;
    ready.swap(answered_);
    for (Transfer* t : ready) {
        RgbaImage image;
        const std::size_t limit = t->image ? settings_.maxImageBytes : settings_.maxTextBytes;
        if (t->error.empty() && t->text.size() > limit) {
            t->error =
                std::string(t->image ? "image" : "answer") + " is larger than " + std::to_string(limit) + " bytes";
            t->text.clear();
        }
        // Each check runs only while error is empty, so the first problem found is the one
        // reported, and only bytes served as a picture reach the decoder.
        if (t->error.empty() && t->image) t->error = pictureTypeProblem(t->mediaType);
        if (t->error.empty() && t->image) {
            DecodedImage decoded = decodeImage(t->text, ImageLimits{settings_.maxImageBytes, settings_.maxImageSide});
            image = std::move(decoded.image);
            t->error = std::move(decoded.error);
            t->text.clear();
        }
        if (auto it = waiting_.find(t->id); it != waiting_.end()) {
            it->second->finish(std::move(t->text), std::move(image), std::move(t->error), std::move(t->mediaType));
            waiting_.erase(it);
        }
        delete t;
    }
}

} // namespace nj
