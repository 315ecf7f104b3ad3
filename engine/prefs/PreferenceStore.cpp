#include "engine/prefs/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/prefs/PrefsDatabase.h"

#include <algorithm>
#include <bit>
#include <exception>
#include <type_traits>

namespace nj {
namespace {

template <typename T> const T* find(const PrefMap& values, std::string_view key) {
    auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

bool same(std::int32_t a, std::int32_t b) { return a == b; }
bool same(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
bool same(const std::string& a, std::string_view b) { return a == b; }

bool same(const BrokenPref& a, const BrokenPref& b) { return a == b; }

bool same(const PrefValue& a, const PrefValue& b) {
    return a.index() == b.index() &&
           std::visit([&b](const auto& v) { return same(v, std::get<std::decay_t<decltype(v)>>(b)); }, a);
}

/// "1 value", "3 values".
std::string valuesCount(std::size_t n) { return std::to_string(n) + (n == 1 ? " value" : " values"); }

} // namespace

PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(const std::filesystem::path& file) : file_(file) {
    std::error_code ec;
    const bool existed = std::filesystem::exists(std::filesystem::symlink_status(file, ec));
    database_ = PrefsDatabase::open(file, values_);
    mayReopen_ = database_ ? database_->complete() : !existed && !ec;
    warnOfBrokenValues({});
}

PreferenceStore::~PreferenceStore() {
    if (unsaved_.empty()) return;
    const bool saved = writable() ? saveUnsaved() : reopen(true);
    if (!saved)
        Log::error("Preferences: ", valuesCount(unsaved_.size()), unsaved_.size() == 1 ? " was" : " were",
                   " not saved: ", writable() ? database_->error() : "the file cannot be written");
}

std::int32_t PreferenceStore::getInt(std::string_view key, std::int32_t defaultValue) const {
    const auto* v = find<std::int32_t>(values_, key);
    return v ? *v : defaultValue;
}

float PreferenceStore::getFloat(std::string_view key, float defaultValue) const {
    const auto* v = find<float>(values_, key);
    return v ? *v : defaultValue;
}

std::string PreferenceStore::getString(std::string_view key, std::string_view defaultValue) const {
    const auto* v = find<std::string>(values_, key);
    return v ? *v : std::string(defaultValue);
}

bool PreferenceStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

template <typename T, typename V> void PreferenceStore::set(std::string_view key, const V& value) {
    auto it = values_.find(key);
    std::optional<PrefValue> before;
    if (it == values_.end()) {
        it = values_.emplace(std::string(key), PrefValue(std::in_place_type<T>, value)).first;
    } else {
        const T* held = std::get_if<T>(&it->second);
        if (held && same(*held, value)) return;
        if (openTransactions_ > 0) before = std::move(it->second);
        it->second.template emplace<T>(value);
    }
    if (openTransactions_ > 0)
        undo_.push_back({it->first, std::move(before)});
    else
        persist({it->first});
}

PreferenceStore::Transaction::Transaction(PreferenceStore& store)
    : store_(store), undoMark_(store.undo_.size()), uncaughtAtStart_(std::uncaught_exceptions()) {
    if (store_.openTransactions_ == 0 && store_.writable()) {
        // With the write lock held no other process commits until this scope's writes do, so the
        // values re-read now are the ones they build on. Without it (another process holds the
        // lock too long) the writes still go at the end, over whatever was read.
        store_.database_->beginWrite();
        store_.noticeOtherCommits();
    }
    ++store_.openTransactions_;
}

PreferenceStore::Transaction::~Transaction() {
    store_.endTransaction(undoMark_, std::uncaught_exceptions() > uncaughtAtStart_);
}

void PreferenceStore::endTransaction(std::size_t undoMark, bool abandoned) {
    --openTransactions_;
    if (abandoned) {
        // Newest first, so a key written twice ends on the value it had before the scope.
        for (std::size_t i = undo_.size(); i-- > undoMark;) {
            Undo& undo = undo_[i];
            if (undo.before)
                values_.find(undo.key)->second = std::move(*undo.before);
            else
                values_.erase(undo.key);
        }
        undo_.resize(undoMark);
    }
    if (openTransactions_ > 0) return;
    // Each key's first entry holds its value from before the transaction: a key that ended where
    // it began has nothing to write.
    std::vector<std::string> changed;
    std::set<std::string_view> seen;
    for (const Undo& undo : undo_) {
        if (!seen.insert(undo.key).second) continue;
        auto now = values_.find(undo.key);
        const bool unchanged = undo.before && now != values_.end() && same(*undo.before, now->second);
        if (!unchanged) changed.push_back(undo.key);
    }
    undo_.clear();
    if (!changed.empty()) persist(changed);
    if (database_) database_->endWrite(); // nothing written: the lock goes
}

void PreferenceStore::noticeOtherCommits() {
    if (!database_ || openTransactions_ > 0) return;
    PrefMap stored;
    if (!database_->reloadIfChanged(stored)) return;
    // Values this store has not managed to write yet are newer than the file's.
    for (const std::string& key : unsaved_)
        if (auto mine = values_.find(key); mine != values_.end()) stored.insert_or_assign(key, mine->second);
    std::swap(values_, stored);
    warnOfBrokenValues(stored);
}

void PreferenceStore::warnOfBrokenValues(const PrefMap& before) {
    for (const auto& [key, value] : values_) {
        const auto* broken = std::get_if<BrokenPref>(&value);
        if (!broken) continue;
        if (auto was = before.find(key); was != before.end() && same(was->second, value)) continue;
        Log::warn("Preferences: the stored value of \"", key, "\" (", broken->type, " ", broken->value,
                  ") does not fit its type; it reads as present but broken");
    }
}

void PreferenceStore::setInt(std::string_view key, std::int32_t value) { set<std::int32_t>(key, value); }

void PreferenceStore::setFloat(std::string_view key, float value) { set<float>(key, value); }

void PreferenceStore::setString(std::string_view key, std::string_view value) { set<std::string>(key, value); }

void PreferenceStore::persist(const std::vector<std::string>& keys) {
    if (file_.empty()) return;
    // Earlier failures (a full disk, a lock held too long) go again with these writes, so a value
    // that failed once is not left unsaved until it changes again.
    const bool retrying = !unsaved_.empty();
    unsaved_.insert(keys.begin(), keys.end());
    if (!writable()) {
        if (!reopen(false)) raiseNotice(database_ ? "it cannot be written" : "it cannot be opened");
        return;
    }
    if (saveUnsaved() || retrying) return;
    std::string names;
    for (const std::string& key : keys) names += (names.empty() ? "\"" : ", \"") + key + "\"";
    Log::error("Preferences: ", names, keys.size() == 1 ? " was" : " were", " not saved: ", database_->error(),
               "; will retry");
    raiseNotice(database_->error());
}

bool PreferenceStore::writable() const { return database_ && database_->writable(); }

bool PreferenceStore::reopen(bool now) {
    if (!mayReopen_) return false;
    const auto time = std::chrono::steady_clock::now();
    if (!now && lastReopen_ != std::chrono::steady_clock::time_point{} && time - lastReopen_ < reopenInterval)
        return false;
    lastReopen_ = time;
    auto reopened = PrefsDatabase::reopen(file_);
    if (!reopened) return false;
    database_ = std::move(reopened);
    Log::info("Preferences: ", file_.string(), " can be written again; saving ", valuesCount(unsaved_.size()));
    return saveUnsaved();
}

void PreferenceStore::raiseNotice(const std::string& reason) {
    if (!notice_.empty()) return;
    notice_ = "Progress is not being saved: " + file_.string() + " (" + reason + "); the game keeps it for this run" +
              (mayReopen_ ? " and tries again" : "");
    Log::warn("Preferences: ", notice_);
    if (noticeReceiver_) noticeReceiver_(notice_);
}

void PreferenceStore::onNotSaving(Notice notice) {
    noticeReceiver_ = std::move(notice);
    if (noticeReceiver_ && !notice_.empty()) noticeReceiver_(notice_);
}

bool PreferenceStore::saveUnsaved() {
    // One commit for all of them: a group that failed together is retried together, and one
    // attempt waits out another process's lock at most once.
    std::vector<PrefsDatabase::Row> rows;
    rows.reserve(unsaved_.size());
    for (const std::string& key : unsaved_) rows.emplace_back(key, &values_.find(key)->second);
    if (!rows.empty() && !database_->write(rows)) return false;
    unsaved_.clear();
    return true;
}

std::vector<std::pair<std::string, PrefValue>> PreferenceStore::entries() const {
    std::vector<std::pair<std::string, PrefValue>> all(values_.begin(), values_.end());
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return all;
}

bool PreferenceStore::saved() const { return database_ && unsaved_.empty(); }

std::int64_t PreferenceStore::databaseChanges() const { return database_ ? database_->changes() : 0; }

} // namespace nj
