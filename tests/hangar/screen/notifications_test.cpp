/*
 * Exercises the row of event badges through the hub: registering an action adds a badge,
 * unregistering removes it, and progress updates change its ring. The tests then read position,
 * sorting order, alert and tween state straight from the badges. Each kind has a column and each
 * zone a badge within it, so a zone and kind pair identifies one badge. Several checks follow a
 * removal with a frame before looking at the row again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "hangar/game_notification.h"
#include "platform/tween/tween.h"
#include "screen_fixture.h"

namespace game {
namespace {

using Kind = NotificationType;
using Zone = HangarZoneType;

struct NotificationsTest : ScreenFixture {
    GameNotificationsController* row = nullptr;

    // The base SetUp has to come first because it creates the UI root and the hub used here. The
    // row is assembled by hand with its prefab and root assigned before any action is registered.
    // The expected coordinates in the tests belong to this 600 wide rect.
    void SetUp() override {
        ScreenFixture::SetUp();
        engine::RectTransform* rect = engine::CreateUiObject("Badges", UiRoot());
        rect->SetSizeDelta({600, 150});
        row = rect->gameObject()->AddComponent<GameNotificationsController>();
        row->notificationPrefab = engine::Resources::Load("Ui/Hangar/Screen/EventBadge");
        row->notificationsRoot = rect;
    }
    // Looks the badge up by its combined zone and kind key and gives null when there is none, so a
    // test can also check that a badge has gone.
    GameNotification* Badge(Zone zone, Kind kind) const {
        auto it = row->activeNotifications.find(GameNotificationsController::KeyOf(zone, kind));
        return it == row->activeNotifications.end() ? nullptr : it->second.Get();
    }
    static engine::Vector2 Position(GameNotification* badge) { return badge->RectTransform()->anchoredPosition(); }
    static int Order(GameNotification* badge) { return badge->canvas->sortingOrder(); }
    static bool Alert(GameNotification* badge) { return badge->alertRoot->activeSelf(); }
};

TEST_F(NotificationsTest, BadgesOfOneKindStackInOneColumnWithTheOldestOnTop) {
    Hub().RegisterZoneAction(Kind::ReceptionMoney, Zone::First);
    Hub().RegisterZoneAction(Kind::ReceptionMoney, Zone::Second);
    Hub().RegisterZoneAction(Kind::ReceptionMoney, Zone::Second);  // one badge per key
    ASSERT_EQ(row->activeNotifications.size(), 2u);
    GameNotification* first = Badge(Zone::First, Kind::ReceptionMoney);
    GameNotification* second = Badge(Zone::Second, Kind::ReceptionMoney);
    EXPECT_EQ(Position(first), engine::Vector2(-225, 0));
    // Each newer badge sits 15 lower than the one before it, while keeping the same x.
    EXPECT_EQ(Position(second), engine::Vector2(-225, -15));
    EXPECT_GT(Order(first), Order(second));
    EXPECT_TRUE(Alert(first));
    EXPECT_FALSE(Alert(second));
    EXPECT_EQ(second->transform()->GetSiblingIndex(), 0);  // the newest is the row's first child

    // Removing the top badge promotes the next: it moves from -15 up to 0 and takes over the
    // alert.
    Hub().UnregisterZoneAction(Kind::ReceptionMoney, Zone::First);
    world.Frame();
    EXPECT_EQ(Badge(Zone::First, Kind::ReceptionMoney), nullptr);
    EXPECT_EQ(Position(second), engine::Vector2(-225, 0));
    EXPECT_EQ(Order(second), 3);
    EXPECT_TRUE(Alert(second));

    Hub().UnregisterZoneAction(Kind::ReceptionMoney, Zone::First);  // no badge: nothing happens
    // Progress for a badge that was never registered must not create one, so the count stays at 1.
    Hub().UpdateZoneActionProgress(Kind::Vip, Zone::Cabinet, 0.5f);
    EXPECT_EQ(row->activeNotifications.size(), 1u);
}

TEST_F(NotificationsTest, KindsPresentArePackedFromTheLeftInTheirFixedOrder) {
    struct Case {
        std::vector<Kind> kinds;
        std::vector<float> columnsX;  // per kind, in the list's order
    };
    // Columns are 170 apart, and the order is reception, fire, VIP whatever the order of
    // registration. In the second case VIP is registered first, but fire takes -225 and VIP gets
    // -55.
    const std::vector<Case> cases = {
        {{Kind::ReceptionMoney, Kind::Fire, Kind::Vip}, {-225, -55, 115}},
        {{Kind::Vip, Kind::Fire}, {-55, -225}},  // no reception badge: fire and VIP do not overlap
        {{Kind::Vip, Kind::ReceptionMoney}, {-55, -225}},
    };
    for (const Case& c : cases) {
        for (Kind kind : c.kinds) Hub().RegisterZoneAction(kind, Zone::Cabinet);
        for (size_t i = 0; i < c.kinds.size(); ++i)
            EXPECT_EQ(Position(Badge(Zone::Cabinet, c.kinds[i])).x, c.columnsX[i]) << engine::EnumName(c.kinds[i]);
        // Empties the row so the next case starts packing from the leftmost column again.
        for (Kind kind : c.kinds) Hub().UnregisterZoneAction(kind, Zone::Cabinet);
        world.Frame();
        EXPECT_TRUE(row->activeNotifications.empty());
    }
}

TEST_F(NotificationsTest, OnlyAVipRingShowsTheWaitingProgress) {
    Hub().RegisterZoneAction(Kind::Vip, Zone::Cabinet);
    Hub().RegisterZoneAction(Kind::ReceptionMoney, Zone::First);
    GameNotification* vip = Badge(Zone::Cabinet, Kind::Vip);
    GameNotification* money = Badge(Zone::First, Kind::ReceptionMoney);
    for (float progress : {0.0f, 0.25f, 1.0f}) {
        Hub().UpdateZoneActionProgress(Kind::Vip, Zone::Cabinet, progress);
        Hub().UpdateZoneActionProgress(Kind::ReceptionMoney, Zone::First, progress);
        // The ring drains as the wait goes on: progress 0.25 leaves 0.75 of it. The reception
        // badge gets the same updates and stays full.
        EXPECT_FLOAT_EQ(vip->zoneColorImage->fillAmount(), 1 - progress);
        EXPECT_FLOAT_EQ(money->zoneColorImage->fillAmount(), 1);
    }
    EXPECT_EQ(vip->Icon->sprite(), "star");
    EXPECT_EQ(money->Icon->sprite(), "banknote");
}

TEST_F(NotificationsTest, AVipBadgeAlwaysShowsItsAlertWhenItComes) {
    Hub().RegisterZoneAction(Kind::Vip, Zone::Cabinet);
    Hub().RegisterZoneAction(Kind::Vip, Zone::First);
    EXPECT_TRUE(Alert(Badge(Zone::First, Kind::Vip)));
    // With Cabinet, First and Second registered in turn, removing Cabinet leaves First as the
    // oldest. First keeps its alert and Second loses the one it would show on arrival.
    Hub().RegisterZoneAction(Kind::Vip, Zone::Second);
    Hub().UnregisterZoneAction(Kind::Vip, Zone::Cabinet);
    EXPECT_TRUE(Alert(Badge(Zone::First, Kind::Vip)));
    EXPECT_FALSE(Alert(Badge(Zone::Second, Kind::Vip)));  // a removal applies the plain rule
}

TEST_F(NotificationsTest, ATapAsksForTheEventsPointer) {
    std::vector<std::pair<Zone, Kind>> asked;
    // The list is captured by reference, and the tap should add exactly one pair, carrying both
    // the zone and the kind of the tapped badge.
    Hub().OnEventPointerAsked.Subscribe(this, [&](Zone zone, Kind kind) { asked.emplace_back(zone, kind); });
    Hub().RegisterZoneAction(Kind::Fire, Zone::None);
    engine::PointerEventData data;
    Badge(Zone::None, Kind::Fire)->OnPointerDown(data);
    EXPECT_EQ(asked, (std::vector<std::pair<Zone, Kind>>{{Zone::None, Kind::Fire}}));
}

TEST_F(NotificationsTest, TheTutorialRaisesAKindAndReturnsIt) {
    Hub().RegisterZoneAction(Kind::ReceptionMoney, Zone::First);
    Hub().RegisterZoneAction(Kind::ReceptionMoney, Zone::Second);
    GameNotification* first = Badge(Zone::First, Kind::ReceptionMoney);
    GameNotification* second = Badge(Zone::Second, Kind::ReceptionMoney);
    // The layer is added to the usual order and does not replace it: 25 + 4 = 29 and 25 + 3 = 28.
    // The older badge therefore stays above the newer one while raised, and -1 brings back 4 and
    // 3.
    row->SetNotificationLayer(Kind::ReceptionMoney, 25);
    EXPECT_EQ(Order(first), 29);
    EXPECT_EQ(Order(second), 28);
    row->SetNotificationLayer(Kind::ReceptionMoney, -1);
    EXPECT_EQ(Order(first), 4);
    EXPECT_EQ(Order(second), 3);
    row->SetNotificationLayer(Kind::Fire, 25);  // no such badges: nothing
    // Asked by kind alone, the row answers with the oldest badge; with a zone it answers with that
    // exact one, and with null if the kind has no badge.
    EXPECT_EQ(row->GetTutorialFingerRoot(Kind::ReceptionMoney), first->RectTransform());
    EXPECT_EQ(row->GetTutorialFingerRoot(Zone::Second, Kind::ReceptionMoney), second->RectTransform());
    EXPECT_EQ(row->GetTutorialFingerRoot(Kind::Vip), nullptr);
    // A negative order is not applied as it stands but falls back to the badge's default.
    first->SetSortingOrder(-5);
    EXPECT_EQ(Order(first), first->defaultOrderInLayer);
}

TEST_F(NotificationsTest, ThePulseStartsWithTheFirstBadgeAndDiesWithTheLast) {
    Hub().RegisterZoneAction(Kind::ReceptionMoney, Zone::First);
    GameNotification* first = Badge(Zone::First, Kind::ReceptionMoney);
    // Far enough into the pulse for the scale to be visibly above 1.
    world.Step(0.3f);
    EXPECT_GT(first->transform()->localScale().x, 1.0f);
    Hub().RegisterZoneAction(Kind::Fire, Zone::None);
    GameNotification* fire = Badge(Zone::None, Kind::Fire);
    EXPECT_FALSE(engine::Tween::IsTweening(fire->transform()));  // joins at the next restart
    // Brings the total to 1.5 seconds since the first badge, by which time the pulse has restarted
    // with both badges in it.
    world.Step(1.2f);
    EXPECT_TRUE(engine::Tween::IsTweening(fire->transform()));
    EXPECT_TRUE(engine::Tween::IsTweening(first->transform()));

    Hub().UnregisterZoneAction(Kind::ReceptionMoney, Zone::First);
    Hub().UnregisterZoneAction(Kind::Fire, Zone::None);
    world.Step(1.5f);
    // Counts tweens across the whole engine, so a pulse left running on a removed badge would show
    // up here.
    EXPECT_EQ(engine::Tween::ActiveCount(), 0);
    Hub().RegisterZoneAction(Kind::Vip, Zone::Cabinet);
    // No time passes between registering and this check: a badge entering an empty row starts the
    // pulse at once and does not wait for a restart.
    EXPECT_TRUE(engine::Tween::IsTweening(Badge(Zone::Cabinet, Kind::Vip)->transform()));
}

}  // namespace
}  // namespace game
