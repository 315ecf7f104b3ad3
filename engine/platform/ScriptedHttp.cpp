/*
 * Logs requests in call order and finishes them only when the test says so. The log and the caller
 * share one request object, so finishing it by index is what the polling code sees.
 */
#include "engine/platform/ScriptedHttp.h"

namespace nj {

HttpHandle ScriptedHttp::postForm(const std::string& url, const std::vector<FormField>& fields) {
    sent_.push_back(Sent{url, false, fields, std::make_shared<HttpRequest>(url)});
    return sent_.back().handle;
}

HttpHandle ScriptedHttp::getImage(const std::string& url) {
    sent_.push_back(Sent{url, true, {}, std::make_shared<HttpRequest>(url)});
    return sent_.back().handle;
}

// An index with no recorded request throws std::out_of_range.
void ScriptedHttp::answer(std::size_t index, std::string text, std::string mediaType) {
    sent_.at(index).handle->finish(std::move(text), {}, {}, std::move(mediaType));
}

void ScriptedHttp::answerImage(std::size_t index, RgbaImage image) {
    sent_.at(index).handle->finish({}, std::move(image), {});
}

// Give a non-empty reason, since an empty one reads as success.
void ScriptedHttp::fail(std::size_t index, std::string error) {
    sent_.at(index).handle->finish({}, {}, std::move(error));
}

} // namespace nj
