// OrderConstructor: weighted random orders drawn from a zone's drop rows, for a customer at a desk
// of the zone and, across several zones, for the VIP customer.
//
// Candidates are the kinds of the drop rows that the zone's transformators make
// (possibleOrdersPool); each line picks a candidate uniformly, then one of that kind's rows by
// weight, and no kind is ordered twice. The draw ends early, with the lines drawn so far, when the
// candidates run out (no matching rows, or rows that all weigh 0); an empty customer order is logged
// as a data error.
#pragma once

#include <vector>

#include "hangar/hangar_customer.h"

namespace game {

struct ZoneInfo;

class OrderConstructor {
public:
    using Order = HangarCustomer::Order;

    // 1 to min(candidates, maxItemsCountInOrder) lines.
    static Order CreateOrder(const ZoneInfo& info);
    // min(candidates, 2) to min(maxItems, candidates) lines; empty without candidates.
    static Order CreateVipOrder(const std::vector<ZoneInfo>& infos, int maxItems);
};

}  // namespace game
