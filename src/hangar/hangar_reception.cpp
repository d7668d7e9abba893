/*
 * Keeps a reception's uncollected money as a stored reward and a stored box count, and shows it as
 * a stack of money boxes. Initialize has to come first: it sets the storage key, moves old values
 * over and rebuilds the stack. After that, SetOrder gathers what is owed, and AddMoneyFromCustomer
 * moves it into the stored reward and sends a box to the stack. Boxes the stack refuses wait in
 * pendingBoxes until Update can hand them over. The reward decides what a collection yields and
 * when the reception is full; the count serves to rebuild the boxes. Collection resets both.
 */
#include "hangar/hangar_reception.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "character/box.h"
#include "character/boxes_data.h"
#include "framework/data_hub.h"
#include "framework/event_hubs.h"
#include "framework/remote_config.h"
#include "framework/service_hub.h"
#include "hangar/hangar_data.h"
#include "hangar/worker_upgrader.h"
#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"

namespace game {

namespace {

constexpr const char* MoneyCountPrefix = "MoneyOnReception_";
constexpr const char* MoneyRewardPrefix = "RewardOnReception_";

HangarData* ActiveHangarData() {
    DataHub* hub = DataHub::instance.Get();
    return hub ? hub->Hangar() : nullptr;
}

// References that no longer point to a box are left out, so a destroyed box does not raise the
// stored count.
int LiveBoxes(const BoxesHolderBase::BoxList& boxes) {
    return int(std::count_if(boxes.begin(), boxes.end(), [](const engine::Ref<Box>& b) { return bool(b); }));
}

}  // namespace

// ---- stored values ----

std::string HangarReception::MoneyCountKey() const { return MoneyCountPrefix + prefsId; }
std::string HangarReception::MoneyRewardKey() const { return MoneyRewardPrefix + prefsId; }
int HangarReception::MoneyCount() const { return engine::PlayerPrefs::GetInt(MoneyCountKey(), 0); }
void HangarReception::SetMoneyCount(int value) { engine::PlayerPrefs::SetInt(MoneyCountKey(), value); }
int HangarReception::MoneyReward() const { return engine::PlayerPrefs::GetInt(MoneyRewardKey(), 0); }
void HangarReception::SetMoneyReward(int value) { engine::PlayerPrefs::SetInt(MoneyRewardKey(), value); }
// The same prefixes with the item id alone, without the hangar number; MigrateObsoleteKeys moves
// these values to the current keys.
int HangarReception::MoneyCountObsolete() const { return engine::PlayerPrefs::GetInt(MoneyCountPrefix + ItemId(), 0); }
int HangarReception::MoneyRewardObsolete() const {
    return engine::PlayerPrefs::GetInt(MoneyRewardPrefix + ItemId(), 0);
}

// ---- set-up ----

void HangarReception::Initialize(const ProgressMap& progress, const ZoneInfo& info) {
    UpgradableItem::Initialize(progress, info);
    // Each current key is built from prefsId, so it is set before the migration writes and before
    // RestoreStack reads.
    prefsId = ItemId() + "_" + std::to_string(int(HangarId()));
    MigrateObsoleteKeys();

    if (ReceptionMoneyStack* stack = moneyStack.Get()) {
        // The stack keeps this callback, so it goes through a reference that is checked on each
        // call and reports zero money once the reception is gone.
        const engine::Ref<HangarReception> self(this);
        stack->Initialize([self] {
            const HangarReception* desk = self.Get();
            return desk ? desk->EnrollCurrentMoney() : std::pair<int, game::Currency>{0, game::Currency::money};
        });
        stack->OnMoneyEnrolled.Subscribe(this, &HangarReception::MoneyStack_OnMoneyEnrolled);
    } else {
        engine::Log::Error("Reception " + ItemId() + " has no money stack");
    }

    // A locked reception still has its stack wired up above, but gets no boxes back.
    if (!IsUnlocked()) return;
    precalculatedReward = 0;
    RestoreStack();
}

void HangarReception::MigrateObsoleteKeys() {
    // The old keys name no hangar, so just one hangar may claim them; otherwise the same item id
    // elsewhere would take over this money.
    if (HangarId() != HangarType::Hangar) return;
    // A nonzero old value replaces the current one and its key is then deleted, so the move
    // happens once. A value of 0 leaves the current one alone.
    if (const int count = MoneyCountObsolete(); count != 0) {
        SetMoneyCount(count);
        engine::PlayerPrefs::DeleteKey(MoneyCountPrefix + ItemId());
    }
    if (const int reward = MoneyRewardObsolete(); reward != 0) {
        SetMoneyReward(reward);
        engine::PlayerPrefs::DeleteKey(MoneyRewardPrefix + ItemId());
    }
}

// Returns null when the template, the new object or its Box component is missing, so callers have
// to test the result.
Box* HangarReception::CreateMoneyBox(engine::Transform* parent, const engine::Vector3& position) const {
    BoxesData* boxes = BoxesData::Active();
    const engine::Template money =
        boxes ? boxes->GetBoxByType(CurrencyExtends::ToBoxType(game::Currency::money)) : engine::Template{};
    if (!money) {
        engine::Log::Error("Money box template is missing");
        return nullptr;
    }
    engine::GameObject* object = engine::Instantiate(money, parent);
    if (!object) return nullptr;
    object->transform()->SetPosition(position);
    Box* box = object->GetComponent<Box>();
    if (!box) engine::Log::Error("Money box template has no Box");
    return box;
}

void HangarReception::RestoreStack() {
    ReceptionMoneyStack* stack = moneyStack.Get();
    int count = MoneyCount();
    if (!stack || count <= 0) return;

    engine::Transform* root = stack->BoxFlightRoot() ? stack->BoxFlightRoot() : stack->transform();
    const engine::Vector3 origin = stack->transform()->position();
    auto makeBox = [&]() -> Box* {
        Box* box = CreateMoneyBox(root, origin);
        // Restored money was earned earlier, so its boxes come back without the appearing effect.
        if (box && box->AppearVfx()) box->AppearVfx()->Stop();
        return box;
    };

    BoxList boxes;
    Box* first = makeBox();
    if (!first) return;
    // The stack works out its places from a real box, so the first one is made ahead of the others
    // and before the maximum is read.
    stack->CalculateSpawnPoints(first);
    boxes.emplace_back(first);
    if (count > stack->MaxBoxesCount()) {
        // Only the number of boxes is cut: with 40 stored and room for 30, 30 is saved back, while
        // the stored reward, and so the payout, stays whole.
        count = stack->MaxBoxesCount();
        SetMoneyCount(count);
    }
    for (int i = 1; i < count; ++i)
        if (Box* box = makeBox()) boxes.emplace_back(box);

    // Boxes beyond the flight limit are taken from the back and queued. With 10 boxes and a limit
    // of 6, 4 wait for Update, the last one first.
    while (int(boxes.size()) > MaxRestoreFlights) {
        pendingBoxes.push_back(boxes.back());
        boxes.pop_back();
    }
    if (!boxes.empty()) stack->TryAddBoxes(this, boxes, true, false);
}

void HangarReception::InitWithZoneInfo(const ZoneInfo& info) {
    ReceptionMoneyStack* stack = moneyStack.Get();
    if (!stack) return;
    const std::string& id = ItemId();
    // An id without a plus is taken whole, since substr then runs to the end. An id of
    // "Lobby+Desk" ends up as "lobby_reception".
    std::string zonePart = id.substr(0, id.find('+'));
    std::transform(zonePart.begin(), zonePart.end(), zonePart.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    stack->InitWithZoneInfo(info, zonePart + "_reception");
}

void HangarReception::OnDestroy() {
    if (ReceptionMoneyStack* stack = moneyStack.Get())
        stack->OnMoneyEnrolled.Unsubscribe(this, &HangarReception::MoneyStack_OnMoneyEnrolled);
}

void HangarReception::Start() {
    // Covers a reward that was already at capacity when the scene opened; the filledObject test
    // prevents a second marker.
    if (IsMaxCapacityReached() && !filledObject) ShowFilledState();
}

void HangarReception::Update() {
    if (pendingBoxes.empty()) return;
    ReceptionMoneyStack* stack = moneyStack.Get();
    if (!stack) return;
    // The queue is emptied only when the stack accepts it; a refusal keeps it for the next Update.
    if (stack->TryAddBoxes(this, pendingBoxes, false, false)) pendingBoxes.clear();
}

// ---- orders and payment ----

int HangarReception::ReceptionistLevel() const {
    const game::WorkerUpgrader* upgrader = WorkerUpgrader();
    return upgrader ? upgrader->CurrentUpgradeLevel() : 0;
}

const ReceptionPriceSettings::ReceptionPrices* HangarReception::PriceRow() const {
    if (!prices || prices->Prices().empty()) return nullptr;
    const auto& rows = prices->Prices();
    const int level = ReceptionistLevel();
    // Without a receptionist the first row applies. Any other level needs an exact match, with no
    // fall back to a lower row.
    if (level == 0) return &rows.front();
    auto row = std::find_if(rows.begin(), rows.end(), [level](const ReceptionPriceSettings::ReceptionPrices& r) {
        return r.workerLevel == level;
    });
    return row != rows.end() ? &*row : nullptr;
}

int HangarReception::CalculateOrderPrice(const Order& order) const {
    // Lines of the same type are merged before the lookup, because a price belongs to an exact
    // total. Lines of 1 and 2 look for the entry with count 3, and a total without an entry adds
    // nothing.
    std::map<BoxType, int> sums;
    for (const HangarCustomer::CustomerOrder& line : order) sums[line.itemType] += line.count;
    const ReceptionPriceSettings::ReceptionPrices* row = PriceRow();
    if (!row) {
        engine::Log::Error("Reception " + ItemId() + " has no price row for receptionist level " +
                           std::to_string(ReceptionistLevel()));
        return 0;
    }
    int price = 0;
    for (const ReceptionPriceSettings::ItemPrice& entry : row->itemsPrices) {
        auto sum = sums.find(entry.boxType);
        if (sum != sums.end() && sum->second == entry.count) price += entry.reward;
    }
    return price;
}

void HangarReception::SetOrder(const std::optional<Order>& order) {
    currentOrder_ = order;
    // The price is added, not assigned: orders worth 20 and 30 before a payment are paid as 50.
    // Clearing the order leaves the amount owed in place.
    if (order) precalculatedReward += CalculateOrderPrice(*order);
}

void HangarReception::AddMoneyFromCustomer(const engine::Vector3& customerPosition) {
    Box* box = CreateMoneyBox(transform(), customerPosition);
    // The reward is booked even if no box could be made, so a missing template costs the picture
    // and not the money. Zeroing the sum afterwards keeps the next payment from including it
    // again.
    SetMoneyReward(MoneyReward() + precalculatedReward);
    precalculatedReward = 0;

    ReceptionMoneyStack* stack = moneyStack.Get();
    if (box && stack) {
        // A busy stack (the restore's flights) refuses the box: it waits with the restored ones.
        if (!stack->TryAddBoxes(this, {engine::Ref<Box>(box)}, true, false)) pendingBoxes.emplace_back(box);
    }
    // Boxes in flight and in the queue are counted with those that have landed, so leaving the
    // scene midway does not lose them from the rebuilt stack.
    if (stack) SetMoneyCount(stack->CurrentBoxesCount() + stack->PendingBoxesCount() + LiveBoxes(pendingBoxes));
    if (IsMaxCapacityReached() && !filledObject) ShowFilledState();
}

bool HangarReception::IsMaxCapacityReached() const {
    if (isForcelyFilled) return true;
    // A capacity of 0 means no limit is known yet and does not count as full. With a capacity of
    // 500, a reward of exactly 500 does.
    return VantroGameConfig::Delivered().receptionsLimit == 1 && currentCapacity > 0 &&
           MoneyReward() >= currentCapacity;
}

std::pair<int, game::Currency> HangarReception::EnrollCurrentMoney() const {
    // Reports the stored reward whatever the number of boxes, and clears nothing;
    // MoneyStack_OnMoneyEnrolled does the reset.
    return {MoneyReward(), game::Currency::money};
}

// ---- full state ----

void HangarReception::ShowFilledState() {
    HangarData* data = ActiveHangarData();
    const engine::Template indicator = data ? data->GetReceptionFilledTemplate() : engine::Template{};
    engine::Transform* root = filledIndicatorRoot.Get() ? filledIndicatorRoot.Get() : transform();
    engine::GameObject* shown = indicator ? engine::Instantiate(indicator, root) : nullptr;
    if (!shown) {
        engine::Log::Error("Reception full indicator template is missing");
        // An empty marker keeps the state consistent: shown once, removed at collection.
        shown = engine::GameObject::Create("ReceptionFilled", root);
    }
    // Set before the event, so listeners already find the marker in place. This method does not
    // check for an existing marker; its callers do.
    filledObject = shown;
    OnFilledStateChanged.Raise(this, true);
}

void HangarReception::ForceSetFilled() {
    // This flag is not stored. It overrides both the remote switch and the capacity until the
    // money is collected or destroyed.
    isForcelyFilled = true;
    if (!filledObject) ShowFilledState();
}

void HangarReception::ForceDestroyMoney() {
    isForcelyFilled = false;
    if (ReceptionMoneyStack* stack = moneyStack.Get()) stack->ForceDestroyMoney();
    // Called directly so that the stored values and the full marker are reset even when there is
    // no stack.
    MoneyStack_OnMoneyEnrolled();
}

void HangarReception::MoneyStack_OnMoneyEnrolled() {
    SetMoneyCount(0);
    SetMoneyReward(0);
    isForcelyFilled = false;
    bool wasFull = false;
    if (engine::GameObject* shown = filledObject.Get()) {
        engine::Destroy(shown);
        // Cleared before the event, so a listener that asks sees the reception as no longer full.
        filledObject.Reset();
        OnFilledStateChanged.Raise(this, false);
        wasFull = true;
    }
    if (EventsService* events = ServiceHub::EventsService())
        events->HangarEvents().CollectMoneyInStack(ItemType(), wasFull);
}

// ---- receptionist ----

void HangarReception::WorkerUpgrader_OnWorkerUpgraded(int level, bool isForce) {
    // Levels count from 1 and steps from 0, so level 3 reads steps[2]. Level 0 gives -1, finds no
    // data and keeps the former capacity.
    const int index = level - 1;
    const auto& steps = WorkerUpgrades();
    const ReceptionWorkerData* data =
        index >= 0 && index < int(steps.size()) ? steps[size_t(index)].DataAs<ReceptionWorkerData>() : nullptr;
    // The limit is copied, so one that FillPrices writes into the step later takes effect only at
    // the next call.
    if (data) currentCapacity = data->receptionLimit;
    else engine::Log::Error("Reception " + ItemId() + " worker step " + std::to_string(level) + " has no limit");
    UpgradableItem::WorkerUpgrader_OnWorkerUpgraded(level, isForce);
}

}  // namespace game
