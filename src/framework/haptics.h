// Haptics as start-up needs it: the Taptic facade (started once by its first construction), the
// HapticService published in the registry, and the haptics data asset on the data hub. The patterns,
// pacing and the player's setting come with the haptics work.
#pragma once

#include "platform/scene/resources.h"

namespace game {

class TapticData : public engine::DataAsset {
public:
    static void Describe(engine::Fields<TapticData>&) {}
};

class Taptic {
public:
    // The first construction starts the device haptics; later ones change nothing.
    Taptic();
};

class HapticService {
public:
    HapticService();
    HapticService(const HapticService&) = delete;
    HapticService& operator=(const HapticService&) = delete;
};

}  // namespace game
