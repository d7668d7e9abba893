// Registration of the quests library: the data asset, the achievements service factory, the quest
// HUD widget, the quests controller and the hangar's quest hooks.
#pragma once

namespace game {

void RegisterQuestsServices();

}  // namespace game
