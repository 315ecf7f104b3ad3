/*
 * Drives runPrefsCommand as a command line would and checks its status, its two output streams and
 * what a later command reads from the file. Two tables hold the cases, and every row gets its own
 * temporary directory, seeded through a PreferenceStore that closes before the command runs, so no
 * row depends on another. The first table passes no key rules and covers argument parsing and
 * printing; the second passes gameKeys, which adds checks of type, range and text. Status 0 means
 * done, even with a warning, 1 an absent key, 2 refused arguments and 3 no data directory.
 */
#include "engine/prefs/PrefsCommand.h"

#include "engine/prefs/PreferenceStore.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <sstream>

namespace nj {
namespace {

// The list output for the values seeded in the first test, so the two must change together. Each
// line is key, tab, type, tab, value, sorted by key in byte order: M (77), _ (95), t (116). A new
// key level, l (108), therefore lands between _timer and totalCoins.
const std::string stored = "MusicVolume\tfloat\t0.5\n"
                           "_timer\tstring\tStandby\n"
                           "totalCoins\tint\t120\n";

struct CommandCase {
    std::vector<std::string> args;
    int status;
    std::string out;
    // A prefix, so rows may leave out the usage text or the end of a message; "" demands that err
    // stays empty.
    std::string errBegins;
    // The whole list afterwards. Refused sets repeat stored here, which shows that neither the
    // named key nor another was touched: 2147483648 is one above the int maximum and must leave
    // totalCoins at 120.
    std::string listAfter;
};

// clang-format off
const CommandCase commandCases[] = {
    // args                                          status out          err begins with                                                    listAfter
    {{"list"},                                          0, stored,       "",                                                                stored},
    {{"get", "totalCoins"},                             0, "120\n",      "",                                                                stored},
    {{"get", "MusicVolume"},                            0, "0.5\n",      "",                                                                stored},
    {{"get", "totalcoins"},                             1, "",           "prefs: no key",                                                   stored}, // keys are case-sensitive
    {{"set", "totalCoins", "int", "-300"},              0, "",           "",                                                                "MusicVolume\tfloat\t0.5\n_timer\tstring\tStandby\ntotalCoins\tint\t-300\n"},
    {{"set", "MusicVolume", "float", "0.1"},            0, "",           "",                                                                "MusicVolume\tfloat\t0.1\n_timer\tstring\tStandby\ntotalCoins\tint\t120\n"},
    {{"set", "_timer", "string", "12:00:00"},           0, "",           "",                                                                "MusicVolume\tfloat\t0.5\n_timer\tstring\t12:00:00\ntotalCoins\tint\t120\n"},
    {{"set", "totalCoins", "string", ""},               0, "",           "",                                                                "MusicVolume\tfloat\t0.5\n_timer\tstring\tStandby\ntotalCoins\tstring\t\n"},   // the type changes too
    {{"set", "level", "int", "3"},                      0, "",           "",                                                                "MusicVolume\tfloat\t0.5\n_timer\tstring\tStandby\nlevel\tint\t3\ntotalCoins\tint\t120\n"},
    {{"set", "totalCoins", "int", "12abc"},             2, "",           "prefs: cannot set \"totalCoins\": \"12abc\" is not a whole number\nusage:", stored},
    {{"set", "totalCoins", "int", "2147483648"},        2, "",           "prefs: cannot set \"totalCoins\": \"2147483648\" is out of the 32-bit range (-2147483648 to 2147483647)\nusage:", stored},
    {{"set", "totalCoins", "int", "-2147483649"},       2, "",           "prefs: cannot set \"totalCoins\": \"-2147483649\" is out of the 32-bit range", stored},
    {{"set", "totalCoins", "int", "0x10"},              2, "",           "prefs: cannot set \"totalCoins\": \"0x10\" is not written in decimal\nusage:", stored}, // would read as 0
    {{"set", "totalCoins", "int", ""},                  2, "",           "prefs: cannot set \"totalCoins\": the value is empty\nusage:",   stored},
    {{"set", "MusicVolume", "float", "nan"},            2, "",           "prefs: cannot set \"MusicVolume\": \"nan\" is not a finite number\nusage:", stored},
    {{"set", "MusicVolume", "float", "-inf"},           2, "",           "prefs: cannot set \"MusicVolume\": \"-inf\" is not a finite number", stored},
    {{"set", "MusicVolume", "float", "1e39"},           2, "",           "prefs: cannot set \"MusicVolume\": \"1e39\" is out of the range of a 32-bit float\nusage:", stored}, // beyond a float
    {{"set", "MusicVolume", "float", "loud"},           2, "",           "prefs: cannot set \"MusicVolume\": \"loud\" is not a number",  stored},
    {{"set", "Vibrate", "bool", "true"},                2, "",           "prefs: cannot set \"Vibrate\": \"bool\" is not a type; it is int, float or string\nusage:", stored},
    {{"set", "level", "", "3"},                         2, "",           "prefs: cannot set \"level\": the type is empty",                 stored},
    {{"set", "level", "int"},                           2, "",           "usage:",                                                          stored},
    {{"list", "extra"},                                 2, "",           "usage:",                                                          stored},
    {{"get"},                                           2, "",           "usage:",                                                          stored},
    {{"remove", "level"},                               2, "",           "usage:",                                                          stored},
    {{},                                                2, "",           "usage:",                                                          stored},
    {{"set", "", "int", "1"},                           2, "",           "prefs: a key cannot be empty",                                    stored},
    {{"set", "", "int", "x"},                           2, "",           "prefs: a key cannot be empty",                                    stored}, // the key is named first
    {{"get", ""},                                       2, "",           "prefs: a key cannot be empty",                                    stored},
    {{"set", "total\nCoins", "int", "1"},               2, "",           "prefs: a key cannot hold control char",                           stored}, // a pasted line break
    {{"set", "a\x1b[2J", "string", "x"},                2, "",           "prefs: a key cannot hold control char",                           stored}, // a terminal escape
};
// clang-format on

std::string join(const std::vector<std::string>& args) {
    std::string text;
    for (const auto& a : args) text += a + " ";
    return text;
}

TEST(PrefsCommand, RunsEachCommandAgainstTheStoreFile) {
    for (const auto& c : commandCases) {
        SCOPED_TRACE(join(c.args));
        test::TempDir dir;
        {
            PreferenceStore store(dir / PreferenceStore::fileName);
            store.setInt("totalCoins", 120);
            store.setFloat("MusicVolume", 0.5f);
            store.setString("_timer", "Standby");
        }
        std::ostringstream out, err;
        // No key rules are passed here, so a value is judged by its type alone: -300 is accepted
        // for totalCoins, though gameKeys below would refuse it.
        EXPECT_EQ(runPrefsCommand(c.args, dir.path(), out, err), c.status);
        EXPECT_EQ(out.str(), c.out);
        // The reason comes first, where a player looks.
        if (c.errBegins.empty())
            EXPECT_EQ(err.str(), "");
        else
            EXPECT_TRUE(err.str().starts_with(c.errBegins)) << err.str();

        std::ostringstream listed, ignored;
        // Reads back through the command itself, so the printed form is checked too. Status and
        // error text are dropped, as a failed list would already differ in listed.
        runPrefsCommand({"list"}, dir.path(), listed, ignored);
        EXPECT_EQ(listed.str(), c.listAfter);
    }
}

// Matches the exact lower-case words, so "True" or "maybe" is refused. The Vibrate rule uses it in
// place of a range: both limits there are 0, and the text after the function is what the error
// shows as accepted.
bool isSwitch(std::string_view text) { return text == "true" || text == "false"; }

// clang-format off
const PrefKeyRule gameKeys[] = {
    {"MusicVolume", PrefType::Float,  0, 1},
    {"Day#",        PrefType::Int,    0, 1},
    {"totalCoins",  PrefType::Int,    0, 2147483647},
    {"Vibrate",     PrefType::String, 0, 0, isSwitch, "\"true\" or \"false\""},
};
// clang-format on

struct GameKeyCase {
    // args[1] has to be the key, as the test passes it to get. A key may match a rule by family:
    // Day3 falls under Day#, so 2 is refused, while Day03 does not and takes 2.
    std::vector<std::string> args;
    int status;
    // Looked for anywhere in err, not as a prefix. Text with status 0 is a warning: MusicVolume
    // set as int is done, and err says the game reads it as float.
    std::string errHas;   ///< "" for nothing on err
    // The seeded MusicVolume keeps 0.5 when a set is refused; other keys start absent, so a
    // refusal leaves "".
    std::string getAfter; ///< the key's value afterwards, "" when absent
};

// clang-format off
const GameKeyCase gameKeyCases[] = {
    // args                                        status err                                   getAfter
    {{"set", "MusicVolume", "float", "0.25"},      0,     "",                                   "0.25"},
    {{"set", "MusicVolume", "float", "-0.5"},      2,     "accepted: 0 to 1",                   "0.5"},
    {{"set", "MusicVolume", "float", "1.5"},       2,     "accepted: 0 to 1",                   "0.5"},
    {{"set", "MusicVolume", "int", "1"},           0,     "reads \"MusicVolume\" as float",     "1"},  // done, with a warning
    {{"set", "Day3", "int", "1"},                  0,     "",                                   "1"},
    {{"set", "Day3", "int", "2"},                  2,     "accepted: 0 to 1",                   ""},
    {{"set", "Day03", "int", "2"},                 0,     "",                                   "2"},  // no key of the family
    {{"set", "Vibrate", "string", "maybe"},        2,     "accepted: \"true\" or \"false\"",    ""},
    {{"set", "Vibrate", "string", "false"},        0,     "",                                   "false"},
    {{"set", "totalCoins", "int", "2147483647"},   0,     "",                                   "2147483647"}, // the largest int is in range
    {{"set", "totalCoins", "int", "-1"},           2,     "accepted: 0 to 2147483647",          ""},
    {{"set", "Anything", "int", "-7"},             0,     "",                                   "-7"}, // keys the game does not read
};
// clang-format on

TEST(PrefsCommand, ChecksSetsAgainstTheKeysTheGameReads) {
    for (const auto& c : gameKeyCases) {
        SCOPED_TRACE(join(c.args));
        test::TempDir dir;
        { PreferenceStore(dir / PreferenceStore::fileName).setFloat("MusicVolume", 0.5f); }
        std::ostringstream out, err;
        // Here gameKeys is passed, and limits are inclusive: 2147483647 passes for totalCoins
        // while -1 fails. A key without a rule, such as Anything, takes -7.
        EXPECT_EQ(runPrefsCommand(c.args, dir.path(), out, err, gameKeys), c.status);
        if (c.errHas.empty())
            EXPECT_EQ(err.str(), "");
        else
            EXPECT_NE(err.str().find(c.errHas), std::string::npos) << err.str();
        std::ostringstream got, ignored;
        runPrefsCommand({"get", c.args[1]}, dir.path(), got, ignored);
        // get ends the value with a newline but prints nothing for an absent key, so the newline
        // is added only when a value is expected.
        EXPECT_EQ(got.str(), c.getAfter.empty() ? "" : c.getAfter + "\n");
    }
}

TEST(PrefsCommand, WithoutADataDirectoryNothingIsClaimedSaved) {
    std::ostringstream out, err;
    // The arguments are valid, so the empty directory is the sole reason to fail; status 3 keeps
    // that apart from the 2 for bad arguments.
    EXPECT_EQ(runPrefsCommand({"set", "level", "int", "1"}, {}, out, err), 3);
    EXPECT_NE(err.str().find("no data directory"), std::string::npos);
}

} // namespace
} // namespace nj
