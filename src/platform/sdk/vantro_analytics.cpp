// Analytics: one JSON line per call, to analytics.jsonl and to memory.
#include "platform/core/log.h"
#include "platform/sdk/vantro_state.h"
#include "platform/time/time.h"

namespace engine {
namespace {

using Fields = std::vector<std::pair<const char*, Json>>;

// Copies the characters: the line is kept in memory after the call returns, when the caller's view
// may no longer be valid.
Json Text(std::string_view text) { return Json(std::string(text)); }

// Every track call ends here, and the first may configure the SDK through Ready. Fields are
// written after frame and call, so a field using either key would replace it; the callers below
// use neither. They come by value so that their contents can be moved into the line.
void Track(const char* call, Fields fields) {
    vantro::State& s = vantro::Ready();
    Json line = Json::object();
    line["frame"] = Time::frameCount();
    line["call"] = call;
    for (auto& [key, value] : fields) line[key] = std::move(value);
    if (s.analyticsFile.is_open()) {
        s.analyticsFile << DumpJson(line) << '\n';
        // Flushing each line hands it to the system at once and brings a write failure to light in
        // the check below. Closing the file then makes is_open false, so later lines skip it until
        // the next Configure.
        s.analyticsFile.flush();
        if (!s.analyticsFile) {
            Log::Error("Vantro: writing analytics.jsonl failed; analytics kept in memory");
            s.analyticsFile.close();
        }
    }
    // Comes after the file write, because the move empties line.
    s.analytics.push_back(std::move(line));
}

// Keeps the started and completed records alike but for the call name. Tag "main", level 3, score
// 120 and an empty extra give those four fields, with extra present as an empty text rather than
// left out.
void Level(const char* call, std::string_view tag, int64_t level, int64_t score, std::string_view extra) {
    Track(call, {{"tag", Text(tag)}, {"level", level}, {"score", score}, {"extra", Text(extra)}});
}

}  // namespace

void Vantro::trackLevelStarted(std::string_view tag, int64_t level, int64_t score, std::string_view extra) {
    Level("trackLevelStarted", tag, level, score, extra);
}
void Vantro::trackLevelCompleted(std::string_view tag, int64_t level, int64_t score, std::string_view extra) {
    Level("trackLevelCompleted", tag, level, score, extra);
}
// level is text here but a number in trackLevelStarted, so a reader of the log has to look at call
// before reading it.
void Vantro::trackLevelExtraStarted(std::string_view level) {
    Track("trackLevelExtraStarted", {{"level", Text(level)}});
}
void Vantro::trackLevelExtraCompleted(std::string_view level, int64_t reward) {
    Track("trackLevelExtraCompleted", {{"level", Text(level)}, {"reward", reward}});
}
void Vantro::trackTutorialStep(std::string_view tutorial, std::string_view step) {
    Track("trackTutorialStep", {{"tutorial", Text(tutorial)}, {"step", Text(step)}});
}

// All trackEvent overloads share one call name, and parameters an overload lacks are absent from
// the line, not null. An event with integers 5 and 20 gets int1 and int2 but no text1.
void Vantro::trackEvent(std::string_view name) { Track("trackEvent", {{"name", Text(name)}}); }
void Vantro::trackEvent(std::string_view name, std::string_view text1) {
    Track("trackEvent", {{"name", Text(name)}, {"text1", Text(text1)}});
}
void Vantro::trackEvent(std::string_view name, std::string_view text1, std::string_view text2) {
    Track("trackEvent", {{"name", Text(name)}, {"text1", Text(text1)}, {"text2", Text(text2)}});
}
void Vantro::trackEvent(std::string_view name, int64_t int1, int64_t int2) {
    Track("trackEvent", {{"name", Text(name)}, {"int1", int1}, {"int2", int2}});
}
void Vantro::trackEvent(std::string_view name, int64_t int1, int64_t int2, std::string_view text1) {
    Track("trackEvent", {{"name", Text(name)}, {"int1", int1}, {"int2", int2}, {"text1", Text(text1)}});
}
void Vantro::trackEvent(std::string_view name, int64_t int1, int64_t int2, std::string_view text1,
                        std::string_view text2) {
    Track("trackEvent",
          {{"name", Text(name)}, {"int1", int1}, {"int2", int2}, {"text1", Text(text1)}, {"text2", Text(text2)}});
}

// Unlike trackEvent, this has a single form: all six fields are written even when the texts are
// empty or the integers are 0.
void Vantro::trackTagEvent(std::string_view name, std::string_view tag, int64_t int1, int64_t int2,
                           std::string_view text1, std::string_view text2) {
    Track("trackTagEvent", {{"name", Text(name)},
                            {"tag", Text(tag)},
                            {"int1", int1},
                            {"int2", int2},
                            {"text1", Text(text1)},
                            {"text2", Text(text2)}});
}

void Vantro::trackItem(std::string_view item, int64_t ownedCount, SourceType source,
                       const std::map<std::string, std::string>& data) {
    // The caller's data goes into an object of its own, so its keys cannot clash with item, count
    // or frame. An empty map leaves an empty object.
    Json custom = Json::object();
    for (const auto& [key, value] : data) custom[key] = value;
    Track("trackItem",
          {{"item", Text(item)}, {"count", ownedCount}, {"source", EnumName(source)}, {"data", std::move(custom)}});
}

void Vantro::trackClick(std::string_view screen, std::string_view button) {
    Track("trackClick", {{"screen", Text(screen)}, {"button", Text(button)}});
}

// Income and outcome lines have the same fields, and the amount is stored with the sign it came
// with; only call tells the direction.
void Vantro::trackSoftIncome(int64_t amount, int64_t total, std::string_view place) {
    Track("trackSoftIncome", {{"amount", amount}, {"total", total}, {"place", Text(place)}});
}
void Vantro::trackSoftOutcome(int64_t amount, int64_t total, std::string_view place) {
    Track("trackSoftOutcome", {{"amount", amount}, {"total", total}, {"place", Text(place)}});
}

void Vantro::trackRewardedOffer(std::string_view place, std::string_view extra) {
    Track("trackRewardedOffer", {{"place", Text(place)}, {"extra", Text(extra)}});
}

// A reference to the live list: a later track call may reallocate it, which invalidates iterators
// and element references, and Configure empties it.
const std::vector<Json>& Vantro::analyticsLog() { return vantro::Ready().analytics; }

}  // namespace engine
