/*
 * Checks when the two interstitial trackers show an ad and what follows it. InterTimeoutTracker
 * reacts to events such as an upgrade or a box handover, checks its remote flags, blockers, open
 * popups and ad availability, and after the ad opens a popup that pays a share of the video
 * reward. InactivityTracker instead runs down a timer that touches hold back. Both depend on
 * remote values and prefs that the fixtures set before the tracker is created, and the ads are
 * started and finished through the test interface of the ad service.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/data_hub.h"
#include "framework/popups.h"
#include "hangar/hangar.h"
#include "hangar/hangar_data.h"
#include "hangar/inactivity_tracker.h"
#include "hangar/inter_timeout_tracker.h"
#include "platform/input/input.h"
#include "screen_fixture.h"

namespace game {
namespace {

// Copies the placement out, so the result stays valid after the ad ends. An empty optional means
// that no ad is on screen, which lets a test compare both outcomes in one expression.
std::optional<std::string> ShownAd() {
    const auto ad = engine::Vantro::currentAd();
    return ad ? std::optional<std::string>(ad->place) : std::nullopt;
}

// A hangar object with its timeout tracker; the current video reward is 50.
struct TimeoutTrackerTest : ScreenFixture {
    game::Hangar* hangar = nullptr;
    InterTimeoutTracker* tracker = nullptr;

    void SetUp() override {
        ScreenFixture::SetUp();
        engine::Instantiate(engine::Resources::Load("DataHub"));
        // One row that applies from 0 upgrades, so the reward is 50 without any upgrade being
        // made.
        DataHub::instance->Hangar()->rwRewardsByUpgradesCount = {
            {HangarType::Hangar, HangarZoneType::First, {{0, 50}}}};
        // With the office tutorial already completed the tracker is armed from the start. The test
        // about arming sets this back to 0 and creates a tracker of its own.
        engine::PlayerPrefs::SetInt("WasCabinetTutorialCompleted", 1);
        UseRemote(R"("isTimeoutInterEnabled": 1, "areTimeoutItemsInterstitialsEnabled": 1)");
        engine::Vantro::Test::SetInterstitialAvailable(true);
        hangar = engine::GameObject::Create("Hangar")->AddComponent<game::Hangar>();
        AddTracker();
    }
    void AddTracker() {
        tracker = hangar->gameObject()->AddComponent<InterTimeoutTracker>();
        tracker->Initialize(hangar);
        world.Frame();
    }
    // Translates the names used in the test table into the events behind them. A new name needs a
    // branch here: without one only time passes, which looks the same as a suppressed ad.
    void Trigger(const std::string& what) {
        if (what == "upgrade") hangar->OnItemUpgraded.Raise(nullptr, false);
        else if (what == "forced upgrade") hangar->OnItemUpgraded.Raise(nullptr, true);
        else if (what == "to customer") Events().StopBoxesTransfer(BoxHolderType::Character, BoxHolderType::Customer);
        else if (what == "to transformator")
            Events().StopBoxesTransfer(BoxHolderType::Character, BoxHolderType::Transformator);
        else if (what == "to shelf") Events().StopBoxesTransfer(BoxHolderType::Character, BoxHolderType::Shelf);
        else if (what == "to bin") Events().StopBoxesTransfer(BoxHolderType::Character, BoxHolderType::Utilizer);
        else if (what == "worker to customer")
            Events().StopBoxesTransfer(BoxHolderType::Worker, BoxHolderType::Customer);
        else if (what == "money collected") Hub().CollectMoneyInStack(UpgradeItemType::Reception, true);
        // The check does not run inside the event but a little later, so time has to pass before
        // the result is read.
        world.Step(0.25f);
    }
    MessagePopup* ThankYou() const {
        engine::GameObject* go = UiManager::Instance()->ActivePopup();
        return go ? go->GetComponent<MessagePopup>() : nullptr;
    }
    // The two frames let the completion be handled, after which the thank-you popup is open.
    void FinishAd() {
        ASSERT_TRUE(engine::Vantro::Test::CompleteAd(true));
        world.Frames(2);
    }
};

TEST_F(TimeoutTrackerTest, EachTriggerShowsItsPlacementWhenItsRemoteFlagIsOn) {
    struct Case {
        const char* remote;
        const char* trigger;
        std::optional<std::string> shown;
    };
    // The upgrade depends on the first flag alone, while the handovers and the money need the
    // second one as well, and a 2 there does not count as on for the money. Forced upgrades, boxes
    // put on a shelf or in the bin, and deliveries by a worker show nothing even with both flags
    // on.
    const std::vector<Case> cases = {
        {R"("isTimeoutInterEnabled": 1, "areTimeoutItemsInterstitialsEnabled": 1)", "upgrade",
         "ad_interstitial_timeout"},
        {R"("isTimeoutInterEnabled": 1, "areTimeoutItemsInterstitialsEnabled": 1)", "forced upgrade", std::nullopt},
        {R"("isTimeoutInterEnabled": 1, "areTimeoutItemsInterstitialsEnabled": 1)", "to customer",
         "ad_interstitial_timeout_reception"},
        {R"("isTimeoutInterEnabled": 1, "areTimeoutItemsInterstitialsEnabled": 1)", "to transformator",
         "ad_interstitial_timeout_unpacker"},
        {R"("isTimeoutInterEnabled": 1, "areTimeoutItemsInterstitialsEnabled": 1)", "money collected",
         "ad_interstitial_timeout_money_collect"},
        {R"("isTimeoutInterEnabled": 1, "areTimeoutItemsInterstitialsEnabled": 1)", "to shelf", std::nullopt},
        {R"("isTimeoutInterEnabled": 1, "areTimeoutItemsInterstitialsEnabled": 1)", "to bin", std::nullopt},
        {R"("isTimeoutInterEnabled": 1, "areTimeoutItemsInterstitialsEnabled": 1)", "worker to customer", std::nullopt},
        {R"("isTimeoutInterEnabled": 1, "areTimeoutItemsInterstitialsEnabled": 0)", "upgrade",
         "ad_interstitial_timeout"},
        {R"("isTimeoutInterEnabled": 1, "areTimeoutItemsInterstitialsEnabled": 0)", "to customer", std::nullopt},
        {R"("isTimeoutInterEnabled": 1, "areTimeoutItemsInterstitialsEnabled": 2)", "money collected", std::nullopt},
        {R"("isTimeoutInterEnabled": 0, "areTimeoutItemsInterstitialsEnabled": 1)", "upgrade", std::nullopt},
    };
    for (const Case& c : cases) {
        UseRemote(c.remote);
        // Renewed for each row, so that a row without an ad can be put down to its flags or its
        // trigger and not to an empty ad slot.
        engine::Vantro::Test::SetInterstitialAvailable(true);
        Trigger(c.trigger);
        EXPECT_EQ(ShownAd(), c.shown) << c.remote << " " << c.trigger;
        if (ShownAd()) FinishAd();
        // A finished ad leaves the thank-you popup open, and an open popup suppresses the next
        // check, so it has to go before the next row.
        UiManager::Instance()->HideCurrentPopup();
        world.Frame();
    }
}

// A blocker's release is its own: a later sender built where a gone one stood lifts nothing.
TEST_F(TimeoutTrackerTest, ASenderAtAReusedAddressDoesNotReleaseAnothersBlock) {
    // An optional keeps its value inside itself, so emplace destroys the first object and builds
    // the second at the same address. Two heap allocations would not guarantee that.
    std::optional<engine::Object> sender;
    sender.emplace();
    Hub().BlockTimeoutInter(&*sender, true);
    sender.emplace();  // the same storage, a new object
    Hub().BlockTimeoutInter(&*sender, false);
    ASSERT_EQ(tracker->blockers.size(), 1u);
    Trigger("upgrade");
    EXPECT_EQ(ShownAd(), std::nullopt);
}

TEST_F(TimeoutTrackerTest, OpenPopupsBlockersAndMissingAdsSuppressTheCheck) {
    const engine::Object sender1, sender2;
    UiManager::Instance()->ShowPopup(PopupType::MessagePopup);
    Trigger("upgrade");
    EXPECT_EQ(ShownAd(), std::nullopt);
    UiManager::Instance()->HideCurrentPopup();

    // Blocks are kept per sender and not counted: sender1 blocks twice, yet its single release
    // removes it. What still holds the ad back afterwards is sender2 alone.
    Hub().BlockTimeoutInter(&sender1, true);
    Hub().BlockTimeoutInter(&sender1, true);
    Hub().BlockTimeoutInter(&sender2, true);
    Hub().BlockTimeoutInter(&sender1, false);
    Trigger("upgrade");
    EXPECT_EQ(ShownAd(), std::nullopt);  // the second sender still blocks
    Hub().BlockTimeoutInter(&sender2, false);
    EXPECT_TRUE(tracker->blockers.empty());

    engine::Vantro::Test::SetInterstitialAvailable(false);
    Trigger("upgrade");
    engine::Vantro::Test::SetInterstitialAvailable(true);
    world.Step(0.5f);
    EXPECT_EQ(ShownAd(), std::nullopt);  // a failed check is dropped, not retried
    Trigger("upgrade");
    EXPECT_EQ(ShownAd(), "ad_interstitial_timeout");
}

TEST_F(TimeoutTrackerTest, ItArmsAtTheFirstStepSwitchAfterTheOfficeTutorial) {
    // The tracker from SetUp was armed when it was created, so a new one is made after the pref is
    // cleared.
    engine::Destroy(tracker);
    world.Frame();
    engine::PlayerPrefs::SetInt("WasCabinetTutorialCompleted", 0);
    AddTracker();
    Trigger("upgrade");
    EXPECT_EQ(ShownAd(), std::nullopt);
    // A step switch arms the tracker only if the pref is already set at that moment. The first
    // switch finds 0 and changes nothing, the second finds 1.
    Hub().SwitchTutorialState(HangarQuestState::CabinetUnlock, StateAction::Buy, nullptr);
    EXPECT_FALSE(tracker->canCheck);
    engine::PlayerPrefs::SetInt("WasCabinetTutorialCompleted", 1);
    Hub().SwitchTutorialState(HangarQuestState::CabinetFirstUpgrade, StateAction::Buy, nullptr);
    EXPECT_TRUE(tracker->canCheck);
    Trigger("upgrade");
    EXPECT_EQ(ShownAd(), "ad_interstitial_timeout");
}

TEST_F(TimeoutTrackerTest, ACheckDueAfterTheTrackerIsGoneShowsNothing) {
    engine::Destroy(tracker);
    world.Frame();
    // The tracker gets an object of its own so that it can be destroyed while the hangar that
    // raises the event lives on. It goes after the event but before the delayed check is due,
    // which must then do nothing.
    engine::GameObject* own = engine::GameObject::Create("Tracker");
    tracker = own->AddComponent<InterTimeoutTracker>();
    tracker->Initialize(hangar);
    world.Frame();
    hangar->OnItemUpgraded.Raise(nullptr, false);
    engine::DestroyImmediate(own);
    world.Step(0.5f);
    EXPECT_EQ(ShownAd(), std::nullopt);
}

TEST_F(TimeoutTrackerTest, TheThankYouPopupPaysItsShareOfTheVideoRewardAndCloses) {
    std::vector<std::string> watched;
    int refills = 0;
    Events().OnAdWatched.Subscribe(this, [&](const std::string& p) { watched.push_back(p); });
    Hub().OnLoadingZonesForceFill.Subscribe(this, [&] { ++refills; });
    Trigger("money collected");
    FinishAd();
    MessagePopup* popup = ThankYou();
    ASSERT_NE(popup, nullptr);
    // The popup pays 30 percent of the video reward: 50 gives 15.
    EXPECT_EQ(tracker->currentReward, 15);
    EXPECT_EQ(popup->text->text(), InterTimeoutTracker::PopupText);
    popup->okButton->onClick.Raise();
    EXPECT_EQ(ServiceHub::MoneyService()->GetValue(Currency::money), 15);
    EXPECT_EQ(refills, 1);
    EXPECT_EQ(watched, std::vector<std::string>{"ad_interstitial_timeout"});  // whichever placement showed
    // Paying and closing are separate: the money is there right after the click, while the popup
    // needs a moment longer to disappear.
    EXPECT_NE(ThankYou(), nullptr);
    world.Step(0.75f);
    EXPECT_EQ(ThankYou(), nullptr);
}

TEST_F(TimeoutTrackerTest, AnotherAdFinishingClosesThePopupWithoutPay) {
    Trigger("upgrade");
    FinishAd();
    ASSERT_NE(ThankYou(), nullptr);
    // The report of the tracker's own ad must not close the popup, since that ad is what opened
    // it. Only an ad with another placement does, and then nothing is paid.
    Events().MarkAdWatched("ad_interstitial_timeout");
    EXPECT_NE(ThankYou(), nullptr);
    Events().MarkAdWatched("ad_rewarded_hangar_button");
    world.Frame();
    EXPECT_EQ(ThankYou(), nullptr);
    EXPECT_EQ(ServiceHub::MoneyService()->GetValue(Currency::money), 0);
}

TEST_F(TimeoutTrackerTest, ANoughtRewardPaysNothing) {
    // Without a reward table the reward is 0. The popup still opens, but with its reward part
    // hidden, and the button changes no balance.
    DataHub::instance->Hangar()->rwRewardsByUpgradesCount.clear();
    Trigger("upgrade");
    FinishAd();
    ASSERT_NE(ThankYou(), nullptr);
    EXPECT_EQ(tracker->currentReward, 0);
    EXPECT_FALSE(ThankYou()->additionalRewardRoot->activeSelf());
    ThankYou()->okButton->onClick.Raise();
    EXPECT_EQ(ServiceHub::MoneyService()->GetValue(Currency::money), 0);
}

struct InactivityTest : ScreenFixture {
    InactivityTracker* tracker = nullptr;
    void SetUp() override {
        ScreenFixture::SetUp();
        // Shortens the period to 2 s, and does so before the tracker is created, so that the
        // tracker starts with it.
        UseRemote(R"("InactivityTimer": 2)");
        tracker = engine::GameObject::Create("Inactivity")->AddComponent<InactivityTracker>();
    }
};

TEST_F(InactivityTest, AnUntouchedScreenShowsTheAdOnceOneIsLoaded) {
    EXPECT_EQ(tracker->targetTime, 2);
    // A second more than the period. The expired timer is not restarted by the failed attempt,
    // which is why a single frame is enough once an ad is loaded.
    world.Step(3);
    EXPECT_EQ(ShownAd(), std::nullopt);  // nothing loaded: it keeps checking
    engine::Vantro::Test::SetInterstitialAvailable(true);
    world.Frame();
    EXPECT_EQ(ShownAd(), "ad_interstitial_inactivity");
    // Showing the ad starts the countdown again from 2, so just afterwards nearly the full period
    // is left.
    EXPECT_GT(tracker->currentTime, 1.5f);
    std::vector<std::string> watched;
    Events().OnAdWatched.Subscribe(this, [&](const std::string& p) { watched.push_back(p); });
    engine::Vantro::Test::CompleteAd(true);
    world.Frames(2);
    EXPECT_EQ(watched, std::vector<std::string>{"ad_interstitial_inactivity"});
}

TEST_F(InactivityTest, AFingerHeldOnTheScreenKeepsThePeriodFromRunningDown) {
    engine::Vantro::Test::SetInterstitialAvailable(true);
    engine::Input::FeedMouseButton(0, true, 100, 100);
    // Five seconds is more than twice the period, so without the held finger the ad would have
    // come.
    world.Step(5);
    EXPECT_EQ(ShownAd(), std::nullopt);
    engine::Input::FeedMouseButton(0, false, 100, 100);
    // The period starts in full at the release: after 1 s there is still time left, and after 1 +
    // 1.25 = 2.25 s the 2 s have passed.
    world.Step(1);
    EXPECT_EQ(ShownAd(), std::nullopt);
    world.Step(1.25f);
    EXPECT_EQ(ShownAd(), "ad_interstitial_inactivity");
}

}  // namespace
}  // namespace game
