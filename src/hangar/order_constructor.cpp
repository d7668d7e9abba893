/*
 * Both public methods build a list of candidates from zone drop rows and hand it to Draw, which
 * turns it into order lines. A candidate remembers the zone that listed its kind first, so its
 * count is drawn from that zone's rows alone. Nothing is kept between calls, and the candidates
 * point into the caller's ZoneInfo objects, which must stay alive until the call returns.
 */
#include "hangar/order_constructor.h"

#include <algorithm>
#include <utility>

#include "hangar/customers_random.h"
#include "hangar/hangar_zone_controller.h"
#include "hangar/zone_items_drop_settings.h"
#include "platform/core/log.h"

namespace game {

namespace {

using DropRow = ZoneItemsDropSettings::ItemDropWeight;
using Order = HangarCustomer::Order;

const std::vector<DropRow>& RowsOf(const ZoneInfo& info) {
    // The shared empty vector gives the returned reference something to refer to when the zone has
    // no drop settings.
    static const std::vector<DropRow> none;
    return info.dropSettings ? info.dropSettings->ItemsDropWeight() : none;
}

bool InPool(const ZoneInfo& info, BoxType type) {
    return std::find(info.possibleOrdersPool.begin(), info.possibleOrdersPool.end(), type) !=
           info.possibleOrdersPool.end();
}

// A candidate kind and the zone whose rows it is drawn from.
struct Candidate {
    BoxType type;
    const ZoneInfo* owner;
};

bool Listed(const std::vector<Candidate>& candidates, BoxType type) {
    return std::any_of(candidates.begin(), candidates.end(), [type](const Candidate& c) { return c.type == type; });
}

// Picks candidates uniformly until the order has `lines` lines or none is left; each kind's count is
// drawn by weight from its owner's rows (a kind whose rows all weigh 0 adds no line).
Order Draw(std::vector<Candidate> candidates, int lines) {
    Order order;
    while (int(order.size()) < lines && !candidates.empty()) {
        // The upper bound has to be exclusive, since pick is used as an index and as an erase
        // position.
        const size_t pick = size_t(CustomersRandomRange(0, int(candidates.size())));
        const Candidate candidate = candidates[pick];
        candidates.erase(candidates.begin() + std::ptrdiff_t(pick));

        std::vector<const DropRow*> rows;
        int totalWeight = 0;
        for (const DropRow& row : RowsOf(*candidate.owner)) {
            if (row.type != candidate.type) continue;
            rows.push_back(&row);
            totalWeight += row.weight;
        }
        if (totalWeight <= 0) continue;
        // With weights 3 and 1, r runs from 1 to 4: values 1 to 3 reach 0 or less at the first
        // row, and 4 leaves 1, which the second row takes. A row of weight 0 is passed over,
        // because r is still at least 1 when it is reached.
        int r = CustomersRandomRange(1, totalWeight + 1);
        for (const DropRow* row : rows) {
            r -= row->weight;
            if (r > 0) continue;
            order.push_back({row->count, row->type});
            break;
        }
    }
    return order;
}

}  // namespace

Order OrderConstructor::CreateOrder(const ZoneInfo& info) {
    std::vector<Candidate> candidates;
    for (const DropRow& row : RowsOf(info))
        if (!Listed(candidates, row.type) && InPool(info, row.type)) candidates.push_back({row.type, &info});

    const int most = std::min(int(candidates.size()), info.maxItemsCountInOrder);
    Order order = Draw(candidates, CustomersRandomRange(1, most + 1));
    if (order.empty()) engine::Log::Error("Customer order is empty: no drop row of the zone can be ordered");
    return order;
}

Order OrderConstructor::CreateVipOrder(const std::vector<ZoneInfo>& infos, int maxItems) {
    std::vector<Candidate> candidates;
    for (const ZoneInfo& info : infos)
        for (const DropRow& row : RowsOf(info))
            if (!Listed(candidates, row.type) && InPool(info, row.type)) candidates.push_back({row.type, &info});

    const int count = int(candidates.size());
    const int most = std::min(maxItems, count);
    // Five candidates and maxItems 3 give 2 or 3 lines; one candidate gives 1; none leaves 0 as
    // the only value, which returns before Draw.
    const int least = std::min(std::min(count, 2), most);
    const int lines = CustomersRandomRange(least, most + 1);
    if (lines <= 0) return {};
    return Draw(std::move(candidates), lines);
}

}  // namespace game
