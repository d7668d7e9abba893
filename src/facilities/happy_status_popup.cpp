/*
 * Picks the image's sprite by the status's number, leaving the picture alone when image or sprite
 * is missing.
 */
#include "facilities/happy_status_popup.h"

namespace game {

void HappyStatusPopup::SetStatus(Status value) {
    const int index = int(value);
    engine::Image* target = image.Get();
    if (!target || index < 0 || index > int(Status::Happy) || index >= int(sprites.size())) return;
    target->SetSprite(sprites[size_t(index)]);
}

}  // namespace game
