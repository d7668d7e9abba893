// GameNotification: one event badge of the hangar screen (a zone's waiting reception money, a fire,
// a VIP customer), and GameNotificationsController, the row that owns the badges.
//
// A badge shows its zone's colour on its ring, its kind's icon, an alert mark, and for Vip the
// waiting progress on the ring (1 - progress). A pointer down on it raises OnClick. Its own canvas
// sorts it; a negative sorting order restores the authored one.
//
// The controller hears the zone-action events while enabled: one badge per "{zone}_{kind}" key,
// created as the row's first child and laid out by kind columns (the kinds present packed from the
// left in the order ReceptionMoney, Fire, Vip), each newer badge of a kind `shift` lower and drawn
// behind the older. A tap asks for the event's pointer (HangarEvents.AskForEventPointer). All badges
// pulse together; the pulse starts with the first badge and dies with the last. Badges live as long
// as the screen. Tweens are bound to their badges.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/shared_types.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/json/json.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace game {

class GameNotification : public engine::Component, public engine::IPointerDownHandler {
public:
    using NotificationType = game::NotificationType;

    struct NotificationSprite {
        NotificationType type = NotificationType::None;
        std::string sprite;
        static void Describe(engine::Fields<NotificationSprite>& f) {
            f("type", &NotificationSprite::type)("sprite", &NotificationSprite::sprite);
        }
    };

    engine::Ref<engine::Image> zoneColorImage;
    engine::Ref<engine::GameObject> alertRoot;
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Canvas> canvas;
    std::vector<NotificationSprite> sprites;
    bool useProgressBar = false;
    int defaultOrderInLayer = 0;
    engine::Event<GameNotification*> OnClick;
    NotificationType notifiType = NotificationType::None;
    HangarZoneType zoneType = HangarZoneType::None;

    NotificationType NotifiType() const { return notifiType; }
    HangarZoneType ZoneType() const { return zoneType; }
    engine::RectTransform* RectTransform() const { return rect_.Get(); }

    void Initialize(NotificationType type, HangarZoneType zone);
    // Vip badges: the ring shows the time left (1 - progress); other kinds ignore it.
    void CustomUpdate(float progress);
    void UpdateAlertVisibility(bool isVisible);
    // A negative order restores defaultOrderInLayer.
    void SetSortingOrder(int order);

    void Awake() override;
    void OnPointerDown(engine::PointerEventData& data) override;

    static void Describe(engine::Fields<GameNotification>& f) {
        f("zoneColorImage", &GameNotification::zoneColorImage)("alertRoot", &GameNotification::alertRoot)(
            "Icon", &GameNotification::Icon)("canvas", &GameNotification::canvas)("sprites",
                                                                                  &GameNotification::sprites);
    }

private:
    engine::Ref<engine::RectTransform> rect_;
};

class GameNotificationsController : public engine::Component {
public:
    using NotificationType = game::NotificationType;

    engine::Template notificationPrefab;
    engine::Ref<engine::RectTransform> notificationsRoot;
    float space = 20;
    float shift = 15;
    float bounceDuration = 0.55f;
    float bounceScale = 1.125f;
    std::map<std::string, engine::Ref<GameNotification>> activeNotifications;
    std::map<NotificationType, std::vector<engine::Ref<GameNotification>>> notificationsByType;
    std::map<NotificationType, std::vector<HangarZoneType>> zonesOrder;
    const std::vector<NotificationType> notificationsOrder{NotificationType::ReceptionMoney, NotificationType::Fire,
                                                           NotificationType::Vip};

    // The key of a badge: "{zone}_{kind}".
    static std::string KeyOf(HangarZoneType zone, NotificationType type);

    // Sorting order (count - index + 2), plus `order` unless it is -1, for each badge of the kind.
    void SetNotificationLayer(NotificationType type, int order);
    // The badge's rectangle for the zone and kind, or of the oldest badge of the kind; null when none.
    engine::RectTransform* GetTutorialFingerRoot(HangarZoneType zone, NotificationType type) const;
    engine::RectTransform* GetTutorialFingerRoot(NotificationType type) const;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::Fields<GameNotificationsController>& f) {
        f("notificationPrefab", &GameNotificationsController::notificationPrefab)(
            "notificationsRoot", &GameNotificationsController::notificationsRoot)(
            "space", &GameNotificationsController::space)("shift", &GameNotificationsController::shift)(
            "bounceDuration", &GameNotificationsController::bounceDuration)("bounceScale",
                                                                            &GameNotificationsController::bounceScale);
    }

private:
    void HangarEvents_OnActionInZoneOccured(NotificationType type, HangarZoneType zone);
    void HangarEvents_OnActionInZoneEnded(NotificationType type, HangarZoneType zone);
    void HangarEvents_OnZoneActionProgressUpdated(NotificationType type, HangarZoneType zone, float progress);
    void Notification_OnClick(GameNotification* notification);
    void PlaceAll();
    void UpdateAlerts(bool vipAlwaysAlert);
    void StartPulse();
    GameNotification* Find(const std::string& key) const;

    bool subscribed_ = false;
};

}  // namespace game
