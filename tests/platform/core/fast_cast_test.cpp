// FastCast answers as dynamic_cast does, through its per-class table: pointer adjustment for second
// bases, cross-casts, final classes, and slots shared by more classes than the table holds.
#include "platform/core/fast_cast.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

struct Base {
    virtual ~Base() = default;
    int base = 0;
};
struct Mixin {  // a second base: casting to or from it moves the pointer
    virtual ~Mixin() = default;
    int mixin = 1;
};
struct Left : Base {
    int left = 2;
};
struct Both : Left, Mixin {
    int both = 3;
};
struct Sealed final : Left {};
struct SealedBoth final : Base, Mixin {};
template <int N>
struct Many : Base {};

template <int... N>
void AddMany(std::vector<std::unique_ptr<Base>>& out, std::integer_sequence<int, N...>) {
    (out.push_back(std::make_unique<Many<N>>()), ...);
}

template <typename T>
void ExpectSame(Base* p) {
    EXPECT_EQ(engine::FastCast<T>(p), dynamic_cast<T*>(p));
    EXPECT_EQ(engine::FastCast<T>(static_cast<const Base*>(p)), dynamic_cast<const T*>(p));
    if (Mixin* m = dynamic_cast<Mixin*>(p)) {
        EXPECT_EQ(engine::FastCast<T>(m), dynamic_cast<T*>(m));
    }
}

TEST(FastCastTest, AgreesWithDynamicCastForEveryClassAndTarget) {
    std::vector<std::unique_ptr<Base>> objects;
    objects.push_back(std::make_unique<Base>());
    objects.push_back(std::make_unique<Left>());
    objects.push_back(std::make_unique<Both>());
    objects.push_back(std::make_unique<Sealed>());
    objects.push_back(std::make_unique<SealedBoth>());
    AddMany(objects, std::make_integer_sequence<int, 150>{});  // more classes than table slots
    // Three rounds: the first fills the tables, the later ones answer from them (or from a slot
    // another class took meanwhile).
    for (int round = 0; round < 3; ++round)
        for (const auto& object : objects) {
            SCOPED_TRACE(typeid(*object).name());
            ExpectSame<Base>(object.get());
            ExpectSame<Left>(object.get());
            ExpectSame<Mixin>(object.get());
            ExpectSame<Both>(object.get());
            ExpectSame<Sealed>(object.get());
            ExpectSame<SealedBoth>(object.get());
            ExpectSame<Many<7>>(object.get());
        }
    EXPECT_EQ(engine::FastCast<Left>(static_cast<Base*>(nullptr)), nullptr);
    EXPECT_EQ(engine::FastCast<Base>(static_cast<Mixin*>(nullptr)), nullptr);
}

}  // namespace
