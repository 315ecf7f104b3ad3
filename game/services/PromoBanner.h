// JsonParsing: the cross-promotion banner. On its first frame it notes the screen orientation
// and counts the scene start in "SelfAdNo"; on every showFrequency-th start it posts a form to
// the promotion server, reads the JSON answer (link, banner number, picture address), downloads
// the picture and shows it on selfAdPanel in the slot for the orientation. onCLick opens the
// link. The transfers run in the platform's HTTP facility; the routines wait for them on the
// main loop. Every refusal (request error, hostile answer, picture that does not decode) writes
// a log line and shows nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Http.h"
#include "engine/ui/Image.h"

#include <string>

namespace nj {

class JsonParsing : public Component {
public:
    static constexpr const char* requestPath = "/advertisement_portal/api/androidBanners";

    Weak<SceneObject> selfAdPanel;        ///< hidden until a picture has arrived
    Weak<Image> bannerImagePortrait;      ///< picture slot in portrait
    Weak<Image> bannerImageLandscape;     ///< picture slot in landscape
    int GameID = 101;                     ///< this game's number at the server
    std::string store = "a";              ///< sent as "banner_type"
    int BannerID = 0;                     ///< last banner received by this component
    int screenOrientation = 1;            ///< 1 landscape, 2 portrait; sent as "imageType"
    std::string AndroidORiOS = "android"; ///< sent as "key"
    int showFrequency = 1;                ///< fetch on every n-th start, >= 1 (below 1: never)
    std::string link;                     ///< the address the banner opens

    void start() override;
    void getData();
    void onCLick();
    /// The panel's close control: hides the banner until the next start that fetches one.
    void ClosePanelBtn();
    Routine WaitForRequest(HttpHandle request);
    Routine loadimage(std::string url);
    void Processjson(const std::string& jsonString);

    /// The form, in the order the server expects.
    std::vector<FormField> requestForm() const;

    static void describe(TypeInfo<JsonParsing>& t) {
        t.field("selfAdPanel", &JsonParsing::selfAdPanel);
        t.field("bannerImagePortrait", &JsonParsing::bannerImagePortrait);
        t.field("bannerImageLandscape", &JsonParsing::bannerImageLandscape);
        t.field("GameID", &JsonParsing::GameID);
        t.field("store", &JsonParsing::store);
        t.field("BannerID", &JsonParsing::BannerID);
        t.field("screenOrientation", &JsonParsing::screenOrientation);
        t.field("AndroidORiOS", &JsonParsing::AndroidORiOS);
        t.field("showFrequency", &JsonParsing::showFrequency);
        t.field("link", &JsonParsing::link);
        t.action("onCLick", &JsonParsing::onCLick);
        t.action("ClosePanelBtn", &JsonParsing::ClosePanelBtn);
    }
};

} // namespace nj
