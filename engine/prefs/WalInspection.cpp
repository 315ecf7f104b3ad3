#include "engine/prefs/WalInspection.h"

#include <cstdint>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace nj {
namespace {

constexpr std::size_t walHeaderSize = 32;
constexpr std::size_t frameHeaderSize = 24;
constexpr std::uint32_t magicLittleEndian = 0x377f0682;
constexpr std::uint32_t magicBigEndian = 0x377f0683;
/// The byte of the -shm file every connection holds a shared lock on while it uses the log.
constexpr off_t shmLiveLockByte = 128;

std::uint32_t bigEndian32(const std::string& bytes, std::size_t at) {
    const auto byte = [&](std::size_t i) { return std::uint32_t(static_cast<unsigned char>(bytes[at + i])); };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

struct Checksum {
    std::uint32_t s0 = 0, s1 = 0;
    bool operator==(const Checksum&) const = default;
};

/// SQLite's log checksum: pairs of 32-bit words, in the byte order the log's magic names.
Checksum extend(Checksum sum, const std::string& bytes, std::size_t from, std::size_t size, bool bigEndianWords) {
    for (std::size_t i = from; i + 8 <= from + size; i += 8) {
        std::uint32_t x0 = bigEndian32(bytes, i), x1 = bigEndian32(bytes, i + 4);
        if (!bigEndianWords) {
            x0 = __builtin_bswap32(x0);
            x1 = __builtin_bswap32(x1);
        }
        sum.s0 += x0 + sum.s1;
        sum.s1 += x1 + sum.s0;
    }
    return sum;
}

Checksum stored(const std::string& bytes, std::size_t at) {
    return {bigEndian32(bytes, at), bigEndian32(bytes, at + 4)};
}

/// True while another process holds the log open (its connection keeps a shared lock on the
/// -shm file). Locks of this process do not show, which is right: a store of this process is not
/// writing while this one opens.
bool inUseElsewhere(const std::filesystem::path& wal) {
    std::string shm = wal.string();
    shm.replace(shm.size() - 3, 3, "shm");
    const int fd = ::open(shm.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); // a FIFO there must not block
    if (fd < 0) return false;
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = shmLiveLockByte;
    probe.l_len = 1;
    const bool locked = ::fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    ::close(fd);
    return locked;
}

} // namespace

std::optional<WalDamage> WalInspection::inspect(const std::filesystem::path& wal) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(wal, ec) || inUseElsewhere(wal)) return std::nullopt;
    std::ifstream in(wal, std::ios::binary);
    if (!in) return std::nullopt;
    return inspectBytes(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

std::optional<WalDamage> WalInspection::inspectBytes(std::string bytes) {
    if (bytes.size() < walHeaderSize) return std::nullopt;
    const std::uint32_t magic = bigEndian32(bytes, 0);
    const std::uint32_t pageSize = bigEndian32(bytes, 8);
    // A header this far gone names no page size to find frames by; recovery ignores such a log,
    // and nothing in it can be told apart from leftovers.
    if ((magic != magicLittleEndian && magic != magicBigEndian) || pageSize < 512 || pageSize > 65536 ||
        (pageSize & (pageSize - 1)) != 0)
        return std::nullopt;
    const bool bigEndianWords = magic == magicBigEndian;
    const std::size_t frameSize = frameHeaderSize + pageSize;
    WalDamage damage;
    damage.frames = int((bytes.size() - walHeaderSize) / frameSize);
    const bool headerSound = extend({}, bytes, 0, 24, bigEndianWords) == stored(bytes, 24);
    // A header that fails its checksum cannot be trusted for the salts either: the first frame's
    // are this round's, if it checks out against the header's stored sum below.
    const std::size_t saltsAt = headerSound || damage.frames == 0 ? 16 : walHeaderSize + 8;
    const std::uint32_t salt1 = bigEndian32(bytes, saltsAt), salt2 = bigEndian32(bytes, saltsAt + 4);

    const auto frameAt = [&](int frame) { return walHeaderSize + std::size_t(frame - 1) * frameSize; };
    // The checksum each frame should carry, given the one stored in the frame (or header) before it.
    const auto expected = [&](int frame, Checksum previous) {
        const std::size_t at = frameAt(frame);
        return extend(extend(previous, bytes, at, 8, bigEndianWords), bytes, at + frameHeaderSize, pageSize,
                      bigEndianWords);
    };
    const auto ours = [&](int frame) {
        const std::size_t at = frameAt(frame);
        return bigEndian32(bytes, at + 8) == salt1 && bigEndian32(bytes, at + 12) == salt2 &&
               bigEndian32(bytes, at) != 0;
    };
    const auto isCommit = [&](int frame) { return bigEndian32(bytes, frameAt(frame) + 4) != 0; };

    // Recovery: the header must check out, then frame after frame against the running sum.
    int frame = 1;
    if (!headerSound) {
        frame = 0;
    } else {
        Checksum running = stored(bytes, 24);
        for (; frame <= damage.frames; ++frame) {
            if (!ours(frame)) break;
            running = expected(frame, running);
            if (running != stored(bytes, frameAt(frame) + 16)) break;
            if (isCommit(frame)) ++damage.recoveredCommits;
        }
        if (frame > damage.frames) return std::nullopt;
    }
    damage.brokenFrame = frame;

    // Past the break: a frame of this round that checks out against the sum stored before it was
    // written whole, so a commit among them was acknowledged to its writer and is now dropped. The
    // broken frame itself counts when it still reads as a commit of this round: it was written
    // whole once, or the frames after it would not be there.
    for (int later = frame + 1; later <= damage.frames; ++later) {
        const Checksum previous = later == 1 ? stored(bytes, 24) : stored(bytes, frameAt(later - 1) + 16);
        if (ours(later) && isCommit(later) && expected(later, previous) == stored(bytes, frameAt(later) + 16))
            ++damage.lostCommits;
    }
    if (damage.lostCommits == 0) return std::nullopt;
    if (frame >= 1 && ours(frame) && isCommit(frame)) ++damage.lostCommits;
    damage.bytes = std::move(bytes);
    return damage;
}

} // namespace nj
