// One HTTP transfer as the game sees it: a handle that a timed routine polls each frame until
// done(). The service that made it fills it in on the main loop (never from another thread), so
// reading it needs no locking.
#pragma once

#include "engine/platform/RgbaImage.h"

#include <string>

namespace nj {

class HttpRequest {
public:
    explicit HttpRequest(std::string url) : url_(std::move(url)) {}

    const std::string& url() const { return url_; }
    bool done() const { return done_; }
    /// Empty while running and after success; the reason after a failure.
    const std::string& error() const { return error_; }
    /// The answer's text (form posts).
    const std::string& text() const { return text_; }
    /// The decoded picture (image gets).
    const RgbaImage& image() const { return image_; }
    /// The answer's media type as its Content-Type header names it, lower case and without
    /// parameters ("application/json"); "" when it named none.
    const std::string& mediaType() const { return mediaType_; }

    /// Called once by the service, on the main loop.
    void finish(std::string text, RgbaImage image, std::string error, std::string mediaType = {}) {
        text_ = std::move(text);
        image_ = std::move(image);
        error_ = std::move(error);
        mediaType_ = std::move(mediaType);
        done_ = true;
    }

private:
    std::string url_;
    bool done_ = false;
    std::string error_;
    std::string text_;
    RgbaImage image_;
    std::string mediaType_;
};

} // namespace nj
