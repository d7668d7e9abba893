// The character subsystem's services in the registry, as far as start-up builds them: the skin
// service (ServiceHub.CharacterSkin) and the character progress service (ServiceHub.Progress). Their
// cosmetic items, character types and crafting come with the character work.
#pragma once

namespace game {

class EventsService;
class HangarService;

class CharacterSkinService {
public:
    explicit CharacterSkinService(EventsService* events) : events_(events) {}
    CharacterSkinService(const CharacterSkinService&) = delete;
    CharacterSkinService& operator=(const CharacterSkinService&) = delete;

    EventsService* events() const { return events_; }

private:
    EventsService* events_;
};

class CharacterProgressService {
public:
    CharacterProgressService(EventsService* events, HangarService* hangar) : events_(events), hangar_(hangar) {}
    CharacterProgressService(const CharacterProgressService&) = delete;
    CharacterProgressService& operator=(const CharacterProgressService&) = delete;

    EventsService* events() const { return events_; }
    HangarService* hangar() const { return hangar_; }

private:
    EventsService* events_;
    HangarService* hangar_;
};

// Registers the data assets and the service factories of this library.
void RegisterCharacterServices();

}  // namespace game
