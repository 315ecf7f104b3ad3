// One game a data directory: the lock is held while its holder lives, refused to a second
// holder meanwhile, and free again once the first is gone.
#include "engine/app/DataDirectoryLock.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace nj {
namespace {

using State = DataDirectoryLock::State;

TEST(DataDirectoryLockTest, HeldByOneAtATimeAndFreedWithItsHolder) {
    test::TempDir data;
    auto first = std::make_unique<DataDirectoryLock>(data.path());
    EXPECT_EQ(first->state(), State::Held);
    EXPECT_EQ(DataDirectoryLock(data.path()).state(), State::Taken) << "a second game finds it held";
    test::TempDir other;
    EXPECT_EQ(DataDirectoryLock(other.path()).state(), State::Held) << "another directory is another game's";
    first.reset();
    EXPECT_EQ(DataDirectoryLock(data.path()).state(), State::Held) << "the first game has ended";
}

TEST(DataDirectoryLockTest, HoldsWhateverIsDeletedInsideTheDirectory) {
    test::TempDir data;
    const DataDirectoryLock first(data.path());
    for (const auto& entry : std::filesystem::directory_iterator(data.path())) std::filesystem::remove_all(entry);
    EXPECT_EQ(DataDirectoryLock(data.path()).state(), State::Taken) << "a clean-up of the directory lets no game in";
}

TEST(DataDirectoryLockTest, NoDirectoryToBeHadGuardsNothingAndStopsNothing) {
    test::TempDir data;
    EXPECT_EQ(DataDirectoryLock(data / "missing").state(), State::Unavailable);
}

} // namespace
} // namespace nj
