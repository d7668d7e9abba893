/*
 * Creates currency boxes and hands them to a money stack that may refuse them, and puts up or
 * removes the sign for a full item. RestoreBoxes delivers a saved amount in one batch, while
 * PayOneBox delivers a single box and parks it in the caller's pending list on refusal.
 * HandOverPending later offers that list again. The helpers hold no state of their own: the caller
 * owns the pending list and the sign reference.
 */
#include "facilities/income_boxes.h"

#include <algorithm>
#include <cctype>

#include "character/box.h"
#include "character/boxes_data.h"
#include "platform/core/log.h"
#include "platform/render/particle_system.h"

namespace game::income {

Box* CreateCurrencyBox(Currency currency, engine::Transform* parent, const engine::Vector3& position) {
    BoxesData* boxes = BoxesData::Active();
    const engine::Template box = boxes ? boxes->GetBoxByType(CurrencyExtends::ToBoxType(currency)) : engine::Template{};
    if (!box) {
        engine::Log::Error("Box template of currency " + engine::EnumName(currency) + " is missing");
        return nullptr;
    }
    engine::GameObject* object = engine::Instantiate(box, parent);
    if (!object) return nullptr;
    // The position is set after parenting, so the box starts at the given point wherever its
    // parent stands.
    object->transform()->SetPosition(position);
    Box* component = object->GetComponent<Box>();
    if (!component) engine::Log::Error("Box template of currency " + engine::EnumName(currency) + " has no Box");
    return component;
}

int RestoreBoxes(ReceptionMoneyStack& stack, engine::Object* owner, Currency currency, int count) {
    if (count <= 0) return 0;
    engine::Transform* root = stack.BoxFlightRoot() ? stack.BoxFlightRoot() : stack.transform();
    const engine::Vector3 origin = stack.transform()->position();
    auto makeBox = [&]() -> Box* {
        Box* box = CreateCurrencyBox(currency, root, origin);
        // Restored boxes are not new income, so each one's appear effect is stopped before it is
        // handed over.
        if (box && box->AppearVfx()) box->AppearVfx()->Stop();
        return box;
    };
    Box* first = makeBox();
    // The first box is needed to measure the grid, so without it nothing can be restored.
    if (!first) return 0;
    // The grid is sized from the first box; the stack's capacity follows from it.
    stack.CalculateSpawnPoints(first);
    // The lower bound of 1 accounts for the box already made: 12 asked with room for 8 gives 8,
    // and a capacity of 0 still gives 1.
    count = std::max(1, std::min(count, stack.MaxBoxesCount()));
    BoxesHolderBase::BoxList boxes{engine::Ref<Box>(first)};
    for (int i = 1; i < count; ++i)
        if (Box* box = makeBox()) boxes.emplace_back(box);
    stack.TryAddBoxes(owner, boxes, true, false);
    // Boxes that could not be created are not counted, so the result can be below count.
    return int(boxes.size());
}

engine::GameObject* CreateFilledSign(const engine::Template& sign, engine::Transform* root, const std::string& name) {
    engine::GameObject* shown = sign ? engine::Instantiate(sign, root) : nullptr;
    if (shown) return shown;
    engine::Log::Error(name + ": the full sign template is missing");
    return engine::GameObject::Create(name + "Filled", root);
}

std::string ZonePart(const std::string& itemId) {
    // Without a "+" find returns npos and the whole id is kept: "Desk+2" gives "desk", "Desk" also
    // gives "desk".
    std::string part = itemId.substr(0, itemId.find('+'));
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF.
    std::transform(part.begin(), part.end(), part.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return part;
}

int LiveBoxes(const BoxesHolderBase::BoxList& boxes) {
    // A reference to a destroyed box tests false and is left out.
    return int(std::count_if(boxes.begin(), boxes.end(), [](const engine::Ref<Box>& b) { return bool(b); }));
}

void HandOverPending(ReceptionMoneyStack* stack, engine::Object* owner, BoxesHolderBase::BoxList& pending) {
    if (pending.empty() || !stack) return;
    // The list goes over as a whole and is emptied only on acceptance, so a refusal keeps every
    // box for the next try.
    if (stack->TryAddBoxes(owner, pending, true, false)) pending.clear();
}

int PayOneBox(ReceptionMoneyStack& stack, engine::Object* owner, Currency currency, engine::Transform* from,
              BoxesHolderBase::BoxList& pending) {
    Box* box = CreateCurrencyBox(currency, from, stack.transform()->position());
    if (box && !stack.TryAddBoxes(owner, {engine::Ref<Box>(box)}, true, false)) pending.emplace_back(box);
    // A stack holding 3 boxes and awaiting 1, with 2 live ones in pending, gives 6. The total is
    // returned even if no box could be made.
    return stack.CurrentBoxesCount() + stack.PendingBoxesCount() + LiveBoxes(pending);
}

bool RemoveFilledSign(engine::Ref<engine::GameObject>& sign) {
    engine::GameObject* shown = sign.Get();
    if (!shown) return false;
    engine::Destroy(shown);
    // The reference is dropped at once, so a second call reports false and destroys nothing twice.
    sign.Reset();
    return true;
}

}  // namespace game::income
