// PileOfBoxes and RespawnableBoxesPile: landing, colliders, spawns, squash, giving reports, effects.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "character/character_vfx.h"
#include "character/pile_animation_handler.h"
#include "character/pile_force_effect_handler.h"
#include "character/player_character.h"
#include "framework/sound_service.h"
#include "piles_fixture.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"
#include "platform/scene/layers.h"
#include "platform/time/time.h"
#include "platform/tween/transform_tweens.h"

namespace game::piles_test {
namespace {

using engine::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

using PileTest = PilesWorld;

TEST_F(PileTest, BoxesLandOnTopAndTheCollidersSpanTheStack) {
    engine::BoxCollider* extra = nullptr;
    PileOfBoxes* pile = MakePile("Pile", [&](PileOfBoxes* p) {
        p->pileCollider = p->gameObject()->AddComponent<engine::BoxCollider>();
        // Being lower than a box, the authored height never decides the result here, and the sizes
        // below come from the stack alone.
        p->pileCollider->size = {1, 0.1f, 1};  // authored lower than one box
        extra = p->gameObject()->AddComponent<engine::BoxCollider>();
    });
    pile->SetAdditionalCollider(extra);
    pile->Initialize(LevelType::Default);
    std::vector<int> counts;
    pile->OnBoxesCountUpdated.Subscribe(pile, [&](int n) { counts.push_back(n); });

    pile->TryAddBoxes(nullptr, NewBoxes({BoxType::Blue, BoxType::Blue}), true, false);
    world.Step(1.5f);
    ASSERT_EQ(pile->CurrentBoxesCount(), 2);
    ExpectNear(pile->CurrentBoxes()[0]->transform()->localPosition(), {0, 0, 0});
    ExpectNear(pile->CurrentBoxes()[1]->transform()->localPosition(), {0, kBoxHeight, 0});
    // The colliders stand on the pile's floor, so the centre is half the stack height: two boxes
    // give a height of 2 * kBoxHeight and a centre of kBoxHeight.
    for (const engine::BoxCollider* collider : {pile->PileCollider(), pile->AdditionalCollider()}) {
        ExpectNear(collider->center, {0, kBoxHeight, 0});
        ExpectNear(collider->size, {1, 2 * kBoxHeight, 1});
    }

    Box* top = pile->CurrentBoxes()[1].Get();
    pile->RemoveBox(top);
    world.Frame();
    EXPECT_EQ(pile->CurrentBoxesCount(), 1);
    ASSERT_NE(engine::Ref<Box>(top).Get(), nullptr);  // taken out, not destroyed
    ExpectNear(pile->PileCollider()->center, {0, kBoxHeight / 2, 0});
    ExpectNear(pile->PileCollider()->size, {1, kBoxHeight, 1});

    // The reference is taken before the reset because it turns false once its box is destroyed.
    // Unlike RemoveBox, Reset destroys the boxes it takes out.
    engine::Ref<Box> bottom = pile->CurrentBoxes()[0];
    pile->Reset();
    world.Frame();
    EXPECT_EQ(pile->CurrentBoxesCount(), 0);
    EXPECT_FALSE(bottom);
    for (const engine::BoxCollider* collider : {pile->PileCollider(), pile->AdditionalCollider()}) {
        ExpectNear(collider->center, {0, 0, 0});
        ExpectNear(collider->size, {1, kBoxHeight, 1});  // sizes stay
    }
    // Only the last report is fixed: whatever counts subscribers saw on the way, they must end on
    // zero for an emptied pile.
    ASSERT_FALSE(counts.empty());
    EXPECT_EQ(counts.back(), 0);
}

TEST_F(PileTest, PredefinedBunchesSpawnInOrderWhateverTheMaximum) {
    PileOfBoxes* pile = MakePile("Pile", [](PileOfBoxes* p) {
        // The bunches win over the kind passed to SpawnBoxes, so no Default box appears. The Wheel
        // bunch is skipped without leaving a gap, and the stack stays at three boxes instead of
        // being filled up to ten.
        p->predefinedBoxesTypes = {{BoxType::Blue, 2}, {BoxType::Pink, 1}, {BoxType::Wheel, 2}};  // no Wheel template
        p->maxItemsCount = 10;
        p->shouldUseTriggerBoxes = true;
    });
    pile->SpawnBoxes({BoxType::Default});
    EXPECT_EQ(Kinds(pile->CurrentBoxes()), (std::vector<BoxType>{BoxType::Blue, BoxType::Blue, BoxType::Pink}));
    for (size_t i = 0; i < pile->CurrentBoxes().size(); ++i) {
        const Box* box = pile->CurrentBoxes()[i].Get();
        EXPECT_EQ(box->transform()->parent(), pile->BoxesRoot());
        // No frame has run since the spawn, so the boxes must be in their places at once, without
        // a flight: box 2 sits at 2 * kBoxHeight.
        ExpectNear(box->transform()->localPosition(), {0, float(i) * kBoxHeight, 0});
        EXPECT_TRUE(box->Collider()->isTrigger);
    }
}

// Runs of a random stack: each 2 or 3 long (the last may be cut by the maximum), each of another
// kind than the one before, every remaining kind drawn.
TEST_F(PileTest, RandomStacksComeInRunsOfTwoOrThreeOfChangingKinds) {
    struct Case {
        const char* name;
        std::vector<BoxType> kinds;
        int max;
        int expectedCount;
    };
    // With 300 boxes in runs of two or three there are at least 100 runs, plenty for every ordered
    // pair of kinds to turn up. When only one usable kind is left, the rule of changing kinds
    // gives way and the stack is still filled to the maximum.
    const Case cases[] = {
        {"three kinds", {BoxType::Default, BoxType::Blue, BoxType::Pink}, 300, 300},
        {"one kind repeats", {BoxType::Blue}, 7, 7},
        {"a kind without template is left out", {BoxType::Wheel, BoxType::Blue}, 5, 5},
        {"no kind with a template", {BoxType::Wheel}, 5, 0},
        {"no kinds", {}, 5, 0},
    };
    for (const Case& c : cases) {
        PileOfBoxes* pile = MakePile("Pile", [&](PileOfBoxes* p) { p->maxItemsCount = c.max; });
        // A fixed seed makes the stack the same on each run of the test, so a failure can be
        // repeated.
        pile->setupHelper->random.seed(11);
        pile->SpawnBoxes(c.kinds);
        const std::vector<BoxType> kinds = Kinds(pile->CurrentBoxes());
        ASSERT_EQ(int(kinds.size()), c.expectedCount) << c.name;
        // Only the case with three kinds goes on to the run checks. A stack of one kind is a
        // single run, of 7 boxes in the second case, and could not meet the limit of three.
        if (c.kinds.size() < 3) continue;

        std::vector<std::pair<BoxType, int>> runs;
        for (BoxType kind : kinds) {
            // Neighbouring runs of the same kind would merge here into one of at least 2 + 2 = 4,
            // so the length check below also proves that the kind changes from run to run.
            if (runs.empty() || runs.back().first != kind) runs.emplace_back(kind, 1);
            else ++runs.back().second;
        }
        std::set<std::pair<BoxType, BoxType>> followers;
        for (size_t i = 0; i < runs.size(); ++i) {
            if (i + 1 < runs.size()) {
                EXPECT_TRUE(runs[i].second == 2 || runs[i].second == 3) << c.name << " run " << i;
                followers.emplace(runs[i].first, runs[i + 1].first);
            }
        }
        // Three kinds make 3 * 2 = 6 ordered pairs of different kinds. Fewer would mean that some
        // kind never follows another.
        EXPECT_EQ(followers.size(), 6u) << c.name << ": every kind follows every other kind";
    }
}

TEST_F(PileTest, ARunThatLandsPartlyKeepsItsSquashUntilAFullRunLands) {
    PileOfBoxes* pile = MakePile("Pile");
    pile->Initialize(LevelType::Default);
    engine::Transform* root = pile->BoxesRoot();

    pile->TryAddBoxes(nullptr, NewBoxes({BoxType::Blue, BoxType::Blue}), true, false);
    world.Step(0.6f);  // the first box has landed, the second is in the air
    // The squash follows the share of the run that has landed. One box of two is half way, which
    // gives this wider and flatter scale, and the full run brings the root back to 1.
    ExpectNear(root->localScale(), {1.075f, 0.96f, 1.075f});
    world.Step(1.5f);
    ExpectNear(root->localScale(), {1, 1, 1}, 1e-3f);

    // Top Blue lands; Pink below is refused by the one-kind condition: half the run lands.
    pile->TryAddBoxes(nullptr, NewBoxes({BoxType::Pink, BoxType::Blue}), true, false);
    world.Step(2);
    // The refused Pink never counts as landed, so the run stays at one of two and the root keeps
    // the same half-way scale as above.
    EXPECT_EQ(pile->CurrentBoxesCount(), 3);
    ExpectNear(root->localScale(), {1.075f, 0.96f, 1.075f});

    // A run of a single box goes straight to one of one. That restores the scale and also closes
    // the count left over from the run before.
    pile->TryAddBoxes(nullptr, NewBoxes({BoxType::Blue}), true, false);
    world.Step(2);
    ExpectNear(root->localScale(), {1, 1, 1}, 1e-3f);
    EXPECT_EQ(pile->startBoxesCount, 0);
}

// The second box of a run takes off after the hangar delay when a hangar pile is the player's or
// takes from the player, else after the ordinary one.
TEST_F(PileTest, TheHangarDelayAppliesToThePlayersStackAndToBoxesFromThePlayer) {
    struct Case {
        const char* name;
        LevelType level;
        bool receiverIsPlayer;
        bool giverIsPlayer;
        float delay;
    };
    // Being in the hangar is not enough for the long delay, and neither is being the player: the
    // third and fourth cases each drop one of the two conditions.
    const Case cases[] = {
        {"player's stack in the hangar", LevelType::Hangar, true, false, 0.75f},
        {"from the player in the hangar", LevelType::Hangar, false, true, 0.75f},
        {"neither is the player", LevelType::Hangar, false, false, 0.25f},
        {"player's stack outside the hangar", LevelType::Default, true, false, 0.25f},
    };
    for (const Case& c : cases) {
        engine::GameObject* receiverCarrier = engine::GameObject::Create("ReceiverCarrier");
        // The component on the parent carrier is what makes the pile the player's. It is there
        // before the pile is created and initialised.
        if (c.receiverIsPlayer) receiverCarrier->AddComponent<PlayerCharacter>();
        PileOfBoxes* receiver = MakePile("Receiver", nullptr, receiverCarrier->transform());
        receiver->Initialize(c.level);
        engine::GameObject* giverCarrier = engine::GameObject::Create("GiverCarrier");
        if (c.giverIsPlayer) giverCarrier->AddComponent<PlayerCharacter>();
        PileOfBoxes* giver = MakePile("Giver", nullptr, giverCarrier->transform());
        giver->Initialize(c.level);
        Fill(giver, {BoxType::Blue, BoxType::Blue});

        ASSERT_TRUE(giver->TryGiveBoxes(receiver)) << c.name;
        float elapsed = 0;
        // The first box counts at once and the second as soon as it takes off, so the time
        // measured is the delay alone, without the flight. The limit of 2 seconds only ends the
        // loop when the second box never comes.
        while (receiver->CurrentBoxesCount() < 2 && elapsed < 2) {
            world.Frame();
            elapsed += kFrame;
        }
        // Half a frame of tolerance means the box must leave on exactly the expected frame.
        EXPECT_NEAR(elapsed, c.delay, kFrame / 2) << c.name;
        // Each pile hangs under its carrier and goes with it, so the next case starts without
        // boxes or players from this one.
        engine::DestroyImmediate(receiverCarrier);
        engine::DestroyImmediate(giverCarrier);
    }
}

TEST_F(PileTest, AnEmptiedRespawnablePileRefillsAfterTheRespawnTimeOrWhenReEnabledMarked) {
    struct Case {
        float respawnTime;
        bool refillsByItself;
    };
    // A respawn time of 0 does not mean at once: the pile then never refills by itself. The mark
    // on re-enabling works for both values.
    for (const Case& c : {Case{0, false}, Case{1, true}}) {
        data->respawnTime = c.respawnTime;
        auto* pile =
            MakePile<RespawnableBoxesPile>("Respawnable", [](RespawnableBoxesPile* p) { p->maxItemsCount = 4; });
        world.Frame();  // starts with a stack of the built-in kinds
        ASSERT_EQ(pile->CurrentBoxesCount(), 4) << c.respawnTime;
        for (BoxType kind : Kinds(pile->CurrentBoxes())) EXPECT_TRUE(kind == BoxType::Default || kind == BoxType::Blue);

        pile->Reset();
        // The two steps stand on either side of the respawn time of 1: nothing at 0.9 seconds, a
        // full stack by 1.2.
        world.Step(0.9f);
        EXPECT_EQ(pile->CurrentBoxesCount(), 0) << c.respawnTime;
        world.Step(0.3f);
        EXPECT_EQ(pile->CurrentBoxesCount(), c.refillsByItself ? 4 : 0) << c.respawnTime;

        pile->Reset();
        // The mark is set on an empty pile, and switching the object off and on fills it without a
        // frame passing. Doing so uses up the mark and leaves the timer at -1, so no countdown is
        // left to fill the pile again.
        pile->SetIsMarkedForRespawn(true);
        pile->gameObject()->SetActive(false);
        pile->gameObject()->SetActive(true);
        EXPECT_EQ(pile->CurrentBoxesCount(), 4) << c.respawnTime;
        EXPECT_FALSE(pile->IsMarkedForRespawn());
        EXPECT_EQ(pile->currentRespawnTimer, -1);
    }
}

// The end of a giving run: "utilize" from the player to a trash bin in the hangar, and one
// transfer-stopped event per hangar run.
TEST_F(PileTest, AGivingRunReportsOnceInTheHangarOnly) {
    struct Case {
        const char* name;
        LevelType level;
        bool player;
        BoxHolderType partner;
        int utilize;
        int stopped;
    };
    // The first case meets all three conditions for "utilize" and each of the others drops one.
    // The stop event depends on the hangar alone, which is why the worker and the car still get
    // theirs.
    const Case cases[] = {
        {"player to a bin in the hangar", LevelType::Hangar, true, BoxHolderType::Utilizer, 1, 1},
        {"player to a car in the hangar", LevelType::Hangar, true, BoxHolderType::Car, 0, 1},
        {"worker to a bin in the hangar", LevelType::Hangar, false, BoxHolderType::Utilizer, 0, 1},
        {"player to a bin outside the hangar", LevelType::Default, true, BoxHolderType::Utilizer, 0, 0},
    };
    for (const Case& c : cases) {
        stops.clear();
        // The count runs on across the cases, so only its growth is compared. The list of stops is
        // cleared instead, which lets the check below read its first entry.
        const int utilizeBefore = Analytics("utilize");
        engine::GameObject* carrier = engine::GameObject::Create("Carrier");
        if (c.player) carrier->AddComponent<PlayerCharacter>();
        PileOfBoxes* pile = MakePile(
            "Stack", [](PileOfBoxes* p) { p->holderType = BoxHolderType::Character; }, carrier->transform());
        pile->Initialize(c.level);
        Fill(pile, {BoxType::Blue, BoxType::Blue, BoxType::Blue});
        BoxesHolderBase* bin = MakeHolder("Bin", c.partner, c.level);

        ASSERT_TRUE(pile->TryGiveBoxes(bin)) << c.name;
        world.Step(4);
        EXPECT_EQ(pile->CurrentBoxesCount(), 0) << c.name;
        EXPECT_EQ(Analytics("utilize") - utilizeBefore, c.utilize) << c.name;
        // Three boxes leave but one stop is expected, since the report belongs to the run and not
        // to the box. The fatal check also guards the read of stops[0].
        ASSERT_EQ(int(stops.size()), c.stopped) << c.name;
        if (c.stopped) {
            EXPECT_EQ(stops[0], std::make_pair(BoxHolderType::Character, c.partner)) << c.name;
        }
        // The starting count has to go back to zero even where nothing is reported, or the next
        // run would begin with an old value.
        EXPECT_EQ(pile->onGivingStartBoxesCount, 0);
        engine::DestroyImmediate(carrier);
        engine::DestroyImmediate(bin->gameObject());
    }
}

TEST_F(PileTest, AGivingRunCutShortReportsAtTheExit) {
    engine::GameObject* carrier = engine::GameObject::Create("Carrier");
    carrier->AddComponent<PlayerCharacter>();
    PileOfBoxes* pile = MakePile(
        "Stack", [](PileOfBoxes* p) { p->holderType = BoxHolderType::Character; }, carrier->transform());
    pile->Initialize(LevelType::Hangar);
    Fill(pile, {BoxType::Blue, BoxType::Blue, BoxType::Blue});
    BoxesHolderBase* bin = MakeHolder("Bin", BoxHolderType::Utilizer, LevelType::Hangar);
    const int utilizeBefore = Analytics("utilize");

    ASSERT_TRUE(pile->TryGiveBoxes(bin));
    while (pile->CurrentBoxesCount() > 1) world.Frame();  // two boxes gone
    // With one box still in the stack the run is open, so nothing may have been reported yet.
    EXPECT_TRUE(stops.empty());
    // The exit is told to both sides, as each holder gets the other as its partner. One report
    // comes out of the two calls, and "utilize" counts although a box was left behind.
    bin->OnExitPileTrigger(pile);
    pile->OnExitPileTrigger(bin);
    EXPECT_EQ(stops.size(), 1u);
    EXPECT_EQ(Analytics("utilize") - utilizeBefore, 1);
    // The first exit closed the run, so there is no run left for this one to report.
    pile->OnExitPileTrigger(bin);  // a second exit reports nothing
    EXPECT_EQ(stops.size(), 1u);
}

TEST_F(PileTest, ThePlayersOwnStackPulsesAndSoundsPerBox) {
    struct Case {
        bool player;
        int pulses;
    };
    // The two cases differ only in the PlayerCharacter on the carrier. Another character's stack
    // must move its boxes without a pulse or a sound.
    for (const Case& c : {Case{true, 1}, Case{false, 0}}) {
        engine::GameObject* carrier = engine::GameObject::Create("Carrier");
        if (c.player) carrier->AddComponent<PlayerCharacter>();
        PileOfBoxes* pile = MakePile("Stack", nullptr, carrier->transform());
        pile->Initialize(LevelType::Default);
        EXPECT_EQ(pile->isPlayer, c.player);
        const int64_t before = engine::Haptics::PulseCount();

        pile->TryAddBoxes(nullptr, NewBoxes({BoxType::Pink}), true, false);
        bool landedSound = false;
        // Sixteen frames are enough for the single box to land. The sound is asked for after each
        // frame and remembered, because it may already be over when the loop ends.
        for (int i = 0; i < 16; ++i) {
            world.Frame();
            landedSound = landedSound || ServiceHub::Sound()->ActiveCount(SoundType::BoxAdd2) > 0;
        }
        EXPECT_EQ(engine::Haptics::PulseCount() - before, c.pulses);
        EXPECT_EQ(landedSound, c.player);

        BoxesHolderBase* other = MakeHolder("Other", BoxHolderType::Pile, LevelType::Default);
        ASSERT_TRUE(pile->TryGiveBoxes(other));
        // Taking the box gave the first pulse and giving it away adds the second. Pulse and sound
        // are checked with no frame in between, so both must come from TryGiveBoxes itself.
        EXPECT_EQ(engine::Haptics::PulseCount() - before, c.pulses * 2);
        EXPECT_EQ(ServiceHub::Sound()->ActiveCount(SoundType::BoxAdd) > 0, c.player);
        // The flight and the sounds get time to finish, since the case after this one expects none
        // of them to be active.
        world.Step(2);
        engine::DestroyImmediate(carrier);
        engine::DestroyImmediate(other->gameObject());
    }
}

// The landing burst hangs under the first landed box and goes back under the pile when that box
// leaves, so later runs still have it.
TEST_F(PileTest, TheLandingBurstComesBackWhenItsBoxLeaves) {
    enum class Leave { Given, Removed, Reset };
    // A box can leave a pile in three ways, and each of them has to hand the burst back before the
    // box is gone.
    for (Leave leave : {Leave::Given, Leave::Removed, Leave::Reset}) {
        engine::Transform* holder = nullptr;
        PileOfBoxes* pile = MakePile("Pile", [&](PileOfBoxes* p) {
            // The particle system hangs under a holder of its own, and it is this holder that
            // moves between the pile and the box. The height of 2 gives it a local position that
            // can be told from zero when it returns.
            holder = engine::GameObject::Create("VfxHolder", p->transform())->transform();
            holder->SetLocalPosition({0, 2, 0});
            auto* vfx = engine::GameObject::Create("Vfx", holder)->AddComponent<engine::ParticleSystem>();
            vfx->playOnAwake = false;
        });
        pile->Initialize(LevelType::Default);
        engine::ParticleSystem* vfx = pile->pileVfx.Get();
        ASSERT_NE(vfx, nullptr);

        pile->TryAddBoxes(nullptr, NewBoxes({BoxType::Blue}), true, false);
        world.Step(1);
        Box* first = pile->CurrentBoxes()[0].Get();
        EXPECT_EQ(holder->parent(), first->transform());
        EXPECT_TRUE(vfx->isPlaying());

        BoxesHolderBase* other = MakeHolder("Other", BoxHolderType::Pile, LevelType::Default);
        switch (leave) {
            case Leave::Given:
                ASSERT_TRUE(pile->TryGiveBoxes(other));
                break;
            case Leave::Removed:
                pile->RemoveBox(first);
                // Destroying an object takes its children along. If RemoveBox left the holder
                // under the box, the burst would be lost here.
                engine::Destroy(first->gameObject());
                break;
            case Leave::Reset:
                pile->Reset();
                break;
        }
        // No frame has run since the box left, so the return has to happen within the call. The
        // local position is restored as well, otherwise the burst would creep away from its place
        // run by run.
        EXPECT_EQ(holder->parent(), pile->transform()) << int(leave);
        ExpectNear(holder->localPosition(), {0, 2, 0});
        world.Step(1);
        if (leave == Leave::Given) {
            pile->OnExitPileTrigger(other);  // out of contact, or the pile offers again
            // This is the box that carried the holder, now destroyed in the other pile, so a burst
            // that had travelled with it would not survive to the check below.
            engine::Destroy(other->CurrentBoxes()[0]->gameObject());
        }
        world.Frame();
        ASSERT_TRUE(pile->pileVfx) << int(leave);

        // An empty pile takes a kind other than the one it held before, so Pink is accepted after
        // Blue.
        ASSERT_TRUE(pile->TryAddBoxes(nullptr, NewBoxes({BoxType::Pink}), true, false));
        world.Step(1);
        ASSERT_EQ(pile->CurrentBoxesCount(), 1) << int(leave);
        // A second landing moves the holder under the new box, which shows that the whole round
        // can be repeated.
        EXPECT_EQ(holder->parent(), pile->CurrentBoxes()[0]->transform()) << int(leave);
        engine::DestroyImmediate(pile->gameObject());
        engine::DestroyImmediate(other->gameObject());
    }
}

TEST_F(PileTest, ABurstRightUnderThePilePlaysInPlaceAndThePileStays) {
    PileOfBoxes* pile = MakePile("Pile", [](PileOfBoxes* p) {
        // The position away from the origin makes it visible if the pile is dragged along with the
        // burst.
        p->transform()->SetPosition({3, 0, 0});
        engine::GameObject::Create("Vfx", p->transform())->AddComponent<engine::ParticleSystem>()->playOnAwake = false;
    });
    pile->Initialize(LevelType::Default);
    pile->TryAddBoxes(nullptr, NewBoxes({BoxType::Blue}), true, false);
    world.Step(1);
    ExpectNear(pile->transform()->position(), {3, 0, 0});
    // With no holder between them, the parent of the effect is the pile itself. Hanging that
    // parent under a box would put the pile beneath its own content, so here the burst plays
    // without being moved.
    EXPECT_EQ(pile->pileVfx->transform()->parent(), pile->transform());
    EXPECT_TRUE(pile->pileVfx->isPlaying());
}

TEST_F(PileTest, CarrierEffectsFollowTheRunsOutsideTheHangar) {
    engine::GameObject* carrier = engine::GameObject::Create("Carrier");
    const CarrierEffects effects = AddCarrierEffects(carrier);
    engine::ParticleSystem* collect = effects.collect;
    engine::ParticleSystem* bin = effects.bin;
    engine::ParticleSystem* car = effects.car;
    PileOfBoxes* pile = MakePile(
        "Stack", [](PileOfBoxes* p) { p->holderType = BoxHolderType::Character; }, carrier->transform());
    pile->Initialize(LevelType::Default);
    ASSERT_EQ(pile->vfxController.Get(), effects.controller);

    pile->TryAddBoxes(nullptr, NewBoxes({BoxType::Blue, BoxType::Blue}), true, false);
    world.Frame();
    EXPECT_TRUE(collect->isPlaying());
    // The second box takes off 0.25 seconds in and the run closes 0.25 after that, so half a
    // second on top of the first frame is enough for the end time to be set.
    world.Step(0.5f);  // the run ends a delay after its last take-off
    ASSERT_GE(pile->timeBoxAddingEnded, 0);
    // The end time is kept in real time since the start, so the loop below compares it with the
    // same clock. The effect must outlast the run by at least 0.7 seconds and be off 0.2 later.
    const float ended = pile->timeBoxAddingEnded;
    while (float(engine::Time::realtimeSinceStartup()) - ended < 0.7f) world.Frame();
    EXPECT_TRUE(collect->isPlaying());
    world.Step(0.2f);
    EXPECT_FALSE(collect->isPlaying());
    // The value -1 means that no stop is waiting, so the effect is not stopped a second time.
    EXPECT_EQ(pile->timeBoxAddingEnded, -1);

    BoxesHolderBase* utilizer = MakeHolder("Bin", BoxHolderType::Utilizer, LevelType::Default);
    // The kind of partner picks the effect: a Utilizer starts the one for the bin and leaves the
    // one for the car alone.
    ASSERT_TRUE(pile->TryGiveBoxes(utilizer));
    world.Step(1.5f);
    EXPECT_TRUE(bin->isPlaying());
    EXPECT_FALSE(car->isPlaying());
}

TEST_F(PileTest, APhysicallyExposedPileBecomesABodyThatPushesMove) {
    // The flag is set in the callback and everything below is already in place when MakePile
    // returns, so it has to be set there to have an effect.
    PileOfBoxes* pile = MakePile("Pile", [](PileOfBoxes* p) { p->isPhysicallyExposed = true; });
    auto* handler = pile->gameObject()->GetComponent<PileForceEffectHandler>();
    ASSERT_NE(handler, nullptr);
    engine::Rigidbody* body = pile->gameObject()->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(handler->body.Get(), body);
    EXPECT_FALSE(body->isKinematic);
    EXPECT_TRUE(body->useGravity);
    // Turning about x and z is frozen so that a push cannot tip the pile over, while it may still
    // turn about the vertical axis.
    EXPECT_EQ(body->constraints,
              engine::RigidbodyConstraints::FreezeRotationX | engine::RigidbodyConstraints::FreezeRotationZ);
    EXPECT_FLOAT_EQ(body->drag, 0.5f);
    EXPECT_FLOAT_EQ(body->angularDrag, 0.5f);
    const engine::Rigidbody* rootBody = pile->BoxesRoot()->gameObject()->GetComponent<engine::Rigidbody>();
    ASSERT_NE(rootBody, nullptr);
    // The root of the boxes gets a body that neither gravity nor pushes can move, so the boxes
    // stay put relative to the pile while the pile's own body does the moving.
    EXPECT_TRUE(rootBody->isKinematic);
    EXPECT_FALSE(rootBody->useGravity);
    EXPECT_EQ(rootBody->constraints, engine::RigidbodyConstraints::FreezeAll);
    ASSERT_NE(pile->AdditionalCollider(), nullptr);
    EXPECT_EQ(pile->AdditionalCollider()->gameObject(), pile->gameObject());
    EXPECT_TRUE(pile->ShouldUseTriggerBoxes());

    world.Frame();
    const float x0 = pile->transform()->position().x;
    handler->ApplyForce({1, 0, 0});
    const float dt = engine::Time::fixedDeltaTime();
    float moved = 0;
    // The push fades by halves, 1, 0.5, 0.25 and so on, and stops under 0.01. Gravity is on for
    // this body, so only x is compared.
    for (float share = 1; share >= 0.01f; share *= 0.5f) {
        world.Step(dt);
        moved += share * dt;
        EXPECT_NEAR(pile->transform()->position().x - x0, moved, 1e-4f) << share;
    }
}

TEST_F(PileTest, APileWithItsOwnBodyKeepsItsColliders) {
    PileOfBoxes* pile = MakePile("Pile", [](PileOfBoxes* p) {
        p->isPhysicallyExposed = true;
        p->gameObject()->AddComponent<engine::Rigidbody>()->isKinematic = true;
    });
    // The body that is already there is reused and made dynamic. Only a pile without one gets the
    // rest of the set-up: the body on the root, the additional collider and the trigger boxes.
    EXPECT_FALSE(pile->gameObject()->GetComponent<engine::Rigidbody>()->isKinematic);
    EXPECT_EQ(pile->BoxesRoot()->gameObject()->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_EQ(pile->AdditionalCollider(), nullptr);
    EXPECT_FALSE(pile->ShouldUseTriggerBoxes());
}

// The wobble leans resting boxes from the bottom and stops at the first one still tweened.
TEST_F(PileTest, TheWobbleStopsAtTheFirstTweenedBox) {
    PileAnimationHandler* handler = nullptr;
    PileOfBoxes* pile = MakePile("Stack", [&](PileOfBoxes* p) {
        handler = p->gameObject()->AddComponent<PileAnimationHandler>();
        p->predefinedBoxesTypes = {{BoxType::Blue, 3}};
    });
    ASSERT_EQ(pile->animationHandler.Get(), handler);
    pile->SpawnBoxes({});
    // The handler's own FixedUpdate would pull the floating point back towards the object. As it
    // no longer runs, inited has to be set by hand too.
    handler->SetEnabled(false);  // hold the floating point where the test puts it
    handler->inited = true;
    handler->floatingPointPositionSmoothed = {20, 0, 0};

    // The tween scales the box to the size it already has, so it changes nothing to be seen and
    // serves only to mark the box as tweened for 5 seconds.
    engine::DOScale(pile->CurrentBoxes()[1]->transform(), 1.0f, 5);
    pile->FixedUpdate();
    const Vector3 leaned = pile->CurrentBoxes()[0]->transform()->position();
    const PileAnimationHandler::ItemSlope expected = handler->CalculateItemSlope(0, 3 * kBoxHeight);
    ExpectNear(leaned, {expected.x, 0, expected.z});
    ExpectNear(pile->CurrentBoxes()[1]->transform()->localPosition(), {0, kBoxHeight, 0});
    // The third box has no tween of its own and still stays upright: leaning it over a box that is
    // held back would tear the stack apart.
    ExpectNear(pile->CurrentBoxes()[2]->transform()->localPosition(), {0, 2 * kBoxHeight, 0});

    // With the tween gone nothing stops the walk up the stack, and the next FixedUpdate reaches
    // the third box.
    engine::Tween::Kill(pile->CurrentBoxes()[1]->transform());
    const PileAnimationHandler::ItemSlope top = handler->CalculateItemSlope(2 * kBoxHeight, 3 * kBoxHeight);
    pile->FixedUpdate();
    const engine::Transform* third = pile->CurrentBoxes()[2]->transform();
    // The handler has not travelled, so there is no vertical bounce and the height stays at
    // exactly two boxes.
    ExpectNear(third->position(), {top.x, 2 * kBoxHeight, top.z});
    EXPECT_GT(top.x, 0);  // leans towards the trailing point
}

TEST_F(PileTest, AShortStackKeepsItsAuthoredColliderHeight) {
    PileOfBoxes* pile = MakePile("Pile", [](PileOfBoxes* p) {
        p->pileCollider = p->gameObject()->AddComponent<engine::BoxCollider>();
        p->pileCollider->center = {0, 0.5f, 0};
        p->pileCollider->size = {1, 1, 1};
        p->predefinedBoxesTypes = {{BoxType::Blue, 1}};
        p->maxItemsCount = 1;
    });
    pile->SpawnBoxes({});
    ASSERT_EQ(pile->CurrentBoxesCount(), 1);
    // One box does not reach the authored height of 1, so both centre and size are left as they
    // were set.
    ExpectNear(pile->PileCollider()->center, {0, 0.5f, 0});
    ExpectNear(pile->PileCollider()->size, {1, 1, 1});

    // The maximum of 1 limits what the pile spawns, not what it is given, so both boxes are taken.
    // Three boxes outgrow the authored height, and the collider then follows the stack: height 3 *
    // kBoxHeight, centre at half of it.
    pile->TryAddBoxes(nullptr, NewBoxes({BoxType::Blue, BoxType::Blue}), true, false);
    world.Step(1.5f);
    ASSERT_EQ(pile->CurrentBoxesCount(), 3);
    ExpectNear(pile->PileCollider()->center, {0, 1.5f * kBoxHeight, 0});
    ExpectNear(pile->PileCollider()->size, {1, 3 * kBoxHeight, 1});
}

// Every carrier of the game, from its template, standing at a one-box pile on the floor: its stack
// (held at hand height) meets the pile and takes the box.
TEST_F(PileTest, EveryCarrierTakesTheBoxOfAOneBoxPileOnTheFloor) {
    const char* carriers[] = {
        "Prefabs/Characters/Character",        "Prefabs/Characters/PalletJack",
        "Prefabs/Characters/Jetpack",          "Prefabs/Characters/HoverBoard",
        "Prefabs/Characters/StackerHangar",    "Prefabs/Characters/BoatHarbor",
        "Prefabs/Hangar/Workers/WorkerSimple", "Prefabs/Hangar/Workers/WorkerStacker",
        "Prefabs/Hangar/Workers/WorkerBoat",
    };
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->SetLayer(engine::Layers::NameToLayer("Ground"));
    auto* floor = ground->AddComponent<engine::BoxCollider>();
    floor->size = {40, 1, 40};
    // The box is 1 high and its centre is half of that below zero, so its upper face lies at y =
    // 0.
    floor->center = {0, -0.5f, 0};
    for (const char* path : carriers) {
        // All the carriers share the same checks, so the trace adds the template's path to a
        // failure.
        SCOPED_TRACE(path);
        PileOfBoxes* floorPile = MakePile("Bay", [](PileOfBoxes* p) {
            p->gameObject()->SetLayer(engine::Layers::NameToLayer("PileCollidable"));
            p->holderType = BoxHolderType::Pile;
            p->pileCollider = p->gameObject()->AddComponent<engine::BoxCollider>();
            p->pileCollider->isTrigger = true;
            p->pileCollider->center = {0, 0.5f, 0};
            p->pileCollider->size = {1, 1, 1};
            p->predefinedBoxesTypes = {{BoxType::Blue, 1}};
            p->maxItemsCount = 1;
            p->shouldUseTriggerBoxes = true;  // a vehicle's body meets no box
        });
        floorPile->SpawnBoxes({});
        ASSERT_EQ(floorPile->CurrentBoxesCount(), 1);

        const engine::Template templ = engine::Resources::Load(path);
        ASSERT_TRUE(templ);
        engine::GameObject* carrier = engine::Instantiate(templ);
        ASSERT_NE(carrier, nullptr);
        PileOfBoxes* stack = carrier->GetComponentInChildren<PileOfBoxes>();
        ASSERT_NE(stack, nullptr);
        // Any kind is accepted, so a failure points to the stack not reaching the pile and not to
        // the rule about kinds.
        stack->AddBoxCondition = [](BoxType) { return true; };
        // The carrier's stack straight above the floor pile.
        const engine::Vector3 offset = stack->transform()->position() - carrier->transform()->position();
        // Only x and z are corrected, so the height of the stack stays as the template has it, and
        // that height is what is being tested. A stack 0.5 ahead of its carrier in z puts the
        // carrier at z = -0.5.
        carrier->transform()->SetPosition({-offset.x, 0, -offset.z});
        // The test never calls TryGiveBoxes here. The transfer has to start from the contact
        // between the two in the running world.
        world.Step(2.0f);
        EXPECT_EQ(stack->CurrentBoxesCount(), 1);
        EXPECT_EQ(floorPile->CurrentBoxesCount(), 0);
        engine::Destroy(carrier);
        engine::Destroy(floorPile->gameObject());
        // Destroy takes effect later, so the world runs on a little. Otherwise the next carrier
        // would appear at the same spot among the remains of this one.
        world.Step(0.2f);
    }
}

}  // namespace
}  // namespace game::piles_test
