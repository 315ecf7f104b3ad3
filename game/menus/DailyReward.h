// DailyReward: the seven-day reward on the menu of a game scene. Each calendar day the next of
// seven slots may be claimed; a coin slot pays with a shower of coins into the panel's coin bar,
// or double after a rewarded video; after the seventh the cycle starts again. The cycle lives in
// the stored keys "DayCount", "Day1".."Day7", "_timer" and "_date"; the panel is the menu's
// dailyRewardPanel (child 0 the board, child 1 the coin effect with "CoinSpawner" and "CashBar").
//
//   awake()     instance = this.
//   start()     first frame: the board from the stored cycle; on a fresh install the panel opens
//               with day 1 on offer, otherwise it closes and a check runs. A slot on offer opens
//               the panel over the garage only, never over a level that a restart or the next
//               level goes straight into: the garage after it opens it.
//   update()    each frame: the countdown to the next slot, in game time; when it runs out, a check.
//
// A claim stores its slot's coins with its day and flag, in one commit: the coin shower only
// counts the labels up, so neither leaving nor a crash during the shower loses them.
//
// A check (CheckTime) waits for a fresh reading of TimeManager, then: a claim just made gets its
// time and date stored and the countdown starts; a later calendar date than the last claim's
// offers the next slot; the same date restarts the countdown; an earlier one (the clock was set
// back) offers nothing.
//
// A slot is paid once: claiming needs a slot on offer, and a claim takes it off offer (the claim
// and double buttons stop answering) until the next one is due. Stored values that the game
// never writes are read safely: a "_timer" that is not "", "Standby" or a time of day, or a
// "_date" that is not a real date, starts a new wait from now (nothing is offered until the next
// calendar day); a "DayCount" outside 0 to 6 starts a new cycle at day 1.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Weak.h"
#include "engine/prefs/PrefKeyRule.h"
#include "game/menus/RewardStruct.h"

#include <string>
#include <vector>

#include <span>

namespace nj {

class Button;

class DailyReward : public Component {
public:
    static inline Instance<DailyReward> instance; ///< the live daily reward; empty once it is gone

    int dayCount = 0; ///< the slot on offer or just claimed (1..7); between claims, slots claimed (0..6)
    std::vector<RewardStruct> rewards;                ///< the seven slots, day 1 first
    std::string coinTemplate;                         ///< template path of one shower coin (a disabled FlyingCoin)
    Weak<Button> claimButton;                         ///< answers only while a slot is on offer
    Weak<Button> doubleButton;                        ///< answers only while a slot is on offer
    const int hours = 23, minutes = 59, seconds = 59; ///< the wait between claims

    void onClaimPressed();
    void askForDoubleReward();
    /// Paid by the reward dispatch when the double-reward video (type 5) opens.
    void payDoubleReward();
    /// The coin shower of the slot just claimed; the coin effect's animation event starts it
    /// (AnimationEventsScript.SpawnCoins), run on the event's component, or the claim itself,
    /// with a log line, when the effect's clip has no such event.
    Routine showerCoins();
    /// The panel's close control: coins claimed and not yet counted are counted now.
    void closePanel();

    /// A slot is on offer and the claim button answers.
    bool rewardOnOffer() const { return onOffer_; }

    void awake() override;
    void start() override;
    void update() override;

    /// A value "_timer" may hold: "" (no wait yet), "Standby" (claimed, start time not yet
    /// taken) or a time of day HH:mm:ss.
    static bool isTimerState(std::string_view text);

    static void describe(TypeInfo<DailyReward>& t);

private:
    void CheckRewardsStatus();
    Routine CheckTime();
    void UpdateTime();
    void ConfigTimerSettings();
    /// Claims the slot on offer and starts the wait for the next, in one commit.
    void claimAndWait();
    /// False when no slot is on offer (nothing is claimed).
    bool takeSlotOnOffer();
    void StartCounterAgain();
    void ValidateTime();

    RewardStruct* slot(int day);
    /// Puts slot "DayCount" + 1 on offer and opens the panel where the garage shows.
    void offerNextSlot();
    /// The garage is on screen, or will be: not a scene going straight into play.
    bool garageShown() const;
    void setOffer(bool on);
    /// Stores the claim's time and date: the wait starts now.
    void startWaitFromNow();
    /// The claimed coin slot's coins, doubled when watched for; 0 when none.
    int claimedCoins();
    /// Starts the count-up of the claimed slot's coins on this component, once.
    void showClaimedCoins();

    bool _timerComplete = false;
    bool _timerIsReady = false;
    int _startTime = 0;     ///< the last claim's time of day, s since midnight
    int _endTime = 86399;   ///< the wait, s
    int _remainingTime = 0; ///< s
    float _value = 1;       ///< share of the wait still to run, 1 down to 0
    bool doubleReward = false;

    bool onOffer_ = false;
    bool startsInPlay_ = false; ///< this scene skips the garage (StraightIntoPlay was asked at its start)
    int uncountedDay_ = 0;      ///< the claimed coin slot whose coins the labels have not counted up yet; 0 none
    RoutineHandle check_;
};

} // namespace nj
