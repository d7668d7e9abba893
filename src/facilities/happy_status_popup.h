// HappyStatusPopup: the happiness marker above an office clerk's desk. Its image shows one of three
// authored sprites: sprites[0] for Sadness, [1] for Indifference, [2] for Happy. The desk creates it
// from HangarData's worker happiness template under its status root. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/json/json.h"
#include "platform/scene/component.h"
#include "platform/scene/resources.h"
#include "platform/ui/graphic.h"

namespace game {

class HappyStatusPopup : public engine::Component {
public:
    enum class Status : int { Sadness = 0, Indifference = 1, Happy = 2 };

    engine::Ref<engine::Image> image;
    // Sprite names, one per status in the order of Status.
    std::vector<std::string> sprites;

    // Shows the status's sprite; a status without a sprite changes nothing.
    void SetStatus(Status status);

    static void Describe(engine::Fields<HappyStatusPopup>& f) {
        f("image", &HappyStatusPopup::image)("sprites", &HappyStatusPopup::sprites);
    }
};

ENGINE_ENUM(HappyStatusPopup::Status, Sadness, Indifference, Happy)

}  // namespace game
