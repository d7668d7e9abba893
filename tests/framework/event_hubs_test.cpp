/*
 * Checks that the raise methods of the event hubs reach their own events with the arguments
 * unchanged, and that subscriptions keep their rules when listeners repeat, leave, join during a
 * raise or throw. Most events go through one template that subscribes, raises, unsubscribes and
 * raises again; a macro fills it in from an event name and a method name. Events whose arguments
 * cannot be compared directly are checked by hand. Each test makes its own EventsService, and the
 * hangar, analytics and achievement hubs are references taken from it, so it has to outlive them.
 */
#include "framework/event_hubs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace game {
namespace {

// Subscribes to `event`, calls `raise(args...)` and checks that the listener got exactly the args;
// then raises again with the listener gone, which must do nothing.
template <typename Event, typename Raise, typename... Args>
void ExpectRaises(const char* name, Event& event, Raise raise, Args... args) {
    int calls = 0;
    // The expected values are copied before the raise, so they cannot change along with what the
    // raise method is given.
    auto expected = std::make_tuple(args...);
    // Just the address matters: it is the key under which the listener is subscribed and later
    // removed.
    int owner = 0;
    // A generic listener fits an event of any signature, and packing what arrives into a tuple
    // compares all arguments at once. Each argument type therefore needs an == operator.
    auto listener = [&](auto&&... got) {
        ++calls;
        EXPECT_TRUE(std::make_tuple(got...) == expected) << name;
    };
    event.Subscribe(&owner, listener);
    raise(args...);
    EXPECT_EQ(calls, 1) << name;
    // The owner and the listener must both be the ones used to subscribe, since the pair
    // identifies the entry to remove.
    event.Unsubscribe(&owner, listener);
    EXPECT_FALSE(event.HasListeners()) << name;
    raise(args...);
    EXPECT_EQ(calls, 1) << name;
}

// The method is called inside a lambda, not passed as a member pointer, so overloads such as the
// two TrackMoneyChange methods are picked by their arguments. __VA_OPT__ drops the comma for
// events without arguments, such as OnResetClicked.
#define EXPECT_RAISES(hub, eventName, method, ...) \
    ExpectRaises(#eventName, hub.eventName, [&](auto... args_) { hub.method(args_...); } __VA_OPT__(, ) __VA_ARGS__)

struct Dummy;
// Makes a recognisable pointer without an object: Fake<T>(3) has the address 48. Multiples of 16
// keep the addresses distinct and aligned, and any n above 0 keeps them from being null. They may
// be compared and passed on, but not dereferenced.
template <typename T>
T* Fake(uintptr_t n) {
    return reinterpret_cast<T*>(n * 16);
}

TEST(EventHubs, EveryEventOfTheMainHubHasItsRaiseMethod) {
    EventsService e;
    const engine::Vector3 v{1, 2, 3};
    const engine::Vector2 p{4, 5};
    EXPECT_RAISES(e, OnPlayerMoved, MovePlayer, v);
    EXPECT_RAISES(e, OnCharacterSpeedUpdated, UpdateCharacterSpeed, Fake<CharacterCollectingController>(1), v);
    EXPECT_RAISES(e, OnBoxesCountChanged, UpdateBoxesCount, Fake<CharacterCollectingController>(2), 3, 0,
                  BoxType::None);
    EXPECT_RAISES(e, OnLevelCompleted, CompleteLevel, 760);
    // The raise method takes amount and currency as one braced value while the event hands them
    // out as two arguments, so the macro's plain forwarding does not fit and the lambda packs
    // them.
    ExpectRaises(
        "OnMoneyChangeAttempt", e.OnMoneyChangeAttempt,
        [&](int amount, Currency c) {
            e.ChangeMoneyAmount({amount, c});
        },
        5, Currency::oil);
    EXPECT_RAISES(e, OnTouchStarted, StartTouch, p);
    EXPECT_RAISES(e, OnDrag, Drag, p);
    EXPECT_RAISES(e, OnTouchEnded, EndTouch, p);
    EXPECT_RAISES(e, OnCharacterBoxComboStopped, FinishBoxCombo, v, 12);
    EXPECT_RAISES(e, OnResetClicked, AskForReset);
    EXPECT_RAISES(e, OnLevelLoaded, MarkLevelLoaded, Fake<LevelController>(3));
    EXPECT_RAISES(e, OnSkinItemUsed, UseSkinItem, Fake<CharacterItemInfo>(4));
    EXPECT_RAISES(e, OnBoxTransfered, TransferBox, BoxHolderType::Character, BoxHolderType::Utilizer);
    EXPECT_RAISES(e, OnBoxesTransferStopped, StopBoxesTransfer, BoxHolderType::Pile, BoxHolderType::Character);
    EXPECT_RAISES(e, OnUITargetHidden, MarkUITargetHide, Fake<engine::Transform>(5));
    EXPECT_RAISES(e, OnUITargetAppeared, MarkUITargetAppear, Fake<engine::Transform>(6), engine::Color{1, 0, 0, 1},
                  UiPointerType::Arrow);
    EXPECT_RAISES(e, OnTargetReached, SignalTargetReached, Fake<BoxesTarget>(7));
    EXPECT_RAISES(e, OnNewTargetAppeared, SignalTargetAppeared, Fake<BoxesTarget>(8));
    EXPECT_RAISES(e, OnScenarioEnded, EndScenario);
    EXPECT_RAISES(e, OnScenarioTriggered, TriggerScenario, LevelModeType::Basketball);
    EXPECT_RAISES(e, OnScenarioTimeUpdated, UpdateScenarioTime, 12.5f);
    EXPECT_RAISES(e, OnBoxThrowed, ThrowBox);
    // The amount is signed: a loss of 150 must arrive as -150, not as its absolute value.
    EXPECT_RAISES(e, OnMoneyCountUpdated, UpdateMoneyAmount, v, -150, Currency::money, Fake<engine::Canvas>(9));
    EXPECT_RAISES(e, OnTutorialStateChanged, SetTutorialState, true, TutorialType::ReceptionLimit_1);
    EXPECT_RAISES(e, OnCharacterPositionForceSet, ForceSetCharacterPosition);
    // Null is a legal argument here: the event must still be raised, with the null handed on to
    // the listener.
    EXPECT_RAISES(e, OnCustomCameraTargetSet, SetCustomCameraTarget, static_cast<engine::Transform*>(nullptr));
    EXPECT_RAISES(e, OnGameCameraPositionChanged, ChangeGameCameraPosition, Fake<engine::Camera>(10));
    EXPECT_RAISES(e, OnAdWatched, MarkAdWatched, std::string("ad_rewarded_fire"));
}

TEST(EventHubs, EveryHangarEventHasItsRaiseMethod) {
    EventsService events;
    HangarEvents& h = events.HangarEvents();
    QuestEventInfo info{HangarQuestState::CompleteNOrders, "Complete orders_5", true, 200, "5", "2", 0.4f};
    std::function<float()> progress = [] { return 0.5f; };
    const engine::Object sender;
    EXPECT_RAISES(h, OnHangarInitializationStarted, MarkHangarInitializationStarted);
    EXPECT_RAISES(h, OnUpgradePopupStateUpgraded, UpdateUpgradePopupState, Fake<engine::Transform>(1), false,
                  static_cast<SwitchablePopupData*>(nullptr), SwitchablePopupType::None);
    EXPECT_RAISES(h, OnClientApproachedReception, SendCustomerToReception, Fake<HangarReception>(2));
    EXPECT_RAISES(h, OnWorkerCreated, RegisterWorkerCreation, Fake<WorkerManager>(3));
    EXPECT_RAISES(h, OnTutorialStateSwitched, SwitchTutorialState, HangarQuestState::ReceptionUnlock, StateAction::Buy,
                  static_cast<BaseHangarState*>(nullptr));
    EXPECT_RAISES(h, OnTutorialStateCreated, CreateTutorialState, Fake<BaseHangarState>(4));
    EXPECT_RAISES(h, OnTutorialStateFinished, FinishTutorialState, Fake<BaseHangarState>(5));
    EXPECT_RAISES(h, OnZoneUpgradesCountChanged, ChangeZoneUpgradesCount, 6);
    EXPECT_RAISES(h, OnUpgradableItemPopupShown, UpgradableItemPopupStateChanged, Fake<engine::GameObject>(6), true,
                  false);
    EXPECT_RAISES(h, OnLevelLoaded, TryLoadLevel);
    EXPECT_RAISES(h, OnItemPutOn, PutItemOn, CharacterType::ThreeWheelScooter);
    EXPECT_RAISES(h, OnTutorialArrowTargetChanged, SetPlayerTutorialArrowTarget,
                  static_cast<engine::Transform*>(nullptr));
    EXPECT_RAISES(h, OnLoadingZonesForceFill, ForceUpdateFillLoadingZones);
    EXPECT_RAISES(h, OnCustomerOrderFulfilled, FulfillCustomerOrder, true);
    EXPECT_RAISES(h, OnKeyCardRaised, RaiseKeyCard, Fake<DropItem>(7));
    EXPECT_RAISES(h, OnQuestAnimationNeeded, AskQuestAnimation, false);
    {
        int calls = 0;
        // The template would need == for the whole info, so two of its fields are compared here
        // instead. The address of the counter serves as the owner.
        h.OnQuestUpdated.Subscribe(&calls, [&](const QuestEventInfo& got) {
            ++calls;
            EXPECT_EQ(got.text, info.text);
            EXPECT_EQ(got.currentValue, "2");
        });
        h.UpdateQuest(info);
        EXPECT_EQ(calls, 1);
    }
    EXPECT_RAISES(h, OnMoneyInStackCollected, CollectMoneyInStack, UpgradeItemType::Reception, true);
    EXPECT_RAISES(h, OnActionInZoneOccured, RegisterZoneAction, NotificationType::Vip, HangarZoneType::Cabinet);
    EXPECT_RAISES(h, OnZoneActionProgressUpdated, UpdateZoneActionProgress, NotificationType::Vip,
                  HangarZoneType::Cabinet, 0.25f);
    EXPECT_RAISES(h, OnActionInZoneEnded, UnregisterZoneAction, NotificationType::Fire, HangarZoneType::None);
    EXPECT_RAISES(h, OnEventPointerAsked, AskForEventPointer, HangarZoneType::Cabinet, NotificationType::Vip);
    EXPECT_RAISES(h, OnAllReceptionsCleared, ClearAllReceptions);
    EXPECT_RAISES(h, OnCurrencyExchanged, ExchangeCurrency);
    EXPECT_RAISES(h, OnTravelingToAnotherHangar, TravelToAnotherHangar, HangarType::Harbor);
    EXPECT_RAISES(h, OnGotMoneyFromATM, GetMoneyFromATM);
    EXPECT_RAISES(h, OnVehicleCraftStateChanged, ChangeVehicleCraftState, true);
    EXPECT_RAISES(h, OnNewChargeableItemAppeared, RegisterNewChargeableItem, Fake<ChargeableItem>(8));
    {
        float seen = 0;
        // Two std::function objects cannot be compared with each other, so the listener calls the
        // one it gets; seeing 0.5 proves that the right function came through.
        h.OnDroneLaunched.Subscribe(&seen, [&](bool launched, const std::function<float()>& f) {
            EXPECT_TRUE(launched);
            seen = f();
        });
        h.LaunchDrone(true, progress);
        EXPECT_EQ(seen, 0.5f);
    }
    // The raise method takes the sending object, but listeners get its id. The expected arguments
    // therefore hold the id, and the lambda ignores that parameter and passes the object itself.
    ExpectRaises(
        "OnTimeOutInterBlocked", h.OnTimeOutInterBlocked,
        [&](engine::ObjectId, bool block) { h.BlockTimeoutInter(&sender, block); }, sender.GetId(), true);
    EXPECT_RAISES(h, OnMoneyCollectedInHangar, CollectMoneyInHangar, HangarType::Hangar);
}

TEST(EventHubs, AnalyticsAndAchievementEventsHaveTheirRaiseMethods) {
    EventsService events;
    AnalyticsEvents& a = events.AnalyticsEvents();
    const std::string hangar = "hangar", tag = "unpackingmachineyellow_1_2";
    EXPECT_RAISES(a, OnHangarItemUpgradedNew, TrackHangarItemUpgradeNew, hangar, tag, 3);
    // The three flags are not all equal, so a first flag swapped with one of the others would be
    // noticed.
    EXPECT_RAISES(a, OnHangarItemUpgraded, TrackHangarItemUpgrade, std::string("Reception"), tag, true, false, false);
    EXPECT_RAISES(a, OnLevelItemUnlocked, TrackLevelItemUnlock, std::string("Hat"), std::string("Chef"),
                  SourceType::Ads);
    // Two overloads share the name TrackMoneyChange: three arguments raise OnMoneyWillChange, four
    // raise OnMoneyChanged. The number of arguments alone decides which event is heard.
    EXPECT_RAISES(a, OnMoneyWillChange, TrackMoneyChange, 150, Currency::money, std::string("zone_first"));
    EXPECT_RAISES(a, OnMoneyChanged, TrackMoneyChange, 20, 5, Currency::oil, std::string("exchange"));
    EXPECT_RAISES(a, OnButtonPressed, TrackButtonPressed, std::string("hangar"), std::string("map"));
    EXPECT_RAISES(a, OnTutorialQuestStateChanged, TrackTutorialQuestStateChanged, hangar, std::string("Go"), true);
    EXPECT_RAISES(a, OnQuestStateChanged, TrackQuestStateChanged, hangar, std::string("Orders_5"), false,
                  std::string("quest"), std::string("complete_n_orders"), 5);
    AchievementsEvents& ach = events.AchievementsEvents();
    EXPECT_RAISES(ach, OnAchievementUpdated, UpdateAchievement, AchievementType::Orders, 12);
}

// Subscribed by object and member function, so two subscriptions of the same object are equal
// entries. The log is shared between listeners, which makes the order of the calls visible.
struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void OnValue(int) { log->push_back(name); }
};

// The subscription rules, as a table of steps: +name subscribes, -name unsubscribes, "raise" raises.
TEST(EventHubs, SubscriptionRules) {
    struct Case {
        const char* what;
        std::vector<std::string> steps;
        std::vector<std::string> heard;
    };
    // The fourth case shows which duplicate is removed: from a, b, a the last a goes and a, b is
    // left. Removing the first one would give b, a.
    const std::vector<Case> cases = {
        {"in subscription order", {"+a", "+b", "raise"}, {"a", "b"}},
        {"twice runs twice", {"+a", "+a", "raise"}, {"a", "a"}},
        {"one unsubscribe leaves one", {"+a", "+a", "-a", "raise"}, {"a"}},
        {"the last equal entry goes", {"+a", "+b", "+a", "-a", "raise"}, {"a", "b"}},
        {"unsubscribing a stranger changes nothing", {"+a", "-b", "raise"}, {"a"}},
        {"nobody listening", {"+a", "-a", "raise"}, {}},
    };
    for (const Case& c : cases) {
        // A new hub for each case keeps entries left over from one case, such as the two in the
        // first, out of the next.
        EventsService events;
        std::vector<std::string> heard;
        Listener a{&heard, "a"}, b{&heard, "b"};
        for (const std::string& step : c.steps) {
            // The second letter picks the listener. For "raise" that letter is 'a', so l points to
            // a listener but stays unused, as the first letter leads to the last branch.
            Listener* l = step.size() > 1 && step[1] == 'b' ? &b : &a;
            if (step[0] == '+') events.OnLevelCompleted.Subscribe(l, &Listener::OnValue);
            else if (step[0] == '-') events.OnLevelCompleted.Unsubscribe(l, &Listener::OnValue);
            else events.CompleteLevel(1);
        }
        EXPECT_EQ(heard, c.heard) << c.what;
    }
}

TEST(EventHubs, ChangesDuringARaiseCountFromTheNextRaise) {
    EventsService events;
    std::vector<std::string> heard;
    Listener late{&heard, "late"};
    struct SelfRemover {
        EventsService* events;
        std::vector<std::string>* heard;
        Listener* late;
        void OnValue(int) {
            heard->push_back("self");
            // Removing itself must not make the running raise skip the entry behind it, which
            // would happen if the raise walked the changing list by index.
            events->OnLevelCompleted.Unsubscribe(this, &SelfRemover::OnValue);
            events->OnLevelCompleted.Subscribe(late, &Listener::OnValue);
        }
    } self{&events, &heard, &late};
    Listener after{&heard, "after"};
    events.OnLevelCompleted.Subscribe(&self, &SelfRemover::OnValue);
    events.OnLevelCompleted.Subscribe(&after, &Listener::OnValue);
    events.CompleteLevel(1);
    // The running raise works on the list as it was at its start: "after" is still called and
    // "late" is not, although it has been subscribed by then.
    EXPECT_EQ(heard, (std::vector<std::string>{"self", "after"}));
    heard.clear();
    events.CompleteLevel(1);
    // Now both changes count. The new listener went to the end, so it is heard after the one that
    // was there before.
    EXPECT_EQ(heard, (std::vector<std::string>{"after", "late"}));
}

TEST(EventHubs, AListenerExceptionStopsTheRaiseAndReachesTheRaiser) {
    EventsService events;
    int later = 0;
    // This listener is subscribed first, so it throws before the second has its turn. The variable
    // later is both its owner key and the counter of the second listener.
    events.OnAdWatched.Subscribe(&later, [](const std::string&) { throw std::runtime_error("boom"); });
    events.OnAdWatched.Subscribe(&events, [&](const std::string&) { ++later; });
    // The hub does not catch the exception: the caller of the raise method has to deal with it,
    // and the listeners that were still to come are not called.
    EXPECT_THROW(events.MarkAdWatched("ad_rewarded"), std::runtime_error);
    EXPECT_EQ(later, 0);
}

}  // namespace
}  // namespace game
