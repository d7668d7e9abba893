// Helpers shared by the self-earning items (office desks, oil pumps): the boxes of a currency put on
// a money stack, and the full sign. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "character/boxes_holder.h"
#include "framework/money.h"
#include "hangar/reception_money_stack.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"

namespace game::income {

// A box of the currency's box type under `parent` at `position`; null (logged) without a template.
Box* CreateCurrencyBox(Currency currency, engine::Transform* parent, const engine::Vector3& position);

// Rebuilds `count` boxes (at most the stack's capacity) under the stack's flight root at the stack's
// position, their appear effect stopped, and hands them to the stack in one batch with its flights.
// Returns the number of boxes handed over.
int RestoreBoxes(ReceptionMoneyStack& stack, engine::Object* owner, Currency currency, int count);

// Hands the boxes a busy stack refused earlier to it again; forgets them once it takes them.
void HandOverPending(ReceptionMoneyStack* stack, engine::Object* owner, BoxesHolderBase::BoxList& pending);

// One payout box of the currency from `from` onto the stack; a busy stack (its restored boxes still
// landing) refuses it, and it waits in `pending` for the next frame. Returns the boxes the stack holds
// or awaits, pending ones included.
int PayOneBox(ReceptionMoneyStack& stack, engine::Object* owner, Currency currency, engine::Transform* from,
              BoxesHolderBase::BoxList& pending);

// Takes the full sign down; true when one was shown.
bool RemoveFilledSign(engine::Ref<engine::GameObject>& sign);

// An instance of the sign template under `root`; an empty marker object (logged) without a template,
// so that the full state is shown once and removed at collection all the same.
engine::GameObject* CreateFilledSign(const engine::Template& sign, engine::Transform* root, const std::string& name);

// The part of an item id before the first "+", in lower case.
std::string ZonePart(const std::string& itemId);

// The live boxes of a list.
int LiveBoxes(const BoxesHolderBase::BoxList& boxes);

}  // namespace game::income
