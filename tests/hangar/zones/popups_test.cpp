/*
 * Drives UpgradePopupsHandler through the hangar event that asks for popups and checks the popups
 * it creates: lifetime, position, visible blocks, rewarded button and payout. The fixture puts the
 * handler under the UI canvas, tests raise requests through Request, and Popup() reads back the
 * single active popup. Tests step the world by hand, so assertions can sit in the middle of a
 * grow, a shrink or a finger press. The reward source is shared state of LevelController, swapped
 * in SetUp and put back in TearDown.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/level_controller.h"
#include "framework/price_holder.h"
#include "framework/ui_manager.h"
#include "hangar/switchable_popup_base.h"
#include "hangar/switchable_popup_data.h"
#include "hangar/upgrade_popups_handler.h"
#include "platform/input/scripted_input.h"
#include "platform/render/camera.h"
#include "platform/scene/resources.h"
#include "platform/ui/graphic.h"
#include "zones_test_support.h"

namespace game::zones_test {
namespace {

using State = HangarItemUpgradeState;
constexpr const char* PopupPath = "Ui/Hangar/Zones/UpgradableItemPopup";

// The popup handler under the persistent canvas, with the Upgrade popup's template in the hangar data.
struct PopupTest : ZonesWorld {
    UpgradePopupsHandler* handler = nullptr;
    // The handler files popups by the transform in the request, so tests that reuse this anchor
    // keep addressing the same popup.
    engine::Transform* anchor = nullptr;
    // Keeps the shared reward source while the fixture's own is installed, so that later tests in
    // the process get it back.
    std::function<std::pair<int, Currency>()> previousReward;

    // SetUp parents the handler to the UiManager canvas, so the base fixture has to bring up the
    // UI.
    bool WantsUi() const override { return true; }

    // The base runs first because the rest fills its hangarData and needs its canvas. The log is
    // cleared last, so a message from the set-up cannot satisfy a LoggedError check in a test.
    void SetUp() override {
        ZonesWorld::SetUp();
        // Upgrade is the one kind with a template; the test for a kind without a template relies
        // on Crafting having no entry here.
        hangarData.popupTemplates = {{SwitchablePopupType::Upgrade, engine::Resources::Load(PopupPath)}};
        previousReward = LevelController::subsystems().currentRwReward;
        // A fixed reward of 120 money, which the payout test later replaces with a different
        // amount and currency to tell the two readings apart.
        LevelController::subsystems().currentRwReward = [] { return std::pair{120, Currency::money}; };
        engine::Transform* canvas = UiManager::Instance()->Canvas()->transform();
        handler = engine::GameObject::Create("Popups", canvas)->AddComponent<UpgradePopupsHandler>();
        anchor = engine::GameObject::Create("Anchor")->transform();
        world.ClearLog();
    }
    void TearDown() override {
        LevelController::subsystems().currentRwReward = previousReward;
        ZonesWorld::TearDown();
    }

    // Goes through the event instead of calling the handler, so the handler's subscription is
    // tested as well. The data may be null, as it is in the closing requests.
    void Request(engine::Transform* at, bool active, SwitchablePopupData* data,
                 SwitchablePopupType type = SwitchablePopupType::Upgrade) {
        hangarEvents().UpdateUpgradePopupState(at, active, data, type);
    }
    // Returns null for no popup, for several popups and for a popup of another class, so a
    // non-null result also proves that exactly one is active.
    UpgradableItemPopup* Popup() {
        auto popups = handler->ActivePopups();
        return popups.size() == 1 ? dynamic_cast<UpgradableItemPopup*>(popups[0]) : nullptr;
    }
    // Counts over the whole analytics log, which grows during a test, so expected values are
    // running totals. The empty default lets lines without a call or place key pass by uncounted.
    int OffersReported() const {
        int count = 0;
        for (const engine::Json& line : engine::Vantro::analyticsLog())
            if (line.value("call", "") == "trackRewardedOffer" &&
                line.value("place", "") == "ad_rewarded_hangar_button")
                ++count;
        return count;
    }
    // Reads the object's own active flag, and a null component counts as not shown.
    static bool Shown(const engine::Component* c) { return c && c->gameObject()->activeSelf(); }
    static bool Shown(const engine::GameObject* go) { return go && go->activeSelf(); }
};

// The popup belongs to its anchor from the first request until the closing one. Closing removes it
// from the map before the shrink ends, which is why old and new popups can exist side by side for
// a while.
TEST_F(PopupTest, OnePopupPerAnchorGrowsAndShrinksWithItsRequests) {
    UpgradePopupItemData data;
    data.state = State::Buy;
    Request(anchor, true, &data);
    UpgradableItemPopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->transform()->parent(), handler->transform());
    EXPECT_EQ(handler->RootByPopup(popup), anchor);
    EXPECT_EQ(popup->transform()->localScale().x, 0);
    world.Step(0.35f);
    EXPECT_FLOAT_EQ(popup->transform()->localScale().x, 1);

    // This request differs from the first in both record and kind. The same pointer afterwards
    // proves reuse, and the visible upgradeRoot proves the new record was applied, because the Buy
    // state keeps that block hidden.
    UpgradePopupItemData other;
    other.state = State::LevelUpgrade;
    Request(anchor, true, &other, SwitchablePopupType::ExchangeCurrency);
    EXPECT_EQ(Popup(), popup) << "the kind of a repeated request is not compared";
    EXPECT_TRUE(Shown(popup->upgradeRoot.Get())) << "re-initialised with the new record";

    // A Ref reads as null once its object is destroyed; a raw pointer could not show that the old
    // popup has gone.
    const engine::Ref<UpgradableItemPopup> shrinking(popup);
    Request(anchor, false, nullptr, SwitchablePopupType::None);
    EXPECT_TRUE(handler->ActivePopups().empty()) << "dropped from the map at once";
    // The pause stops inside the shrink. Together with the later 0.25 s the old popup gets 0.4 s,
    // enough to finish and be destroyed.
    world.Step(0.15f);
    Request(anchor, true, &data);
    UpgradableItemPopup* fresh = Popup();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, popup) << "a request during the shrink grows a new popup beside it";
    world.Step(0.25f);
    EXPECT_FALSE(shrinking) << "destroyed once it has shrunk";
    EXPECT_TRUE(Popup());

    // Two closings that match nothing: a null anchor and one that never had a popup. The fresh
    // popup must survive both.
    Request(nullptr, false, nullptr);
    Request(engine::GameObject::Create("Elsewhere")->transform(), false, nullptr);
    EXPECT_EQ(handler->ActivePopups().size(), 1u) << "closing an anchor without a popup does nothing";
}

// The popup is filed under the Sensor transform but follows data.followTransform, so the two are
// kept apart here to show which one sets the position.
TEST_F(PopupTest, PopupStaysOverItsAnchorAsTheAnchorMoves) {
    engine::GameObject* cameraObject = engine::GameObject::Create("GameCamera");
    engine::GameObject* levelObject = engine::GameObject::Create("Level");
    // The controller serves here just as the carrier of a camera, so its object stays switched
    // off.
    levelObject->SetActive(false);
    auto* level = levelObject->AddComponent<LevelController>();
    level->gameCamera = cameraObject->AddComponent<engine::Camera>();
    events().MarkLevelLoaded(level);
    anchor->SetPosition({0, 0, 10});
    UpgradePopupItemData data;
    data.state = State::Buy;
    data.followTransform = anchor;
    Request(engine::GameObject::Create("Sensor")->transform(), true, &data);
    world.Frame();
    const engine::Vector3 centred = Popup()->transform()->localPosition();
    EXPECT_NEAR(centred.x, 0, 0.01f) << "an anchor straight ahead sits at the canvas centre";
    EXPECT_NEAR(centred.y, 0, 0.01f);

    anchor->SetPosition({3, -2, 10});
    world.Frame();
    const engine::Vector3 moved = Popup()->transform()->localPosition();
    // Viewport coordinates run from 0 to 1 across the canvas while the local position counts from
    // its centre, hence the half size taken off. A viewport x of 0.5 on a canvas 1000 wide gives
    // 500 - 500 = 0.
    const engine::Vector3 viewport = level->gameCamera->WorldToViewportPoint(anchor->position());
    const engine::Vector2 size = UiManager::Instance()->Canvas()->size();
    // The signs are checked on their own because the next two checks take their expected values
    // from the camera's own projection.
    EXPECT_GT(moved.x, 0);
    EXPECT_LT(moved.y, 0);
    EXPECT_NEAR(moved.x, viewport.x * size.x - size.x / 2, 0.01f);
    EXPECT_NEAR(moved.y, viewport.y * size.y - size.y / 2, 0.01f);
}

TEST_F(PopupTest, KindWithoutTemplateIsLoggedAndShowsNothing) {
    UpgradePopupItemData data;
    Request(anchor, true, &data, SwitchablePopupType::Crafting);
    EXPECT_TRUE(handler->ActivePopups().empty());
    EXPECT_TRUE(world.LoggedError("no popup template for Crafting"));
    // None must also leave the map empty, but no log message is expected for it here.
    Request(anchor, true, &data, SwitchablePopupType::None);
    EXPECT_TRUE(handler->ActivePopups().empty());
}

// Disabling the component cuts it off from the event, and enabling it connects it again, so the
// same request fails first and then succeeds.
TEST_F(PopupTest, HandlerListensOnlyWhileEnabled) {
    handler->SetEnabled(false);
    UpgradePopupItemData data;
    Request(anchor, true, &data);
    EXPECT_TRUE(handler->ActivePopups().empty());
    handler->SetEnabled(true);
    Request(anchor, true, &data);
    EXPECT_EQ(handler->ActivePopups().size(), 1u);
}

// All cases share one anchor and no popup is closed in between, so each case also checks that
// blocks switched on by the previous state are switched off again. After None, for example, Buy
// has to hide lockedRoot and clear its text.
TEST_F(PopupTest, BlocksFollowTheOfferedState) {
    struct Case {
        State state;
        const char* lockedText;
        bool buy, upgradeRoot, upgrade, worker, locked;
    };
    // In None and Buy the upgrade and worker holders are expected on although upgradeRoot is off,
    // because Shown looks at each object's own flag.
    const Case cases[] = {
        {State::None, "Coming soon..", false, false, true, true, true},
        {State::Buy, "", true, false, true, true, false},
        {State::LevelUpgrade, "", false, true, true, false, false},
        {State::WorkerUpgrade, "", false, true, false, true, false},
        {State::BothUpgrade, "", false, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.state));
        UpgradePopupItemData data;
        data.state = c.state;
        data.lockedText = c.lockedText;
        Request(anchor, true, &data);
        UpgradableItemPopup* popup = Popup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Shown(popup->buyHolder.Get()), c.buy);
        EXPECT_EQ(Shown(popup->upgradeRoot.Get()), c.upgradeRoot);
        EXPECT_EQ(Shown(popup->upgradeHolder.Get()), c.upgrade);
        EXPECT_EQ(Shown(popup->upgradeWorkerHolder.Get()), c.worker);
        EXPECT_EQ(Shown(popup->lockedRoot.Get()), c.locked);
        EXPECT_EQ(popup->lockedText->text(), c.lockedText);
    }
}

TEST_F(PopupTest, WorkerBlockAsksToHireUntilAWorkerIsThere) {
    UpgradePopupItemData data;
    data.state = State::BothUpgrade;
    data.upgradeName = "desk";
    int hires = 0;
    data.onWorkerUpgradeAction = [&] { ++hires; };
    Request(anchor, true, &data);
    // The pointer stays usable after the second request, since a repeated request on the same
    // anchor keeps the popup.
    PriceHolder* worker = Popup()->upgradeWorkerHolder.Get();
    ASSERT_NE(worker, nullptr);
    // With workerLevel left at its default the block offers a hire. Names are shown in capitals,
    // so "desk" becomes "DESK".
    EXPECT_EQ(worker->upgradeName->text(), "WORKER");
    EXPECT_EQ(worker->buttonText[0]->text(), "HIRE");
    EXPECT_EQ(Popup()->upgradeHolder->upgradeName->text(), "DESK");
    worker->onClick();
    EXPECT_EQ(hires, 1);

    data.workerLevel = 1;
    Request(anchor, true, &data);
    EXPECT_EQ(worker->buttonText[0]->text(), worker->defaultText) << "the holder's own label once hired";
}

// Buy and LevelUpgrade depend on canUpgrade, WorkerUpgrade on canUpgradeWorker, and BothUpgrade
// offers the button as soon as either is false. None offers nothing, and a true canUseRw takes the
// offer away even when the step is too dear.
TEST_F(PopupTest, RewardedButtonIsOfferedWhenTheStepOnShowIsTooDear) {
    struct Case {
        State state;
        bool canUpgrade, canUpgradeWorker, canUseRw;
        bool offered;
    };
    const Case cases[] = {
        {State::Buy, false, false, false, true},           {State::Buy, false, false, true, false},
        {State::Buy, true, false, false, false},           {State::LevelUpgrade, false, true, false, true},
        {State::LevelUpgrade, true, false, false, false},  {State::WorkerUpgrade, true, false, false, true},
        {State::WorkerUpgrade, false, true, false, false}, {State::BothUpgrade, true, false, false, true},
        {State::BothUpgrade, false, true, false, true},    {State::BothUpgrade, true, true, false, false},
        {State::None, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << engine::EnumName(c.state) << " " << c.canUpgrade << c.canUpgradeWorker
                                        << c.canUseRw);
        UpgradePopupItemData data;
        data.state = c.state;
        data.canUpgrade = c.canUpgrade;
        data.canUpgradeWorker = c.canUpgradeWorker;
        data.canUseRw = c.canUseRw;
        Request(anchor, true, &data);
        UpgradableItemPopup* popup = Popup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Shown(popup->rwButtonRoot.Get()), c.offered);
        EXPECT_EQ(popup->wasRwButtonShown, c.offered);
        if (c.offered) {
            // The button hangs under the block on show: buyHolder for Buy, upgradeRoot for the
            // other offering states. A block bottom at (0, -80) puts the button at (0, -130).
            const engine::RectTransform* under = engine::RectTransform::Of(
                c.state == State::Buy ? popup->buyHolder->gameObject() : popup->upgradeRoot.Get());
            const engine::Vector2 expected =
                SwitchablePopupBase::CalculateRootBottomPosition(under) - engine::Vector2{0, 50};
            EXPECT_EQ(popup->rwButtonRoot->anchoredPosition(), expected) << "50 units below the block";
        }
        // Closing and waiting past the shrink gives the next case a new popup, so its flags and
        // button position owe nothing to this one.
        Request(anchor, false, nullptr);
        world.Step(0.4f);
    }
}

// wasRwTracked guards the report: it stays set while the offer stands, is cleared when the step
// becomes affordable, and a held finger delays the next report.
TEST_F(PopupTest, OfferIsReportedOncePerShowingAndWaitsForTheFingerToLift) {
    UpgradePopupItemData tooDear;
    tooDear.state = State::LevelUpgrade;
    Request(anchor, true, &tooDear);
    EXPECT_EQ(OffersReported(), 1);
    EXPECT_TRUE(world.infos().size() > 0 && world.infos().back().find("button offer shown") != std::string::npos);
    // Covers both ways a second report could slip in, a repeated request and the frames that
    // follow it.
    Request(anchor, true, &tooDear);
    world.Frames(2);
    EXPECT_EQ(OffersReported(), 1) << "still the same showing";

    // An affordable step ends the showing, so the next too dear request counts as a new one.
    UpgradePopupItemData affordable = tooDear;
    affordable.canUpgrade = true;
    Request(anchor, true, &affordable);
    EXPECT_FALSE(Popup()->wasRwTracked) << "re-armed";

    // A frame passes after the press, so the finger is already down when the request arrives.
    engine::ScriptedInput::Press({5, 5});
    world.Frame();
    Request(anchor, true, &tooDear);
    world.Frames(3);
    EXPECT_EQ(OffersReported(), 1) << "not while the finger is down";
    engine::ScriptedInput::Release();
    world.Frames(2);
    EXPECT_EQ(OffersReported(), 2) << "reported in the first frame after the release";
    world.Frames(3);
    EXPECT_EQ(OffersReported(), 2);
}

// The popup is created with 120 money on offer and initialised again after the source has changed
// to 300 oil. Wallet, event and button value must all agree on the second reading.
TEST_F(PopupTest, WatchedVideoPaysTheRewardReadAtTheLastInitialisation) {
    UpgradePopupItemData data;
    data.state = State::Buy;
    Request(anchor, true, &data);
    LevelController::subsystems().currentRwReward = [] { return std::pair{300, Currency::oil}; };
    Request(anchor, true, &data);
    std::vector<std::pair<int, Currency>> flights;
    events().OnMoneyCountUpdated.Subscribe(this, [&](const engine::Vector3&, int amount, Currency c, engine::Canvas*) {
        flights.emplace_back(amount, c);
    });
    // The payout is measured against the earlier balance, so the starting amount does not matter.
    const int before = wallet().GetValue(Currency::oil);

    Popup()->OnRwWatched();

    EXPECT_EQ(wallet().GetValue(Currency::oil), before + 300);
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_EQ(flights[0], std::make_pair(300, Currency::oil));
    EXPECT_EQ(Popup()->button->value, 300);
}

TEST_F(PopupTest, RecordOfAnotherKindIsIgnored) {
    UpgradePopupItemData data;
    data.state = State::Buy;
    data.lockedText = "kept";
    Request(anchor, true, &data);
    // A plain base record, not an UpgradePopupItemData. The popup has to notice this, log it and
    // keep what it shows; the null record below must leave the content alone too.
    SwitchablePopupData foreign;
    Request(anchor, true, &foreign);
    EXPECT_TRUE(world.LoggedError("not an item's"));
    EXPECT_TRUE(Shown(Popup()->buyHolder.Get()));
    EXPECT_EQ(Popup()->lockedText->text(), "kept");
    Request(anchor, true, nullptr);
    EXPECT_EQ(Popup()->lockedText->text(), "kept");
}

}  // namespace
}  // namespace game::zones_test
