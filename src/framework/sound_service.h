// SoundService (ServiceHub.Sound) and its data asset, as start-up needs them: the kinds, the data
// asset on the data hub, and Play. Playing, muting and the per-frame clean-up of finished sound
// objects come with the sound work; until then Play finds no authored entry and plays nothing.
#pragma once

#include "framework/time_service.h"
#include "platform/json/enum_traits.h"
#include "platform/scene/resources.h"

namespace game {

enum class SoundType : int {
    None = 0,
    BoxAdd = 1,
    BoxAdd2 = 2,
    ZoneOpen = 3,
    Upgrade = 4,
    Click = 5,
    Cash = 6,
    ClientApproach1 = 7,
    ClientApproach2 = 8,
    ClientApproach3 = 9,
    BackgroundMusic = 150,
};
ENGINE_ENUM(SoundType, None, BoxAdd, BoxAdd2, ZoneOpen, Upgrade, Click, Cash, ClientApproach1, ClientApproach2,
            ClientApproach3, BackgroundMusic)

class SoundData : public engine::DataAsset {
public:
    static void Describe(engine::Fields<SoundData>&) {}
};

class SoundWrapper;

class SoundService {
public:
    explicit SoundService(TimeService* time);
    ~SoundService();
    SoundService(const SoundService&) = delete;
    SoundService& operator=(const SoundService&) = delete;

    // The started sound, or null when nothing plays.
    SoundWrapper* Play(SoundType type);

private:
    void Tick(float dt);

    SoundData* data = nullptr;
    TimeService* time_ = nullptr;
};

}  // namespace game
