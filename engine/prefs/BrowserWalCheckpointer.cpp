// The browser's WalCheckpointer: a page has one thread, so the log is copied back into the file
// right after each commit, between frames, and only then does the commit ask the page to copy
// the data directory from memory to the browser's lasting storage (IndexedDB; the page shell does
// the copying, one copy at a time, and again when the page is hidden). So the stored file always
// holds every commit by itself: a log lost or damaged in the browser's storage loses nothing.
// (A commit costs a copy of the pages it wrote, which in memory is next to nothing.)
#include "engine/prefs/WalCheckpointer.h"

#include "engine/prefs/SqliteHandles.h"

#include <emscripten.h>

namespace nj {
namespace {

EM_JS(void, persistDataDirectory, (), {
    if (Module.needlejump && Module.needlejump.persist) Module.needlejump.persist();
});

} // namespace

WalCheckpointer::WalCheckpointer(std::filesystem::path file) : file_(std::move(file)) {}

WalCheckpointer::~WalCheckpointer() {
    if (!stopping_ && pending_ > 0) run();
    stopping_ = true;
    persistDataDirectory();
}

void WalCheckpointer::abandon() {
    stopping_ = true; // the file at the path is another now: nothing more is copied into it
}

void WalCheckpointer::noteCommit() {
    if (stopping_) return;
    ++pending_;
    run();
    persistDataDirectory();
}

void WalCheckpointer::run() {
    pending_ = 0;
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    SqliteConnection db(raw);
    if (rc != SQLITE_OK) return; // the next round tries again; the log keeps every commit meanwhile
    sqlite3_exec(db.get(), "PRAGMA journal_mode", nullptr, nullptr, nullptr);
    sqlite3_wal_checkpoint_v2(db.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

} // namespace nj
