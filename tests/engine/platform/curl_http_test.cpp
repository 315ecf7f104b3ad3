/*
 * Drives the HTTP client against a server on the local machine and checks what the finished
 * handles hold: error, text, media type or decoded image. A request returns its handle at once,
 * and the answer reaches that handle only when the test pumps the client, directly or through
 * drain, so tests start their requests, pump, and then read. Routes that answer badly on purpose
 * are matched with parts of the expected error texts. A server that stays silent keeps one
 * transfer open while another finishes or while the client is destroyed.
 */
#include "engine/platform/CurlHttp.h"

#include "tests/support/LocalHttpServer.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

namespace nj {
namespace {

// gtest builds a new fixture object for each test, so the server, the client and the recorded
// request fields start fresh every time.
class CurlHttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.server.Post("/form", [this](const httplib::Request& req, httplib::Response& res) {
            body = req.body;
            contentType = req.get_header_value("Content-Type");
            res.set_content("{\"ok\":true}", "application/json");
        });
        server.server.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        // One byte past 1 MiB: 1048576 + 1 = 1048577. Together with /at-limit this pins the limit
        // from both sides.
        server.server.Post("/huge", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string((1u << 20) + 1, 'x'), "text/plain");
        });
        server.server.Post("/at-limit", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(1u << 20, 'x'), "text/plain");
        });
        server.server.Get("/banner.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(test::solidPng(14, 8), "image/png");
        });
        // One pixel over a side limit of 4096, in a picture with a single row, so the refusal
        // comes from the dimensions and not from the byte count.
        server.server.Get("/wide.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(test::solidPng(4097, 1), "image/png");
        });
        // The declared type is right but the bytes are not a picture, so the failure has to come
        // from decoding. /served-as-text.png is the reverse: good PNG bytes under the wrong type.
        server.server.Get("/not-an-image", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html>surprise</html>", "image/png");
        });
        server.server.Get("/served-as-text.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(test::solidPng(4, 4), "text/plain");
        });
        server.server.Get("/redirect-to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/passwd");
        });
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its
        // server.
        ASSERT_TRUE(server.start());
    }

    // Drains the whole client, not just h, then returns h so that a request can be wrapped in one
    // expression. The checks are EXPECT because gtest's ASSERT macros return no value and do not
    // compile in a function that must return one.
    HttpHandle finished(HttpHandle h) {
        EXPECT_TRUE(http.drain(10000));
        EXPECT_TRUE(h->done());
        return h;
    }

    // Members are destroyed in reverse order of declaration, so the client goes before the server
    // it talks to.
    test::LocalHttpServer server;
    CurlHttp http{HttpSettings{1000, 1500}};
    // Both strings are filled by the /form handler while it serves a request, so read them only
    // after the transfer has finished.
    std::string body;
    std::string contentType;
};

// In the note field the space becomes %20, while & and = become %26 and %3D so that they cannot be
// taken for separators. The slash becomes %2F and é becomes its two UTF-8 bytes, %C3%A9.
TEST_F(CurlHttpTest, PostsTheFieldsInOrderEncodedAndDeliversOnlyFromPump) {
    HttpHandle h = http.postForm(server.url("/form"), {{"key", "android"}, {"game_id", "101"}, {"note", "a b&c=d/é"}});
    EXPECT_FALSE(h->done()); // nothing arrives before the main loop pumps
    finished(h);
    EXPECT_EQ(h->error(), "");
    EXPECT_EQ(h->text(), "{\"ok\":true}");
    EXPECT_EQ(h->mediaType(), "application/json") << "the answer says what it is";
    EXPECT_EQ(body, "key=android&game_id=101&note=a%20b%26c%3Dd%2F%C3%A9");
    EXPECT_EQ(contentType, "application/x-www-form-urlencoded");
}

// The cases run together on one client, and handles are stored in case order so that index i ties
// a result to its row. The parts "onnect" and "rotocol" leave out the first letter, so they match
// whether or not it is a capital.
TEST_F(CurlHttpTest, FailuresEndWithAnErrorTextAndNoAnswer) {
    // clang-format off
    struct Case { std::string url; bool image; std::string errorPart; };
    // clang-format on
    test::SilentServer silent;
    // clang-format off
    const Case cases[] = {
        //  url                                    image   error mentions
        { server.url("/missing"),                  false,  "404"                },
        { server.url("/huge"),                     false,  "larger than 1048576" }, // one byte over 1 MiB
        { server.url("/wide.png"),                 true,   "4097x1"             },
        { server.url("/not-an-image"),             true,   "does not decode"    },
        { silent.url("/never"),                    false,  "Timeout"            },
        { "http://127.0.0.1:1/closed",             false,  "onnect"             }, // nothing listens on port 1
        { "ftp://127.0.0.1/file",                  false,  "rotocol"            },
        { server.url("/redirect-to-file"),         true,   "302: a redirect, not followed" }, // no redirect, to anywhere
        { server.url("/served-as-text.png"),       true,   "picture served as text/plain" }, // a picture is served as one
    };
    // clang-format on
    std::vector<HttpHandle> handles;
    for (const Case& c : cases) handles.push_back(c.image ? http.getImage(c.url) : http.postForm(c.url, {{"a", "1"}}));
    ASSERT_TRUE(http.drain(15000));
    for (std::size_t i = 0; i < handles.size(); ++i) {
        SCOPED_TRACE(cases[i].url);
        EXPECT_TRUE(handles[i]->done());
        EXPECT_NE(handles[i]->error().find(cases[i].errorPart), std::string::npos) << handles[i]->error();
        EXPECT_EQ(handles[i]->text(), "");
        EXPECT_TRUE(handles[i]->image().empty());
    }
}

TEST_F(CurlHttpTest, AnAnswerOfExactlyTheLimitArrivesWhole) {
    HttpHandle h = finished(http.postForm(server.url("/at-limit"), {}));
    EXPECT_EQ(h->error(), "");
    EXPECT_EQ(h->text().size(), 1u << 20);
}

TEST_F(CurlHttpTest, ImagesArriveDecodedAsRgba) {
    HttpHandle h = finished(http.getImage(server.url("/banner.png")));
    ASSERT_EQ(h->error(), "");
    EXPECT_EQ(h->image().width, 14);
    EXPECT_EQ(h->image().height, 8);
    // 14 x 8 pixels at 4 bytes each is 448 bytes. The size is asserted first because the indexing
    // below would otherwise read past a short buffer. Index 3 is the first pixel's alpha.
    ASSERT_EQ(h->image().pixels.size(), 14u * 8u * 4u);
    EXPECT_EQ(h->image().pixels[0], 200);
    EXPECT_EQ(h->image().pixels[3], 255);
}

TEST_F(CurlHttpTest, ASilentServerHoldsUpNoOtherTransfer) {
    test::SilentServer silent;
    // A separate client with longer limits than the fixture's, leaving the quick answer time to
    // arrive before the silent transfer gives up.
    CurlHttp slow{HttpSettings{2000, 2500}};
    HttpHandle stuck = slow.postForm(silent.url("/never"), {});
    HttpHandle quick = slow.postForm(server.url("/form"), {});
    // The quick answer arrives while the silent one is still running.
    for (int i = 0; i < 2000 && !quick->done(); ++i) {
        slow.pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(quick->done());
    EXPECT_FALSE(stuck->done());
}

TEST_F(CurlHttpTest, DestroyingWithATransferRunningCutsItShort) {
    // The silent server holds the transfer open far longer than the test runs; destroying the
    // facility must end it (its connection closes) rather than wait it out, and the handle,
    // which nothing can pump any more, stays unfinished.
    test::SilentServer silent;
    // Both limits are far above the 10000 given to the waits below, so a timeout cannot be what
    // closes the connection.
    auto early = std::make_unique<CurlHttp>(HttpSettings{60000, 600000});
    HttpHandle h = early->postForm(silent.url("/never"), {{"a", "1"}});
    // Without this wait the client could be destroyed before it had connected, and there would be
    // no open connection to see closing.
    ASSERT_TRUE(silent.accept(10000)) << "the transfer is under way";
    early.reset();
    EXPECT_TRUE(silent.peerClosed(10000));
    EXPECT_FALSE(h->done());
    EXPECT_EQ(h->error(), "");
}

} // namespace
} // namespace nj
