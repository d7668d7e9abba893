// BoxesPile: a self-contained pile outside the holder protocol, with its own queues of requests.
//
// Takers ask with TryGetBoxes: the pile reserves boxes from the top down for one taker at a time and
// hands the reserved list over; OnBoxDesposed reports each box that left, ApplyReservedBoxes ends a
// hand-over. Givers offer their own list with AddBoxes: the pile flies the boxes from the front of
// that list (shared with the giver, not copied) onto its stack, telling the giver of each take-off.
// Requests that cannot be served at once are queued and served when the current partner is done.
// A queued request holds its sender through a Ref: a request of a destroyed sender is dropped.
// Every physics step the stack is laid out under spawnPoint and wobbles with a PileAnimationHandler.
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "character/pile_of_boxes.h"
#include "framework/shared_types.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/json/json.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"
#include "platform/scene/component.h"
#include "platform/scene/resources.h"
#include "platform/scene/transform.h"

namespace game {

class Box;
class BoxesFlightHandler;
class CharacterVfxController;
class PileAnimationHandler;

class BoxesPile : public engine::Component {
public:
    using BoxList = std::vector<engine::Ref<Box>>;
    using BoxAction = std::function<void(Box*)>;
    using KindCondition = std::function<bool(game::BoxType)>;

    struct BoxesBunchInfo {
        game::BoxType boxType = game::BoxType::None;
        int count = 0;

        static void Describe(engine::Fields<BoxesBunchInfo>& f) {
            f("boxType", &BoxesBunchInfo::boxType)("count", &BoxesBunchInfo::count);
        }
    };

    // A queued request: who asked, in which role.
    struct BoxesInfos {
        engine::Ref<engine::Object> interactiveObject;
        game::BoxHolderType type = game::BoxHolderType::None;
    };
    struct BoxAddInfo : BoxesInfos {
        BoxAction disposeAction;
        std::shared_ptr<BoxList> boxes;  // the giver's list
    };
    struct BoxGetInfo : BoxesInfos {
        std::function<bool()> boxesGive;  // reserves and hands over again; true when it did
    };

    engine::Event<int> OnBoxesCountUpdated;
    engine::Ref<engine::Transform> spawnPoint;
    int maxItemsCount = 0;
    engine::Ref<engine::BoxCollider> pileCollider;
    bool isPhysicallyExposed = false;
    std::vector<BoxesBunchInfo> predefinedBoxesTypes;
    bool areRespawnable = true;
    engine::Vector2 slopeMaxValues{0, 0};  // authored, not read
    float minAddBoxesTime = 0.3f;
    BoxList spawnedBoxes;
    engine::Ref<BoxesFlightHandler> flightHandler;
    BoxList reservedBoxes;
    std::shared_ptr<BoxList> tempBoxes;
    BoxList flyingBoxes;
    engine::Ref<engine::ParticleSystem> pileVfx;
    engine::Ref<engine::Object> currentInteractionObject;
    int startBoxesCount = 0;
    engine::Ref<CharacterVfxController> vfxController;
    game::BoxHolderType lastSource = game::BoxHolderType::None;
    engine::Ref<PileAnimationHandler> animationHandler;
    float timeBoxAddingEnded = -1;
    BoxAction currentDisposeAction;
    std::vector<BoxGetInfo> getInfos;
    std::vector<BoxAddInfo> addInfos;
    std::unique_ptr<PileSetupHelper> setupHelper;  // never created by the pile
    bool shouldUseTaptic = false;
    KindCondition AddBoxesCondition = [](game::BoxType) { return true; };
    bool ShouldUseTriggerBoxes = false;
    bool IsMarkedForRespawn = false;
    engine::Ref<engine::Object> BlockingSender;  // when set, only this partner is served
    bool isConstantVfxPlaying = false;

    BoxesPile();
    ~BoxesPile() override;

    const BoxList& SpawnedBoxes() const { return spawnedBoxes; }

    // A taker asks for boxes: `boxesGiveAction` receives the reserved boxes, `condition` decides per kind.
    void TryGetBoxes(game::BoxHolderType holderType, engine::Object* sender,
                     std::function<void(const BoxList&)> boxesGiveAction, KindCondition condition);
    // A giver offers its list; `boxDesposeAction` is told of each box that takes off from it.
    void AddBoxes(std::shared_ptr<BoxList> newBoxes, BoxAction boxDesposeAction, engine::Object* interactionObject,
                  game::BoxHolderType type);
    void ApplyReservedBoxes(engine::Object* sender);
    void StopAddingBoxes(engine::Object* sender);
    // A box left the pile.
    void OnBoxDesposed(Box* box);
    void Reset();
    void SpawnBoxes(const std::vector<game::BoxType>& possibleTypes);
    virtual void CheckBoxes();

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

    static void Describe(engine::Fields<BoxesPile>& f) {
        f("spawnPoint", &BoxesPile::spawnPoint)("maxItemsCount", &BoxesPile::maxItemsCount)(
            "pileCollider", &BoxesPile::pileCollider)("isPhysicallyExposed", &BoxesPile::isPhysicallyExposed)(
            "predefinedBoxesTypes", &BoxesPile::predefinedBoxesTypes)("areRespawnable", &BoxesPile::areRespawnable)(
            "slopeMaxValues", &BoxesPile::slopeMaxValues)("minAddBoxesTime", &BoxesPile::minAddBoxesTime);
    }

private:
    bool ReserveFor(game::BoxHolderType holderType, engine::Object* sender,
                    const std::function<void(const BoxList&)>& boxesGiveAction, const KindCondition& condition);
    void StartRun(std::shared_ptr<BoxList> newBoxes, BoxAction boxDesposeAction, engine::Object* interactionObject);
    // The first queued add request, else the get requests.
    void ServeQueues();
    void ServeGetRequests();
    void StartNextAddRequest();
    void EndHandOver();
    void ForgetGiver();

    Box* NextBox();
    engine::Vector3 LandingPosition() const;
    void OnTakeOff(Box* box);
    void OnLanding(Box* box);
    void RestoreScale();
    void PlayBoxPulse() const;
    void ReclaimPileVfx(const Box* box);
    bool IsAddRequestWaiting() const;

    int boxesToLand_ = 0;  // boxes of the current run that have not landed yet
    engine::Ref<Box> pileVfxBox_;
};

}  // namespace game
