/*
 * Runs HTTP transfers on one worker thread and passes data between it and the main thread through
 * two queues. start() records the handle in waiting_ and queues a Job; run() turns it into a curl
 * easy handle with its Transfer, drives them all through the multi handle, and queues a Result;
 * pump() matches that by id and finishes the handle. mutex_ guards jobs_, results_ and stopping_,
 * while waiting_ and nextId_ stay with the caller's thread and need no lock.
 */
#include "engine/platform/CurlHttp.h"

#include "engine/core/Application.h"
#include "engine/platform/ImageDecoder.h"

#include <curl/curl.h>

#include <chrono>
#include <memory>

namespace nj {
namespace {

// The function-local static runs curl_global_init() once per process, however many facilities are
// made, and before the first of them starts its worker.
void globalInit() {
    static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    (void)done;
}

/// A title "Stunt Game" answers as "StuntGame/1".
std::string userAgentOf(const AppName& name) {
    std::string agent;
    for (char c : name.title)
        if (c != ' ') agent += c;
    return agent + "/1";
}

// What the worker keeps for one running transfer.
struct Transfer {
    // curl does not copy POSTFIELDS, so the body it sends is read from here until the transfer
    // ends.
    CurlHttp::Job job;
    std::string received;
    std::size_t limit = 0;
    bool overLimit = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::string userAgent = userAgentOf(Application::name()); ///< curl keeps the pointer, not a copy
};

std::size_t onData(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    // Tested before appending, so received never exceeds the limit: with 1048576 allowed and
    // 1048000 held, a 576-byte chunk fits and a 577-byte one stops the transfer.
    if (t->received.size() + n > t->limit) {
        t->overLimit = true;
        return 0; // makes curl end the transfer with a write error
    }
    t->received.append(data, n);
    return n;
}

CURL* makeEasy(Transfer& t, const HttpSettings& s) {
    CURL* easy = curl_easy_init();
    if (!easy) return nullptr;
    curl_easy_setopt(easy, CURLOPT_URL, t.job.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // No redirect is followed: one to another host would fetch what the server did not vouch for.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // Timeouts must not rely on signals, since the transfer runs on a worker thread.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, s.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, s.totalTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, t.userAgent.c_str());
    if (!t.job.image) {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(t.job.body.size()));
        // Setting POSTFIELDS also turns the request into a POST; picture requests keep curl's
        // default GET.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t.job.body.c_str());
    }
    return easy;
}

CurlHttp::Result finishTransfer(Transfer& t, CURL* easy, CURLcode code, const HttpSettings& s) {
    CurlHttp::Result r;
    r.id = t.job.id;
    // Comes first because curl reports the stop made in onData() as a mere write error; this text
    // names the real cause.
    if (t.overLimit) {
        r.error =
            std::string(t.job.image ? "image" : "answer") + " is larger than " + std::to_string(t.limit) + " bytes";
        return r;
    }
    if (code != CURLE_OK) {
        r.error = curl_easy_strerror(code);
        if (t.errorBuffer[0]) r.error += std::string(": ") + t.errorBuffer;
        return r;
    }
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 300 && status < 400) {
        r.error = "HTTP/1.1 " + std::to_string(status) + ": a redirect, not followed";
        return r;
    }
    if (status >= 400) {
        r.error = "HTTP/1.1 " + std::to_string(status);
        return r;
    }
    // Stays null when the answer has no Content-Type, and otherwise points into the easy handle,
    // so it is read before the caller cleans that up.
    const char* contentType = nullptr;
    curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &contentType);
    r.mediaType = mediaTypeOf(contentType ? contentType : "");
    if (!t.job.image) {
        r.text = std::move(t.received);
        return r;
    }
    if (r.error = pictureTypeProblem(r.mediaType); !r.error.empty()) return r;
    DecodedImage decoded = decodeImage(t.received, ImageLimits{s.maxImageBytes, s.maxImageSide});
    r.image = std::move(decoded.image);
    r.error = std::move(decoded.error);
    return r;
}

} // namespace

CurlHttp::CurlHttp(HttpSettings settings) : settings_(settings) {
    globalInit();
    multi_ = curl_multi_init();
    // Started last, because run() reads multi_ and settings_ without a lock.
    worker_ = std::thread([this] { run(); });
}

CurlHttp::~CurlHttp() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    // The worker must have released its easy handles before the multi handle is cleaned up.
    worker_.join();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

HttpHandle CurlHttp::postForm(const std::string& url, const std::vector<FormField>& fields) {
    return start(Job{0, url, false, encodeForm(fields)});
}

HttpHandle CurlHttp::getImage(const std::string& url) { return start(Job{0, url, true, {}}); }

HttpHandle CurlHttp::start(Job job) {
    job.id = nextId_++;
    auto handle = std::make_shared<HttpRequest>(job.url);
    waiting_.emplace(job.id, handle);
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    // Without this the worker could sleep in curl_multi_poll() for up to a second before seeing
    // the job.
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    return handle;
}

void CurlHttp::pump() {
    std::deque<Result> ready;
    {
        std::lock_guard lock(mutex_);
        // Only the swap holds the lock, so finishing handles does not hold up the worker.
        ready.swap(results_);
    }
    for (Result& r : ready) {
        auto it = waiting_.find(r.id);
        if (it == waiting_.end()) continue;
        it->second->finish(std::move(r.text), std::move(r.image), std::move(r.error), std::move(r.mediaType));
        waiting_.erase(it);
    }
}

bool CurlHttp::drain(long timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (true) {
        pump();
        if (waiting_.empty()) return true;
        std::unique_lock lock(mutex_);
        // The predicate is tested under the lock, so a result queued since pump() returned is
        // noticed at once.
        if (resultReady_.wait_until(lock, deadline, [this] { return !results_.empty(); })) continue;
        return false;
    }
}

void CurlHttp::run() {
    auto* multi = static_cast<CURLM*>(multi_);
    std::map<CURL*, std::unique_ptr<Transfer>> running;
    while (true) {
        std::deque<Job> fresh;
        {
            std::lock_guard lock(mutex_);
            // Jobs still queued at this point are dropped, and the running transfers are cut off
            // after the loop.
            if (stopping_) break;
            fresh.swap(jobs_);
        }
        for (Job& job : fresh) {
            auto t = std::make_unique<Transfer>();
            t->limit = job.image ? settings_.maxImageBytes : settings_.maxTextBytes;
            t->job = std::move(job);
            CURL* easy = makeEasy(*t, settings_);
            if (!easy) {
                std::lock_guard lock(mutex_);
                results_.push_back(Result{t->job.id, {}, {}, "could not start the transfer"});
                resultReady_.notify_all();
                continue;
            }
            curl_multi_add_handle(multi, easy);
            running.emplace(easy, std::move(t));
        }

        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL* easy = msg->easy_handle;
            auto it = running.find(easy);
            if (it == running.end()) continue;
            // Decoding happens here, outside the lock. The call also reads msg, which is invalid
            // once the easy handle is removed.
            Result r = finishTransfer(*it->second, easy, msg->data.result, settings_);
            curl_multi_remove_handle(multi, easy);
            // The easy handle holds pointers into its Transfer, so it goes first.
            curl_easy_cleanup(easy);
            running.erase(it);
            std::lock_guard lock(mutex_);
            results_.push_back(std::move(r));
            resultReady_.notify_all();
        }
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (auto& [easy, t] : running) {
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
    }
}

} // namespace nj
