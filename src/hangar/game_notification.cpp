/*
 * Three hangar events create, update and remove the badges that mark actions in zones. Each badge
 * is held in activeNotifications under a key of zone and type and in notificationsByType under its
 * type, while zonesOrder keeps the zones of each type in order of arrival; the start and end
 * handlers have to change all three together. PlaceAll then lays the badges out again, and the
 * alert marks follow the front of zonesOrder. Clicks travel from the badge through the controller
 * to AskForEventPointer. A pulse that restarts itself scales the badges as long as there are some.
 */
#include "hangar/game_notification.h"

#include <algorithm>

#include "framework/data_hub.h"
#include "framework/service_hub.h"
#include "hangar/hangar_data.h"
#include "platform/scene/transform.h"
#include "platform/tween/transform_tweens.h"

namespace game {

namespace {

// White is the fallback while the data hub or its hangar data is not available.
engine::Color ZoneColor(HangarZoneType zone) {
    DataHub* hub = DataHub::instance.Get();
    HangarData* data = hub ? hub->Hangar() : nullptr;
    return data ? data->GetZoneColor(zone) : engine::Color::White();
}

}  // namespace

// ---- GameNotification ----

void GameNotification::Awake() {
    rect_ = engine::RectTransform::Of(gameObject());
    if (engine::Canvas* c = canvas.Get()) defaultOrderInLayer = c->sortingOrder();
}

void GameNotification::Initialize(NotificationType type, HangarZoneType zone) {
    notifiType = type;
    zoneType = zone;
    if (engine::Image* ring = zoneColorImage.Get()) {
        ring->SetColor(ZoneColor(zone));
        // The ring starts full, and for types without a progress bar it stays so, because
        // CustomUpdate returns early for them.
        ring->SetFillAmount(1);
    }
    if (engine::Image* icon = Icon.Get()) {
        auto it = std::find_if(sprites.begin(), sprites.end(),
                               [type](const NotificationSprite& s) { return s.type == type; });
        // The first sprite entry of this type wins; with no entry the icon keeps the sprite it
        // had.
        if (it != sprites.end()) icon->SetSprite(it->sprite);
    }
    useProgressBar = type == NotificationType::Vip;
}

void GameNotification::CustomUpdate(float progress) {
    if (!useProgressBar) return;
    // The ring empties as progress grows: 0.25 leaves it three quarters full.
    if (engine::Image* ring = zoneColorImage.Get()) ring->SetFillAmount(1 - progress);
}

void GameNotification::UpdateAlertVisibility(bool isVisible) {
    if (engine::GameObject* alert = alertRoot.Get()) alert->SetActive(isVisible);
}

void GameNotification::SetSortingOrder(int order) {
    // A negative order restores the sorting order that the canvas had in Awake.
    if (engine::Canvas* c = canvas.Get()) c->SetSortingOrder(order < 0 ? defaultOrderInLayer : order);
}

void GameNotification::OnPointerDown(engine::PointerEventData&) { OnClick.Raise(this); }

// ---- GameNotificationsController ----

std::string GameNotificationsController::KeyOf(HangarZoneType zone, NotificationType type) {
    // Both parts are needed, since one zone can have badges of several types and one type can
    // occur in several zones.
    return std::string(engine::EnumName(zone)) + "_" + std::string(engine::EnumName(type));
}

void GameNotificationsController::OnEnable() {
    EventsService* events = ServiceHub::EventsService();
    if (!events || subscribed_) return;
    HangarEvents& hub = events->HangarEvents();
    hub.OnActionInZoneOccured.Subscribe(this, &GameNotificationsController::HangarEvents_OnActionInZoneOccured);
    hub.OnActionInZoneEnded.Subscribe(this, &GameNotificationsController::HangarEvents_OnActionInZoneEnded);
    hub.OnZoneActionProgressUpdated.Subscribe(this,
                                              &GameNotificationsController::HangarEvents_OnZoneActionProgressUpdated);
    // The flag keeps the handlers from being subscribed twice and tells OnDisable whether there is
    // anything to undo.
    subscribed_ = true;
}

void GameNotificationsController::OnDisable() {
    EventsService* events = ServiceHub::EventsService();
    if (!events || !subscribed_) return;
    HangarEvents& hub = events->HangarEvents();
    hub.OnActionInZoneOccured.Unsubscribe(this, &GameNotificationsController::HangarEvents_OnActionInZoneOccured);
    hub.OnActionInZoneEnded.Unsubscribe(this, &GameNotificationsController::HangarEvents_OnActionInZoneEnded);
    hub.OnZoneActionProgressUpdated.Unsubscribe(this,
                                                &GameNotificationsController::HangarEvents_OnZoneActionProgressUpdated);
    subscribed_ = false;
}

GameNotification* GameNotificationsController::Find(const std::string& key) const {
    auto it = activeNotifications.find(key);
    return it == activeNotifications.end() ? nullptr : it->second.Get();
}

void GameNotificationsController::HangarEvents_OnActionInZoneOccured(NotificationType type, HangarZoneType zone) {
    const std::string key = KeyOf(zone, type);
    // A repeated start for the same zone and type is ignored while its badge lives.
    if (Find(key)) return;
    engine::RectTransform* root = notificationsRoot.Get();
    engine::GameObject* go = engine::Instantiate(notificationPrefab, root ? root->transform() : transform());
    GameNotification* badge = go ? go->GetComponent<GameNotification>() : nullptr;
    if (!badge) {
        if (go) engine::Destroy(go);
        return;
    }
    // The newest badge becomes the first sibling, in step with PlaceAll, which gives newer badges
    // of a type a lower sorting order.
    go->transform()->SetSiblingIndex(0);
    badge->Initialize(type, zone);
    notificationsByType[type].push_back(badge);
    activeNotifications[key] = badge;
    zonesOrder[type].push_back(zone);
    // The zone was added just above, so front() is valid; it equals this zone when no older one of
    // the type is waiting.
    badge->UpdateAlertVisibility(type == NotificationType::Vip || zonesOrder[type].front() == zone);
    badge->OnClick.Subscribe(this, &GameNotificationsController::Notification_OnClick);
    PlaceAll();
    // Only the first badge starts the pulse. Later ones join when the running pulse restarts, as
    // StartPulse goes over the whole map each time.
    if (activeNotifications.size() == 1) StartPulse();
}

void GameNotificationsController::HangarEvents_OnActionInZoneEnded(NotificationType type, HangarZoneType zone) {
    const std::string key = KeyOf(zone, type);
    auto it = activeNotifications.find(key);
    if (it == activeNotifications.end()) return;
    // Copied before the erase, because the map entry and the reference in it are destroyed by it.
    engine::Ref<GameNotification> badge = it->second;
    activeNotifications.erase(it);
    if (auto list = notificationsByType.find(type); list != notificationsByType.end()) {
        // The badge leaves the lists before its object is destroyed, so PlaceAll below closes the
        // gap in this same call without depending on when the object goes.
        std::erase(list->second, badge);
        engine::RemoveDead(list->second);
        if (list->second.empty()) notificationsByType.erase(list);
    }
    if (GameNotification* b = badge.Get()) {
        b->OnClick.Unsubscribe(this, &GameNotificationsController::Notification_OnClick);
        engine::Destroy(b->gameObject());
    }
    if (auto zones = zonesOrder.find(type); zones != zonesOrder.end()) {
        // Once the oldest zone is removed, the next one moves to the front, and UpdateAlerts below
        // gives it the alert.
        if (auto z = std::find(zones->second.begin(), zones->second.end(), zone); z != zones->second.end())
            zones->second.erase(z);
        if (zones->second.empty()) zonesOrder.erase(zones);
    }
    PlaceAll();
    UpdateAlerts(false);
}

void GameNotificationsController::HangarEvents_OnZoneActionProgressUpdated(NotificationType type, HangarZoneType zone,
                                                                           float progress) {
    // Progress for a pair without a badge is dropped.
    if (GameNotification* badge = Find(KeyOf(zone, type))) badge->CustomUpdate(progress);
}

void GameNotificationsController::Notification_OnClick(GameNotification* notification) {
    if (EventsService* events = ServiceHub::EventsService())
        events->HangarEvents().AskForEventPointer(notification->ZoneType(), notification->NotifiType());
}

void GameNotificationsController::UpdateAlerts(bool vipAlwaysAlert) {
    for (const auto& [type, badges] : notificationsByType) {
        const auto zones = zonesOrder.find(type);
        for (const auto& ref : badges) {
            GameNotification* badge = ref.Get();
            if (!badge) continue;
            // True for the zone that has waited longest within its type: with A, B, C in order B
            // is not first, but becomes so when A ends.
            const bool first =
                zones != zonesOrder.end() && !zones->second.empty() && zones->second.front() == badge->ZoneType();
            badge->UpdateAlertVisibility(first || (vipAlwaysAlert && type == NotificationType::Vip));
        }
    }
}

// Kinds present are packed from the left in the fixed order, so no two kinds share a column.
void GameNotificationsController::PlaceAll() {
    engine::RectTransform* root = notificationsRoot.Get();
    const float rowWidth = root ? root->rect().width : 0;
    int column = 0;
    // A type that is not in notificationsOrder is neither positioned nor sorted here, and a type
    // without badges takes no column.
    for (NotificationType type : notificationsOrder) {
        auto it = notificationsByType.find(type);
        if (it == notificationsByType.end() || it->second.empty()) continue;
        const auto& badges = it->second;
        const int count = int(badges.size());
        for (int i = 0; i < count; ++i) {
            GameNotification* badge = badges[size_t(i)].Get();
            engine::RectTransform* rect = badge ? badge->RectTransform() : nullptr;
            if (!rect) continue;
            const float width = rect->rect().width;
            // Column 0 starts half a row left of the centre, plus half a badge. With a row of 600,
            // badges 100 wide, a space of 10 and a shift of 20, column 0 lies at x = -250 and
            // column 1 at -140; the second badge of a column sits at y = -20.
            rect->SetAnchoredPosition(
                {-(rowWidth / 2 - width / 2) + (width + space) * float(column), -shift * float(i)});
            // The oldest badge lies on top: three badges get 5, 4 and 3.
            badge->SetSortingOrder(count - i + 2);
        }
        ++column;
    }
}

void GameNotificationsController::SetNotificationLayer(NotificationType type, int order) {
    auto it = notificationsByType.find(type);
    if (it == notificationsByType.end()) return;
    const int count = int(it->second.size());
    for (int i = 0; i < count; ++i) {
        GameNotification* badge = it->second[size_t(i)].Get();
        if (!badge) continue;
        const int own = count - i + 2;
        // The argument -1 brings back the orders of PlaceAll, and other values are added to them:
        // with two badges, 10 gives 14 and 13. The raised orders last until the next badge is
        // added or removed, when PlaceAll sets its own again.
        badge->SetSortingOrder(order == -1 ? own : order + own);
    }
}

engine::RectTransform* GameNotificationsController::GetTutorialFingerRoot(HangarZoneType zone,
                                                                          NotificationType type) const {
    GameNotification* badge = Find(KeyOf(zone, type));
    return badge ? badge->RectTransform() : nullptr;
}

engine::RectTransform* GameNotificationsController::GetTutorialFingerRoot(NotificationType type) const {
    auto it = notificationsByType.find(type);
    if (it == notificationsByType.end()) return nullptr;
    // Badges are kept in order of arrival, so this finds the oldest one still alive.
    for (const auto& ref : it->second)
        if (GameNotification* badge = ref.Get()) return badge->RectTransform();
    return nullptr;
}

// All badges scale up and back together; the first to finish starts the next pulse for all.
void GameNotificationsController::StartPulse() {
    // Ends the chain of restarts once no badge is left; the next first badge starts it again.
    if (activeNotifications.empty()) return;
    engine::Ref<GameNotificationsController> self = this;
    for (const auto& [key, ref] : activeNotifications) {
        GameNotification* badge = ref.Get();
        if (!badge) continue;
        engine::Transform* t = badge->transform();
        // Stopping the tweens of the other badges also drops their completion callbacks, so a
        // round restarts once and not once per badge. The scale is then reset, because a tween cut
        // short could leave a badge slightly enlarged.
        engine::Tween::Kill(t);
        t->SetLocalScale({1, 1, 1});
        // Two yoyo loops make one trip up to bounceScale and one back, so a round lasts twice
        // bounceDuration.
        engine::DOScale(t, engine::Vector3(bounceScale), bounceDuration)
            .SetLoops(2, engine::LoopType::Yoyo)
            .SetEase(engine::Ease::InOutSine)
            .SetLink(badge->gameObject())
            .OnComplete([self] {
                // The tween is linked to the badge and not to the controller, so the controller
                // has to be checked before the restart.
                if (GameNotificationsController* c = self.Get()) c->StartPulse();
            });
    }
}

}  // namespace game
