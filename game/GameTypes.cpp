/*
 * Fills the shared TypeRegistry with the game's component types, tying each class to the string
 * that scene files use for it. The string is data, not a copy of the class name: several lines
 * pair a class with quite a different word, and one class appears under two. Renaming a class is
 * therefore free, while changing a string cuts off the scenes that use it. registerAllTypes() runs
 * this after the engine's modules.
 */
#include "game/GameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/audio/SoundManager.h"
#include "game/effects/CanvasReveal.h"
#include "game/effects/Companion.h"
#include "game/effects/FlyingCoin.h"
#include "game/effects/MoveFlare.h"
#include "game/effects/RestReport.h"
#include "game/effects/SwapTexture.h"
#include "game/effects/TextureScroll.h"
#include "game/effects/Waypoints.h"
#include "game/effects/WheelRotator.h"
#include "game/menus/BackKey.h"
#include "game/menus/DailyReward.h"
#include "game/menus/GraphicsQualityButton.h"
#include "game/menus/LevelStarMarks.h"
#include "game/menus/LevelsController.h"
#include "game/menus/MainMenu.h"
#include "game/menus/PlayPreview.h"
#include "game/menus/PlayerSelection.h"
#include "game/menus/PlayersUnlockController.h"
#include "game/menus/TimeManager.h"
#include "game/menus/TimingCalibration.h"
#include "game/menus/TimingOffer.h"
#include "game/menus/TruckStats.h"
#include "game/play/AnimationEventScript.h"
#include "game/play/AnimationEventsScript.h"
#include "game/play/CameraFollow.h"
#include "game/play/CarController.h"
#include "game/play/CarDamage.h"
#include "game/play/Deform.h"
#include "game/play/GameManager.h"
#include "game/play/LandingHaptic.h"
#include "game/play/PauseWhenAway.h"
#include "game/play/PlayKeys.h"
#include "game/play/PlayerScript.h"
#include "game/play/VehicleStop.h"
#include "game/play/WheelCollideScript.h"
#include "game/play/WinSummary.h"
#include "game/services/AdNetworkView.h"
#include "game/services/AdsManager.h"
#include "game/services/InAppReviewScript.h"
#include "game/services/PromoBanner.h"
#include "game/services/ReviewCardView.h"
#include "game/shell/Notice.h"
#include "game/shell/Splash.h"

namespace nj::game {

void registerTypes() {
    TypeRegistry& registry = TypeRegistry::get();
    // shell/
    registry.add<Splash>("Splash");
    // play/
    registry.add<GameManager>("GameManager");
    registry.add<PlayKeys>("PlayKeys");
    registry.add<PauseWhenAway>("PauseWhenAway");
    registry.add<PlayerScript>("PlayerScript");
    registry.add<VehicleStop>("VehicleStop");
    // Both names create the same class, and "FlyingCoin" itself is not registered here. Each line
    // must stay for as long as a scene uses its name.
    registry.add<FlyingCoin>("CoinsMove");     // the coins of a win
    registry.add<FlyingCoin>("CoinCollector"); // the daily reward's coin shower
    registry.add<WinSummary>("WinSummary");
    // This name and the next differ by a single "s" but belong to two separate classes, so a
    // mix-up would still compile.
    registry.add<AnimationEventScript>("AnimationEventScript");
    registry.add<AnimationEventsScript>("AnimationEventsScript");
    registry.add<CarController>("CarController");
    registry.add<CarDamage>("CarDamage");
    registry.add<LandingHaptic>("LandingHaptic");
    registry.add<Deform>("Deform");
    registry.add<WheelCollideScript>("WheelCollideScript");
    // The scene name is all lower case, unlike the class.
    registry.add<CameraFollow>("camerafollow");
    // effects/
    registry.add<Companion>("Companion");
    registry.add<MoveFlare>("MoveFlare");
    registry.add<RestReport>("RestReport");
    registry.add<SwapTexture>("SwapTexture");
    registry.add<Waypoints>("Waypoints");
    registry.add<WheelRotator>("WheelRotator");
    // A scene says "movementoftexture" where the code says TextureScroll.
    registry.add<TextureScroll>("movementoftexture");
    // To find where CanvasReveal is used, search the scenes for "scri"; the class name does not
    // appear as a type name there.
    registry.add<CanvasReveal>("scri");
    // menus/
    registry.add<MainMenu>("MainMenu");
    registry.add<PlayersUnlockController>("PlayersUnlockController");
    registry.add<DailyReward>("DailyReward");
    registry.add<TimeManager>("TimeManager");
    registry.add<PlayerSelection>("PlayerSelection");
    registry.add<LevelsController>("LevelsController");
    registry.add<LevelStarMarks>("LevelStarMarks");
    registry.add<BackKey>("BackKey");
    registry.add<GraphicsQualityButton>("GraphicsQualityButton");
    registry.add<TimingCalibration>("TimingCalibration");
    registry.add<TimingOffer>("TimingOffer");
    registry.add<PlayPreview>("PlayPreview");
    registry.add<TruckStats>("TruckStats");
    registry.add<Notice>("Notice");
    // audio/
    registry.add<SoundManager>("SoundManager");
    // services/
    registry.add<AdNetworkView>("AdNetworkView");
    registry.add<AdsManager>("AdsManager");
    registry.add<InAppReviewScript>("InAppReviewScript");
    // The scene name gives no hint of the class: "JsonParsing" creates a PromoBanner.
    registry.add<PromoBanner>("JsonParsing");
    registry.add<ReviewCardView>("ReviewCardView");
}

} // namespace nj::game
