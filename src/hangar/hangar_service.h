// HangarService (ServiceHub.Hangar): loads the last visited hangar. The unlocked pool and the
// offline income come with the hangar work.
#pragma once

#include <string>

#include "framework/shared_types.h"
#include "platform/scene/resources.h"

namespace game {

class LevelService;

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
