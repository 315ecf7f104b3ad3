// `PROGRAM prefs ...`: lets players and testers read and change the preference store from a
// shell, with the game closed or running.
//
//   prefs list                               every key: KEY<TAB>TYPE<TAB>VALUE, sorted by key
//   prefs get KEY                            the value alone
//   prefs set KEY int|float|string VALUE     replaces any earlier value (and type)
//
// A key is never empty and holds no control characters. For the keys the game reads (its
// PrefKeyRule table) a `set` of another type than the game's is done with a warning, and a value
// outside what the game accepts is refused with the accepted range.
#pragma once

#include "engine/prefs/PrefKeyRule.h"

#include <filesystem>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace nj {

/// Runs one prefs command on the store in `dataDir`. `args` are the words after "prefs".
/// Returns the exit status: 0 done, 1 the key of a get is absent, 2 a usage error (a bad key, a
/// value the game refuses, or a value that is no `int` or `float` as written: its first line on
/// `err` says why, a value's is followed by the usage line), 3 the store could not be used (no
/// data directory) or could not save a set.
int runPrefsCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir, std::ostream& out,
                    std::ostream& err, std::span<const PrefKeyRule> gameKeys = {});

} // namespace nj
