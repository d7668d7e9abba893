// LevelPlanner: the play-through player's levels mode. It plays a list of levels, each from its start,
// and brings the player back to the hangar it came from after each.
//
// For each level, from the hangar: the level is loaded the way the game loads a chosen level, then
// everything else is the player's own pointer. In a carry or timed level it takes the piles the open
// cars want (or the ones a repainter turns into them, or trash for a bin) and carries them to the
// cars; a goal the floor's paths do not reach is reached through the level's own mechanics: a button
// or switcher that opens a door, a teleport pad whose exit reaches it, a lift, or straight up a climb.
// In a throwing level it taps when the shown trajectory ends in a car. On the result scene it
// presses the item-unlock screen's close button and the result screen's continue button.
//
// Milestones per level: "<level>: started", "<level>: finished" (a carry or throwing level with
// every car filled, a timed one with at least one car filled before the clock ran out) and
// "<level>: back in <hangar>". The report holds, per level, its mode, the mechanics found in its
// scene, the frames from its start to its finish and the boxes delivered. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "playthrough/player.h"

namespace playthrough {

struct LevelRecord {
    std::string name;
    std::string mode;
    std::vector<std::string> mechanics;
    int64_t startFrame = -1;
    int64_t finishFrame = -1;
    int64_t backFrame = -1;
    int boxesDelivered = 0;
    int carsFilled = 0;
    std::string hangar;  // the hangar the level was started from
};

class LevelPlanner : public Planner {
public:
    explicit LevelPlanner(std::vector<std::string> levels);

    // The milestones of the levels, in order, with their budgets.
    std::vector<Milestone> Route();

    void BeforeFrame(int64_t frame) override;
    engine::Button* ChooseButton(const std::vector<engine::Button*>& pressable) override;
    std::optional<Goal> ChooseGoal() override;
    bool WantsTap() override;
    void Report(engine::Json& report) const override;
    std::string Situation() const override;

    const std::vector<LevelRecord>& records() const { return records_; }

    // The route's use: plays `level`, which the game loads from a hangar's mission desk, and brings the
    // player back through the result screen to `hangar`. Following() holds until it is back there.
    void Follow(const std::string& level, const std::string& hangar);
    bool Following() const { return following_; }

private:
    enum class Phase { ToStart, Playing, Finished };
    LevelRecord* Current();
    void Watch();
    std::optional<Goal> Reach(const Goal& goal);
    std::optional<Goal> CarryGoal();
    Goal AroundObstacle(const Goal& goal);

    std::vector<LevelRecord> records_;
    size_t current_ = 0;
    Phase phase_ = Phase::ToStart;
    int64_t frame_ = 0;
    int64_t loadAskedAt_ = -1;
    std::map<uint64_t, int> deliveredByTarget_;
    std::map<uint64_t, bool> filledByTarget_;
    std::string lastHelper_;
    int64_t lastAimTap_ = -1000;
    int64_t liftSince_ = -1;
    int lastCarried_ = 0;
    int64_t carriedSince_ = 0;
    engine::Vector3 stillAt_{0, 0, 0};  // where the character has stood since stillSince_
    int64_t stillSince_ = 0;
    engine::Vector3 sidestep_{0, 0, 0};
    int64_t sidestepUntil_ = -1;
    bool sidestepLeft_ = true;
    bool following_ = false;
};

// "--script levels": the player with the levels mode over `levels`.
std::unique_ptr<Player> MakeLevelsPlayer(Options options, std::vector<std::string> levels);

}  // namespace playthrough
