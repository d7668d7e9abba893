// Small numeric conditions for box targets: each compares the two operands of a
// SimpleNumericConditionData and answers false for data of any other kind.
#pragma once

namespace game {

class ConditionData {
public:
    virtual ~ConditionData() = default;
};

class SimpleNumericConditionData : public ConditionData {
public:
    int firstOperand = 0;
    int secondOperand = 0;

    SimpleNumericConditionData() = default;
    SimpleNumericConditionData(int first, int second) : firstOperand(first), secondOperand(second) {}
};

class IBoxTargetCondition {
public:
    virtual ~IBoxTargetCondition() = default;
    virtual bool CheckConditionMet(const ConditionData& data) const = 0;
};

class EqualsCondition : public IBoxTargetCondition {
public:
    bool CheckConditionMet(const ConditionData& data) const override;
};

class GreaterCondition : public IBoxTargetCondition {
public:
    bool CheckConditionMet(const ConditionData& data) const override;
};

class LessCondition : public IBoxTargetCondition {
public:
    bool CheckConditionMet(const ConditionData& data) const override;
};

}  // namespace game
