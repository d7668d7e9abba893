/*
 * One call enters the customer components, a data asset and an upgrade data kind into their
 * registries by name.
 */
#include "hangar/customer_queue_controller.h"
#include "hangar/hangar_customer.h"
#include "hangar/hangar_reception.h"
#include "hangar/reception_money_stack.h"
#include "hangar/reception_price_settings.h"
#include "hangar/register.h"
#include "platform/scene/registry.h"

namespace game {

void RegisterCustomerComponents() {
    // The names are plain strings, separate from the C++ identifiers: renaming a class leaves its
    // registered name as it was, and changing a string changes the name the registry knows.
    engine::ComponentRegistry::Register<HangarCustomer>("HangarCustomer");
    engine::ComponentRegistry::Register<CustomerOrderPopup>("CustomerOrderPopup");
    engine::ComponentRegistry::Register<CustomerQueueController>("CustomerQueueController");
    engine::ComponentRegistry::Register<HangarReception>("HangarReception");
    engine::ComponentRegistry::Register<ReceptionMoneyStack>("ReceptionMoneyStack");
    engine::DataAssetRegistry::Register<ReceptionPriceSettings>("ReceptionPriceSettings");
    HangarUpgradeData::RegisterKind<HangarReception::ReceptionData>("ReceptionData");
}

}  // namespace game
