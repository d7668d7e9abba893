// Sound: the sound kinds, the sound data asset, the sound object and SoundService (ServiceHub.Sound).
//
// Every kind the game plays is one SoundInfo of SoundData (DataHub.instance.sound). Play makes a new
// sound object from the data's template under the persistent "GameManager" object (so sounds outlive
// scene loads), gives it the entry's clip, volume and loop flag and starts it; the service keeps the
// objects still registered per kind. A kind with allowMultiple false refuses a second copy while one
// is registered. The two settings "IsSoundEnabled" and "IsMusicEnabled" (on only at exactly 1):
// with sounds off a Sound entry plays nothing; music always plays, at volume 0 while music is off, so
// switching it on is heard at once. Switching a setting mutes or restores what is registered of that
// category; category None is touched by neither.
//
// Finished objects are removed on TimeService's per-frame tick: the walk only queues them, the queue
// is then taken from its end (no list changes while the dictionary is walked). A looping sound is
// never removed. A kind without an entry, or an entry without a clip, plays nothing; the first is
// logged once per kind. Main thread only.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "framework/time_service.h"
#include "platform/audio/audio.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/json/enum_traits.h"
#include "platform/scene/component.h"
#include "platform/scene/resources.h"

namespace game {

enum class SoundType : int {
    None = 0,
    BoxAdd = 1,
    BoxAdd2 = 2,
    ZoneOpen = 3,
    Upgrade = 4,
    Click = 5,
    Cash = 6,
    ClientApproach1 = 7,
    ClientApproach2 = 8,
    ClientApproach3 = 9,
    BackgroundMusic = 150,
};
ENGINE_ENUM(SoundType, None, BoxAdd, BoxAdd2, ZoneOpen, Upgrade, Click, Cash, ClientApproach1, ClientApproach2,
            ClientApproach3, BackgroundMusic)

// Which player setting mutes an entry; None is muted by neither.
enum class SoundCategory : int { None = 0, Sound = 1, Music = 2 };
ENGINE_ENUM(SoundCategory, None, Sound, Music)

// One authored sound (a record inside SoundData).
class SoundInfo {
public:
    SoundType key = SoundType::None;
    SoundCategory category = SoundCategory::Sound;
    engine::AudioClip clip;
    float volume = 1;
    bool isLoop = false;
    bool allowMultiple = true;

    SoundCategory Category() const { return category; }
    const engine::AudioClip& Clip() const { return clip; }
    float Volume() const { return volume; }
    bool IsLoop() const { return isLoop; }
    bool AllowMultiple() const { return allowMultiple; }

    static void Describe(engine::Fields<SoundInfo>& f) {
        f("key", &SoundInfo::key)("category", &SoundInfo::category)("clip", &SoundInfo::clip)(
            "volume", &SoundInfo::volume)("isLoop", &SoundInfo::isLoop)("allowMultiple", &SoundInfo::allowMultiple);
    }
};

class SoundData : public engine::DataAsset {
public:
    std::vector<SoundInfo> infos;
    engine::Template soundWrapperTemplate;

    const engine::Template& SoundWrapperTemplate() const { return soundWrapperTemplate; }
    // The first entry for `type`, or null.
    const SoundInfo* GetAudio(SoundType type) const;

    static void Describe(engine::Fields<SoundData>& f) {
        f("infos", &SoundData::infos)("soundWrapperTemplate", &SoundData::soundWrapperTemplate);
    }
};

// The component of a sound object (the template carries it with an AudioSource).
class SoundWrapper : public engine::Component {
public:
    engine::Ref<engine::AudioSource> source;
    float initialVolume = 1;

    SoundType Type() const { return type_; }
    SoundCategory Category() const { return category_; }

    void Awake() override;
    // Takes the entry's kind, category, clip, volume and loop flag and starts playing.
    void Initialize(const SoundInfo& sound);
    void RestoreDefaultVolume();
    void SetVolume(float volume);
    bool IsPlaying() const;

    static void Describe(engine::Fields<SoundWrapper>& f) {
        f("source", &SoundWrapper::source)("initialVolume", &SoundWrapper::initialVolume);
    }

private:
    SoundType type_ = SoundType::None;
    SoundCategory category_ = SoundCategory::None;
};

class SoundService {
public:
    explicit SoundService(TimeService* time);
    ~SoundService();
    SoundService(const SoundService&) = delete;
    SoundService& operator=(const SoundService&) = delete;

    // The started sound, or null when nothing plays.
    SoundWrapper* Play(SoundType type);
    // Plays only when there is an active level controller and `position` is in its camera's viewport.
    void PlayAtPosition(SoundType type, const engine::Vector3& position);

    bool IsSoundEnabled() const;
    bool IsMusicEnabled() const;
    void SetIsSoundEnabled(bool enabled);
    void SetIsMusicEnabled(bool enabled);
    void ChangeSoundAvailability(bool isAvailable);
    void ChangeMusicAvailability(bool isAvailable);

    // Registered objects of a kind (tests, debug overlay).
    size_t ActiveCount(SoundType type) const;
    bool HasActiveKey(SoundType type) const { return activeSounds.count(type) > 0; }

private:
    void Tick(float dt);
    void ApplyCategory(SoundCategory category, bool isOn);

    SoundData* data = nullptr;
    std::map<SoundType, std::vector<engine::Ref<SoundWrapper>>> activeSounds;
    std::vector<std::pair<SoundType, engine::Ref<SoundWrapper>>> listForDestroy;
    std::vector<SoundType> reportedMissing_;
    TimeService* time_ = nullptr;
};

}  // namespace game
