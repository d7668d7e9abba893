// CharacterBoxesCounter: the bubble over the player that shows how many boxes the character carries,
// coloured by the carried kind.
//
// At its first frame it binds to the active level's player character and game camera and to the UI
// manager's canvas; until the character carries something it sits at `emptyScale`. Count changes of
// the player's own carrying controller (EventsService.OnBoxesCountChanged; workers are ignored)
// update the texts, the colour, the target scale and, when the character has a carrying limit, the
// full and not-full looks. After every frame update it follows the character's pile anchor on the
// canvas and eases toward its target scale.
#pragma once

#include <vector>

#include "framework/shared_types.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/json/json.h"
#include "platform/render/camera.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"
#include "platform/scene/transform.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace game {

class BoxesData;
class CharacterCollectingController;
class PlayerCharacter;

class CharacterBoxesCounter : public engine::Component {
public:
    std::vector<engine::Ref<engine::Text>> boxesCount;
    engine::Ref<engine::Image> colorIndicator;
    float followFactor = 0.7f;
    float scaleFactor = 0.7f;
    float emptyScale = 0.4f;
    engine::Ref<engine::Transform> scaleRoot;
    engine::Ref<engine::GameObject> maxRoot;
    engine::Ref<engine::GameObject> defaultRoot;

    float targetScale = 0;
    BoxType currentType = BoxType::None;
    engine::Ref<engine::RectTransform> canvasRect;
    engine::Ref<engine::Camera> gameCam;
    const BoxesData* boxesData = nullptr;
    engine::Vector3 indicatorOffset{0, 0, 0};
    engine::Ref<PlayerCharacter> mainPlayer;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    static void Describe(engine::Fields<CharacterBoxesCounter>& f) {
        f("boxesCount", &CharacterBoxesCounter::boxesCount)("colorIndicator", &CharacterBoxesCounter::colorIndicator)(
            "followFactor", &CharacterBoxesCounter::followFactor)("scaleFactor", &CharacterBoxesCounter::scaleFactor)(
            "emptyScale", &CharacterBoxesCounter::emptyScale)("scaleRoot", &CharacterBoxesCounter::scaleRoot)(
            "maxRoot", &CharacterBoxesCounter::maxRoot)("defaultRoot", &CharacterBoxesCounter::defaultRoot);
    }

private:
    void Events_OnBoxesCountChanged(CharacterCollectingController* controller, int previous, int count, BoxType type);
    void ShowCount(int count);
    void SetIndicatorColor(BoxType type);

    bool subscribed_ = false;
};

}  // namespace game
