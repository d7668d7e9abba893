// ChargeableItem: the ride and recharge clocks of one crafted vehicle type.
//
// Wearing a vehicle spends its ride time (`chargeLeft` seconds, taken as it stood at the put-on and
// lowered only at the take-off); a vehicle taken off with its ride used up recharges for
// `rechargeTime` seconds. Both clocks run on the calendar clock, so they go on while the game is
// closed. The working copies below mirror the preference store, which is written on transitions only:
// "PutOnTime"+type and "ChargeStartTime"+type (the clock's fixed date-time text; the text of
// DateTime::MinValue means "not set") and "ChargeLeft"+type (decimal text). A missing "ChargeLeft" is
// filled with the full ride at Initialize; a present one is kept whatever its value (a take-off may
// leave any number, -1 included). Texts that do not parse are logged and read as "not set" (moments)
// or as the full ride (ride time).
//
// Owned by ChargeableItemsHandler, which ticks it every frame and relays every put-on; others keep
// pointers for the hangar visit and never create or delete one. Main thread only.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "character/characters_data.h"
#include "framework/shared_types.h"
#include "platform/clock/clock.h"
#include "platform/core/event.h"

namespace game {

class ChargeableItem {
public:
    using TimeSpan = std::chrono::duration<double>;

    // Each carries the item itself.
    engine::Event<ChargeableItem*> OnItemDischarged;
    engine::Event<ChargeableItem*> OnChargeStarted;
    engine::Event<ChargeableItem*> OnItemCharged;
    engine::Event<ChargeableItem*> OnItemTakenOff;

    // MinValue: no recharge runs / the vehicle is not worn.
    engine::DateTime chargeStartTime = engine::DateTime::MinValue();
    engine::DateTime putOnTime = engine::DateTime::MinValue();
    // Seconds of ride left at the last put-on (or the full ride).
    int chargeLeft = 0;
    CharactersData::CharacterInfo charInfo;
    bool isOn = false;

    ChargeableItem() = default;
    ChargeableItem(const ChargeableItem&) = delete;
    ChargeableItem& operator=(const ChargeableItem&) = delete;

    game::CharacterType CharacterType() const { return charInfo.type; }
    const CharactersData::CharacterInfo& CharInfo() const { return charInfo; }
    bool IsCharging() const { return chargeStartTime != engine::DateTime::MinValue(); }
    // -1 while not recharging; elapsed recharge over rechargeTime (not clamped).
    float ChargeProgress() const;
    // Zero while not recharging; negative once overdue.
    TimeSpan ChargeTimeLeft() const;
    // 0 while not worn; chargeLeft minus the seconds worn (negative once overdue).
    float ActiveChargeLeft() const;
    // 0 while not worn; ActiveChargeLeft over the full ride (a fraction).
    float ChargePercent() const;

    // ---- stored values, read from and written to the store at every call ----
    engine::DateTime PutOnTime() const;
    void SetPutOnTime(const engine::DateTime& moment) const;
    engine::DateTime ChargeStartTime() const;
    void SetChargeStartTime(const engine::DateTime& moment) const;
    // -1 when the key is missing; the full ride (logged) when the text is not a number.
    int ChargeLeft() const;
    void SetChargeLeft(int seconds) const;

    // Expires when the item is destroyed: lets listeners that may outlive it drop their
    // subscriptions safely.
    std::weak_ptr<const int> Liveness() const { return liveness_; }

    std::string PutOnTimeKey() const;
    std::string ChargeStartTimeKey() const;
    std::string ChargeLeftKey() const;

    // Binds the record and loads the clocks; isOn stays false.
    void Initialize(const CharactersData::CharacterInfo& info);
    void Deinitialize() {}
    // The per-frame check: the ride runs out (OnItemDischarged), then the recharge completes
    // (OnItemCharged).
    void Update();
    // `type` has just been put on: this item's own type starts its ride; another type takes this
    // item off when it is worn.
    void TrackPutOn(game::CharacterType type);
    // Settles, once at start-up, a vehicle that was worn when the game was left: true when it can
    // still be ridden. Raises nothing.
    bool UpdateItemAfterStart();
    // A full ride at once (the rewarded recharge).
    void ForceCharge();

private:
    std::shared_ptr<const int> liveness_ = std::make_shared<const int>(0);

    double SecondsSince(const engine::DateTime& moment) const;
    int RideTime() const { return charInfo.rechargeableInfo.charge; }
    int RechargeTime() const { return charInfo.rechargeableInfo.rechargeTime; }
    bool KeepsCharge() const { return charInfo.rechargeableInfo.saveChargeAfterTakeOff; }
};

}  // namespace game
