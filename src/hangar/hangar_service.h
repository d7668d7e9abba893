// The hangar subsystem's part of start-up: HangarService (ServiceHub.Hangar), which loads the last
// visited hangar, and the hangar data asset on the data hub, which takes the remote balance and
// caches object templates. The unlocked pool, the offline income and the balance tables themselves
// come with the hangar work.
#pragma once

#include <string>

#include "framework/shared_types.h"
#include "platform/scene/resources.h"

namespace game {

class LevelService;
struct VantroGameConfig;

class HangarData : public engine::DataAsset {
public:
    // Takes the remote balance tables (parsed with the hangar work; the authored values stand until then).
    void FillRemoteBalance(const VantroGameConfig& gameConfig);
    // Drops the cached object templates (before every scene load).
    void ForgetTemplates();
    // "Level" followed by the hangar type's name.
    static std::string GetHangarName(HangarType type);

    static void Describe(engine::Fields<HangarData>&) {}
};

class HangarService {
public:
    explicit HangarService(LevelService* levelService);
    HangarService(const HangarService&) = delete;
    HangarService& operator=(const HangarService&) = delete;

    // "LastVisitedHangar": the HangarType number of the hangar entered last (0 until the first).
    HangarType LastVisitedHangar() const;
    void SetLastVisitedHangar(HangarType type);

    void LoadHangar(HangarType type);
    void LoadLastVisitedHangar();

private:
    LevelService* levelService;
};

// Registers the data assets and the service factories of this library.
void RegisterHangarServices();

}  // namespace game
