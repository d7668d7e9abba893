/*
 * Opens and closes the popups that stand at scene anchors, driven by one event handler. An active
 * request goes through Find, then Create if nothing live is there, and ends in the popup's own
 * Initialize, so opening and refreshing share one path. An inactive request goes to Remove. Both
 * paths meet in the popups list, whose references may outlive their objects and are therefore read
 * through Get(). A closing popup leaves that list before its shrink tween starts.
 */
#include "hangar/upgrade_popups_handler.h"

#include <algorithm>

#include "framework/data_hub.h"
#include "framework/event_hubs.h"
#include "framework/service_hub.h"
#include "hangar/hangar_data.h"
#include "hangar/switchable_popup_base.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/tween/transform_tweens.h"

namespace game {

namespace {

// Null without the events service; OnEnable and OnDisable then skip the subscription work.
HangarEvents* Events() {
    EventsService* events = ServiceHub::EventsService();
    return events ? &events->HangarEvents() : nullptr;
}

}  // namespace

std::vector<SwitchablePopupBase*> UpgradePopupsHandler::ActivePopups() const {
    // An entry can outlast its popup, so dead ones are skipped here; the list itself is trimmed in
    // Create.
    std::vector<SwitchablePopupBase*> live;
    for (const auto& [anchor, popup] : popups)
        if (SwitchablePopupBase* p = popup.Get()) live.push_back(p);
    return live;
}

engine::Transform* UpgradePopupsHandler::RootByPopup(const SwitchablePopupBase* popup) const {
    // The test on popup matters: a dead entry also gives null from Get() and would otherwise match
    // a null argument.
    for (const auto& [anchor, live] : popups)
        if (live.Get() == popup && popup) return anchor.Get();
    return nullptr;
}

void UpgradePopupsHandler::OnEnable() {
    if (HangarEvents* events = Events())
        events->OnUpgradePopupStateUpgraded.Subscribe(this, &UpgradePopupsHandler::Hangar_OnUpgradePopupStateUpgraded);
}

void UpgradePopupsHandler::OnDisable() {
    if (HangarEvents* events = Events())
        events->OnUpgradePopupStateUpgraded.Unsubscribe(this,
                                                        &UpgradePopupsHandler::Hangar_OnUpgradePopupStateUpgraded);
}

engine::Template UpgradePopupsHandler::PopupTemplate(SwitchablePopupType type) {
    const DataHub* hub = DataHub::instance.Get();
    // A missing hub, or hangar data of another class, ends in an empty template, which Create
    // reports as an error.
    const auto* data = hub ? dynamic_cast<const HangarData*>(hub->hangar) : nullptr;
    return data ? data->GetPopupByType(type) : engine::Template{};
}

void UpgradePopupsHandler::Hangar_OnUpgradePopupStateUpgraded(engine::Transform* anchor, bool isActive,
                                                              SwitchablePopupData* data, SwitchablePopupType type) {
    if (!isActive) {
        Remove(anchor);
        return;
    }
    SwitchablePopupBase* popup = Find(anchor);
    // The type matters just for a new popup; a live one is kept and given the new data.
    if (!popup) popup = Create(anchor, type);
    if (popup) popup->Initialize(data);
}

SwitchablePopupBase* UpgradePopupsHandler::Find(const engine::Transform* anchor) const {
    // A null anchor must not match an entry whose own anchor is gone. A match whose popup is dead
    // returns null, so the caller builds a new one.
    for (const auto& [key, popup] : popups)
        if (key.Get() == anchor && anchor) return popup.Get();
    return nullptr;
}

SwitchablePopupBase* UpgradePopupsHandler::Create(engine::Transform* anchor, SwitchablePopupType type) {
    if (!anchor || type == SwitchablePopupType::None) return nullptr;
    const engine::Template templ = PopupTemplate(type);
    if (!templ) {
        engine::Log::Error(std::string("UpgradePopupsHandler: no popup template for ") + engine::EnumName(type));
        return nullptr;
    }
    engine::GameObject* go = engine::Instantiate(templ, transform());
    SwitchablePopupBase* popup = go ? go->GetComponent<SwitchablePopupBase>() : nullptr;
    if (!popup) {
        // Without this the useless instance would stay in the scene as a child of the handler.
        if (go) engine::Destroy(go);
        engine::Log::Error(std::string("UpgradePopupsHandler: the popup template has no popup: ") +
                           engine::EnumName(type));
        return nullptr;
    }
    // Entries whose popup went with its object are dropped as new ones come.
    std::erase_if(popups, [](const auto& entry) { return !entry.second.Get(); });
    engine::Transform* t = popup->transform();
    t->SetLocalScale({0, 0, 0});
    engine::DOScale(t, 1.0f, ShowHideDuration).SetLink(popup);
    popups.emplace_back(anchor, popup);
    return popup;
}

void UpgradePopupsHandler::Remove(const engine::Transform* anchor) {
    auto it = std::find_if(popups.begin(), popups.end(),
                           [anchor](const auto& entry) { return anchor && entry.first.Get() == anchor; });
    if (it == popups.end()) return;
    SwitchablePopupBase* popup = it->second.Get();
    // Erased before the shrink, so an active request arriving within those 0.3 s creates a fresh
    // popup instead of reusing the one about to be destroyed.
    popups.erase(it);
    if (!popup) return;
    engine::GameObject* go = popup->gameObject();
    engine::DOScale(popup->transform(), 0.0f, ShowHideDuration).SetLink(popup).OnComplete([go] {
        engine::Destroy(go);
    });
}

}  // namespace game
