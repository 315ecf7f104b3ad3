// PromoBanner (registered as "JsonParsing"): the cross-promotion banner. On its first frame it notes the screen orientation
// and counts the scene start in "SelfAdNo"; on every showFrequency-th start it posts a form to
// the promotion server, reads the JSON answer (link, banner number, picture address), downloads
// the picture and shows it on panel in the slot for the orientation. onClick opens the
// link. The transfers run in the platform's HTTP facility; the routines wait for them on the
// main loop. Every refusal (request error, hostile answer, picture that does not decode) writes
// a log line and shows nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Http.h"
#include "engine/prefs/PrefKeyRule.h"
#include "engine/ui/Image.h"

#include <string>

#include <span>

namespace nj {

class PromoBanner : public Component {
public:
    static constexpr const char* requestPath = "/advertisement_portal/api/androidBanners";

    Weak<SceneObject> panel;             ///< hidden until a picture has arrived
    Weak<Image> portraitImage;           ///< picture slot in portrait
    Weak<Image> landscapeImage;          ///< picture slot in landscape
    int gameId = 101;                    ///< this game's number at the server
    std::string store = "a";             ///< sent as "banner_type"
    int bannerId = 0;                    ///< last banner received by this component
    int screenOrientation = 1;           ///< 1 landscape, 2 portrait; sent as "imageType"
    std::string platformKey = "android"; ///< sent as "key"
    int showFrequency = 1;               ///< fetch on every n-th start, >= 1
    std::string link;                    ///< the address the banner opens

    void start() override;
    void fetch();
    void onClick();
    /// The panel's close control: hides the banner until the next start that fetches one.
    void closePanel();
    Routine waitForAnswer(HttpHandle request);
    Routine loadImage(std::string url);
    void processAnswer(const std::string& jsonString);

    /// The form, in the order the server expects.
    std::vector<FormField> requestForm() const;

    /// The rules of the stored keys this component keeps, for the prefs command line.
    static std::span<const PrefKeyRule> keyRules();

    static void describe(TypeInfo<PromoBanner>& t) {
        t.field("selfAdPanel", &PromoBanner::panel);
        t.field("bannerImagePortrait", &PromoBanner::portraitImage);
        t.field("bannerImageLandscape", &PromoBanner::landscapeImage);
        t.field("GameID", &PromoBanner::gameId);
        t.field("store", &PromoBanner::store);
        t.field("BannerID", &PromoBanner::bannerId);
        t.field("screenOrientation", &PromoBanner::screenOrientation).oneOf({1, 2});
        t.field("AndroidORiOS", &PromoBanner::platformKey);
        t.field("showFrequency", &PromoBanner::showFrequency).atLeast(1);
        t.field("link", &PromoBanner::link);
        t.action("onCLick", &PromoBanner::onClick);
        t.action("ClosePanelBtn", &PromoBanner::closePanel);
    }
};

} // namespace nj
