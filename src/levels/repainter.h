// Repainter: a box holder (holder type Repainter) that turns every box handed to it into a box of
// `outputType` and sends the painted boxes on to its output piles.
//
// An incoming box is not owned: where it lands a painted box replaces it, boxSpawnDelay later (unscaled,
// bound to the painted box) it is offered to the preferred output pile, then to the others in list
// order; a box nobody takes is pending and offered again every frame, never lost. The preferred pile is
// the one nearest the player beyond minDistanceToCharacter, or the last that took a refused box.
// Main thread only.
#pragma once

#include <vector>

#include "character/box.h"
#include "character/boxes_holder.h"
#include "platform/render/particle_system.h"
#include "platform/scene/resources.h"

namespace game {

class PileOfBoxes;

class Repainter : public BoxesHolderBase {
public:
    BoxType outputType = BoxType::None;
    std::vector<engine::Ref<PileOfBoxes>> boxesSpawnPoints;
    float minDistanceToCharacter = 0;
    float boxSpawnDelay = 0.05f;
    engine::Ref<engine::Transform> vfxRoot;
    engine::Template vfx;
    engine::Ref<PileOfBoxes> currentPile;
    engine::Ref<engine::ParticleSystem> blobSystem;
    BoxList pendingBoxes;
    BoxList tempBoxes;

    void Awake() override;
    void Update() override;
    void Initialize(LevelType type) override;
    void OnExitPileTrigger(BoxesHolderBase* pile) override;
    void OnBoxStartedFlight(Box* box) override;
    void OnBoxFlightEnded(Box* box) override;
    void OnBoxesEnded() override;
    void OnBoxWasGiven(Box* box) override;

    static void Describe(engine::Fields<Repainter>& f) {
        f.Inherit<BoxesHolderBase>()("outputType", &Repainter::outputType)("boxesSpawnPoints",
                                                                           &Repainter::boxesSpawnPoints)(
            "minDistanceToCharacter", &Repainter::minDistanceToCharacter)("boxSpawnDelay", &Repainter::boxSpawnDelay)(
            "vfxRoot", &Repainter::vfxRoot)("vfx", &Repainter::vfx);
    }

private:
    // Sends a painted box on; false when no output pile took it.
    bool SendBox(Box* box);
    void ChoosePreferredPile();
    bool OfferToOthers(Box* box);
    void StopBlob();
};

}  // namespace game
