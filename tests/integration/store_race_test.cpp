// Processes that make the store at the same moment, on an empty data directory: the game and
// `needlejump prefs set` started together, two and eight at a time, round after round. Every
// write a process acknowledged is in the store afterwards, and no file is set aside. Of two
// games started together, one may find the other running and refuse.
#include "tests/support/TestPaths.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

namespace nj {
namespace {

namespace fs = std::filesystem;

struct Child {
    pid_t pid = -1;
    fs::path output; ///< stdout and stderr
};

/// Starts `args` once the pipe `go` closes, so that every process of a round starts at the same
/// moment: a shell waits for the end of its input, then becomes the process. Spawned rather
/// than forked: forking this sanitised test process costs far more than the run itself.
Child start(const std::vector<std::string>& args, const int go[2], const fs::path& output) {
    std::vector<std::string> all{"/bin/sh", "-c", "cat >/dev/null; exec \"$0\" \"$@\""};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, go[0], 0);
    posix_spawn_file_actions_addclose(&actions, go[1]);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    Child c{-1, output};
    if (posix_spawn(&c.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) c.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return c;
}

int waitFor(const Child& c) {
    if (c.pid < 0) return -1;
    int status = 0;
    ::waitpid(c.pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string textOf(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Every key in the store with its value, as `prefs list` gives them.
std::map<std::string, std::string> prefsList(const std::string& game, const fs::path& dataDir) {
    const std::string cmd = game + " prefs list --data-dir " + dataDir.string() + " 2>/dev/null";
    FILE* pipe = ::popen(cmd.c_str(), "r");
    std::map<std::string, std::string> values;
    std::array<char, 256> line{};
    while (pipe && std::fgets(line.data(), line.size(), pipe)) {
        std::istringstream fields(line.data());
        std::string key, type, value;
        std::getline(fields, key, '\t');
        std::getline(fields, type, '\t');
        std::getline(fields, value, '\n');
        values[key] = value;
    }
    if (pipe) ::pclose(pipe);
    return values;
}

struct RaceCase {
    int processes;
    int games; ///< of them, the rest run prefs set
    int rounds;
};

TEST(StoreRace, ConcurrentCreatorsLoseNoAcknowledgedWriteAndSetNothingAside) {
    // clang-format off
    const RaceCase cases[] = {
        // processes  games  rounds
        {  2,         1,     10 },   // the game and prefs set
        {  2,         0,     10 },   // two prefs set
        {  8,         2,     8  },
    };
    // clang-format on
    const std::string game = (test::binaryDir() / "src/needlejump").string();
    test::TempDir content;
    // A scene whose one component writes "SelfAdNo" (1 + the stored count) on its first frame.
    fs::create_directories(content / "scenes");
    std::ofstream(content / "scenes/StoreWriter.json")
        << R"({ "objects": [ { "name": "Promo", "components": [ { "type": "JsonParsing", "fields": { "showFrequency": 100 } } ] } ] })";

    int acknowledged = 0;
    for (const RaceCase& c : cases) {
        for (int round = 0; round < c.rounds; ++round) {
            SCOPED_TRACE(std::to_string(c.processes) + " processes, " + std::to_string(c.games) + " games, round " +
                         std::to_string(round));
            test::TempDir scratch;
            const fs::path data = scratch / "data";
            fs::create_directory(data);
            int go[2];
            ASSERT_EQ(::pipe(go), 0);
            std::vector<Child> children;
            std::map<std::string, std::string> setValues;
            for (int p = 0; p < c.processes; ++p) {
                std::vector<std::string> args{game};
                if (p < c.games) {
                    args.insert(args.end(), {"--headless", "--frames", "1", "--content", content.path().string(),
                                             "--scene", "StoreWriter"});
                } else {
                    const std::string key = "k" + std::to_string(p), value = std::to_string(round * 100 + p);
                    args.insert(args.end(), {"prefs", "set", key, "int", value});
                    setValues[key] = value;
                }
                args.insert(args.end(), {"--data-dir", data.string()});
                children.push_back(start(args, go, scratch / ("out" + std::to_string(p))));
            }
            ::close(go[0]);
            ::close(go[1]);
            int gamesRun = 0;
            for (std::size_t p = 0; p < children.size(); ++p) {
                const int status = waitFor(children[p]);
                const std::string text = textOf(children[p].output);
                // Of two games at once the one that finds the other's lock says so and writes nothing.
                const bool refused =
                    int(p) < c.games && status == 1 && text.find("already running") != std::string::npos;
                EXPECT_TRUE(refused || status == 0) << text;
                if (int(p) < c.games && !refused) ++gamesRun;
                EXPECT_EQ(text.find("Preferences:"), std::string::npos) << text; // no store trouble of any kind
            }
            EXPECT_TRUE(c.games == 0 || gamesRun >= 1) << "one game always runs";
            std::map<std::string, std::string> stored = prefsList(game, data);
            for (const auto& [key, value] : setValues) EXPECT_EQ(stored[key], value) << key;
            if (c.games > 0) {
                const std::string count = stored["SelfAdNo"];
                EXPECT_TRUE(count >= "2" && count.size() == 1) << "SelfAdNo holds \"" << count << "\"";
            }
            acknowledged += int(setValues.size()) + gamesRun;
            for (const auto& entry : fs::directory_iterator(data))
                EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos)
                    << "set aside: " << entry.path().filename();
        }
    }
    std::printf("%d acknowledged writes by concurrent creators\n", acknowledged);
}

} // namespace
} // namespace nj
