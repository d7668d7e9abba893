// HangarTransformator: the unpacker machine, an upgradable item of kind Transformator. It takes
// boxes of inputBoxType dropped on its input area one at a time, flies each to the belt's entry
// point, moves it along the belt to the exit point (turning it into outputBoxType at the middle
// point) and lands it on the first output pile with room.
//
// Each step's TransformatorData sets the input capacity, the total output capacity (shared over the
// piles: ceil(total / piles) each in list order, the last ones getting what is left) and the belt
// time of one box. The input and output counts are saved on every change under
// "SavedInputBoxesCount_" / "SavedOutputBoxesCount_" + prefsId (object name + "_" + hangar number)
// and restored at set-up; boxes in flight to the belt, on the belt or waiting for a pile are in
// neither count. A finished box that no pile accepts waits in boxesAwaitList and holds the next box
// back. SetEnable(false) stops the cycle (a flight under way still lands).
//
// The machine owns the boxes on its belt and in its waiting list; piles and the input area own the
// rest. Boxes are held through Refs: one destroyed by someone else is dropped, never dereferenced.
// Per-frame work runs on scaled time. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "character/box_targets.h"
#include "character/pile_of_boxes.h"
#include "framework/shared_types.h"
#include "hangar/ref_map.h"
#include "hangar/upgradable_item.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"
#include "platform/scene/transform.h"
#include "platform/ui/graphic.h"

namespace game {

class Box;
class BoxesFlightHandler;
class IsItemOnScreenChecker;

class HangarTransformator : public UpgradableItem {
public:
    using BoxList = std::vector<engine::Ref<Box>>;

    class TransformatorData : public HangarUpgradeData {
    public:
        int inputZoneCapacity = 0;
        int outputZoneCapacity = 0;
        float processingTime = 0;

        std::string KindName() const override { return "TransformatorData"; }

        static void Describe(engine::Fields<TransformatorData>& f) {
            f("inputZoneCapacity", &TransformatorData::inputZoneCapacity)(
                "outputZoneCapacity", &TransformatorData::outputZoneCapacity)("processingTime",
                                                                              &TransformatorData::processingTime);
        }
    };

    static inline const std::string SpeedProperty = "_Speed";
    static constexpr float SpeedEquivalent = -60;

    HangarTransformator();
    ~HangarTransformator() override;

    int SpeedHash = 0;
    BoxType inputBoxType = BoxType::None;
    BoxType outputBoxType = BoxType::None;
    engine::Ref<BoxesTargetWithBoxesSorting> input;
    engine::Ref<engine::Transform> workerTargetPoint;
    engine::Ref<engine::Transform> boxAddRoot;
    engine::Ref<engine::Transform> boxOutputAppearRoot;
    engine::Ref<engine::Transform> inputAnimationAppearRoot;
    engine::Ref<engine::Transform> animationMiddlePoint;
    engine::Ref<engine::Transform> itemIndicationRoot;
    std::vector<engine::Ref<PileOfBoxes>> boxesSpawnPoints;
    engine::Ref<engine::Text> inputBoxesText;
    engine::Ref<engine::GameObject> inputFullRoot;
    engine::Ref<engine::Text> outputBoxesText;
    engine::Ref<engine::GameObject> outputFullRoot;
    bool customSources = false;
    std::vector<engine::Ref<UpgradableItem>> possibleBoxSources;
    engine::MaterialPropertyBlock block;
    engine::Ref<engine::MeshRenderer> tapeRenderer;
    RefMap<PileOfBoxes, int> capacityByPile;
    engine::Ref<BoxesFlightHandler> flightHandler;
    BoxList boxesAwaitList;
    BoxList tempBoxes;
    BoxList boxesForAdding;
    std::string prefsId;
    bool shouldUseTween = true;
    engine::Ref<IsItemOnScreenChecker> onScreenChecker;
    std::optional<TransformatorData> currentData;
    float currentProcessingTime = -1;
    engine::Ref<Box> boxInProcess;
    float animationPathLength = 0;
    float pathFactorForTransformation = 0;
    bool isTransferingBox = false;

    // ---- read by workers, receptionists, customers and quests ----
    BoxType InputBoxType() const { return inputBoxType; }
    BoxType OutputBoxType() const { return outputBoxType; }
    int InputBoxesCount() const;
    int NeededBoxesCount() const;
    bool CanAddBoxes() const;
    int OutputBoxesCount() const;
    engine::Transform* InputAreaRoot() const { return boxAddRoot.Get(); }
    const std::vector<engine::Ref<PileOfBoxes>>& Piles() const { return boxesSpawnPoints; }
    engine::Transform* WorkerTargetPoint() const { return workerTargetPoint.Get(); }
    bool CustomSoures() const { return customSources; }
    const std::vector<engine::Ref<UpgradableItem>>& PossibleBoxSources() const { return possibleBoxSources; }
    // The first output pile in list order below its capacity, or null.
    PileOfBoxes* FirstFreePile() const;
    // The capacity of one output pile (0 for one that is not the machine's).
    int PileCapacity(const PileOfBoxes* pile) const;
    // The output pile holding a box nearest to startPosition (first in list order on a tie), or null.
    PileOfBoxes* GetNearestNotEmptyPilePosition(const engine::Vector3& startPosition) const;

    // Preference keys.
    std::string InputPrefsKey() const { return "SavedInputBoxesCount_" + prefsId; }
    std::string OutputPrefsKey() const { return "SavedOutputBoxesCount_" + prefsId; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Initialize(const ProgressMap& progress, const ZoneInfo& info) override;
    void CustomUpgradeActions(bool isForceUpgrade, bool isAuto) override;
    StatsList GetUpgradeStats() override;

    static void Describe(engine::Fields<HangarTransformator>& f) {
        f.Inherit<UpgradableItem>()("inputBoxType", &HangarTransformator::inputBoxType)(
            "outputBoxType", &HangarTransformator::outputBoxType)("input", &HangarTransformator::input)(
            "workerTargetPoint", &HangarTransformator::workerTargetPoint)(
            "boxAddRoot", &HangarTransformator::boxAddRoot)("boxOutputAppearRoot",
                                                            &HangarTransformator::boxOutputAppearRoot)(
            "inputAnimationAppearRoot", &HangarTransformator::inputAnimationAppearRoot)(
            "animationMiddlePoint", &HangarTransformator::animationMiddlePoint)(
            "itemIndicationRoot", &HangarTransformator::itemIndicationRoot)("boxesSpawnPoints",
                                                                            &HangarTransformator::boxesSpawnPoints)(
            "inputBoxesText", &HangarTransformator::inputBoxesText)("inputFullRoot",
                                                                    &HangarTransformator::inputFullRoot)(
            "outputBoxesText", &HangarTransformator::outputBoxesText)("outputFullRoot",
                                                                      &HangarTransformator::outputFullRoot)(
            "customSources", &HangarTransformator::customSources)("possibleBoxSources",
                                                                  &HangarTransformator::possibleBoxSources);
    }

private:
    // Old keys without the hangar number move into hangar 1's keys when they hold a value.
    void MoveOldKeys() const;
    void RestoreBoxes();
    void RestoreInput(int count);
    void RestoreOutput(int count);
    void SplitOutputCapacity();
    void UpdateBelt();
    void RefreshInputCounter();
    void RefreshOutputCounter();
    static void RefreshCounter(engine::Text* label, engine::GameObject* fullRoot, int count, int capacity,
                               bool unlocked);
    void Input_OnBoxesCountUpdated(int amount);
    void Pile_OnBoxesCountUpdated(int amount);
    void OnScreenChecker_OnInsideCameraStateChanged(bool isInside);
    void UpdateTweenState();

    // Offers the waiting boxes to the piles in order; accepted ones leave the list.
    void OfferAwaitingBoxes();
    bool OfferToPile(PileOfBoxes* pile, Box* box);
    bool CanStartBox() const;
    void StartBox();
    void MoveBoxOnBelt();
    void FinishBox();
    Box* SpawnBox(BoxType type, engine::Transform* parent) const;
    bool IsDataValid() const;

    engine::Ref<Box> flyingBox_;  // the box flying to the belt's entry point
};

}  // namespace game
