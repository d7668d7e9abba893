/*
 * Starts sounds as objects cloned from a template, keeps them registered per kind and removes them
 * once they stop. Play looks the kind up in the sound data, applies the settings and adds the new
 * wrapper to activeSounds; Tick, driven by TimeService, takes finished wrappers out again. The
 * availability switches store a setting and then adjust the volume of what is registered through
 * ApplyCategory. A kind has a key in activeSounds only while its list holds something, and Play's
 * single-copy check relies on that.
 */
#include "framework/sound_service.h"

#include <algorithm>

#include "framework/data_hub.h"
#include "framework/input_manager.h"
#include "framework/level_controller.h"
#include "framework/level_service.h"
#include "framework/service_hub.h"
#include "framework/start_up.h"
#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"

namespace game {
namespace {

constexpr const char* kSoundKey = "IsSoundEnabled";
constexpr const char* kMusicKey = "IsMusicEnabled";

engine::Transform* SoundParent() {
    GameManager* manager = GameManager::Instance();
    return manager ? manager->transform() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- SoundData

const SoundInfo* SoundData::GetAudio(SoundType type) const {
    // The result points into infos, so it holds only as long as that vector is not changed.
    const auto it = std::find_if(infos.begin(), infos.end(), [type](const SoundInfo& i) { return i.key == type; });
    return it == infos.end() ? nullptr : &*it;
}

// ---------------------------------------------------------------- SoundWrapper

void SoundWrapper::Awake() {
    // A source already set on the component wins over the one looked up on the object.
    if (!source) source = gameObject()->GetComponent<engine::AudioSource>();
}

void SoundWrapper::Initialize(const SoundInfo& sound) {
    type_ = sound.key;
    category_ = sound.category;
    // The authored volume is kept apart from the audio source's current one, so a muted sound can
    // return to it.
    initialVolume = sound.volume;
    engine::AudioSource* audio = source.Get();
    if (!audio) return;
    audio->SetClip(sound.clip);
    audio->SetVolume(sound.volume);
    audio->SetLoop(sound.isLoop);
    audio->Play();
}

void SoundWrapper::RestoreDefaultVolume() { SetVolume(initialVolume); }

void SoundWrapper::SetVolume(float volume) {
    if (engine::AudioSource* audio = source.Get()) audio->SetVolume(volume);
}

// A wrapper without an audio source reports false, so the next Tick removes it as finished.
bool SoundWrapper::IsPlaying() const {
    const engine::AudioSource* audio = source.Get();
    return audio && audio->isPlaying();
}

// ---------------------------------------------------------------- SoundService

SoundService::SoundService(TimeService* time) : time_(time) {
    // The data pointer is read once, so the DataHub has to exist before this constructor runs;
    // with data left null each Play finds no entry and returns null.
    if (DataHub* hub = DataHub::instance.Get()) data = hub->sound;
    // time_ is borrowed and used again in the destructor, so the TimeService must outlive this
    // object.
    if (time_) time_->SubscribeOnUpdate(this, &SoundService::Tick, TimeService::UpdateType::Default);
}

SoundService::~SoundService() {
    if (time_) time_->UnsubscribeFromUpdate(this, &SoundService::Tick, TimeService::UpdateType::Default);
}

// A key that was never stored reads as 1, so both settings start switched on.
bool SoundService::IsSoundEnabled() const { return engine::PlayerPrefs::GetInt(kSoundKey, 1) == 1; }
bool SoundService::IsMusicEnabled() const { return engine::PlayerPrefs::GetInt(kMusicKey, 1) == 1; }
void SoundService::SetIsSoundEnabled(bool enabled) { engine::PlayerPrefs::SetInt(kSoundKey, enabled ? 1 : 0); }
void SoundService::SetIsMusicEnabled(bool enabled) { engine::PlayerPrefs::SetInt(kMusicKey, enabled ? 1 : 0); }

SoundWrapper* SoundService::Play(SoundType type) {
    const SoundInfo* info = data ? data->GetAudio(type) : nullptr;
    if (!info) {
        // This check comes before the settings are looked at, so a missing entry is logged even
        // while sounds are off.
        if (std::find(reportedMissing_.begin(), reportedMissing_.end(), type) == reportedMissing_.end()) {
            reportedMissing_.push_back(type);
            engine::Log::Error("SoundService: no sound authored for " + engine::EnumName(type));
        }
        return nullptr;
    }
    if (info->category == SoundCategory::Sound && !IsSoundEnabled()) return nullptr;
    if (!info->allowMultiple && activeSounds.count(type)) return nullptr;

    engine::GameObject* object = engine::Instantiate(data->SoundWrapperTemplate(), SoundParent());
    SoundWrapper* wrapper = object ? object->GetComponent<SoundWrapper>() : nullptr;
    if (!wrapper) {
        if (object) engine::Destroy(object);
        return nullptr;
    }
    // Without a GameManager the object has no parent to carry it across scene loads, so it is made
    // persistent itself.
    if (!SoundParent()) engine::DontDestroyOnLoad(object);
    wrapper->Initialize(*info);
    activeSounds[type].push_back(wrapper);
    // Must follow Initialize, which sets the authored volume. An entry at 0.6 started with music
    // off plays at 0 but keeps initialVolume 0.6, which ApplyCategory restores when music is
    // switched on.
    if (info->category == SoundCategory::Music && !IsMusicEnabled()) wrapper->SetVolume(0);
    return wrapper;
}

void SoundService::PlayAtPosition(SoundType type, const engine::Vector3& position) {
    game::LevelService* levels = ServiceHub::LevelService();
    LevelController* controller = levels ? levels->ActiveLevelController() : nullptr;
    engine::Camera* camera = controller ? controller->GameCamera() : nullptr;
    // Visibility is tested only now, at the start; a sound refused here is not started later when
    // the position comes into view.
    if (!camera || !Tools::UI::UIBecameVisibleListener::IsVisible(position, camera)) return;
    if (SoundWrapper* wrapper = Play(type)) wrapper->transform()->SetPosition(position);
}

void SoundService::ChangeSoundAvailability(bool isAvailable) {
    // An unchanged setting ends here, so registered volumes are adjusted only on a real switch.
    // SetIsSoundEnabled alone stores the value and leaves running sounds as they are.
    if (isAvailable == IsSoundEnabled()) return;
    SetIsSoundEnabled(isAvailable);
    ApplyCategory(SoundCategory::Sound, isAvailable);
}

void SoundService::ChangeMusicAvailability(bool isAvailable) {
    if (isAvailable == IsMusicEnabled()) return;
    SetIsMusicEnabled(isAvailable);
    ApplyCategory(SoundCategory::Music, isAvailable);
}

void SoundService::ApplyCategory(SoundCategory category, bool isOn) {
    for (auto& [type, list] : activeSounds) {
        for (const engine::Ref<SoundWrapper>& ref : list) {
            SoundWrapper* wrapper = ref.Get();
            // A registered object may have been destroyed since the last Tick, so the reference
            // can be empty here.
            if (!wrapper || wrapper->Category() != category) continue;
            // Muted sounds keep running at volume 0, so one switched back on is heard from where
            // it has got to, not from its start.
            if (isOn) wrapper->RestoreDefaultVolume();
            else wrapper->SetVolume(0);
        }
    }
}

size_t SoundService::ActiveCount(SoundType type) const {
    const auto it = activeSounds.find(type);
    return it == activeSounds.end() ? 0 : it->second.size();
}

void SoundService::Tick(float) {
    for (const auto& [type, list] : activeSounds)
        for (const engine::Ref<SoundWrapper>& ref : list) {
            // An object destroyed from outside (its parent went) counts as finished too.
            const SoundWrapper* wrapper = ref.Get();
            if (!wrapper || !wrapper->IsPlaying()) listForDestroy.emplace_back(type, ref);
        }
    for (auto it = listForDestroy.rbegin(); it != listForDestroy.rend(); ++it) {
        auto found = activeSounds.find(it->first);
        if (found == activeSounds.end()) continue;
        std::vector<engine::Ref<SoundWrapper>>& list = found->second;
        const auto pos = std::find(list.begin(), list.end(), it->second);
        if (pos != list.end()) list.erase(pos);
        // Dropping the empty list keeps the rule that a key means a registered sound; otherwise a
        // kind with allowMultiple false could never play again. It also invalidates found and
        // list, so neither may be used after this line.
        if (list.empty()) activeSounds.erase(found);
        // The whole sound object goes, not just its wrapper; for one already destroyed only the
        // registration had to be removed.
        if (SoundWrapper* wrapper = it->second.Get()) engine::Destroy(wrapper->gameObject());
    }
    listForDestroy.clear();
}

}  // namespace game
