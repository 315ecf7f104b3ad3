// The desktop HTTP facility on libcurl. One worker thread drives every transfer through a curl
// multi handle (a server that never answers holds up nothing else); images are decoded on that
// thread too. Finished transfers wait in a queue until pump() hands them to their handles on the
// main loop. Only http and https are spoken, redirects included.
#pragma once

#include "engine/platform/Http.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace nj {

class CurlHttp final : public Http {
public:
    explicit CurlHttp(HttpSettings settings = {});
    ~CurlHttp() override;
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    HttpHandle postForm(const std::string& url, const std::vector<FormField>& fields) override;
    HttpHandle getImage(const std::string& url) override;
    void pump() override;

    /// Blocks until every transfer started so far has been handed out by pump() (tests, shutdown
    /// of headless runs). Returns false when `timeoutMs` passed first.
    bool drain(long timeoutMs);

    struct Job {
        std::uint64_t id = 0;
        std::string url;
        bool image = false;
        std::string body; ///< form posts only
    };
    struct Result {
        std::uint64_t id = 0;
        std::string text;
        RgbaImage image;
        std::string error;
        std::string mediaType;
    };

private:
    HttpHandle start(Job job);
    void run();

    HttpSettings settings_;
    std::uint64_t nextId_ = 1;
    std::map<std::uint64_t, HttpHandle> waiting_; ///< main thread only

    std::mutex mutex_;
    std::condition_variable resultReady_;
    std::deque<Job> jobs_;
    std::deque<Result> results_;
    bool stopping_ = false;
    void* multi_ = nullptr; ///< CURLM*, owned by the worker
    std::thread worker_;
};

} // namespace nj
