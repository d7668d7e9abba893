#include "hangar/customer_queue_controller.h"
#include "hangar/customers_random.h"
#include "hangar/hangar_customer.h"
#include "hangar/hangar_reception.h"
#include "hangar/order_constructor.h"
#include "hangar/reception_money_stack.h"
#include "hangar/reception_price_settings.h"
#include "hangar/register.h"

namespace game {

void RegisterCustomerComponents() {}

}  // namespace game
