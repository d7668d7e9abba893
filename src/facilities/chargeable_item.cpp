/*
 * Runs a ride clock and a recharge clock from stored start moments, working out the elapsed time
 * on demand and not by counting frames. Initialize loads the working copies, and
 * UpdateItemAfterStart can then settle a ride begun in an earlier session. After that TrackPutOn
 * handles put-ons and take-offs, while Update detects the moment either clock runs out. A changed
 * clock value is written to the preferences in the same step, so a restart picks up from it.
 */
#include "facilities/chargeable_item.h"

#include <charconv>
#include <cmath>

#include "platform/core/log.h"
#include "platform/json/enum_traits.h"
#include "platform/prefs/player_prefs.h"

namespace game {

namespace {

using engine::DateTime;

std::string StoredText(const std::string& key) { return engine::PlayerPrefs::GetString(key); }

// A stored moment; MinValue when absent, cleared or unparsable (the last logged).
DateTime ReadMoment(const std::string& key) {
    const std::string text = StoredText(key);
    if (auto moment = engine::ParseOrNever(text)) return *moment;
    DateTime parsed;
    // Empty text is the ordinary "not set" case and passes without a log entry.
    if (!text.empty() && !engine::TryParse(text, parsed))
        engine::Log::Error("Stored vehicle time \"" + key + "\" is not a date-time: " + text);
    return DateTime::MinValue();
}

void WriteMoment(const std::string& key, const DateTime& moment) {
    engine::PlayerPrefs::SetString(key, engine::ToText(moment));
}

bool ParseInt(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be consumed: "12s" stops at the s and is refused. "-1" is accepted,
    // which matters because the ride left can be stored as a negative number.
    return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

std::string ChargeableItem::PutOnTimeKey() const { return "PutOnTime" + engine::EnumName(charInfo.type); }
std::string ChargeableItem::ChargeStartTimeKey() const { return "ChargeStartTime" + engine::EnumName(charInfo.type); }
std::string ChargeableItem::ChargeLeftKey() const { return "ChargeLeft" + engine::EnumName(charInfo.type); }

DateTime ChargeableItem::PutOnTime() const { return ReadMoment(PutOnTimeKey()); }
void ChargeableItem::SetPutOnTime(const DateTime& moment) const { WriteMoment(PutOnTimeKey(), moment); }
DateTime ChargeableItem::ChargeStartTime() const { return ReadMoment(ChargeStartTimeKey()); }
void ChargeableItem::SetChargeStartTime(const DateTime& moment) const { WriteMoment(ChargeStartTimeKey(), moment); }

int ChargeableItem::ChargeLeft() const {
    const std::string key = ChargeLeftKey();
    if (!engine::PlayerPrefs::HasKey(key)) return -1;
    int value = 0;
    if (ParseInt(StoredText(key), value)) return value;
    engine::Log::Error("Stored vehicle charge \"" + key + "\" is not a number; the full ride is used");
    return RideTime();
}

void ChargeableItem::SetChargeLeft(int seconds) const {
    engine::PlayerPrefs::SetString(ChargeLeftKey(), std::to_string(seconds));
}

double ChargeableItem::SecondsSince(const DateTime& moment) const { return engine::Clock::Now().SecondsSince(moment); }

float ChargeableItem::ChargeProgress() const {
    if (!IsCharging()) return -1;
    return float(SecondsSince(chargeStartTime)) / float(RechargeTime());
}

ChargeableItem::TimeSpan ChargeableItem::ChargeTimeLeft() const {
    if (!IsCharging()) return TimeSpan::zero();
    return TimeSpan(double(RechargeTime()) - SecondsSince(chargeStartTime));
}

float ChargeableItem::ActiveChargeLeft() const {
    if (!isOn) return 0;
    // chargeLeft stays fixed during the ride, so the time worn is subtracted here: 60 left at the
    // put-on and 20.5 s worn give 39.5.
    return float(double(chargeLeft) - SecondsSince(putOnTime));
}

float ChargeableItem::ChargePercent() const {
    if (!isOn) return 0;
    // Measured against the full ride, not against what was left at the put-on: with a ride of 60,
    // 40 left at the put-on and 10 s worn, the result is 0.5.
    return ActiveChargeLeft() / float(RideTime());
}

void ChargeableItem::Initialize(const CharactersData::CharacterInfo& info) {
    charInfo = info;
    // A stored value is kept whatever it is: a take-off may leave -1 itself.
    const std::string key = ChargeLeftKey();
    int stored = 0;
    if (!engine::PlayerPrefs::HasKey(key)) {
        SetChargeLeft(RideTime());
    } else if (!ParseInt(StoredText(key), stored)) {
        engine::Log::Error("Stored vehicle charge \"" + key + "\" is not a number; the full ride is used");
        // Replacing the unreadable text lets the ChargeLeft call below parse it, so the error is
        // not logged twice.
        SetChargeLeft(RideTime());
    }
    chargeLeft = ChargeLeft();
    chargeStartTime = ChargeStartTime();
    putOnTime = PutOnTime();
}

void ChargeableItem::Update() {
    // Clearing isOn keeps this from firing again on the next frame. putOnTime is left standing on
    // purpose: TrackPutOn needs it to settle the ride and start the recharge.
    if (isOn && float(chargeLeft) <= float(SecondsSince(putOnTime))) {
        isOn = false;
        OnItemDischarged.Raise(this);
    }
    if (IsCharging() && ChargeProgress() >= 1) {
        chargeLeft = RideTime();
        SetChargeLeft(chargeLeft);
        // With the start moment cleared IsCharging turns false, so the completion is raised once.
        // Listeners run after both values are settled.
        chargeStartTime = DateTime::MinValue();
        SetChargeStartTime(chargeStartTime);
        OnItemCharged.Raise(this);
    }
}

void ChargeableItem::TrackPutOn(game::CharacterType type) {
    if (type == charInfo.type) {
        chargeStartTime = DateTime::MinValue();
        SetChargeStartTime(chargeStartTime);
        putOnTime = engine::Clock::Now();
        SetPutOnTime(putOnTime);
        isOn = true;
        return;
    }
    // The test is on putOnTime and not on isOn, because Update has already cleared isOn when the
    // ride ran out, and that ride must still be settled below.
    if (putOnTime == DateTime::MinValue()) return;

    isOn = false;
    const DateTime now = engine::Clock::Now();
    const double elapsed = now.SecondsSince(putOnTime);
    // Must be tested before chargeLeft is lowered. With 60 left, 20.7 s worn starts no recharge
    // and leaves 40, while 61.2 s starts one and leaves -1.
    if (elapsed >= double(chargeLeft) && !KeepsCharge()) {
        chargeStartTime = now;
        SetChargeStartTime(chargeStartTime);
        // Listeners run here while chargeLeft and putOnTime still hold the values of the ride that
        // has just ended.
        OnChargeStarted.Raise(this);
    }
    chargeLeft -= int(std::floor(elapsed));
    SetChargeLeft(chargeLeft);
    // An item with this flag gets its full ride back at each take-off, which is why it starts no
    // recharge above.
    if (KeepsCharge()) {
        chargeLeft = RideTime();
        SetChargeLeft(chargeLeft);
    }
    putOnTime = DateTime::MinValue();
    SetPutOnTime(putOnTime);
    OnItemTakenOff.Raise(this);
}

bool ChargeableItem::UpdateItemAfterStart() {
    if (putOnTime == DateTime::MinValue()) return false;
    const float elapsed = float(SecondsSince(putOnTime));
    if (float(chargeLeft) > elapsed) {
        isOn = true;
        return true;
    }
    // Suppose 60 were left, the put-on was 100 s ago and a recharge takes 300 s. The ride ended 40
    // s ago, so the recharge is dated from put-on + 60 and is already 40 s in. From 360 s after
    // the put-on the recharge would be over as well, and the full ride is restored instead.
    const float over = elapsed - float(chargeLeft);
    if (over >= float(RechargeTime()) || KeepsCharge()) {
        chargeLeft = RideTime();
        SetChargeLeft(chargeLeft);
    } else {
        chargeStartTime = putOnTime.AddSeconds(chargeLeft);
        SetChargeStartTime(chargeStartTime);
        chargeLeft = 0;
        SetChargeLeft(chargeLeft);
    }
    // Without this the next put-on of another type would make TrackPutOn settle the same ride a
    // second time.
    putOnTime = DateTime::MinValue();
    SetPutOnTime(putOnTime);
    return false;
}

// Clears the recharge start as Update does on completion, so Update will not raise OnItemCharged
// again for a recharge cut short here.
void ChargeableItem::ForceCharge() {
    chargeLeft = RideTime();
    SetChargeLeft(chargeLeft);
    chargeStartTime = DateTime::MinValue();
    SetChargeStartTime(chargeStartTime);
    OnItemCharged.Raise(this);
}

}  // namespace game
