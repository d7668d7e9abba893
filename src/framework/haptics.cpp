/*
 * Plays device haptics along two separate paths. Taptic funnels its pulse functions through Play,
 * which asks canUse about the player's setting and the pattern's own clock before calling the
 * engine. HapticService looks a game moment up in its map and calls the engine directly, so
 * neither that setting nor those clocks apply to it.
 */
#include "framework/haptics.h"

#include <string>

#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/time/time.h"

namespace game {

bool Taptic::isEnable = true;
bool Taptic::initialized = false;
// Indexed by the numeric value of TapticType, 0 to 7, so a new enumerator needs a larger array.
std::array<double, 8> Taptic::lastUseTime{};

Taptic::Taptic() {
    if (initialized) return;
    engine::Haptics::Init();
    lastUseTime.fill(0);
    // A missing setting defaults to 1, so haptics start enabled for a new player.
    isEnable = engine::PlayerPrefs::GetInt(playerPrefaKey, 1) == 1;
    initialized = true;
}

void Taptic::SetIsEnable(bool enable) {
    isEnable = enable;
    engine::PlayerPrefs::SetInt(playerPrefaKey, enable ? 1 : 0);
}

void Taptic::Use(TapticType type, float delayReuse) {
    // Values outside the enum match no case and stop here, which keeps them from indexing past
    // lastUseTime in canUse.
    switch (type) {
        case TapticType::Selection:
            return Selection(delayReuse);
        case TapticType::Success:
            return Success(delayReuse);
        case TapticType::Warning:
            return Warning(delayReuse);
        case TapticType::Failure:
            return Failure(delayReuse);
        case TapticType::LightImpact:
            return LightImpact(delayReuse);
        case TapticType::MediumImpact:
            return MediumImpact(delayReuse);
        case TapticType::HeavyImpact:
            return HeavyImpact(delayReuse);
        case TapticType::Vibrate:
            return Vibrate(delayReuse);
    }
}

void Taptic::Selection(float reuseDelay) { Play(TapticType::Selection, reuseDelay); }
void Taptic::Success(float reuseDelay) { Play(TapticType::Success, reuseDelay); }
void Taptic::Warning(float reuseDelay) { Play(TapticType::Warning, reuseDelay); }
void Taptic::Failure(float reuseDelay) { Play(TapticType::Failure, reuseDelay); }
void Taptic::LightImpact(float reuseDelay) { Play(TapticType::LightImpact, reuseDelay); }
void Taptic::MediumImpact(float reuseDelay) { Play(TapticType::MediumImpact, reuseDelay); }
void Taptic::HeavyImpact(float reuseDelay) { Play(TapticType::HeavyImpact, reuseDelay); }
void Taptic::Vibrate(float reuseDelay) { Play(TapticType::Vibrate, reuseDelay); }

bool Taptic::canUse(TapticType id, float reuseDelay) {
    if (!initialized || !isEnable) return false;
    const double now = engine::Time::realtimeSinceStartup();
    double& last = lastUseTime[static_cast<size_t>(id)];
    // With a last pulse at 10.0 and a delay of 0.5, a request at 10.5 is refused and one at 10.6
    // is accepted. Refused requests leave the clock alone, so repeated calls do not prolong the
    // wait.
    if (!(now - last > reuseDelay)) return false;
    last = now;
    return true;
}

void Taptic::Play(TapticType id, float reuseDelay) {
    if (!canUse(id, reuseDelay)) return;
    // Vibrate has its own engine call. The other values are cast directly, so TapticType 0 to 6
    // must keep the same numbering as engine::HapticPattern.
    if (id == TapticType::Vibrate) engine::Haptics::Vibrate();
    else engine::Haptics::Play(static_cast<engine::HapticPattern>(id));
}

// Leaves the stored preference untouched; the next construction reads it again.
void Taptic::Reset() {
    isEnable = true;
    initialized = false;
    lastUseTime.fill(0);
}

HapticService::HapticService() {
    hapticImpactsMap = {{HapticImpact::UI_ButtonClick, engine::HapticPattern::Selection},
                        {HapticImpact::Gameplay_BoxTaken, engine::HapticPattern::LightImpact}};
    engine::Haptics::Init();
}

void HapticService::Impact(HapticImpact hapticImpact) {
    // Uses find because operator[] would insert a default pattern for an unknown impact and play
    // it.
    const auto it = hapticImpactsMap.find(hapticImpact);
    if (it == hapticImpactsMap.end()) {
        engine::Log::Error("Can not find impact for " + std::string(engine::EnumName(hapticImpact)));
        return;
    }
    engine::Haptics::Play(it->second);
}

}  // namespace game
