// MoneyItem: a pick-up carrying money (dropped by a served VIP). Only the player's touch takes it: it
// runs onCollect(Count, currency) and destroys itself. Main thread only.
#pragma once

#include <functional>

#include "character/drop_item.h"
#include "framework/money.h"

namespace game {

class MoneyItem : public DropItem {
public:
    std::function<void(int, game::Currency)> onCollect;
    game::Currency currency = game::Currency::money;

    int Count() const { return count_; }
    void SetCount(int value) { count_ = value; }

    void Initialize(int count, std::function<void(int, game::Currency)> onCollect);
    void TriggerEnterActions(engine::Collider* other) override;

    static void Describe(engine::Fields<MoneyItem>& f) {
        f.Inherit<DropItem>();
        f("currency", &MoneyItem::currency);
    }

private:
    int count_ = 0;
    bool collected_ = false;
};

}  // namespace game
