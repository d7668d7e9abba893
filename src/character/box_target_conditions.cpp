/*
 * Compares two integers behind a common condition interface, with the kind of data checked at run
 * time.
 */
#include "character/box_target_conditions.h"

namespace game {

namespace {

// Casting a pointer gives null for another kind of data instead of throwing; the callers test for
// null before they read the operands.
const SimpleNumericConditionData* Numeric(const ConditionData& data) {
    return dynamic_cast<const SimpleNumericConditionData*>(&data);
}

}  // namespace

bool EqualsCondition::CheckConditionMet(const ConditionData& data) const {
    const SimpleNumericConditionData* numbers = Numeric(data);
    return numbers && numbers->firstOperand == numbers->secondOperand;
}

bool GreaterCondition::CheckConditionMet(const ConditionData& data) const {
    const SimpleNumericConditionData* numbers = Numeric(data);
    return numbers && numbers->firstOperand > numbers->secondOperand;
}

bool LessCondition::CheckConditionMet(const ConditionData& data) const {
    const SimpleNumericConditionData* numbers = Numeric(data);
    return numbers && numbers->firstOperand < numbers->secondOperand;
}

}  // namespace game
