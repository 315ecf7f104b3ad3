// The log file stays bounded: past its limit it is kept as FILE.1 (one older file) and started
// afresh, in a run and at the next start; nothing logged in between is lost.
#include "engine/core/Log.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace nj {
namespace {

class LogFileTest : public ::testing::Test {
protected:
    LogFileTest() { Log::setStderr(false); }
    ~LogFileTest() override {
        Log::closeFile();
        Log::setStderr(true);
    }
    std::filesystem::path file() const { return dir / "game.log"; }
    std::filesystem::path older() const { return dir / "game.log.1"; }
    test::TempDir dir;
};

TEST_F(LogFileTest, AFullFileBecomesTheOlderOneAndANewOneStarts) {
    Log::openFile(file(), 100);
    for (int i = 0; i < 6; ++i) Log::info("line ", i, " of this run"); // 19 bytes each
    Log::closeFile();
    // The line that reached 100 bytes is the last of the older file.
    EXPECT_EQ(test::readBytes(older()), "line 0 of this run\nline 1 of this run\nline 2 of this run\n"
                                        "line 3 of this run\nline 4 of this run\nline 5 of this run\n");
    EXPECT_EQ(test::readBytes(file()), "");
    Log::openFile(file(), 100);
    Log::info("line 6 of this run");
    Log::closeFile();
    EXPECT_EQ(test::readBytes(file()), "line 6 of this run\n");
}

TEST_F(LogFileTest, AFileAlreadyPastTheLimitIsSetAsideAtTheStart) {
    test::writeBytes(file(), std::string(150, 'x') + "\n");
    test::writeBytes(older(), "the run before last\n");
    Log::openFile(file(), 100);
    Log::warn("first line of this run");
    Log::closeFile();
    EXPECT_EQ(test::readBytes(file()), "warning: first line of this run\n");
    EXPECT_EQ(test::readBytes(older()), std::string(150, 'x') + "\n") << "one older file is kept, not two";
}

TEST_F(LogFileTest, AFileWithinTheLimitIsAppendedTo) {
    test::writeBytes(file(), "the last run\n");
    Log::openFile(file());
    Log::info("this run");
    Log::closeFile();
    EXPECT_EQ(test::readBytes(file()), "the last run\nthis run\n");
    EXPECT_FALSE(std::filesystem::exists(older()));
}

TEST_F(LogFileTest, ALongLineIsCutToTheLineLimitSayingHowMuchWasCut) {
    Log::openFile(file());
    LogCapture log;
    Log::info(std::string(Log::lineLimit - 1, 'a'), "\u00e9", std::string(3000, 'b')); // the cut falls inside "é"
    Log::closeFile();
    const std::string written = test::readBytes(file());
    const std::string kept = std::string(Log::lineLimit - 1, 'a') + "\u2026 (3002 more)\n";
    EXPECT_EQ(written, kept) << "whole characters only";
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0] + "\n", kept) << "a sink gets the line as the file does";
    EXPECT_EQ(Log::bounded(std::string(Log::lineLimit, 'c')), std::string(Log::lineLimit, 'c'))
        << "at the limit: whole";
}

TEST_F(LogFileTest, AnythingButARegularFileLeavesTheLogOnStderrWithoutBlocking) {
    std::filesystem::create_directory(file());
    Log::openFile(file());
    Log::info("goes nowhere but stderr");
    Log::closeFile();
    EXPECT_TRUE(std::filesystem::is_directory(file()));
    std::filesystem::remove(file());
    ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
    Log::openFile(file()); // opening a FIFO to write waits for a reader: it must not be opened
    Log::info("still stderr only");
    Log::closeFile();
}

} // namespace
} // namespace nj
