/*
 * Follows a promotional banner from the start counter to the click. addBanner() builds a hidden
 * panel and steps once, and in that step the component counts the start and may post its form. The
 * JSON answer fills link and bannerId and names a picture; the picture's arrival fills one slot
 * and shows the panel. Some tests answer these two requests by hand through the scripted platform,
 * others run frames against a local HTTP server. Preferences, server address and orientation have
 * to be set before addBanner(), because its step already uses them.
 */
#include "game/services/PromoBanner.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/CurlHttp.h"
#include "engine/platform/ScriptedPlatform.h"
#include "engine/prefs/Prefs.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

namespace nj {
namespace {

// Taken from the component, so the expected address and the routes of the local servers stay in
// line with the path it really posts to.
const std::string answerPath = PromoBanner::requestPath;

// The scene objects belong to the scene; the pointers here only name the set built by the latest
// addBanner() call and are null before the first.
class PromoBannerTest : public test::SceneFixture {
protected:
    PromoBannerTest() {
        Prefs::use(&prefs);
        services.settings.promoServer = "http://promo.test";
    }
    // Detaches the store while it still exists: this body runs before the member prefs is
    // destroyed, so Prefs is not left pointing at a dead store.
    ~PromoBannerTest() override { Prefs::use(nullptr); }

    // A banner panel with its two picture slots, hidden, and the component that fills them.
    PromoBanner& addBanner(int showFrequency) {
        panel = &scene().createObject("SelfAdPanel");
        portrait = &scene().createObject("Portrait", panel);
        landscape = &scene().createObject("Landscape", panel);
        portraitImage = &portrait->addComponent<Image>();
        landscapeImage = &landscape->addComponent<Image>();
        portrait->setActive(false);
        landscape->setActive(false);
        panel->setActive(false);
        // The component gets an object of its own outside the panel, which is why tests that clean
        // up destroy both.
        auto& banner = scene().createObject("PromoBanner").addComponent<PromoBanner>();
        banner.panel = panel;
        banner.portraitImage = portraitImage;
        banner.landscapeImage = landscapeImage;
        // Has to be set before the step below, where the start counter is compared with it.
        banner.showFrequency = showFrequency;
        step();
        return banner;
    }
    // Runs frames until `done` or about five seconds of wall time.
    void runUntil(const std::function<bool()>& done) {
        // The condition is tested before each frame, so nothing runs if it already holds. Running
        // out of time is not reported here; callers check the result themselves afterwards.
        for (int i = 0; i < 5000 && !done(); ++i) {
            step();
            // Lets real time pass between frames, which a transfer over a socket needs and a bare
            // loop of steps would not give.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    PreferenceStore prefs;
    ScriptedPlatform services;
    LogCapture log;
    SceneObject* panel = nullptr;
    SceneObject* portrait = nullptr;
    SceneObject* landscape = nullptr;
    Image* portraitImage = nullptr;
    Image* landscapeImage = nullptr;
};

// A missing counter counts as 1. Below the frequency it goes up by one, at the frequency the
// banner fetches and the counter returns to 1, and above it nothing changes. With frequency 3 a
// fresh install therefore stores 2, then 3, and the third start fetches and stores 1. A frequency
// of zero or less neither fetches nor writes.
TEST_F(PromoBannerTest, TheStartCounterFetchesOnEveryNthStart) {
    // clang-format off
    struct Case { int frequency; std::optional<int> stored; bool fetches; std::optional<int> after; };
    const Case cases[] = {
        //  frequency  stored "SelfAdNo"  fetches  "SelfAdNo" after
        { 1,           std::nullopt,       true,    1            }, // every start
        { 1,           1,                  true,    1            },
        { 3,           std::nullopt,       false,   2            }, // fresh install, first start
        { 3,           2,                  false,   3            },
        { 3,           3,                  true,    1            }, // the third start fetches
        { 3,           5,                  false,   5            }, // above the frequency: left alone
        { 0,           std::nullopt,       false,   std::nullopt }, // never, and nothing written
        { -2,          4,                  false,   4            },
    };
    // clang-format on
    for (const Case& c : cases) {
        // The -99 appears only in the trace, for a case with no stored counter.
        SCOPED_TRACE(testing::Message() << "frequency " << c.frequency << " stored " << c.stored.value_or(-99));
        PreferenceStore fresh;
        Prefs::use(&fresh);
        // A platform for this case alone, so its list of sent requests starts empty and the count
        // below belongs to this start.
        ScriptedPlatform own;
        own.settings.promoServer = "http://promo.test";
        if (c.stored) Prefs::setInt("SelfAdNo", *c.stored);
        addBanner(c.frequency);
        EXPECT_EQ(own.http.sent().size(), c.fetches ? 1u : 0u);
        // Presence is checked apart from the value, because a banner that never fetches must not
        // create the key at all.
        EXPECT_EQ(Prefs::hasKey("SelfAdNo"), c.after.has_value());
        if (c.after) {
            EXPECT_EQ(Prefs::getInt("SelfAdNo"), *c.after);
        }
    }
    // The last case's store is gone with its loop pass, so Prefs goes back to the store that lives
    // as long as the fixture.
    Prefs::use(&prefs);
}

TEST_F(PromoBannerTest, PostsTheFormInOrderAndShowsThePictureInTheSlotOfTheOrientation) {
    // clang-format off
    struct Case { ScreenOrientation orientation; int imageType; bool portraitSlot; };
    // Only Portrait asks for imageType 2. FaceUp says nothing about how the screen is turned and
    // ends up with 1 and the landscape slot.
    const Case cases[] = {
        //  orientation                           imageType  portrait slot
        { ScreenOrientation::LandscapeLeft,       1,         false },
        { ScreenOrientation::LandscapeRight,      1,         false },
        { ScreenOrientation::Portrait,            2,         true  },
        { ScreenOrientation::FaceUp,              1,         false }, // other orientations keep 1
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.imageType);
        ScriptedPlatform own;
        own.settings.promoServer = "http://promo.test";
        own.orientation.set(c.orientation);
        // With a frequency of 1 the counter stays at 1 and each start fetches, so the cases can
        // share one preference store.
        PromoBanner& banner = addBanner(1);
        ASSERT_EQ(own.http.sent().size(), 1u);
        const auto& post = own.http.sent()[0];
        EXPECT_EQ(post.url, "http://promo.test" + answerPath);
        // Compared by position as well as by content, so a reordered form fails. recent_banner is
        // 0 because this new component has not received a banner yet.
        const std::vector<std::pair<std::string, std::string>> expected = {{"key", "android"},
                                                                           {"game_id", "101"},
                                                                           {"recent_banner", "0"},
                                                                           {"imageType", std::to_string(c.imageType)},
                                                                           {"banner_type", "a"}};
        ASSERT_EQ(post.fields.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(post.fields[i].name, expected[i].first);
            EXPECT_EQ(post.fields[i].value, expected[i].second);
        }

        // Request 0 is the form and request 1 will be the picture. The id is sent here as the
        // string "17" and must still arrive as the number 17; other tests send it as a plain
        // number.
        own.http.answer(
            0, R"({"link": "https://store.example/game", "banner_id": "17", "image": "http://promo.test/b.png"})");
        step();
        EXPECT_EQ(banner.link, "https://store.example/game");
        EXPECT_EQ(banner.bannerId, 17);
        ASSERT_EQ(own.http.sent().size(), 2u);
        EXPECT_TRUE(own.http.sent()[1].image);
        EXPECT_EQ(own.http.sent()[1].url, "http://promo.test/b.png");
        EXPECT_FALSE(panel->activeSelf()); // hidden until the picture is there

        // Four bytes per pixel, so 140 by 80 needs 44800 bytes; each is 255, which makes an opaque
        // white picture.
        own.http.answerImage(1, RgbaImage{140, 80, std::vector<std::uint8_t>(140 * 80 * 4, 255)});
        step();
        EXPECT_TRUE(panel->activeSelf());
        EXPECT_EQ(portrait->activeSelf(), c.portraitSlot);
        EXPECT_EQ(landscape->activeSelf(), !c.portraitSlot);
        const Image* shown = c.portraitSlot ? portraitImage : landscapeImage;
        ASSERT_NE(shown->sprite.image(), nullptr);
        EXPECT_EQ(shown->sprite.image()->width, 140);
        // The other slot must stay without a picture, not merely hidden.
        EXPECT_EQ((c.portraitSlot ? landscapeImage : portraitImage)->sprite.image(), nullptr);

        // A later request from the same component names the banner it already has.
        banner.fetch();
        // fetch() sends at once, without a step and without asking the start counter. Field 2 of
        // the new form is recent_banner.
        ASSERT_EQ(own.http.sent().size(), 3u);
        EXPECT_EQ(own.http.sent()[2].fields[2].value, "17");
    }
}

TEST_F(PromoBannerTest, WithoutAServerSettingTheRequestEndsAsAnError) {
    // Cleared before the banner is created, since the missing address has to be noticed during its
    // first step, before any request is sent.
    services.settings.promoServer.clear();
    addBanner(1);
    EXPECT_TRUE(services.http.sent().empty());
    EXPECT_TRUE(log.contains("WWW Error: no promotion server is set"));
    EXPECT_FALSE(panel->activeSelf());
}

// The answer is taken apart in order: link, then banner_id, then image, each stored before the
// next is read. The link and id columns therefore show how far a refused answer got: without a
// banner_id the link is kept and the id stays 0, while a bad picture leaves both filled. An answer
// refused as a whole, for its status, size, type or syntax, leaves both untouched.
TEST_F(PromoBannerTest, HostileServersShowNothingAndTheLogSaysWhy) {
    test::LocalHttpServer server;
    std::string answer;
    std::string answerType;
    int status = 200;
    // The handler reads body, type and status by reference when a request arrives, so each case
    // sets them before it creates its banner.
    server.server.Post(answerPath, [&](const httplib::Request&, httplib::Response& res) {
        res.status = status;
        res.set_content(answer, answerType);
    });
    // Labelled as a picture but not decodable, so only the decoder can refuse it.
    server.server.Get("/bad.png", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("this is not a picture", "image/png");
    });
    // The reverse: a valid picture under the wrong content type, which must be refused for the
    // type alone.
    server.server.Get("/typed-as-json.png", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(test::solidPng(4, 4), "application/json");
    });
    server.server.Get("/moved.png", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("http://elsewhere.test/p.png");
    });
    ASSERT_TRUE(server.start());
    test::SilentServer silent;
    // The silent server's case has to reach its timeout within the roughly five seconds that
    // runUntil() allows.
    CurlHttp http(HttpSettings{500, 800});
    services.useHttp(http);

    const std::string badImage = server.url("/bad.png");
    const auto banner9 = [](const std::string& link, const std::string& image) {
        return R"({"link": ")" + link + R"(", "banner_id": 9, "image": ")" + image + "\"}";
    };
    // clang-format off
    struct Case { std::string body; int status; bool silent; std::string logPart; std::string link; int bannerId; std::string type = "application/json"; };
    // The two size cases lie just past their limits: 1048576 + 10 spaces make 1048586 bytes of
    // answer, and 14 characters of address plus 2100 of padding make a link of 2114 bytes against
    // 2048.
    const Case cases[] = {
        //  answer                                                     status silent  log line                                           link        id
        { "<html>maintenance</html>",                                  200,   false,  "banner answer refused: answer is not JSON",      "",         0 },
        { R"({"link": "http://a.test"})",                              200,   false,  "banner answer refused: answer has no \"banner_id\"", "http://a.test", 0 },
        { R"({"link": "http://a.test", "banner_id": "x7", "image": "http://a.test/p.png"})", 200, false, "\"banner_id\" is not a whole number", "http://a.test", 0 },
        { R"({"link": "http://a.test", "banner_id": 8})",              200,   false,  "answer has no \"image\"",                        "http://a.test", 8 },
        { R"([1, 2, 3])",                                              200,   false,  "answer has no \"link\"",                         "",         0 },
        { std::string((1u << 20) + 10, ' '),                           200,   false,  "WWW Error: answer is larger than 1048576 bytes", "",         0 },
        { "",                                                          500,   false,  "WWW Error: HTTP/1.1 500",                        "",         0 },
        { "",                                                          200,   true,   "WWW Error: Timeout was reached",                 "",         0 },
        { R"({"link": "http://a.test", "banner_id": 9, "image": ")" + badImage + "\"}", 200, false, "banner picture refused: image does not decode", "http://a.test", 9 },
        { R"({"link": "http://a.test", "banner_id": 9, "image": "file:///etc/passwd"})", 200, false, "banner picture refused: not on the banner server's host", "http://a.test", 9 },
        { R"({"link": "http://a.test", "banner_id": 9, "image": "http://a.test/p.png"})", 200, false, "banner answer refused: served as text/html, not application/json", "", 0, "text/html" },
        { banner9("http://a.test", server.url("/typed-as-json.png")),  200,   false,  "banner picture refused: picture served as application/json", "http://a.test", 9 },
        { banner9("http://a.test", server.url("/moved.png")),          200,   false,  "banner picture refused: HTTP/1.1 302: a redirect, not followed", "http://a.test", 9 },
        { banner9("http://a.test", "http://elsewhere.test/p.png"),     200,   false,  "banner picture refused: not on the banner server's host", "http://a.test", 9 },
        { banner9("http://a.test/" + std::string(2100, 'x'), badImage), 200,  false,  "\"link\" is longer than 2048 bytes",         "",         0 },
        { banner9("http://a.test", server.url("/p.png") + "\\u0000.evil"), 200, false, "\"image\" holds a control byte",           "http://a.test", 9 },
        { banner9("http://a.test\\n", badImage),                      200,   false,  "\"link\" holds a control byte",                "",         0 },
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logPart);
        answer = c.body;
        answerType = c.type;
        status = c.status;
        services.settings.promoServer = c.silent ? silent.url() : server.url();
        // Some cases expect the same line, so one left from an earlier case would end the wait too
        // soon.
        log.clear();
        PromoBanner& banner = addBanner(1);
        runUntil([&] { return log.contains(c.logPart); });
        EXPECT_TRUE(log.contains(c.logPart));
        // A few more frames give a panel that is wrongly shown after the refusal the chance to
        // appear.
        step(3);
        EXPECT_FALSE(panel->activeSelf());
        EXPECT_FALSE(portrait->activeSelf());
        EXPECT_FALSE(landscape->activeSelf());
        EXPECT_EQ(banner.link, c.link);
        EXPECT_EQ(banner.bannerId, c.bannerId);
        // From here until the next addBanner() the panel pointer names no live object.
        scene().destroy(*panel);
        scene().destroy(banner.object());
        step();
    }
}

// The promotion server as the game meets it: answers with a banner whose picture it serves,
// landscape or portrait as the form asked, and remembers every form it was sent.
class PromoServer {
public:
    PromoServer() {
        server.server.Post(answerPath, [this](const httplib::Request& req, httplib::Response& res) {
            // Requests are handled on the server's own threads while the test reads the forms, so
            // both sides take the lock.
            std::lock_guard lock(mutex);
            forms.push_back(req.body);
            const bool portrait = req.get_param_value("imageType") == "2";
            res.set_content(std::string(R"({"link": "https://store.example/x", "banner_id": 3, "image": ")") +
                                server.url(portrait ? "/portrait.png" : "/landscape.png") + "\"}",
                            "application/json");
        });
        server.server.Get("/landscape.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(test::solidPng(1400, 800), "image/png");
        });
        // Served as JPEG where the landscape picture is PNG, so the two orientations also cover
        // both formats.
        server.server.Get("/portrait.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(test::solidJpeg(800, 1400), "image/jpeg");
        });
        // Started once the routes are in place. The result is kept for the test to assert, as a
        // fatal assertion cannot be used in a constructor.
        started = server.start();
    }
    // Returns a copy made under the lock, so the caller can compare it while the server goes on
    // running.
    std::vector<std::string> received() {
        std::lock_guard lock(mutex);
        return forms;
    }

    test::LocalHttpServer server;
    bool started = false;
    std::mutex mutex;
    std::vector<std::string> forms;
};

TEST_F(PromoBannerTest, ARealServerGetsTheFormAndItsPictureLandsInTheSlotOfTheOrientation) {
    // clang-format off
    struct Case { ScreenOrientation orientation; const char* form; bool portraitSlot; int w, h; };
    const Case cases[] = {
        //  orientation                      form sent                                                        portrait  picture
        { ScreenOrientation::LandscapeLeft,  "key=android&game_id=101&recent_banner=0&imageType=1&banner_type=a", false, 1400, 800  },
        { ScreenOrientation::Portrait,       "key=android&game_id=101&recent_banner=0&imageType=2&banner_type=a", true,  800,  1400 },
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        // A new server for each case, so the list of received forms must hold exactly this case's
        // one.
        PromoServer promo;
        ASSERT_TRUE(promo.started);
        CurlHttp http;
        services.useHttp(http);
        services.settings.promoServer = promo.server.url();
        services.orientation.set(c.orientation);
        PromoBanner& banner = addBanner(1);
        // Showing the panel is the last step of the exchange, so form and picture have both been
        // handled when this wait succeeds.
        runUntil([&] { return panel->activeSelf(); });
        EXPECT_EQ(promo.received(), std::vector<std::string>{c.form});
        EXPECT_EQ(portrait->activeSelf(), c.portraitSlot);
        EXPECT_EQ(landscape->activeSelf(), !c.portraitSlot);
        const Image* slot = c.portraitSlot ? portraitImage : landscapeImage;
        ASSERT_NE(slot->sprite.image(), nullptr);
        EXPECT_EQ(slot->sprite.image()->width, c.w);
        EXPECT_EQ(slot->sprite.image()->height, c.h);
        banner.closePanel();
        EXPECT_FALSE(panel->activeSelf());
        scene().destroy(*panel);
        scene().destroy(banner.object());
        step();
    }
}

// The counter runs 2, 3, 1 and again 2, 3, 1 over the six starts, since it outlives the banners in
// the shared store. The forms expected after each start are 0, 0, 1, 1, 1, 2, which is start / 3
// in whole numbers.
TEST_F(PromoBannerTest, ARealServerHearsFromEveryThirdStartOnly) {
    PromoServer promo;
    ASSERT_TRUE(promo.started);
    CurlHttp http;
    services.useHttp(http);
    services.settings.promoServer = promo.server.url();
    for (int start = 1; start <= 6; ++start) {
        SCOPED_TRACE(start);
        PromoBanner& banner = addBanner(3);
        if (start % 3 == 0) runUntil([&] { return panel->activeSelf(); });
        // On the starts that should stay quiet there is nothing to wait for, so these frames give
        // an unwanted request time to go out before the count.
        step(5);
        EXPECT_TRUE(http.drain(2000));
        EXPECT_EQ(promo.received().size(), static_cast<std::size_t>(start / 3));
        EXPECT_EQ(panel->activeSelf(), start % 3 == 0);
        scene().destroy(*panel);
        scene().destroy(banner.object());
        step();
    }
    EXPECT_EQ(Prefs::getInt("SelfAdNo"), 1);
}

TEST_F(PromoBannerTest, OnClickOpensOnlyWebLinks) {
    PromoBanner& banner = addBanner(3); // the first of three starts: nothing fetched
    // clang-format off
    struct Case { const char* link; bool opened; };
    const Case cases[] = {
        //  link                                      opened
        { "https://store.example/game?id=1",          true  },
        { "market://details?id=1",                    false },
        { "file:///home/player/.ssh/id_rsa",          false },
        { "",                                         false }, // no banner received yet
    };
    // clang-format on
    for (const Case& c : cases) {
        // Set directly in place of a server answer, so the check under test is the one made at the
        // click.
        banner.link = c.link;
        log.clear();
        banner.onClick();
        EXPECT_EQ(log.contains("open address refused"), !c.opened) << c.link;
    }
    // Counted over all the cases together: the refused links, the empty one included, must not
    // have reached the opener at all.
    ASSERT_EQ(services.opener.opened().size(), 1u);
    EXPECT_EQ(services.opener.opened()[0], "https://store.example/game?id=1");
}

} // namespace
} // namespace nj
