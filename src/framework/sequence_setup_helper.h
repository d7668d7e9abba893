// SequenceSetupHelper: the level order, owned by LevelService.
//
// Turns the number of completed regular levels into the next level's scene name through the groups
// in play (LevelsData.groupsList). The first pass plays the groups in order with all their levels;
// after it every next group is drawn at random among the others and levels whose name contains
// "tutorial" (any case) are left out. The progress lives in the preference store ("GroupNumber",
// "NextGroupNumber" (-1: not chosen yet), "LevelOnGroupStart"); the current group's list is rebuilt
// at the first choice of every run. A group whose list comes out empty is passed over like a
// finished group; with no group in play, or every group empty, the choice throws "Set at least one
// group".
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace game {

class LevelsData;

class SequenceSetupHelper {
public:
    LevelsData* data = nullptr;

    // data = DataHub.instance.levels.
    void Initialize();
    void Initialize(LevelsData* levels) { data = levels; }

    std::string GetCalculatedLevelForNumber(int number);
    // The special group's level at `number` modulo its length; empty (logged) without one.
    std::string GetSpecialLevelForNumber(int number) const;
    // The levels of all groups in play joined; the one at number - 1, clamped to the list.
    std::string GetLevelByNumber(int number) const;
    int ChooseGroupNumber(int currentNumber, bool repeating) const;

    int LastGroupNumber() const;
    void SetLastGroupNumber(int value);
    int NextGroupNumber() const;
    void SetNextGroupNumber(int value);
    int LevelOnGroupStart() const;
    void SetLevelOnGroupStart(int value);
    const std::optional<std::vector<std::string>>& CurrentLevelsSequence() const { return currentLevelsSequence; }
    int LevelNumberInGroup() const { return levelNumberInGroup; }

private:
    int GroupCount() const;
    std::vector<std::string> TakeGroup(int index, bool withoutTutorials) const;
    // The first group after `after` (wrapping) that has levels under the filter; -1 when none has.
    int NextGroupWithLevels(int after, bool withoutTutorials) const;
    void CorrectNextGroup();
    void StartNextGroup(int number, bool repeating, bool withoutTutorials);

    std::optional<std::vector<std::string>> currentLevelsSequence;
    int levelNumberInGroup = 0;
};

}  // namespace game
