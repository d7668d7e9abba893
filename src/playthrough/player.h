// Player: plays the real game headless through the input a person has, and reports its milestones.
//
// Sees (read-only): the scene, the active screen and popups, the tutorial's pointer, the quest
// record, prices and the balance. Acts only by feeding pointer presses, drags and releases in screen
// pixels to engine::Input, as the app does with window events: it drags the joystick toward the next
// corner of a navigation path to where it wants to go, and taps buttons (or what the tutorial's finger
// points at) at their on-screen rectangles. It never calls a game method to act.
//
// Plans: the tutorial's pointer while one shows (not while it leads to a zone the balance does not
// cover yet); else key cards and money lying about, a mission a desk offers (started through its
// popup's play button), the next affordable purchase (a zone on sale first, beside it only what costs
// a small share of it, and what the tutorial will ask kept back; only zones and new stations while
// the tutorial saves up), and the box chain: boxes some holder takes, carried to a holder that takes
// their kind, customers first. A level the game loads from a hangar (a mission desk's) is played by
// the levels mode's planner until the result screen's button brings the player back to that hangar.
//
// Runs on a virtual clock: each frame moves the calendar clock on by the frame's delta, and every
// random generator takes its seed from one fixed seed, so a run replays the same way.
//
// Milestones come in a fixed order, each with a budget of frames counted from the previous one. A
// milestone reached is written to the report (with its frame and game time, and a screenshot when
// the run draws); a budget run out stalls the run, and the report says the last milestone, the
// tutorial step, the screen and where the character stands. Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/json/json.h"

namespace engine {
class Button;
}

namespace playthrough {

struct Options {
    std::filesystem::path reportFile;                    // JSON, rewritten at every milestone
    std::optional<std::filesystem::path> screenshotDir;  // a picture per milestone when the run draws
    uint32_t seed = 1;
    bool trace = false;  // logs every change of goal with the situation (HANGAR_PLAY_TRACE=1 in the app)
    // The game was closed this long: the clock starts this long after the last moment the save shows
    // the game running (0: at the route's fixed start).
    int awaySeconds = 0;
};

struct Milestone {
    std::string name;
    int64_t budgetFrames = 0;  // from the previous milestone
    std::function<bool()> reached;
};

struct ReachedMilestone {
    std::string name;
    int64_t frame = 0;
    float gameTime = 0;
};

// The route of the hangar game, in order.
std::vector<Milestone> HangarRoute();

// Where the player wants to go, chosen by a mode of its own.
struct Goal {
    engine::Vector3 where{0, 0, 0};
    std::string name;
    bool straight = false;  // walk straight at it, not along the navigation path
    bool stay = false;      // stand there while nothing visible changes (a fire to put out)
};

// A mode's own play (the levels mode: level_planner.h). It sees the game as the player does and
// says where to go and what to press; the player does it with the pointer.
class Planner {
public:
    virtual ~Planner() = default;
    // Once a frame, before the player acts.
    virtual void BeforeFrame(int64_t /*frame*/) {}
    // A button to press among those a person could press now (each on screen for a moment).
    virtual engine::Button* ChooseButton(const std::vector<engine::Button*>& /*pressable*/) { return nullptr; }
    // Where to walk; none: the finger stays up.
    virtual std::optional<Goal> ChooseGoal() = 0;
    // A tap on the playfield wanted now (away from every button).
    virtual bool WantsTap() { return false; }
    // The mode's part of the report and of a stall's situation.
    virtual void Report(engine::Json& /*report*/) const {}
    virtual std::string Situation() const { return {}; }
};

class LevelPlanner;

class Player {
public:
    explicit Player(Options options, std::vector<Milestone> route = HangarRoute(),
                    std::unique_ptr<Planner> planner = nullptr);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Joins the frame loop before the input system, and fixes the clock and the seeds.
    void Install();

    bool Finished() const { return finished_; }
    bool Stalled() const { return stalled_; }
    bool Done() const { return finished_ || stalled_; }
    // 0 when every milestone (or the one to end at) was reached, 3 when the run stalled, 4 when it was cut short.
    int ExitCode() const;
    // Writes the report as it stands (the app calls it when the frame count runs out).
    void WriteReport();

    const std::vector<ReachedMilestone>& reached() const { return reached_; }
    int64_t frame() const { return frame_; }

private:
    void OnFrame(float dt);
    void CheckMilestones();
    void Act();
    std::string Situation() const;
    // The mode's planner, or while the route plays a mission level, the levels planner.
    Planner* ActivePlanner() const;
    void FollowMissions();

    Options options_;
    std::vector<Milestone> route_;
    std::vector<ReachedMilestone> reached_;
    size_t next_ = 0;
    int64_t frame_ = 0;
    int64_t sinceMilestone_ = 0;
    bool finished_ = false;
    bool stalled_ = false;
    std::string stall_;
    int system_ = -1;

    struct Hand;
    std::unique_ptr<Hand> hand_;
    struct Plan;
    std::unique_ptr<Plan> plan_;
    std::unique_ptr<Planner> planner_;
    std::unique_ptr<LevelPlanner> missions_;  // the route's mission levels
    std::string hangarScene_;                 // the hangar the route last stood in
};

}  // namespace playthrough
