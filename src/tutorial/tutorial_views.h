// The two small views tutorial steps place: the pointing finger and the speech bubble.
//
// TutorialFinger: on Start it finds a canvas on its parent or above; without one it logs
// "Canvas not found" and keeps its own sorting; otherwise its own canvas takes that canvas's sorting
// layer, overrides sorting and draws at that canvas's order + 2.
//
// DialoguePopup::Initialize(text, lifeTime, onComplete): sets the text and scales popupRoot from 0
// to 1 over scaleDuration; after lifeTime seconds of unscaled time it scales back to 0 and then calls
// onComplete. The delayed call and the tweens are bound to the bubble and die with it.
#pragma once

#include <functional>
#include <string>

#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/scene/registry.h"
#include "platform/scene/resources.h"
#include "platform/scene/transform.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace game {

class TutorialFinger : public engine::Component {
public:
    engine::Ref<engine::Canvas> canvas;

    void Start() override;

    static void Describe(engine::Fields<TutorialFinger>& f) { f("canvas", &TutorialFinger::canvas); }
};

class DialoguePopup : public engine::Component {
public:
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Transform> popupRoot;
    float scaleDuration = 0.3f;

    void Initialize(const std::string& line, float lifeTime, std::function<void()> onComplete);

    static void Describe(engine::Fields<DialoguePopup>& f) {
        f("text", &DialoguePopup::text)("popupRoot", &DialoguePopup::popupRoot)("scaleDuration",
                                                                                &DialoguePopup::scaleDuration);
    }

private:
    engine::Tween scaleTween_;
    engine::Tween delay_;
};

}  // namespace game
