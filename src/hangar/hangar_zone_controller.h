// HangarZoneController: a zone of a hangar. The zone is an upgradable item whose steps are its
// purchase; the step that brings it to minLevelToUnlcok opens it: its child items are initialised
// from the hangar's progress and become buyable, and, until the player has picked it up once, its
// key card is placed under dropItemRoot ("WasDropItemRaised_" + the zone's object name).
//
// The zone keeps its customers' settings (ZoneInfo, handed to every child), the bought children by
// kind, its trash bins and its receptions. It raises OnChildItemUnlocked for every bought child, and
// its own OnFullyUpgraded each time a child's full upgrade brings the count of fully upgraded
// children to the zone's total. A zone whose inside character type is set swaps the player's model
// while the player is inside its enter trigger (InZoneSkinController). The hangar initialises and
// deinitialises the zones (Hangar.Initialize, the teardown after the zone's children).
// Main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/shared_types.h"
#include "hangar/upgradable_item.h"
#include "hangar/worker_type.h"
#include "platform/core/event.h"
#include "platform/core/object.h"
#include "platform/scene/resources.h"

namespace engine {
class NavMeshSurface;
}

namespace game {

class DropItem;
class HangarReception;
class InZoneSkinController;
class Utilizer;
class ZoneEnterHandler;
class ZoneItemsDropSettings;
enum class CustomerType : int;

// HangarZoneController::ZoneInfo: a zone's customer settings, handed to every child item.
struct ZoneInfo {
    std::vector<CustomerType> customersPool;
    ZoneItemsDropSettings* dropSettings = nullptr;
    // Output box types of the zone's bought transformators, in order of purchase.
    std::vector<BoxType> possibleOrdersPool;
    int maxItemsCountInOrder = 0;
    WorkerType workerType = WorkerType::Simple;

    static void Describe(engine::Fields<ZoneInfo>& f);
};

class HangarZoneController : public UpgradableItem {
public:
    using ZoneInfo = game::ZoneInfo;
    using ItemsByType = std::map<UpgradeItemType, std::vector<engine::Ref<UpgradableItem>>>;

    HangarZoneController();
    ~HangarZoneController() override;

    // (zone, child) when a child item has been bought.
    engine::Event<HangarZoneController*, UpgradableItem*> OnChildItemUnlocked;

    HangarZoneType zoneType = HangarZoneType::None;
    ZoneInfo zoneInfo;
    engine::Ref<engine::NavMeshSurface> navMesh;
    engine::Ref<ZoneEnterHandler> zoneEnterHandler;
    CharacterType customInsideZoneType = CharacterType::None;
    std::vector<engine::Ref<UpgradableItem>> upgradableItems;
    engine::Ref<engine::Transform> dropItemRoot;
    // The zone's key card (a KeyCardItem); empty for zones without one.
    engine::Template dropItemTemplate;
    std::string lockedText;
    std::unique_ptr<InZoneSkinController> inZoneSkinController;
    std::vector<engine::Ref<HangarReception>> receptions;
    ProgressMap progress;
    engine::Ref<DropItem> dropItem;
    std::vector<engine::Ref<UpgradableItem>> fullyUpgradedItems;
    int upgradesCountToComplete = 0;

    // ---- properties ----
    HangarZoneType ZoneType() const { return zoneType; }
    const ZoneInfo& InfoZone() const { return zoneInfo; }
    ZoneInfo& InfoZone() { return zoneInfo; }
    engine::NavMeshSurface* NavMesh() const;
    const std::vector<engine::Ref<UpgradableItem>>& UpgradableItems() const { return upgradableItems; }
    // The children of kind Reception (collected when the cache is empty).
    const std::vector<engine::Ref<HangarReception>>& Receptions();
    const ItemsByType& OpenedItemsByType() const { return openedItemsByType_; }
    const std::vector<engine::Ref<Utilizer>>& Trashbins() const { return trashbins_; }
    bool IsOpened() const { return isOpened_; }
    // Preference int "WasDropItemRaised_" + the zone's object name is 1.
    bool WasDropItemRaised() const;
    void SetWasDropItemRaised(bool value);
    std::string DropItemRaisedKey() const;

    // The child's index in upgradableItems, or -1.
    int GetItemInZoneId(const UpgradableItem* item) const;

    // ---- overridden slots ----
    void Initialize(const ProgressMap& progress, const ZoneInfo& info) override;
    void Deinitialize() override;
    void CustomUpgradeActions(bool isForceUpgrade, bool isAuto) override;
    void FullUpgradeAction(bool isForceUpgrade, bool isAuto) override;
    std::string GetLockedText(UpgradableItemVisualHandler* handler) override;

    // Development aid: key H logs the zone's id and the number of its order box types.
    void Update() override;

    // ---- listeners ----
    void Child_OnItemUnlocked(UpgradableItem* item);
    void Child_OnFullyUpgraded(UpgradableItem* item, bool isForce, bool isAuto);
    void Hangar_OnKeyCardRaised(DropItem* item);

    static void Describe(engine::Fields<HangarZoneController>& f);

private:
    void CollectReceptions();
    void OpenZone(bool isForce, bool isAuto);
    void DropKeyCard(bool isForce);
    void StopListeningKeyCards();
    void TrackZoneEvent(const char* name, HangarType hangar) const;

    ItemsByType openedItemsByType_;
    std::vector<engine::Ref<Utilizer>> trashbins_;
    bool isOpened_ = false;
    engine::ScopedSubscription keyCards_;
};

}  // namespace game
