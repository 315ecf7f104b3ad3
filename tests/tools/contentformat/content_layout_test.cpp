#include "tools/contentformat/ContentLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace nj::contentformat {
namespace {

// A designer's file laid out: what is kept as written, and where lines break.
TEST(ContentLayout, KeepsWhatTheDesignerWroteAndBreaksWhatDoesNotFit) {
    const std::string longName(110, 'n');
    // clang-format off
    struct Case { std::string in; std::string out; };
    const Case cases[] = {
        // keys in the order written, not sorted; the outermost object always broken
        {R"({"z": 1, "a": 2})",                    "{\n  \"z\": 1,\n  \"a\": 2\n}\n"},
        // numbers as written: no 0.1 -> 0.10000000149, no 1.50 -> 1.5, exponents kept
        {R"({"f": [0.1, 1.50, -0.35, 1e-3, 7]})",  "{\n  \"f\": [0.1, 1.50, -0.35, 1e-3, 7]\n}\n"},
        // strings re-escaped the one way; non-ASCII kept as UTF-8
        {R"({"t": "a\"b\u00e9\n"})",               "{\n  \"t\": \"a\\\"b\xc3\xa9\\n\"\n}\n"},
        // empty containers and the other scalars
        {R"({"a":[],"o":{},"n":null,"b":false})",  "{\n  \"a\": [],\n  \"o\": {},\n  \"n\": null,\n  \"b\": false\n}\n"},
        // a document that is a list is broken too, a bare value is not
        {R"([1,2])",                               "[\n  1, 2\n]\n"},
        {R"( 3 )",                                 "3\n"},
        // an object too wide for a line: one member a line, the short ones joined
        {R"({"o": {"name": ")" + longName + R"(", "v": [1, 2]}})",
         "{\n  \"o\": {\n    \"name\": \"" + longName + "\",\n    \"v\": [1, 2]\n  }\n}\n"},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(layOut(c.in), c.out) << c.in;
        EXPECT_EQ(layOut(c.out), c.out) << "laying out again changes " << c.in;
    }
}

TEST(ContentLayout, PacksLongListsOfValuesAndVectorsWithinTheWidth) {
    std::string numbers = "[";
    std::string vectors = "[";
    for (int i = 0; i < 60; ++i) {
        numbers += (i ? ", " : "") + std::to_string(i * 1000);
        vectors += std::string(i ? ", " : "") + "[0, 0.2, " + std::to_string(i) + "]";
    }
    const std::string laidOut = layOut(R"({"numbers": )" + numbers + R"(], "vectors": )" + vectors + "]}");
    int lines = 0;
    for (std::size_t start = 0, end; (end = laidOut.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = laidOut.substr(start, end - start);
        EXPECT_LE(line.size(), std::size_t(lineWidth)) << line;
        if (line.find("[0, 0.2") != std::string::npos) { // a vector is never split across lines
            EXPECT_EQ(std::count(line.begin(), line.end(), '['), std::count(line.begin(), line.end(), ']')) << line;
        }
        ++lines;
    }
    EXPECT_LT(lines, 20) << "several values a line, not one:\n" << laidOut;
    EXPECT_NE(laidOut.find("[0, 0.2, 59]"), std::string::npos);
    EXPECT_EQ(layOut(laidOut), laidOut);
}

TEST(ContentLayout, ALineOfExactlyTheWidthStaysAndOneColumnMoreBreaks) {
    // `  "o": {"name": "nnn"}` is 19 columns and the name; a member followed by another carries
    // its comma, which counts too.
    struct Case {
        int nameLength;
        const char* after; // what follows the member
        bool oneLine;
    };
    const Case cases[] = {
        {101, "", true},             // 120 columns
        {102, "", false},            // 121
        {100, R"(, "p": 1)", true},  // 120 with its comma
        {101, R"(, "p": 1)", false}, // 121 with its comma
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nameLength << " " << c.after);
        const std::string name(std::size_t(c.nameLength), 'n');
        const std::string member = R"("o": {"name": ")" + name + R"("})";
        const std::string laidOut = layOut("{" + member + c.after + "}");
        const std::string line = "  " + member + (*c.after ? "," : "") + "\n";
        EXPECT_EQ(laidOut.find(line) != std::string::npos, c.oneLine) << laidOut;
        if (c.oneLine) {
            EXPECT_EQ(line.size() - 1, std::size_t(lineWidth));
        }
        for (std::size_t start = 0, end; (end = laidOut.find('\n', start)) != std::string::npos; start = end + 1)
            EXPECT_LE(end - start, std::size_t(lineWidth));
    }
}

TEST(ContentLayout, RefusesTextThatIsNotJson) {
    for (const char* broken : {"", "{", R"({"a": 1,})", R"({"a": 01})", "{} {}", R"(["\xff"])"})
        EXPECT_THROW(layOut(broken), LayoutError) << broken;
}

} // namespace
} // namespace nj::contentformat
