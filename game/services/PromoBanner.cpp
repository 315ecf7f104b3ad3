#include "game/services/PromoBanner.h"

#include "engine/core/Log.h"
#include "engine/platform/Orientation.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformSettings.h"
#include "engine/platform/UrlOpener.h"
#include "engine/prefs/Prefs.h"
#include "game/services/BannerAnswer.h"

namespace nj {

std::span<const PrefKeyRule> PromoBanner::keyRules() {
    static const PrefKeyRule rules[] = {{"SelfAdNo", PrefType::Int, 1, 2147483647}};
    return rules;
}

void PromoBanner::start() {
    if (const OrientationSource* o = platform().orientation) {
        const ScreenOrientation now = o->orientation();
        if (now == ScreenOrientation::LandscapeLeft || now == ScreenOrientation::LandscapeRight)
            screenOrientation = 1;
        else if (now == ScreenOrientation::Portrait)
            screenOrientation = 2;
    }

    // The start counter runs 1..f; the banner comes on the f-th start (the scene holds f to 1 or
    // more). Counted on from the stored count, so two starts never count as one.
    const Prefs::Transaction counted;
    const int a = Prefs::getInt("SelfAdNo", 1);
    const int f = showFrequency;
    if (f == 1 || (a != 1 && a == f)) {
        fetch();
        Prefs::setInt("SelfAdNo", 1);
    } else if (a < f) {
        Prefs::setInt("SelfAdNo", a + 1);
    }
}

std::vector<FormField> PromoBanner::requestForm() const {
    return {{"key", platformKey},
            {"game_id", std::to_string(gameId)},
            {"recent_banner", std::to_string(bannerId)},
            {"imageType", std::to_string(screenOrientation)},
            {"banner_type", store}};
}

void PromoBanner::fetch() {
    Http* http = platform().http;
    const std::string server = platform().settings ? platform().settings->promoServer : "";
    if (!http || server.empty()) {
        Log::info("WWW Error: ", http ? "no promotion server is set (--promo-server or promoServer in settings.json)"
                                      : "no HTTP service");
        return;
    }
    startRoutine(waitForAnswer(http->postForm(server + requestPath, requestForm())));
}

Routine PromoBanner::waitForAnswer(HttpHandle request) {
    while (!request->done()) co_await nextFrame();
    if (!request->error().empty()) {
        Log::info("WWW Error: ", request->error());
        co_return;
    }
    processAnswer(request->text());
}

void PromoBanner::processAnswer(const std::string& jsonString) {
    const BannerAnswer answer = parseBannerAnswer(jsonString);
    if (answer.link) link = *answer.link;
    if (answer.bannerId) bannerId = *answer.bannerId;
    if (!answer.error.empty()) {
        Log::info("JsonParsing: banner answer refused: ", answer.error);
        return;
    }
    startRoutine(loadImage(*answer.image));
}

Routine PromoBanner::loadImage(std::string url) {
    Http* http = platform().http;
    if (!http) co_return;
    const HttpHandle download = http->getImage(url);
    while (!download->done()) co_await nextFrame();
    // A picture that failed to arrive or decode is not put on show: an empty banner would be a
    // blank panel the player cannot make sense of.
    if (!download->error().empty()) {
        Log::info("JsonParsing: banner picture refused: ", download->error());
        co_return;
    }
    if (panel) panel->setActive(true);
    // The sprite covers the whole picture; the slot's rectangle decides where it sits.
    Image* slot = screenOrientation == 1   ? landscapeImage.get()
                  : screenOrientation == 2 ? portraitImage.get()
                                           : nullptr;
    if (slot) {
        slot->sprite = Sprite::fromImage(download->image());
        slot->object().setActive(true);
    }
    Log::info("JsonParsing: banner ", bannerId, " shown (", download->image().width, "x", download->image().height,
              ")");
}

void PromoBanner::onClick() {
    if (UrlOpener* opener = platform().opener) opener->open(link);
}

void PromoBanner::closePanel() {
    if (SceneObject* shown = panel.get()) shown->setActive(false);
}

} // namespace nj
