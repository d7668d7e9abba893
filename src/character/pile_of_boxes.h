// Piles: PileOfBoxes, the stack of boxes that is itself a box holder, and RespawnableBoxesPile.
//
// One class serves as the stack carried by the player and by every worker, as the output stacks of
// transformators and unloading bays, and as the piles of levels-mode levels. On top of the holder
// protocol a pile lands boxes on top of its stack, fits its collider to the stack, spawns an initial
// stack, squashes the stack as a run lands, pulses and sounds per box for the player's own stack,
// plays the carrier's effects, reports the end of a hangar giving run and, with a
// PileAnimationHandler beside it, wobbles its resting boxes every physics step.
//
// The pile owns its PileSetupHelper; the helper appends to the pile's own owned list. Boxes and the
// landing effect are held through Refs: a destroyed box or effect is skipped, never dereferenced.
// The landing effect is parked under the first box of a run and moved back under the pile when that
// box leaves. Main thread only.
#pragma once

#include <memory>
#include <random>
#include <vector>

#include "character/boxes_holder.h"
#include "framework/shared_types.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/json/json.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"
#include "platform/scene/resources.h"
#include "platform/scene/transform.h"

namespace game {

class Box;
class CharacterVfxController;
class PileAnimationHandler;
class PileSetupHelper;

class PileOfBoxes : public BoxesHolderBase {
public:
    struct BoxesBunchInfo {
        game::BoxType boxType = game::BoxType::None;
        int count = 0;

        static void Describe(engine::Fields<BoxesBunchInfo>& f) {
            f("boxType", &BoxesBunchInfo::boxType)("count", &BoxesBunchInfo::count);
        }
    };

    PileOfBoxes();
    ~PileOfBoxes() override;

    engine::Ref<engine::BoxCollider> pileCollider;
    bool isPhysicallyExposed = false;
    std::vector<BoxesBunchInfo> predefinedBoxesTypes;
    bool areRespawnable = true;
    int maxItemsCount = 0;
    bool shouldUseTriggerBoxes = false;
    float minAddBoxesTimeVfx = 0.8f;
    engine::Ref<engine::ParticleSystem> pileVfx;
    engine::Ref<CharacterVfxController> vfxController;
    engine::Ref<PileAnimationHandler> animationHandler;
    std::unique_ptr<PileSetupHelper> setupHelper;
    int startBoxesCount = 0;
    int onGivingStartBoxesCount = 0;
    int currentBoxesCount = 0;
    float timeBoxAddingEnded = -1;
    bool isPlayer = false;

    engine::BoxCollider* AdditionalCollider() const { return additionalCollider_.Get(); }
    void SetAdditionalCollider(engine::BoxCollider* collider) { additionalCollider_ = collider; }
    bool ShouldUseTriggerBoxes() const { return shouldUseTriggerBoxes_; }
    void SetShouldUseTriggerBoxes(bool value) { shouldUseTriggerBoxes_ = value; }
    bool IsMarkedForRespawn() const { return isMarkedForRespawn_; }
    void SetIsMarkedForRespawn(bool value) { isMarkedForRespawn_ = value; }
    engine::BoxCollider* PileCollider() const { return pileCollider.Get(); }
    engine::Transform* BoxesRoot() const { return BoxesFlightRoot(); }

    // Spawns the initial stack under the flight root, then CheckBoxes().
    void SpawnBoxes(const std::vector<game::BoxType>& possibleTypes);
    // Reports the owned count and fits the colliders to the stack.
    virtual void CheckBoxes();
    // Destroys every owned box, last first, and empties the stack.
    void Reset();
    // Takes one box out of the stack without destroying it.
    void RemoveBox(Box* box);
    // The end-of-giving-run report (hangar only).
    void TrackUtilizeEvent();

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

    void OnExitPileTrigger(BoxesHolderBase* pile) override;
    void InitFlightHandler() override;
    engine::Vector3 GetBoxLocalPosition(Box* box) override;
    void OnBoxStartedFlight(Box* box) override;
    void OnBoxFlightEnded(Box* box) override;
    void OnBoxesEnded() override;
    void OnBoxesStoppedAdding(BoxesHolderBase* holder) override;
    void OnBoxWasGiven(Box* box) override;

    static void Describe(engine::Fields<PileOfBoxes>& f) {
        f.Inherit<BoxesHolderBase>()("pileCollider", &PileOfBoxes::pileCollider)("isPhysicallyExposed",
                                                                                 &PileOfBoxes::isPhysicallyExposed)(
            "predefinedBoxesTypes", &PileOfBoxes::predefinedBoxesTypes)("areRespawnable", &PileOfBoxes::areRespawnable)(
            "maxItemsCount", &PileOfBoxes::maxItemsCount)("shouldUseTriggerBoxes", &PileOfBoxes::shouldUseTriggerBoxes)(
            "minAddBoxesTimeVfx", &PileOfBoxes::minAddBoxesTimeVfx);
    }

private:
    // The haptic pulse and the sound of one box (BoxAdd2 landed, BoxAdd given).
    void PlayBoxPulse(bool landed) const;
    void FindVfxController();
    bool HasVfxController() const;
    void PlayCollectingVfx(bool play) const;
    // The trash-bin effect for a Utilizer partner, else the car effect.
    void PlayGivingVfx(const BoxesHolderBase* partner) const;
    // Hangs the landing effect's holder under `box` and plays the effect.
    void ParkPileVfx(Box* box);
    // Moves the landing effect's holder back to its place when it hangs under `box`.
    void ReclaimPileVfx(const Box* box);
    void WobbleBoxes();

    engine::Ref<engine::BoxCollider> additionalCollider_;
    bool shouldUseTriggerBoxes_ = false;
    bool isMarkedForRespawn_ = false;
    engine::Ref<Box> pileVfxBox_;  // the box the landing effect hangs under
    engine::Ref<engine::Transform> pileVfxHome_;
    engine::Vector3 pileVfxHomePosition_{0, 0, 0};
    engine::Quaternion pileVfxHomeRotation_{1, 0, 0, 0};
    engine::Vector3 pileVfxHomeScale_{1, 1, 1};
};

// Spawns a pile's initial stack into the pile's own owned list and fits the pile's colliders.
class PileSetupHelper {
public:
    PileSetupHelper(std::vector<PileOfBoxes::BoxesBunchInfo> predefinedBoxesTypes, engine::BoxCollider* pileCollider,
                    BoxesHolderBase::BoxList& spawnedBoxes, int maxItemsCount, PileOfBoxes* pile);

    engine::Ref<engine::BoxCollider> pileCollider;
    BoxesHolderBase::BoxList& spawnedBoxes;  // the pile's owned list, not a copy
    std::vector<PileOfBoxes::BoxesBunchInfo> predefinedBoxesTypes;
    int maxItemsCount = 0;
    engine::Ref<PileOfBoxes> pile;
    // The collider's authored height: a short stack keeps at least this much, so that a one-box pile on
    // the floor still meets a carrier's stack held at hand height.
    float minColliderHeight = 0;
    // Draws run lengths and kinds of a random stack.
    std::mt19937 random{engine::Random::NextSeed()};

    // The predefined bunches in order, else runs of 2 or 3 boxes of a kind other than the last run's.
    void SpawnBoxes(engine::Transform* spawnPoint, const std::vector<game::BoxType>& possibleTypes, bool areTrigger);
    // Spans the collider (and the pile's additional one) over the stack, measured by its first box, and
    // never lower than the collider's authored height.
    void CheckBoxesCollider();

private:
    // False when the kind has no template or its copy has no Box.
    bool SpawnBox(engine::Transform* spawnPoint, game::BoxType type, bool areTrigger);
    game::BoxType DrawRunKind(const std::vector<game::BoxType>& kinds, game::BoxType previous);
};

// A levels-mode pile that refills respawnTime seconds after it is emptied (never when that is 0),
// and at once when it is enabled again while marked for respawn.
class RespawnableBoxesPile : public PileOfBoxes {
public:
    RespawnableBoxesPile();

    float currentRespawnTimer = -1;  // -1: not counting
    std::vector<game::BoxType> hardcodedTypes;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void CheckBoxes() override;

    static void Describe(engine::Fields<RespawnableBoxesPile>& f) { f.Inherit<PileOfBoxes>(); }
};

// The live pile holding boxes nearest to `from` (the first of equals), or null.
PileOfBoxes* NearestNonEmptyPile(const std::vector<engine::Ref<PileOfBoxes>>& piles, const engine::Vector3& from);

}  // namespace game
