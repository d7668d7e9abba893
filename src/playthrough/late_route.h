// The late part of the hangar route: the emergencies, the quest chain, the transport to the harbor,
// the harbor itself and the income earned while the game was closed.
//
// Milestones, in the route's order (each sees the game read-only):
//   "fire_out"            a fire seen burning and then put out;
//   "vip_served"          a VIP seen waiting and then served before giving up;
//   "quests_in_a_row"     five quests completed in this run;
//   "transport_filled"    the transport's last order delivered: the harbor is unlocked;
//   "harbor_reached"      the harbor scene entered;
//   "harbor_tutorials"    the oil pump and exchange tutorials complete;
//   "harbor_zones_bought" every zone of the harbor open;
//   "offline_income"      after a restart with the clock moved on, the money a hangar's desks earned
//                         while the game was closed is collected.
// The goals the player goes for in these flows, beyond the box chain and the shop: a burning fire to
// stand in. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "character/boxes_holder.h"
#include "platform/core/math.h"
#include "playthrough/player.h"

namespace playthrough {

inline constexpr int kQuestsInARow = 5;

std::vector<Milestone> LateRoute();

// Whether the milestone belongs to the late part: the player goes for the late goals only once the
// route has come to it (before, a fire is left burning: putting each out costs the early economy more
// than the machine it stops).
bool IsLateMilestone(const std::string& name);

// The part of `route` from the milestone named `first` through the one named `last` (the route's end
// when empty); empty when either name is none of the route's or they come the other way round.
std::vector<Milestone> RouteFrom(std::vector<Milestone> route, const std::string& first, const std::string& last = "");

// A button the late flows want pressed among those that can be now: on the map, the next hangar's
// location. Null when none.
engine::Button* LateButton(const std::vector<engine::Button*>& pressable);

// Where a late flow wants the player now, before the box chain and the shop; none when nothing calls.
std::optional<Goal> LateGoal(const engine::Vector3& at);

// The holder the running quest counts boxes into (the box chain favours it, a bin at once); none when
// the quest counts no hand-over.
std::optional<game::BoxHolderType> QuestReceiver();

// A desk the tutorial points at wants its money collected: the money stack with money beside the
// pointer, when there is one.
std::optional<engine::Vector3> MoneyAtPointer(const engine::Vector3& pointer);

}  // namespace playthrough
