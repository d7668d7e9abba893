/*
 * Sends boxes into the two kinds of bin and checks that what lands is destroyed, then tests the
 * numeric conditions on their own. For Utilizer the fixture listens on the event hub for payments
 * and transfers and gives the body a short looping bounce, so the tests can follow boxes, money
 * and animation through one run. Trashbin is driven directly through AddBoxes with a callback per
 * box.
 */
#include <memory>
#include <utility>
#include <vector>

#include "character/box_target_conditions.h"
#include "character/utilizer.h"
#include "framework/event_hubs.h"
#include "platform/tween/tween.h"
#include "targets_fixture.h"

namespace game::targets_test {
namespace {

// A trash bin with a body that bounces on a there-and-back curve; payments and transfers are heard.
struct UtilizerTest : TargetsTest {
    Utilizer* bin = nullptr;
    engine::Transform* body = nullptr;
    std::vector<int> payments;
    std::vector<std::pair<BoxHolderType, BoxHolderType>> transfers;

    void SetUp() override {
        TargetsTest::SetUp();
        bin = MakeHolder<Utilizer>("Bin", BoxHolderType::Pile);  // the role is Utilizer whatever is authored
        bin->canAddFromTypes = {BoxHolderType::Character};
        // Every kind of box passes, so a refusal in these tests comes from the giver's role or
        // from a run already under way.
        bin->AddBoxCondition = [](BoxType) { return true; };
        body = engine::GameObject::Create("Body", bin->transform())->transform();
        body->SetLocalScale({2, 2, 2});
        bin->objectRoot = body;
        bin->bounceDuration = 0.1f;
        // The curve starts and ends at 0, so a completed cycle brings the body back to its
        // authored scale of 2. A bounce cut off midway would leave another size.
        bin->bounceEase = engine::AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}});
        EventsService& events = *ServiceHub::EventsService();
        events.OnMoneyChangeAttempt.Subscribe(this, [this](int amount, Currency) { payments.push_back(amount); });
        events.OnBoxTransfered.Subscribe(
            this, [this](BoxHolderType from, BoxHolderType to) { transfers.emplace_back(from, to); });
    }
    // Call it before Initialize, as the tests do, so that the bin is set up with the counter
    // already among its children.
    void AddCounter() {
        engine::GameObject* counter = engine::GameObject::Create("Combo", bin->transform());
        counter->AddComponent<BoxTargetMoneyCounter>();
    }
};

TEST_F(UtilizerTest, DestroysWhatLandsAndPaysOnlyWithACounter) {
    // The same bin serves both passes and the counter is never taken off again, so the pass
    // without it has to come first.
    for (const bool withCounter : {false, true}) {
        SCOPED_TRACE(withCounter);
        // The records belong to the fixture; uncleared, the second pass would find 6 transfers in
        // place of 3. Its 6 payments are 3 boxes times 2, each of 5.
        payments.clear();
        transfers.clear();
        if (withCounter) AddCounter();
        bin->Initialize(LevelType::Default);
        EXPECT_EQ(bin->BoxHolderType(), BoxHolderType::Utilizer);
        // Derived from the body's scale of 2: 2 × 1.05 = 2.1 sideways and 2 × 0.9 = 1.8 in height,
        // so the bin gets wider and flatter.
        EXPECT_EQ(bin->utilizerTargetScale, engine::Vector3(2.1f, 1.8f, 2.1f));

        BoxesHolderBase* player =
            Giver(BoxHolderType::Character, {BoxHolderType::Utilizer}, {BoxType::Blue, BoxType::Blue, BoxType::Blue});
        // Copied before the transfer because the player's own list is empty afterwards. The copies
        // turn false once their boxes are destroyed.
        std::vector<engine::Ref<Box>> boxes(player->CurrentBoxes().begin(), player->CurrentBoxes().end());
        ASSERT_TRUE(player->TryGiveBoxes(bin));
        world.Step(2);

        EXPECT_EQ(player->CurrentBoxesCount(), 0);
        EXPECT_EQ(bin->CurrentBoxesCount(), 0);
        for (const engine::Ref<Box>& box : boxes) EXPECT_FALSE(box);
        EXPECT_EQ(transfers.size(), 3u);
        for (const auto& [from, to] : transfers) {
            EXPECT_EQ(from, BoxHolderType::Character);
            EXPECT_EQ(to, BoxHolderType::Utilizer);
        }
        // With a counter each box pays at take-off and again at landing.
        EXPECT_EQ(payments, withCounter ? std::vector<int>(6, 5) : std::vector<int>{});
    }
}

TEST_F(UtilizerTest, OffersDuringARunKeepOneBounceThatEndsWithTheRun) {
    bin->Initialize(LevelType::Default);
    BoxesHolderBase* player =
        Giver(BoxHolderType::Character, {BoxHolderType::Utilizer}, std::vector<BoxType>(4, BoxType::Blue));
    BoxesHolderBase* other = Giver(BoxHolderType::Character, {BoxHolderType::Utilizer}, {BoxType::Pink});
    ASSERT_TRUE(player->TryGiveBoxes(bin));
    // A second giver in contact is refused every frame while the bin is busy.
    for (int frame = 0; frame < 40; ++frame) {
        EXPECT_FALSE(bin->TryAddBoxes(other, other->CurrentBoxes(), true, false));
        EXPECT_TRUE(engine::Tween::IsTweening(body));
        world.Frame();
    }
    EXPECT_EQ(player->CurrentBoxesCount(), 0);
    world.Step(1);  // the run ended: the bounce finishes its cycle and stops
    EXPECT_FALSE(engine::Tween::IsTweening(body));
    // Forty refused offers came in during the bounce. Had one of them restarted it from a
    // half-squashed body, that size would have become the new base and the scale would not return
    // to 2.
    EXPECT_NEAR(body->localScale().x, 2, 1e-4f);
    EXPECT_NEAR(body->localScale().y, 2, 1e-4f);
}

TEST_F(UtilizerTest, RefusedOfferStillBouncesAndExitEndsIt) {
    bin->Initialize(LevelType::Default);
    BoxesHolderBase* worker = Giver(BoxHolderType::Worker, {BoxHolderType::Utilizer}, {BoxType::Blue});
    EXPECT_FALSE(bin->TryAddBoxes(worker, worker->CurrentBoxes(), true, false));  // not permitted
    // More than three times the bounceDuration of 0.1 s, so a bounce that ran once would be over
    // by now.
    world.Step(0.35f);
    EXPECT_TRUE(engine::Tween::IsTweening(body));  // loops
    bin->OnExitPileTrigger(worker);
    world.Step(0.3f);
    EXPECT_FALSE(engine::Tween::IsTweening(body));
}

TEST_F(TargetsTest, TrashbinTakesEveryKindAndDestroysWhatLands) {
    engine::GameObject* go = engine::GameObject::Create("Trashbin");
    Trashbin* bin = go->AddComponent<Trashbin>();
    bin->boxFlightRoot = go->transform();
    bin->Initialize(LevelType::Default);
    EXPECT_TRUE(bin->CanAddBoxesOfType(BoxType::Blue));
    EXPECT_TRUE(bin->CanAddBoxesOfType(BoxType::Oil));

    auto boxes = std::make_shared<BoxesHolderBase::BoxList>(MakeBoxes({BoxType::Blue, BoxType::Wheel}));
    // A second list of references, because the shared one is handed to the bin and its contents
    // are not relied on afterwards.
    const BoxesHolderBase::BoxList sent = *boxes;
    int disposed = 0;
    bin->AddBoxes(boxes, [&disposed](Box*) { ++disposed; });
    world.Step(2);
    EXPECT_EQ(disposed, 2);
    for (const engine::Ref<Box>& box : sent) EXPECT_FALSE(box);
}

TEST(BoxTargetConditionsTest, CompareTheTwoOperands) {
    const EqualsCondition equals;
    const GreaterCondition greater;
    const LessCondition less;
    // One row for each relation, so every condition is met exactly once and refused twice. The
    // first operand is compared with the second: 5 and 2 count as greater, -1 and 4 as less.
    const struct {
        int first, second;
        bool equal, greaterThan, lessThan;
    } cases[] = {{3, 3, true, false, false}, {5, 2, false, true, false}, {-1, 4, false, false, true}};
    for (const auto& c : cases) {
        const SimpleNumericConditionData data(c.first, c.second);
        EXPECT_EQ(equals.CheckConditionMet(data), c.equal);
        EXPECT_EQ(greater.CheckConditionMet(data), c.greaterThan);
        EXPECT_EQ(less.CheckConditionMet(data), c.lessThan);
    }
    // Without numbers to compare, all three answer false. A caller therefore cannot conclude that
    // two values are equal from neither greater nor less being met.
    const ConditionData other;  // data of another kind
    EXPECT_FALSE(equals.CheckConditionMet(other));
    EXPECT_FALSE(greater.CheckConditionMet(other));
    EXPECT_FALSE(less.CheckConditionMet(other));
}

}  // namespace
}  // namespace game::targets_test
