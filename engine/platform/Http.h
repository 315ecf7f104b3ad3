// The HTTP facility: a URL-encoded form POST that ends with a response text or an error text, and
// a GET of an image decoded into RGBA pixels. An image is only taken when it is served as one
// (Content-Type image/...). No redirect is followed: an answer elsewhere is no answer. Requests return at once; the transfer runs
// elsewhere and its handle reads done() on a later frame, after pump() has run on the main loop.
#pragma once

#include "engine/platform/HttpRequest.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace nj {

struct FormField {
    std::string name;
    std::string value;
};

struct HttpSettings {
    long connectTimeoutMs = 5000;          ///< ms to establish the connection, > 0
    long totalTimeoutMs = 15000;           ///< ms for the whole transfer, > 0
    std::size_t maxTextBytes = 1u << 20;   ///< a longer answer ends as an error
    std::size_t maxImageBytes = 16u << 20; ///< a larger encoded image ends as an error
    int maxImageSide = 4096;               ///< pixels per side; a larger image ends as an error
};

using HttpHandle = std::shared_ptr<HttpRequest>;

class Http {
public:
    virtual ~Http() = default;
    /// POSTs the fields, in order, as application/x-www-form-urlencoded.
    virtual HttpHandle postForm(const std::string& url, const std::vector<FormField>& fields) = 0;
    virtual HttpHandle getImage(const std::string& url) = 0;
    /// Main loop, once per frame: finishes the handles whose transfers have ended.
    virtual void pump() = 0;
};

/// "a=1&b=x%20y": names and values percent-encoded, joined in the given order.
std::string encodeForm(const std::vector<FormField>& fields);
/// The media type of a Content-Type header's value: "Image/PNG; q=1" gives "image/png".
std::string mediaTypeOf(std::string_view contentType);
/// The error for an image get whose answer is not served as a picture (image/...); "" when it is.
std::string pictureTypeProblem(std::string_view mediaType);

} // namespace nj
