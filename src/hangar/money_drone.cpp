/*
 * Maps animation event names to the drone's two calls and returns false for any other name.
 */
#include "hangar/money_drone.h"

namespace game {

bool MoneyDrone::OnMessage(std::string_view name) {
    if (name == "DestroyMoney") {
        DestroyMoney();
        return true;
    }
    if (name == "EndFlight") {
        EndFlight();
        return true;
    }
    return false;
}

}  // namespace game
