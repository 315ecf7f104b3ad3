// A preference store on a file of its own, installed for game code (Prefs::use) while it lives,
// whose file can be made to refuse one key, or be written by another program meanwhile. An action whose writes commit together then leaves
// none of them on the file; a test reads the file through a second store, as the next run would.
#pragma once

#include "engine/prefs/PreferenceStore.h"
#include "tests/support/TestPaths.h"

#include <string>

namespace nj::test {

class RefusingFileStore {
public:
    RefusingFileStore();
    ~RefusingFileStore();
    RefusingFileStore(const RefusingFileStore&) = delete;
    RefusingFileStore& operator=(const RefusingFileStore&) = delete;

    PreferenceStore& store() { return *store_; }
    /// From now on every write of `key` to the file fails, and the commit it is part of with it.
    void refuse(const std::string& key);
    /// The file takes every key again.
    void acceptAll();
    /// Stores `value` under `key` as another process would (`prefs set` beside the game).
    void setIntElsewhere(const std::string& key, int value);
    /// What the file holds for `key`, as a fresh store reads it; `absent` when it holds nothing.
    int intOnFile(const std::string& key, int absent = -1) const;
    std::string stringOnFile(const std::string& key) const;

private:
    void exec(const std::string& sql) const;

    TempDir dir_;
    std::filesystem::path file_;
    std::unique_ptr<PreferenceStore> store_;
};

} // namespace nj::test
