// Haptics: the Taptic facade, the haptics data asset and HapticService.
//
// Taptic is static state over the device haptics (platform/haptics). Its first construction starts
// the device package, zeroes the per-pattern clocks and reads the player's setting "TapticEnable"
// (on only at exactly 1); later constructions do nothing, and before the first one every pulse is
// refused. A pattern plays only when more than its minimum interval has passed, in real time since
// start-up, since the last accepted pulse of that same pattern (each pattern has its own clock; a
// gap equal to the interval is refused). Start-up constructs it once, before the services.
//
// TapticData (DataHub.instance.taptic) tunes the box pulses. HapticService (ServiceHub.Haptic) maps
// two game moments to patterns; nothing in the game calls it. Main thread only.
#pragma once

#include <array>
#include <map>

#include "platform/haptics/haptics.h"
#include "platform/json/enum_traits.h"
#include "platform/scene/resources.h"

namespace game {

class Taptic {
public:
    enum class TapticType : int {
        Selection = 0,
        Success = 1,
        Warning = 2,
        Failure = 3,
        LightImpact = 4,
        MediumImpact = 5,
        HeavyImpact = 6,
        Vibrate = 7,
    };

    static constexpr const char* playerPrefaKey = "TapticEnable";

    // The first construction starts the device haptics; later ones change nothing.
    Taptic();

    static bool IsEnable() { return isEnable; }
    // Stores the setting and writes it as 1 or 0.
    static void SetIsEnable(bool enable);

    // Plays `type` with `delayReuse` as its minimum interval; a value outside the enum plays nothing.
    static void Use(TapticType type, float delayReuse);
    static void Selection(float reuseDelay);
    static void Success(float reuseDelay);
    static void Warning(float reuseDelay);
    static void Failure(float reuseDelay);
    static void LightImpact(float reuseDelay);
    static void MediumImpact(float reuseDelay);
    static void HeavyImpact(float reuseDelay);
    static void Vibrate(float reuseDelay);

    // Back to the state before the first construction (engine reset; tests).
    static void Reset();

private:
    static bool canUse(TapticType id, float reuseDelay);
    static void Play(TapticType id, float reuseDelay);

    static bool isEnable;
    static bool initialized;
    static std::array<double, 8> lastUseTime;
};
ENGINE_ENUM(Taptic::TapticType, Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, Vibrate)

class TapticData : public engine::DataAsset {
public:
    using TapticType = Taptic::TapticType;

    float delayReuseTapticBoxUp = 0.1f;
    TapticType typeTapticBoxUp = TapticType::MediumImpact;
    float delayReuseTapticBoxToCar = 0.1f;
    TapticType typeTapticBoxToCar = TapticType::MediumImpact;
    float delayReuseTapticBoxToUtilizer = 0.1f;
    TapticType typeTapticBoxToUtilizer = TapticType::HeavyImpact;
    float delayReuseTapticBoxResultScreen = 0.1f;
    TapticType typeTapticBoxResultScreen = TapticType::MediumImpact;

    float DelayReuseTapticBoxUp() const { return delayReuseTapticBoxUp; }
    TapticType TypeTapticBoxUp() const { return typeTapticBoxUp; }
    float DelayReuseTapticBoxToCar() const { return delayReuseTapticBoxToCar; }
    TapticType TypeTapticBoxToCar() const { return typeTapticBoxToCar; }
    float DelayReuseTapticBoxToUtilizer() const { return delayReuseTapticBoxToUtilizer; }
    TapticType TypeTapticBoxToUtilizer() const { return typeTapticBoxToUtilizer; }
    float DelayReuseTapticBoxResultScreen() const { return delayReuseTapticBoxResultScreen; }
    TapticType TypeTapticBoxResultScreen() const { return typeTapticBoxResultScreen; }

    static void Describe(engine::Fields<TapticData>& f) {
        f("delayReuseTapticBoxUp", &TapticData::delayReuseTapticBoxUp)("typeTapticBoxUp", &TapticData::typeTapticBoxUp)(
            "delayReuseTapticBoxToCar", &TapticData::delayReuseTapticBoxToCar)(
            "typeTapticBoxToCar", &TapticData::typeTapticBoxToCar)("delayReuseTapticBoxToUtilizer",
                                                                   &TapticData::delayReuseTapticBoxToUtilizer)(
            "typeTapticBoxToUtilizer", &TapticData::typeTapticBoxToUtilizer)(
            "delayReuseTapticBoxResultScreen", &TapticData::delayReuseTapticBoxResultScreen)(
            "typeTapticBoxResultScreen", &TapticData::typeTapticBoxResultScreen);
    }
};

class HapticService {
public:
    enum class HapticImpact : int { UI_ButtonClick = 0, Gameplay_BoxTaken = 1 };

    HapticService();
    HapticService(const HapticService&) = delete;
    HapticService& operator=(const HapticService&) = delete;

    // Plays the mapped pattern; an impact without an entry is logged and plays nothing.
    void Impact(HapticImpact hapticImpact);

    std::map<HapticImpact, engine::HapticPattern> hapticImpactsMap;
};
ENGINE_ENUM(HapticService::HapticImpact, UI_ButtonClick, Gameplay_BoxTaken)

}  // namespace game
