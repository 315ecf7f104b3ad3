#include "game/services/JsonParsing.h"

#include "engine/core/Log.h"
#include "engine/platform/Orientation.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformSettings.h"
#include "engine/platform/UrlOpener.h"
#include "engine/prefs/Prefs.h"
#include "game/services/BannerAnswer.h"

namespace nj {

void JsonParsing::start() {
    if (const OrientationSource* o = platform().orientation) {
        const ScreenOrientation now = o->orientation();
        if (now == ScreenOrientation::LandscapeLeft || now == ScreenOrientation::LandscapeRight)
            screenOrientation = 1;
        else if (now == ScreenOrientation::Portrait)
            screenOrientation = 2;
    }

    // The start counter runs 1..f; the banner comes on the f-th start. A frequency below 1
    // means never (and must not reach the remainder below, which would divide by zero). Counted
    // on from the stored count, so two starts never count as one.
    const Prefs::Transaction counted;
    const int a = Prefs::getInt("SelfAdNo", 1);
    const int f = showFrequency;
    if (f < 1) return;
    if (f == 1 || (a != 1 && a == f)) {
        getData();
        Prefs::setInt("SelfAdNo", 1);
    } else if (a < f) {
        Prefs::setInt("SelfAdNo", a + 1);
    }
}

std::vector<FormField> JsonParsing::requestForm() const {
    return {{"key", AndroidORiOS},
            {"game_id", std::to_string(GameID)},
            {"recent_banner", std::to_string(BannerID)},
            {"imageType", std::to_string(screenOrientation)},
            {"banner_type", store}};
}

void JsonParsing::getData() {
    Http* http = platform().http;
    const std::string server = platform().settings ? platform().settings->promoServer : "";
    if (!http || server.empty()) {
        Log::info("WWW Error: ", http ? "no promotion server is set (--promo-server or promoServer in settings.json)"
                                      : "no HTTP service");
        return;
    }
    startRoutine(WaitForRequest(http->postForm(server + requestPath, requestForm())));
}

Routine JsonParsing::WaitForRequest(HttpHandle request) {
    while (!request->done()) co_await nextFrame();
    if (!request->error().empty()) {
        Log::info("WWW Error: ", request->error());
        co_return;
    }
    Processjson(request->text());
}

void JsonParsing::Processjson(const std::string& jsonString) {
    const BannerAnswer answer = parseBannerAnswer(jsonString);
    if (answer.link) link = *answer.link;
    if (answer.bannerId) BannerID = *answer.bannerId;
    if (!answer.error.empty()) {
        Log::info("JsonParsing: banner answer refused: ", answer.error);
        return;
    }
    startRoutine(loadimage(*answer.image));
}

Routine JsonParsing::loadimage(std::string url) {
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
    if (selfAdPanel) selfAdPanel->setActive(true);
    // The sprite covers the whole picture; the slot's rectangle decides where it sits.
    Image* slot = screenOrientation == 1   ? bannerImageLandscape.get()
                  : screenOrientation == 2 ? bannerImagePortrait.get()
                                           : nullptr;
    if (slot) {
        slot->sprite = Sprite::fromImage(download->image());
        slot->object().setActive(true);
    }
    Log::info("JsonParsing: banner ", BannerID, " shown (", download->image().width, "x", download->image().height,
              ")");
}

void JsonParsing::onCLick() {
    if (UrlOpener* opener = platform().opener) opener->open(link);
}

void JsonParsing::ClosePanelBtn() {
    if (SceneObject* panel = selfAdPanel.get()) panel->setActive(false);
}

} // namespace nj
