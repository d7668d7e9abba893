// LevelsFence: the progress strip over a carry level before the player starts. One marker per level
// of the current group (passed, current bouncing, coming), the current and next group's theme icons
// at its ends and a burst on the current marker the first time that level is shown. It builds
// itself when its scene object starts: it pops in, shrinks to fit a narrow canvas after the end of
// the frame, and fades away at the first touch while it is enabled. The very first level and
// timed or basketball levels show no fence. A level name without settings gets no marker.
#pragma once

#include <string>
#include <vector>

#include "framework/level_settings.h"
#include "framework/levels_data.h"
#include "levels/levels_fence_item.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/json/json.h"
#include "platform/scene/component.h"
#include "platform/scene/resources.h"
#include "platform/tween/animation_curve.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace game {

class LevelsFence : public engine::Component {
public:
    static constexpr float ShowDelay = 0.15f;
    static constexpr float PopScale = 1.25f;
    static constexpr float PopUpDuration = 0.4f;
    static constexpr float PopDownDuration = 0.6f;
    static constexpr float BurstLifetime = 1.5f;
    static constexpr float FitMargin = 100;

    struct ThemeIconData {
        LevelThemeType type = LevelThemeType::None;
        std::string image;  // sprite name
        static void Describe(engine::Fields<ThemeIconData>& f);
    };

    engine::Ref<engine::Transform> itemsRoot;
    engine::Ref<engine::RectTransform> layout;
    engine::Ref<engine::Image> leftThemeImage;
    engine::Ref<engine::Image> rightThemeImage;
    engine::Template itemTemplate;
    engine::Template levelOpenVfx;
    std::vector<ThemeIconData> themesIcons;
    engine::Ref<engine::CanvasGroup> fadeRoot;
    float fadeDelay = 0;
    float fadeDuration = 0.3f;
    engine::AnimationCurve fadeCurve;
    std::vector<engine::Ref<LevelsFenceItem>> items;
    LevelsData* data = nullptr;

    // The scale that fits a strip of `stripWidth` into a canvas of `canvasWidth` (1 when it fits).
    static float FitScale(float canvasWidth, float stripWidth);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::Fields<LevelsFence>& f);

private:
    void Build();
    void Hide();
    void ShowIcons(int currentGroup, int nextGroup);
    void MarkLevelOpened(int position);
    void RebuildLayout();
    void FitToCanvas();
    void Events_OnTouchStarted(const engine::Vector2& position);
    void StopListening();
    bool listening_ = false;
};

}  // namespace game
