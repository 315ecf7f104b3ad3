// The HTTP facility for tests: records every request and lets the test answer each one, which
// finishes its handle at once (tests run on the main loop, so no pump is needed).
#pragma once

#include "engine/platform/Http.h"

namespace nj {

class ScriptedHttp final : public Http {
public:
    struct Sent {
        std::string url;
        bool image = false;
        std::vector<FormField> fields; ///< form posts only, in order
        HttpHandle handle;
    };

    HttpHandle postForm(const std::string& url, const std::vector<FormField>& fields) override;
    HttpHandle getImage(const std::string& url) override;
    void pump() override {}

    const std::vector<Sent>& sent() const { return sent_; }
    /// Answers a form post; the answer's media type as its Content-Type would name it.
    void answer(std::size_t index, std::string text, std::string mediaType = "application/json");
    void answerImage(std::size_t index, RgbaImage image);
    void fail(std::size_t index, std::string error);

private:
    std::vector<Sent> sent_;
};

} // namespace nj
