// The daily reward. The stored keys are anyone's to edit (`needlejump prefs set`), so every read
// is checked: an index never leaves the seven slots, a broken wait restarts from now instead of
// offering a slot, and the coins of a claim are paid exactly once, with the claim.
#include "game/menus/DailyReward.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/audio/Vibration.h"
#include "game/effects/FlyingCoin.h"
#include "game/menus/ClockText.h"
#include "game/menus/MainMenu.h"
#include "game/menus/TimeManager.h"
#include "game/services/AdsManager.h"
#include "game/shell/CoinWallet.h"
#include "game/shell/SceneRefs.h"
#include "game/shell/StraightIntoPlay.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace nj {
namespace {

constexpr int slotCount = 7;
constexpr int doubleDailyRewardType = 5;
constexpr const char* standby = "Standby";
constexpr float coinStep = 0.001f;            ///< s between coins and count-up steps: one a frame
constexpr float coinLifeSeconds = 1;          ///< s a shower coin flies before it is gone, arrived or not
constexpr float spreadX = 140, spreadY = 100; ///< coin spread around the spawn point, panel units

std::string dayKey(int day) { return "Day" + std::to_string(day); }

} // namespace

bool DailyReward::isTimerState(std::string_view text) {
    if (text.empty() || text == standby) return true;
    if (text.size() != 8 || text[2] != ':' || text[5] != ':') return false;
    const auto two = [&](std::size_t at, int max) {
        const char a = text[at], b = text[at + 1];
        return a >= '0' && a <= '9' && b >= '0' && b <= '9' && (a - '0') * 10 + (b - '0') <= max;
    };
    return two(0, 23) && two(3, 59) && two(6, 59);
}

namespace {

SceneObject* rewardPanel() {
    MainMenu* menu = MainMenu::instance.get();
    return menu ? menu->dailyRewardPanel.get() : nullptr;
}
SceneObject* panelChild(std::size_t i) {
    SceneObject* panel = rewardPanel();
    return panel ? panel->child(i) : nullptr;
}
SceneObject* board() { return panelChild(0); }
SceneObject* coinEffect() { return panelChild(1); }

/// The coin effect's clip starts the coin shower (AnimationEventsScript.SpawnCoins) itself.
bool startsShower(const Animator* effect) {
    const AnimationClip* clip = effect ? effect->currentClip() : nullptr;
    return clip && std::any_of(clip->events.begin(), clip->events.end(),
                               [](const AnimationEvent& e) { return e.action == "SpawnCoins"; });
}

void click() { SoundManager::PlaySound(NameOfSounds::ButtonClick, 1); }

enum class Timer { Fresh, Standby, TimeOfDay, Broken };

/// What the stored "_timer" says. A key of another type reads as broken, not as fresh: a fresh
/// install would offer a slot at once.
Timer storedTimer() {
    if (!Prefs::hasKey("_timer")) return Timer::Fresh;
    constexpr const char* notAString = "\x7f";
    const std::string timer = Prefs::getString("_timer", notAString);
    if (timer.empty()) return Timer::Fresh;
    if (timer == standby) return Timer::Standby;
    return secondsOfDay(timer) ? Timer::TimeOfDay : Timer::Broken;
}

} // namespace

void DailyReward::describe(TypeInfo<DailyReward>& t) {
    t.field("rewards", &DailyReward::rewards);
    t.field("coinTemplate", &DailyReward::coinTemplate);
    t.field("claimButton", &DailyReward::claimButton);
    t.field("doubleButton", &DailyReward::doubleButton);
    t.action("RewardClicked", &DailyReward::onClaimPressed);
    t.action("DoubleRewardBtnListener", &DailyReward::askForDoubleReward);
    t.action("SpawnRewardCoins", &DailyReward::showerCoins);
    t.action("ClosePanel", &DailyReward::closePanel);
}

void DailyReward::awake() { instance = this; }

void DailyReward::start() {
    // Read before the garage's truck loader takes the flag back.
    startsInPlay_ = StraightIntoPlay::asked();
    doubleReward = false;
    _endTime = hours * 3600 + minutes * 60 + seconds;
    setOffer(false);
    CheckRewardsStatus();
    if (storedTimer() == Timer::Fresh) {
        Log::info("==> Enabling button");
        offerNextSlot();
    } else {
        show(rewardPanel(), false);
        ValidateTime();
    }
}

void DailyReward::update() {
    if (!_timerIsReady || _timerComplete || check_.running() || storedTimer() == Timer::Fresh) return;
    _value -= Time::deltaTime() / float(_endTime);
    if (_value <= 0) ValidateTime();
}

int DailyReward::claimedCoins() {
    const RewardStruct* paid = slot(uncountedDay_);
    const std::int64_t coins = paid ? paid->rewardAmount : 0;
    return int(std::min<std::int64_t>(coins * (doubleReward ? 2 : 1), INT_MAX));
}

RewardStruct* DailyReward::slot(int day) {
    return day >= 1 && day <= int(rewards.size()) ? &rewards[std::size_t(day - 1)] : nullptr;
}

void DailyReward::CheckRewardsStatus() {
    dayCount = Prefs::getInt("DayCount", 0);
    for (int day = 1; day <= slotCount; ++day) {
        RewardStruct* s = slot(day);
        if (!s) continue;
        if (Text* amount = s->showText.get()) amount->text = std::to_string(s->rewardAmount);
        if (Prefs::getInt(dayKey(day), 0) != 1) continue;
        s->status = RewardStruct::CLAIMED;
        show(s->claimedImage, true);
        show(s->lockImage, false);
    }
    if (dayCount >= 0 && dayCount < slotCount) {
        if (RewardStruct* next = slot(dayCount + 1)) {
            show(next->lockImage, false);
            if (Animator* shine = next->shineAnimation.get()) shine->setEnabled(true);
        }
        return;
    }
    // Seven claimed ends the cycle. Any other count was not written by the game: a new cycle
    // at day 1 is the one reading that neither skips nor repeats a slot's payment.
    if (dayCount != slotCount)
        Log::warn("DailyReward: stored DayCount ", dayCount, " is not 0 to 7; a new cycle starts");
    const Prefs::Transaction newCycle;
    Prefs::setInt("DayCount", 0);
    for (int day = 1; day <= slotCount; ++day) Prefs::setInt(dayKey(day), 0);
    CheckRewardsStatus();
}

void DailyReward::ValidateTime() {
    if (!check_.running()) check_ = startRoutine(CheckTime());
}

Routine DailyReward::CheckTime() {
    TimeManager* clock = TimeManager::sharedInstance.get();
    if (!clock) {
        Log::error("DailyReward: no TimeManager in the game; the next reward cannot be dated");
        co_return;
    }
    // The clock is kept across loads and outlives this scene; the reading is its own routine.
    co_await clock->startRoutine(clock->getTime());
    UpdateTime();
}

void DailyReward::UpdateTime() {
    const TimeManager* clock = TimeManager::sharedInstance.get();
    if (!clock) return;
    const Timer timer = storedTimer();
    if (timer == Timer::Standby) {
        startWaitFromNow();
        return;
    }
    const int lastClaim = Prefs::getInt("_date", 0);
    if (timer != Timer::TimeOfDay || !isDateNumber(lastClaim)) {
        // Not a wait the game began: begin one now rather than guess when the last claim was.
        Log::warn("DailyReward: stored wait \"", Prefs::getString("_timer"), "\" on ", lastClaim,
                  " is not a time and date; the wait starts again now");
        startWaitFromNow();
        return;
    }
    const int order = compareDateNumbers(clock->getCurrentDateNow(), lastClaim);
    if (order > 0) {
        offerNextSlot();
        _timerComplete = true;
    } else if (order == 0) {
        ConfigTimerSettings();
    }
    // An earlier date: the clock was set back; nothing is offered until it passes the claim's.
}

void DailyReward::startWaitFromNow() {
    const TimeManager* clock = TimeManager::sharedInstance.get();
    if (!clock) return;
    const Prefs::Transaction waitBegins;
    Prefs::setString("_timer", clock->getCurrentTimeNow());
    Prefs::setInt("_date", clock->getCurrentDateNow());
    ConfigTimerSettings();
}

void DailyReward::ConfigTimerSettings() {
    const TimeManager* clock = TimeManager::sharedInstance.get();
    const auto start = secondsOfDay(Prefs::getString("_timer"));
    const auto now = clock ? secondsOfDay(clock->getCurrentTimeNow()) : std::nullopt;
    if (!start || !now) return;
    _startTime = *start;
    const int elapsed = *now - _startTime; // below 0 when the clock shows an earlier time than the claim's
    _remainingTime = _endTime - elapsed;
    _value = float(_remainingTime) / float(_endTime);
    if (elapsed >= _endTime) {
        _timerComplete = true;
        offerNextSlot();
    } else {
        _timerComplete = false;
        _timerIsReady = true;
    }
}

void DailyReward::offerNextSlot() {
    if (!onOffer_) dayCount += 1;
    setOffer(true);
    // The panel opens over the garage only. A scene that goes straight into play (a restart,
    // the next level) keeps the slot on offer for the garage the player comes back to.
    if (!garageShown()) return;
    show(board(), true);
    show(rewardPanel(), true);
}

bool DailyReward::garageShown() const {
    if (startsInPlay_) return false;
    const MainMenu* menu = MainMenu::instance.get();
    const SceneObject* garage = menu ? menu->garagePanel.get() : nullptr;
    return !garage || garage->activeInHierarchy();
}

void DailyReward::setOffer(bool on) {
    onOffer_ = on;
    for (const Weak<Button>* b : {&claimButton, &doubleButton})
        if (Button* button = b->get()) button->interactable = on;
}

void DailyReward::onClaimPressed() {
    click();
    claimAndWait();
    vibrate(HapticPattern::LightImpact);
}

void DailyReward::claimAndWait() {
    // The day's count, its flag (and a new cycle after day 7) and the wait for the next day
    // land together: a claim is never half stored.
    const Prefs::Transaction claimed;
    if (takeSlotOnOffer()) StartCounterAgain();
}

bool DailyReward::takeSlotOnOffer() {
    if (!onOffer_) {
        Log::info("DailyReward: no reward on offer; nothing claimed");
        return false;
    }
    setOffer(false);
    Log::info("Day ", dayCount, " Reward");
    Prefs::setInt("DayCount", dayCount);
    Prefs::setInt(dayKey(dayCount), 1);
    const RewardStruct* claimed = slot(dayCount);
    if (!claimed || claimed->rewardType != RewardStruct::COINS) {
        doubleReward = false; // nothing to double; a later coin slot is not doubled for it
    } else {
        uncountedDay_ = dayCount;
        CoinWallet::add(claimedCoins());
        if (SceneObject* effect = coinEffect()) {
            effect->setActive(true);
            // The effect's clip holds its last pose after a first claim; each claim plays it anew.
            Animator* clip = effect->getComponent<Animator>();
            if (clip) clip->Play(clip->currentState());
            if (!startsShower(clip)) {
                // Its SpawnCoins event starts the shower, whose end counts the coins and closes
                // the panel: without it the claim would seem to hang with the panel open.
                Log::warn("DailyReward: the coin effect's clip \"",
                          clip && clip->currentClip() ? clip->currentClip()->name : std::string(),
                          "\" has no SpawnCoins event; the coin shower starts at the claim instead");
                startRoutine(showerCoins());
            }
        }
    }
    CheckRewardsStatus();
    return true;
}

void DailyReward::StartCounterAgain() {
    Prefs::setString("_timer", standby);
    _timerIsReady = false;
    ValidateTime();
}

void DailyReward::askForDoubleReward() {
    click();
    if (onOffer_ && AdsManager::videoReachable()) {
        if (AdsManager* ads = AdsManager::instance.get())
            ads->showRewardedVideo(doubleDailyRewardType, [] {
                if (DailyReward* daily = instance.get())
                    daily->payDoubleReward();
                else
                    Log::info("DailyReward: reward type ", doubleDailyRewardType, " dropped: no daily reward is live");
            });
        else
            Log::warn("DailyReward: no advert wrapper to request the double reward");
    }
    vibrate(HapticPattern::LightImpact);
}

void DailyReward::payDoubleReward() {
    if (onOffer_) {
        doubleReward = true;
        claimAndWait();
    } else if (uncountedDay_ && !doubleReward) {
        // Claimed a moment ago and its coins not counted up yet: the same payment once more.
        const int coins = claimedCoins();
        doubleReward = true;
        CoinWallet::add(claimedCoins() - coins);
    } else {
        Log::info("DailyReward: double reward dropped: today's reward is already paid");
    }
}

Routine DailyReward::showerCoins() {
    // Runs on the coin effect's component; this daily reward may go while it runs.
    Weak<DailyReward> self = this;
    SceneObject* effect = coinEffect();
    Weak<SceneObject> spawnPoint = effect ? effect->findChild("CoinSpawner") : nullptr;
    const Weak<SceneObject> cashBar = effect ? effect->findChild("CashBar") : nullptr;
    const RewardStruct* paid = slot(uncountedDay_);
    const int coins = paid ? paid->rewardAmount : 0;
    // The panel's coin bar starts from the balance before the reward, which the coins then count up.
    if (MainMenu* menu = MainMenu::instance.get(); menu && !menu->coinTexts.empty())
        if (Text* label = menu->coinTexts.front().get())
            label->text = std::to_string(saturatingAdd(CoinWallet::balance(), -std::int64_t(claimedCoins())));
    for (int i = 0; i < coins / 2 && spawnPoint && !coinTemplate.empty(); ++i) {
        vibrate(HapticPattern::LightImpact);
        SoundManager::PlaySound(NameOfSounds::CoinGainSound, 1);
        if (SceneObject* coin = spawnPoint->scene()->instantiate(coinTemplate, spawnPoint.get())) {
            coin->transform().setLocalPosition(
                Vec3(Random::range(-spreadX, spreadX), Random::range(-spreadY, spreadY), 0));
            coin->transform().setLocalRotation(Quat(1, 0, 0, 0));
        }
        co_await waitSeconds(coinStep);
    }
    std::vector<Weak<FlyingCoin>> flying;
    if (spawnPoint)
        for (FlyingCoin* c : spawnPoint->getComponentsInChildren<FlyingCoin>(true)) flying.emplace_back(c);
    for (const auto& c : flying) {
        if (FlyingCoin* coin = c.get()) {
            coin->target = cashBar;
            coin->lifetime = coinLifeSeconds;
            coin->setEnabled(true);
        }
        co_await waitSeconds(coinStep);
        if (DailyReward* reward = self.get()) reward->showClaimedCoins();
    }
    // Amounts of 0 and 1 fly no coin; they are counted all the same.
    if (DailyReward* reward = self.get()) reward->showClaimedCoins();
    co_await waitSeconds(coins * coinStep + 1);
    show(coinEffect(), false);
    show(rewardPanel(), false);
}

void DailyReward::showClaimedCoins() {
    if (!slot(uncountedDay_)) return;
    const int coins = claimedCoins();
    uncountedDay_ = 0;
    // Doubled once, for the claim it was watched for.
    doubleReward = false;
    // The count-up runs here, not on the coin effect: the effect closes before a long count ends.
    if (MainMenu* menu = MainMenu::instance.get()) startRoutine(menu->countUpStoredCoins(coins, coinStep));
}

void DailyReward::closePanel() {
    click();
    showClaimedCoins();
    show(coinEffect(), false);
    show(rewardPanel(), false);
}

} // namespace nj
