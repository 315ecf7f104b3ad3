// Reads the preference store's write-ahead log the way SQLite's recovery does, before SQLite
// opens it. Recovery keeps the frames up to the first one whose checksum fails and silently drops
// the rest, so a log damaged in the middle loses transactions that were committed after the
// damage. This finds such a log so that the store can say so and keep it for inspection.
//
// A log cut short at its end (a writer killed mid-frame) or holding frames of an earlier round at
// its tail (the writer starts the log over from its beginning) is normal and not reported: only
// frames of the current round that still check out against their neighbour after the break,
// among them a commit, show real damage.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace nj {

struct WalDamage {
    int frames = 0;           ///< frames in the log, whole ones only
    int brokenFrame = 0;      ///< 1-based number of the first frame recovery stops at; 0: the log's header
    int recoveredCommits = 0; ///< transactions recovery keeps
    int lostCommits = 0;      ///< transactions committed after the damage, which recovery drops
    std::string bytes;        ///< the damaged log as it was read
};

class WalInspection {
public:
    /// The damage in the log `wal`, or nothing when the file is absent, sound, only cut short, or
    /// in use by another process (it is then being written, and recovery is not ours to judge).
    static std::optional<WalDamage> inspect(const std::filesystem::path& wal);
    /// The same judgement on log bytes already read.
    static std::optional<WalDamage> inspectBytes(std::string bytes);
};

} // namespace nj
