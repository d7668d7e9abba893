// The data hub of authored data assets, and the run-time store that carries records between scenes.
//
// DataHub is the component of the template at resource path "DataHub", instantiated under the
// "GameManager" object at start-up; the first one becomes DataHub::instance and a later copy
// destroys its own object. Its twelve references are set in the template. The assets of later
// subsystems are held as plain data assets and read through typed accessors that those subsystems'
// code instantiates (DataHub::instance->BoxesData() once character/boxes_data.h is included).
//
// GamePersistentData keeps, for one run only, one record per record type (sessionSavedData), and the
// preference flag "WasIntroductionComicsShown" (any value but 0 is true).
#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "framework/debug_options.h"
#include "framework/haptics.h"
#include "framework/levels_data.h"
#include "framework/money.h"
#include "framework/sound_service.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/scene/resources.h"

namespace game {

// The empty base of the per-step records of quests and tutorial steps (polymorphic, so a step can
// tell its runner's record from another's).
class StateData {
public:
    virtual ~StateData() = default;
};

// One step of a sequence (a tutorial step or a quest). The runner calls OnStateEnter once with its own
// StateData subclass, Update every frame while the step is current, and OnStateExit once when it drops
// the step, finished or not. A step may report its end from inside OnStateEnter.
class ISequenceState {
public:
    virtual ~ISequenceState() = default;
    virtual void OnStateEnter(StateData* data) = 0;
    virtual void OnStateExit() = 0;
    virtual void Update() = 0;
};

class GamePersistentData : public engine::DataAsset {
public:
    // The base of records carried between scenes (the finished level's record derives from it).
    class Data {
    public:
        virtual ~Data() = default;
    };

    std::unordered_map<std::type_index, std::shared_ptr<Data>> sessionSavedData;

    // Stores `data` under `type`, replacing a record stored there.
    void SaveData(std::shared_ptr<Data> data, std::type_index type);
    // The record under `type`, or null.
    std::shared_ptr<Data> GetData(std::type_index type) const;

    template <typename T>
    void SaveData(std::shared_ptr<T> data) {
        SaveData(std::static_pointer_cast<Data>(std::move(data)), std::type_index(typeid(T)));
    }
    template <typename T>
    std::shared_ptr<T> GetData() const {
        return std::dynamic_pointer_cast<T>(GetData(std::type_index(typeid(T))));
    }

    bool WasIntroductionComicsShown() const;
    void SetWasIntroductionComicsShown(bool shown);

    static void Describe(engine::Fields<GamePersistentData>&) {}
};

// Later subsystems' assets (defined in their libraries).
class BoxesData;
class CharacterItemsData;
class CharactersData;
class HangarData;
class TutorialData;
class QuestsData;

class DataHub : public engine::Component {
public:
    static engine::Ref<DataHub> instance;

    engine::DataAsset* boxes = nullptr;
    game::MoneyData* money = nullptr;
    game::LevelsData* levels = nullptr;
    game::GamePersistentData* data = nullptr;
    game::CheatsData* cheats = nullptr;
    game::TapticData* taptic = nullptr;
    engine::DataAsset* items = nullptr;
    engine::DataAsset* characters = nullptr;
    engine::DataAsset* hangar = nullptr;
    game::SoundData* sound = nullptr;
    engine::DataAsset* tutorial = nullptr;
    engine::DataAsset* quests = nullptr;

    template <typename T = game::BoxesData>
    T* BoxesData() const {
        return dynamic_cast<T*>(boxes);
    }
    game::MoneyData* MoneyData() const { return money; }
    game::LevelsData* LevelsData() const { return levels; }
    game::GamePersistentData* GamePersistentData() const { return data; }
    game::CheatsData* CheatsData() const { return cheats; }
    game::TapticData* TapticData() const { return taptic; }
    template <typename T = game::CharacterItemsData>
    T* Items() const {
        return dynamic_cast<T*>(items);
    }
    template <typename T = game::CharactersData>
    T* Characters() const {
        return dynamic_cast<T*>(characters);
    }
    template <typename T = game::HangarData>
    T* Hangar() const {
        return dynamic_cast<T*>(hangar);
    }
    game::SoundData* Sound() const { return sound; }
    template <typename T = game::TutorialData>
    T* Tutorial() const {
        return dynamic_cast<T*>(tutorial);
    }
    template <typename T = game::QuestsData>
    T* Quests() const {
        return dynamic_cast<T*>(quests);
    }

    // Drops the cached object templates of the box data, then of the hangar data (before every load).
    static void ClearSavedData();

    void Awake() override;

    static void Describe(engine::Fields<DataHub>& f) {
        f("boxes", &DataHub::boxes)("money", &DataHub::money)("levels", &DataHub::levels)("data", &DataHub::data)(
            "cheats", &DataHub::cheats)("taptic", &DataHub::taptic)("items", &DataHub::items)(
            "characters", &DataHub::characters)("hangar", &DataHub::hangar)("sound", &DataHub::sound)(
            "tutorial", &DataHub::tutorial)("quests", &DataHub::quests);
    }
};

}  // namespace game
