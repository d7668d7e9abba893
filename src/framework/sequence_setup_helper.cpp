/*
 * Turns a running level number into a level name by moving through groups of levels. The current
 * group, the next group and the number at which the current one began are kept in PlayerPrefs,
 * while the current group's names are cached in currentLevelsSequence. Initialize has to fetch the
 * group list first, because GetCalculatedLevelForNumber throws without one. The special and flat
 * lookups leave the stored progress alone.
 */
#include "framework/sequence_setup_helper.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "framework/data_hub.h"
#include "framework/levels_data.h"
#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"

namespace game {
namespace {

constexpr const char* kGroupKey = "GroupNumber";
constexpr const char* kNextGroupKey = "NextGroupNumber";
constexpr const char* kGroupStartKey = "LevelOnGroupStart";
constexpr const char* kNoGroups = "Set at least one group";

bool IsTutorial(std::string name) {
    // Passing a negative char to tolower is undefined, hence the unsigned parameter.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return name.find("tutorial") != std::string::npos;
}

}  // namespace

void SequenceSetupHelper::Initialize() {
    DataHub* hub = DataHub::instance.Get();
    data = hub ? hub->levels : nullptr;
}

int SequenceSetupHelper::LastGroupNumber() const { return engine::PlayerPrefs::GetInt(kGroupKey, 0); }
void SequenceSetupHelper::SetLastGroupNumber(int value) { engine::PlayerPrefs::SetInt(kGroupKey, value); }
// The default of -1 is outside any list, so CorrectNextGroup chooses a group on first use.
int SequenceSetupHelper::NextGroupNumber() const { return engine::PlayerPrefs::GetInt(kNextGroupKey, -1); }
void SequenceSetupHelper::SetNextGroupNumber(int value) { engine::PlayerPrefs::SetInt(kNextGroupKey, value); }
int SequenceSetupHelper::LevelOnGroupStart() const { return engine::PlayerPrefs::GetInt(kGroupStartKey, 0); }
void SequenceSetupHelper::SetLevelOnGroupStart(int value) { engine::PlayerPrefs::SetInt(kGroupStartKey, value); }

int SequenceSetupHelper::GroupCount() const { return data ? int(data->groupsList.size()) : 0; }

std::vector<std::string> SequenceSetupHelper::TakeGroup(int index, bool withoutTutorials) const {
    if (index < 0 || index >= GroupCount()) return {};
    const LevelsGroupSettings* group = data->groupsList[size_t(index)];
    // The names are copied, so leaving out the tutorials does not change the shared settings.
    std::vector<std::string> levels = group ? group->levels : std::vector<std::string>{};
    if (withoutTutorials) std::erase_if(levels, IsTutorial);
    return levels;
}

int SequenceSetupHelper::ChooseGroupNumber(int currentNumber, bool repeating) const {
    // The result may equal the group count after the last group; CorrectNextGroup replaces such a
    // value before it is used.
    if (!repeating) return currentNumber + 1;
    const int count = GroupCount();
    if (count <= 1) return 0;
    if (currentNumber < 0 || currentNumber >= count) return RandomLevelIndex(count);
    // Drawing from one group fewer and stepping over the current one avoids an immediate repeat.
    // With 4 groups and group 1 current, draws of 0, 1, 2 become 0, 2, 3.
    const int drawn = RandomLevelIndex(count - 1);
    return drawn >= currentNumber ? drawn + 1 : drawn;
}

void SequenceSetupHelper::CorrectNextGroup() {
    const int count = GroupCount();
    const int next = NextGroupNumber();
    if (next >= 0 && next < count) return;
    const int last = LastGroupNumber();
    // With 3 groups, a last group of 1 is followed by 2, while a last group of 2 leads to a random
    // choice between 0 and 1.
    SetNextGroupNumber(ChooseGroupNumber(last, last >= count - 1));
}

// Makes the stored next group current and chooses its successor straight away. The stored number
// is used as it is, so CorrectNextGroup must have run before.
void SequenceSetupHelper::StartNextGroup(int number, bool repeating, bool withoutTutorials) {
    const int group = NextGroupNumber();
    SetLastGroupNumber(group);
    SetNextGroupNumber(ChooseGroupNumber(group, repeating));
    SetLevelOnGroupStart(number);
    currentLevelsSequence = TakeGroup(group, withoutTutorials);
}

std::string SequenceSetupHelper::GetCalculatedLevelForNumber(int number) {
    const int count = GroupCount();
    if (count == 0) throw std::runtime_error(kNoGroups);
    // The next group is chosen from the stored group as it is; only then is a group beyond the list
    // (a shortened remote list, or a damaged store) brought back into it.
    CorrectNextGroup();
    if (const int last = LastGroupNumber(); last < 0 || last >= count)
        SetLastGroupNumber(((last % count) + count) % count);

    int total = 0;
    for (const LevelsGroupSettings* group : data->groupsList) total += group ? int(group->levels.size()) : 0;
    // Groups of 5 and 10 levels give a total of 15: number 14 is still in the first pass, while 15
    // begins random groups without tutorials.
    const bool firstPass = number < total;
    // In the first pass the order turns random once the next group is the last one, as no group
    // follows it.
    const bool repeating = firstPass ? NextGroupNumber() == count - 1 : true;
    const bool withoutTutorials = !firstPass;

    if (!currentLevelsSequence) currentLevelsSequence = TakeGroup(LastGroupNumber(), withoutTutorials);
    int position = 0;
    // For a group of 10 levels begun at number 5, number 8 gives position 3 and number 15 moves on
    // to the next group.
    if (number - LevelOnGroupStart() >= int(currentLevelsSequence->size())) {
        StartNextGroup(number, repeating, withoutTutorials);
    } else {
        position = number - LevelOnGroupStart();
        // A number below the stored start restarts the current group from its first level at that
        // number.
        if (position < 0) {
            SetLevelOnGroupStart(number);
            position = 0;
        }
    }
    // A group left empty (by the remote list or without its tutorials) is passed over. Random draws
    // may keep landing on empty groups: after as many tries as there are groups the next group that
    // has levels is taken, and only when none has any is that an error.
    for (int tries = 0; currentLevelsSequence->empty(); ++tries) {
        if (tries == count) {
            const int next = NextGroupWithLevels(LastGroupNumber(), withoutTutorials);
            if (next < 0) throw std::runtime_error(kNoGroups);
            // This index is in range, so CorrectNextGroup keeps it, and its group has levels, so
            // the loop ends after this round.
            SetNextGroupNumber(next);
        }
        CorrectNextGroup();
        // The flag is worked out again because the stored next group has changed since the first
        // calculation.
        StartNextGroup(number, firstPass ? NextGroupNumber() == count - 1 : true, withoutTutorials);
        position = 0;
    }
    levelNumberInGroup = position;
    return (*currentLevelsSequence)[size_t(position)];
}

int SequenceSetupHelper::NextGroupWithLevels(int after, bool withoutTutorials) const {
    const int count = GroupCount();
    // Counting up to count makes the starting group the last candidate: after group 2 of 3 the
    // order is 0, 1, 2.
    for (int step = 1; step <= count; ++step) {
        const int index = (((after + step) % count) + count) % count;
        if (!TakeGroup(index, withoutTutorials).empty()) return index;
    }
    return -1;
}

std::string SequenceSetupHelper::GetSpecialLevelForNumber(int number) const {
    const LevelsGroupSettings* special = data ? data->spacialLevelGroup : nullptr;
    if (!special || special->levels.empty()) {
        engine::Log::Error("SequenceSetupHelper: the special level group is empty");
        return {};
    }
    const int count = int(special->levels.size());
    // Numbers wrap around in both directions: with 4 levels, 5 gives index 1 and -1 gives index 3.
    return special->levels[size_t(((number % count) + count) % count)];
}

std::string SequenceSetupHelper::GetLevelByNumber(int number) const {
    std::vector<std::string> all;
    if (data)
        for (const LevelsGroupSettings* group : data->groupsList)
            if (group) all.insert(all.end(), group->levels.begin(), group->levels.end());
    if (all.empty()) {
        engine::Log::Error("SequenceSetupHelper: no level in the groups in play");
        return {};
    }
    // Numbers count from 1 here; 0 or less gives the first level, and a number past the end gives
    // the last.
    const int index = std::clamp(number - 1, 0, int(all.size()) - 1);
    return all[size_t(index)];
}

}  // namespace game
