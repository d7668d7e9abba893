/*
 * Builds the strip once from Start, in a fixed order: mode check, pop tween, theme icons, markers,
 * optional burst, layout rebuild, and a canvas fit put off to the end of the frame. Level progress
 * comes from the level service and level settings from `data`; the markers land in `items`, which
 * the delayed burst indexes by position in the group. Touch handling runs apart from this:
 * enabling subscribes, and the first touch or disabling unsubscribes through the same helper.
 */
#include "levels/levels_fence.h"

#include "framework/data_hub.h"
#include "framework/event_hubs.h"
#include "framework/level_controller.h"
#include "framework/level_service.h"
#include "framework/service_hub.h"
#include "framework/ui_manager.h"
#include "levels/curve_ease.h"
#include "platform/core/log.h"
#include "platform/render/particle_system.h"
#include "platform/time/end_of_frame.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween.h"
#include "platform/ui/layout.h"
#include "platform/ui/ui_tweens.h"

namespace game {

void LevelsFence::ThemeIconData::Describe(engine::Fields<ThemeIconData>& f) {
    f("type", &ThemeIconData::type)("image", &ThemeIconData::image);
}

// `items` is left out because Build fills it at run time.
void LevelsFence::Describe(engine::Fields<LevelsFence>& f) {
    f("itemsRoot", &LevelsFence::itemsRoot)("layout", &LevelsFence::layout)(
        "leftThemeImage", &LevelsFence::leftThemeImage)("rightThemeImage", &LevelsFence::rightThemeImage)(
        "itemTemplate", &LevelsFence::itemTemplate)("levelOpenVfx", &LevelsFence::levelOpenVfx)(
        "themesIcons", &LevelsFence::themesIcons)("fadeRoot", &LevelsFence::fadeRoot)(
        "fadeDelay", &LevelsFence::fadeDelay)("fadeDuration", &LevelsFence::fadeDuration)(
        "fadeCurve", &LevelsFence::fadeCurve)("data", &LevelsFence::data);
}

// The margin counts as part of the needed width: a strip of 980 needs 1080, so a canvas of 810
// gives 810 / 1080 = 0.75, and a canvas of 1080 or more gives 1. The result never exceeds 1, so a
// strip is not enlarged to fill a wide canvas.
float LevelsFence::FitScale(float canvasWidth, float stripWidth) {
    const float needed = stripWidth + FitMargin;
    return canvasWidth < needed && needed > 0 ? canvasWidth / needed : 1.0f;
}

void LevelsFence::Start() { Build(); }

void LevelsFence::Hide() {
    // Only the alpha changes; the object stays active, so OnDisable does not run and the touch
    // subscription is kept.
    if (engine::CanvasGroup* group = fadeRoot.Get()) group->SetAlpha(0);
}

void LevelsFence::Build() {
    // A `data` that is already set wins over the hub's. It can still be null after this, which is
    // why it is tested again before the markers are made.
    if (!data)
        if (DataHub* hub = DataHub::instance.Get()) data = hub->LevelsData();
    LevelService* levels = ServiceHub::LevelService();
    LevelController* level = levels ? levels->ActiveLevelController() : nullptr;
    // The null test on `levels` has to stand first, because the later operands call through it;
    // `level` is likewise tested before its settings are read.
    if (!levels || levels->ThroughLevelNumber() == 0 || !level ||
        level->LevelSettings().modeType != LevelModeType::FixedTargetsAmount) {
        Hide();
        for (engine::ParticleSystem* particles : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
            particles->Stop();
        return;
    }
    transform()->SetLocalScale({1, 1, 1});
    const auto& sequence = levels->CurrentLevelsSequence();
    if (!sequence || !data) {
        Hide();
        return;
    }
    // The three steps run one after another: 0.15 s of waiting, 0.4 s growing from 1 to 1.25, 0.6
    // s shrinking back to 1, so the strip is at rest after 1.15 s.
    engine::Sequence pop = engine::Tween::NewSequence();
    pop.AppendInterval(ShowDelay);
    pop.Append(engine::DOScale(transform(), PopScale, PopUpDuration).SetEase(engine::Ease::InOutQuad));
    pop.Append(engine::DOScale(transform(), 1.0f, PopDownDuration).SetEase(engine::Ease::InCubic));
    pop.SetLink(this);

    ShowIcons(levels->CurrentGroupNumber(), levels->NextGroupNumber());
    // Used both as the current marker's index in the sequence and as the index into `items`, so
    // both must count from zero in the same order.
    const int position = levels->LevelNumberInGroup();
    for (size_t i = 0; i < sequence->size(); ++i) {
        const LevelSettings* settings = data->GetLevelSettings((*sequence)[i]);
        if (!settings) {
            engine::Log::Error("LevelsFence: no settings for level '" + (*sequence)[i] + "'; no marker");
            // An empty entry keeps `items` in step with the sequence. With three names of which
            // the second has no settings, the third marker still sits at index 2, where
            // MarkLevelOpened looks for it.
            items.emplace_back();
            continue;
        }
        LevelsFenceItem* marker = engine::InstantiateAs<LevelsFenceItem>(itemTemplate, itemsRoot.Get());
        if (marker) marker->Initialize(*settings, int(i), position);
        items.emplace_back(marker);
    }
    if (levels->ShouldMarkLevelOpened()) MarkLevelOpened(position);
    RebuildLayout();
    // The fit measures the strip, so it waits until the markers exist and the layout has been
    // rebuilt.
    engine::EndOfFrame::RunAfterFrame(this, [this] { FitToCanvas(); });
}

// Calls through `data` without a test, so it may run only after Build has checked it. The first
// entry of a theme wins; a theme without an entry gives an empty sprite name, the same as a group
// of -1.
void LevelsFence::ShowIcons(int currentGroup, int nextGroup) {
    const auto spriteOf = [this](LevelThemeType theme) {
        for (const ThemeIconData& icon : themesIcons)
            if (icon.type == theme) return icon.image;
        return std::string();
    };
    // A group that is not chosen (-1) shows no icon.
    const auto iconOf = [&](int group) { return group < 0 ? std::string() : spriteOf(data->GetGroupTheme(group)); };
    if (engine::Image* left = leftThemeImage.Get()) left->SetSprite(iconOf(currentGroup));
    if (engine::Image* right = rightThemeImage.Get()) right->SetSprite(iconOf(nextGroup));
}

void LevelsFence::MarkLevelOpened(int position) {
    // The flag is cleared inside the delayed call, not before it: if the fence goes away within
    // 0.15 s, the link drops the call and the burst stays due for the next fence. Once the call
    // runs, the flag is cleared even when there is no marker or effect to show.
    engine::Tween::DelayedCall(ShowDelay, [this, position] {
        if (LevelService* levels = ServiceHub::LevelService()) levels->SetShouldMarkLevelOpened(false);
        if (position < 0 || size_t(position) >= items.size()) return;
        LevelsFenceItem* marker = items[size_t(position)].Get();
        if (!marker || !levelOpenVfx) return;
        // The burst is parented to the marker, so it follows the marker's scale and position, and
        // is removed after 1.5 s.
        if (engine::GameObject* burst = engine::Instantiate(levelOpenVfx, marker->transform()))
            engine::Destroy(burst, BurstLifetime);
    }).SetLink(this);
}

void LevelsFence::RebuildLayout() {
    engine::RectTransform* strip = layout.Get();
    if (!strip) return;
    // Rebuilding at once, rather than waiting for the next layout pass, gives the new markers
    // their place in the strip's width before FitToCanvas reads it.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(strip);
    for (engine::LayoutGroup* group : strip->gameObject()->GetComponentsInChildren<engine::LayoutGroup>(true))
        if (engine::RectTransform* rect = engine::RectTransform::Of(group->gameObject()))
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

void LevelsFence::FitToCanvas() {
    UiManager* ui = UiManager::Instance();
    engine::Canvas* canvas = ui ? ui->Canvas() : nullptr;
    engine::RectTransform* canvasRect = canvas ? canvas->rectTransform() : nullptr;
    engine::RectTransform* strip = layout.Get();
    engine::CanvasGroup* group = fadeRoot.Get();
    if (!canvasRect || !strip || !group) return;
    const float canvasWidth = canvasRect->rect().width;
    const float stripWidth = strip->rect().width;
    // The scale goes on the fadeRoot's transform because the pop is still driving the fence's own
    // scale and would overwrite it. When the strip fits, the present scale is left alone.
    if (canvasWidth < stripWidth + FitMargin) {
        const float scale = FitScale(canvasWidth, stripWidth);
        group->transform()->SetLocalScale({scale, scale, scale});
    }
}

void LevelsFence::Events_OnTouchStarted(const engine::Vector2&) {
    if (engine::CanvasGroup* group = fadeRoot.Get()) {
        engine::Tween fade = engine::DOFade(group, 0, fadeDuration);
        // The tween starts from whatever alpha the group has, waits fadeDelay, then follows
        // fadeCurve down to 0.
        SetCurveEase(fade, fadeCurve).SetDelay(fadeDelay).SetLink(this);
    }
    // Unsubscribing after the first touch keeps later touches from starting further fades;
    // enabling the fence again makes it listen again.
    StopListening();
}

void LevelsFence::StopListening() {
    if (EventsService* events = ServiceHub::EventsService(); events && listening_)
        events->OnTouchStarted.Unsubscribe(this, &LevelsFence::Events_OnTouchStarted);
    // Cleared even when the events service is already gone, so a repeated call does nothing and a
    // later OnEnable can subscribe afresh.
    listening_ = false;
}

void LevelsFence::OnEnable() {
    EventsService* events = ServiceHub::EventsService();
    if (!events || listening_) return;
    events->OnTouchStarted.Subscribe(this, &LevelsFence::Events_OnTouchStarted);
    listening_ = true;
}

void LevelsFence::OnDisable() { StopListening(); }

}  // namespace game
