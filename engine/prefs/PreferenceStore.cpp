#include "engine/prefs/PreferenceStore.h"

#include "engine/core/FileSlot.h"
#include "engine/core/FloatText.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsDatabase.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <limits>
#include <sstream>
#include <type_traits>

namespace nj {
namespace {

// Gives nullptr both for an absent key and for one holding another type, which is how the getters
// fall back to their default in either case.
template <typename T> const T* find(const PrefMap& values, std::string_view key) {
    auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

bool same(std::int32_t a, std::int32_t b) { return a == b; }
bool same(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; } // bit for bit: -0 and NaNs too
bool same(const std::string& a, std::string_view b) { return a == b; }

bool same(const BrokenPref& a, const BrokenPref& b) { return a == b; }

// The index test must come first: std::get throws when b holds another alternative than a.
bool same(const PrefValue& a, const PrefValue& b) {
    return a.index() == b.index() &&
           std::visit([&b](const auto& v) { return same(v, std::get<std::decay_t<decltype(v)>>(b)); }, a);
}

/// "1 value", "3 values".
std::string valuesCount(std::size_t n) { return std::to_string(n) + (n == 1 ? " value" : " values"); }

/// A value as the log shows it: its type word and its text.
std::string shown(const PrefValue& value) {
    if (const auto* broken = std::get_if<BrokenPref>(&value)) return broken->type + " " + broken->value;
    std::ostringstream text;
    text << prefTypeName(value) << " ";
    std::visit(
        [&text](const auto& v) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(v)>, BrokenPref>) text << v;
        },
        value);
    return text.str();
}

/// The whole of `text` as a finite number, or nothing ("5000", "-2.5"; not " 5", "5x", "inf").
std::optional<double> wellFormedNumber(std::string_view text) {
    double number = 0;
    if (!readFloat(text, number) || !std::isfinite(number)) return std::nullopt;
    return number;
}

/// `value`, stored under another type, as the number of type `type` it holds; nothing when it
/// holds none (text, a fraction for an int, a number no 32 bits hold).
std::optional<PrefValue> asType(const PrefValue& value, PrefType type) {
    std::optional<double> number;
    if (const auto* i = std::get_if<std::int32_t>(&value))
        number = *i;
    else if (const auto* f = std::get_if<float>(&value))
        number = std::isfinite(*f) ? std::optional<double>(*f) : std::nullopt;
    else if (const auto* text = std::get_if<std::string>(&value))
        number = wellFormedNumber(*text);
    else
        number = wellFormedNumber(std::get<BrokenPref>(value).value);
    if (!number) return std::nullopt;
    if (type == PrefType::Int) {
        if (*number != std::trunc(*number) || *number < std::numeric_limits<std::int32_t>::min() ||
            *number > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return PrefValue(static_cast<std::int32_t>(*number));
    }
    if (type == PrefType::Float && std::abs(*number) <= std::numeric_limits<float>::max())
        return PrefValue(static_cast<float>(*number));
    return std::nullopt;
}

} // namespace

PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(const std::filesystem::path& file, std::span<const PrefKeyRule> keyRules)
    : file_(file), keyRules_(keyRules) {
    std::error_code ec;
    const bool existed = std::filesystem::exists(std::filesystem::symlink_status(file, ec));
    useDatabase(PrefsDatabase::open(file, values_));
    mayReopen_ = database_ ? database_->complete() : !existed && !ec;
    reviewStoredValues({});
    if (!unsaved_.empty() && writable()) saveUnsaved();
}

PreferenceStore::~PreferenceStore() {
    if (database_ && openTransactions_ == 0) followMovedFile();
    if (unsaved_.empty()) return;
    lockWait_ = closingLockWait;
    if (database_) database_->setLockWait(closingLockWait);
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
        if (!held)
            Log::warn("Preferences: \"", key, "\" held ", shown(it->second), ", which does not read as ",
                      prefTypeName(PrefValue(std::in_place_type<T>, value)), "; writing ",
                      shown(PrefValue(std::in_place_type<T>, value)), " over it");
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
    if (store_.openTransactions_ == 0) store_.followMovedFile();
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
    // Compares counts instead of testing for any exception in flight: a transaction begun in a
    // destructor during unwinding starts at 1 and ends at 1, so it still commits.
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
    if (openTransactions_ > 0 || followMovedFile()) return;
    retryUnsaved();
    if (!database_) return;
    PrefMap stored;
    if (!database_->reloadIfChanged(stored)) return;
    // Values this store has not managed to write yet are newer than the file's.
    for (const std::string& key : unsaved_)
        if (auto mine = values_.find(key); mine != values_.end()) stored.insert_or_assign(key, mine->second);
    std::swap(values_, stored);
    reviewStoredValues(stored);
}

void PreferenceStore::reviewStoredValues(const PrefMap& before) {
    for (auto& [key, value] : values_) {
        if (auto was = before.find(key); was != before.end() && same(was->second, value)) continue;
        const PrefKeyRule* rule = findPrefKeyRule(keyRules_, key);
        if (rule && value.index() != static_cast<std::size_t>(rule->type)) {
            if (auto number = asType(value, rule->type)) {
                Log::warn("Preferences: \"", key, "\" was stored as ", shown(value), "; reading it as ", shown(*number),
                          " and storing it so");
                value = std::move(*number);
                // Written with the next write, or by the next frame's retry: this may run at the
                // start of a Transaction, whose lock a write now would let go.
                unsaved_.insert(key);
            } else {
                Log::warn("Preferences: \"", key, "\" holds ", shown(value), " where the game reads ",
                          prefTypeName(rule->type), "; it reads as its default and is kept until the game writes it");
            }
            continue;
        }
        if (const auto* broken = std::get_if<BrokenPref>(&value))
            Log::warn("Preferences: the stored value of \"", key, "\" (", broken->type, " ", broken->value,
                      ") does not fit its type; it reads as present but broken");
    }
}

bool PreferenceStore::followMovedFile() {
    if (!database_ || !database_->moved()) return false;
    const bool deleted = fileSlot(file_) == FileSlot::Absent;
    Log::warn("Preferences: the store ", file_.string(), deleted ? " was deleted" : " was replaced by another file",
              " under the running game; writing the ", valuesCount(values_.size()), " it holds to ",
              deleted ? "a fresh file there" : "the file now there");
    database_->abandon();
    database_.reset();
    PrefMap found;
    useDatabase(PrefsDatabase::open(file_, found));
    // What the game holds is what the player has earned: it goes over the file's own values.
    for (auto& [key, value] : values_) {
        if (std::holds_alternative<BrokenPref>(value)) continue;
        unsaved_.insert(key);
        found.insert_or_assign(key, std::move(value));
    }
    values_ = std::move(found);
    mayReopen_ = true; // everything the game holds is to be written, whenever the file can be
    if (writable())
        saveUnsaved();
    else
        reopen(true);
    return true;
}

void PreferenceStore::retryUnsaved() {
    if (unsaved_.empty() || file_.empty()) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - lastRetry_ < retryInterval) return;
    lastRetry_ = now;
    if (!writable()) {
        reopen(false); // says so when it works
        return;
    }
    const std::size_t waiting = unsaved_.size();
    if (saveUnsaved()) {
        // After a lock of a moment, as if nothing happened; after the notice, the log says so.
        if (!notice_.empty())
            Log::info("Preferences: saved ", valuesCount(waiting), " that waited for ", file_.string());
        return;
    }
    if (lockedSince_ && now - *lockedSince_ >= lockNoticeAfter && notice_.empty()) {
        Log::error("Preferences: ", valuesCount(waiting), " not saved yet: ", database_->error(),
                   " (another process holds the lock); will retry");
        raiseNotice(database_->error());
    }
}

void PreferenceStore::setLockWait(std::chrono::milliseconds wait) {
    lockWait_ = wait;
    if (database_) database_->setLockWait(wait);
}

void PreferenceStore::useDatabase(std::unique_ptr<PrefsDatabase> database) {
    database_ = std::move(database);
    if (database_) database_->setLockWait(lockWait_);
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
    if (saveUnsaved()) return;
    if (lockWait_.count() == 0 && database_->lockedElsewhere()) {
        // Most such locks last a moment: retryUnsaved() tells once it has lasted.
        if (!lockedSince_) lockedSince_ = std::chrono::steady_clock::now();
        return;
    }
    if (retrying) return;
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
    auto reopened = PrefsDatabase::reopen(file_, lockWait_);
    if (!reopened) return false;
    useDatabase(std::move(reopened));
    Log::info("Preferences: ", file_.string(), " can be written again; saving ", valuesCount(unsaved_.size()));
    return saveUnsaved();
}

void PreferenceStore::raiseNotice(const std::string& reason) {
    // notice_ is never cleared, so it also serves as the flag that keeps later failures quiet.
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
    lockedSince_.reset();
    return true;
}

std::vector<std::pair<std::string, PrefValue>> PreferenceStore::entries() const {
    std::vector<std::pair<std::string, PrefValue>> all(values_.begin(), values_.end());
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return all;
}

// False for a store without a file, even though nothing is waiting there.
bool PreferenceStore::saved() const { return database_ && unsaved_.empty(); }

std::int64_t PreferenceStore::databaseChanges() const { return database_ ? database_->changes() : 0; }

} // namespace nj
