/*
 * Checks which sounds SoundService plays, at what volume and for how long. The fixture puts the
 * authored SoundData into a DataHub and builds a TimeService with a SoundService on top of it.
 * Play() returns a wrapper or null, the two switches are kept in PlayerPrefs, and finished sounds
 * leave on a later tick, so the tests step the world before they look for removal.
 */
#include <gtest/gtest.h>

#include "framework/data_hub.h"
#include "framework/register.h"
#include "framework/sound_service.h"
#include "platform/prefs/player_prefs.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resources.h"
#include "support/test_world.h"

namespace game {
namespace {

// The game's authored sound data (real clips and template) with a service of its own.
struct SoundTest : ::testing::Test {
    testing_support::TestWorld world;
    std::unique_ptr<TimeService> time;
    // Built with a raw pointer to the time service, so it is created after it and released before
    // it in TearDown.
    std::unique_ptr<SoundService> sound;
    SoundData* data = nullptr;
    std::vector<SoundInfo> authored;

    void SetUp() override {
        RegisterFrameworkComponents();
        engine::RegisterAudioComponents();
        data = engine::DataAssets::Get<SoundData>("SoundData");
        ASSERT_NE(data, nullptr);
        // The tests change entries in place, so a full copy is kept to write back.
        authored = data->infos;
        engine::GameObject* hub = engine::GameObject::Create("DataHub");
        hub->AddComponent<DataHub>()->sound = data;
        time = std::make_unique<TimeService>();
        sound = std::make_unique<SoundService>(time.get());
    }
    void TearDown() override {
        sound.reset();
        time.reset();
        data->infos = authored;  // the asset lives for the run
    }
    // Gives write access to the shared entry. The kind must be in the data, since the pointer is
    // used without a check.
    SoundInfo& Entry(SoundType type) { return const_cast<SoundInfo&>(*data->GetAudio(type)); }
    static float Volume(const SoundWrapper* w) { return w->source->volume(); }
    // Tells a refused sound, which leaves no object, from one that plays silently.
    static int SoundObjects() { return int(engine::FindObjectsOfType<SoundWrapper>(true).size()); }
};

TEST_F(SoundTest, SoundsOffPlayNothingAndMusicOffPlaysSilently) {
    engine::PlayerPrefs::SetInt("IsSoundEnabled", 0);
    engine::PlayerPrefs::SetInt("IsMusicEnabled", 0);
    EXPECT_EQ(sound->Play(SoundType::Click), nullptr);
    EXPECT_EQ(SoundObjects(), 0);
    // Music starts even when it is off, at volume 0, so switching it on later only has to raise
    // the volume of the wrapper that is already playing.
    SoundWrapper* music = sound->Play(SoundType::BackgroundMusic);
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(Volume(music), 0);

    sound->ChangeMusicAvailability(true);
    EXPECT_TRUE(sound->IsMusicEnabled());
    // The fallback of -1 shows that the value was really written, not just assumed.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsMusicEnabled", -1), 1);
    EXPECT_FLOAT_EQ(Volume(music), Entry(SoundType::BackgroundMusic).volume);

    sound->ChangeSoundAvailability(true);
    SoundWrapper* click = sound->Play(SoundType::Click);
    ASSERT_NE(click, nullptr);
    EXPECT_FLOAT_EQ(Volume(click), Entry(SoundType::Click).volume);
    sound->ChangeSoundAvailability(false);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsSoundEnabled", -1), 0);
    EXPECT_EQ(Volume(click), 0);
    EXPECT_TRUE(click->IsPlaying());  // finishes silently
    // Each switch touches only its own kind: turning the effects off leaves the music at its
    // authored volume.
    EXPECT_FLOAT_EQ(Volume(music), Entry(SoundType::BackgroundMusic).volume);
    sound->ChangeMusicAvailability(false);
    EXPECT_EQ(Volume(music), 0);
}

TEST_F(SoundTest, SwitchingToTheCurrentStateWritesNothing) {
    ASSERT_FALSE(engine::PlayerPrefs::HasKey("IsSoundEnabled"));
    SoundWrapper* click = sound->Play(SoundType::Click);
    // A volume that differs from the authored one works as a marker: if switching to the current
    // state applied volumes again, 0.25 would be lost.
    click->SetVolume(0.25f);
    sound->ChangeSoundAvailability(true);
    sound->ChangeMusicAvailability(true);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("IsSoundEnabled"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("IsMusicEnabled"));
    EXPECT_EQ(Volume(click), 0.25f);
    // Only 1 reads as on.
    engine::PlayerPrefs::SetInt("IsSoundEnabled", 2);
    EXPECT_FALSE(sound->IsSoundEnabled());
}

TEST_F(SoundTest, FinishedSoundsAreRemovedOnTheTickAndASingleKindPlaysAgainAfter) {
    Entry(SoundType::Click).allowMultiple = false;
    ASSERT_NE(sound->Play(SoundType::Click), nullptr);
    // Refused because the first click is still active and the entry no longer allows more than
    // one. Cash, below, is allowed to overlap.
    EXPECT_EQ(sound->Play(SoundType::Click), nullptr);
    ASSERT_NE(sound->Play(SoundType::Cash), nullptr);
    ASSERT_NE(sound->Play(SoundType::Cash), nullptr);
    EXPECT_EQ(sound->ActiveCount(SoundType::Cash), 2u);
    SoundWrapper* music = sound->Play(SoundType::BackgroundMusic);
    // One step longer than both clips together, so both effects have ended whatever their lengths
    // are.
    world.Step(Entry(SoundType::Cash).clip.length() + Entry(SoundType::Click).clip.length() + 0.1f);
    EXPECT_FALSE(sound->HasActiveKey(SoundType::Click));
    EXPECT_FALSE(sound->HasActiveKey(SoundType::Cash));
    EXPECT_EQ(sound->ActiveCount(SoundType::BackgroundMusic), 1u);  // a loop is never removed
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(SoundObjects(), 1);
    // Removing the finished click also frees its kind, so the single-play rule lets it start
    // again.
    EXPECT_NE(sound->Play(SoundType::Click), nullptr);
}

TEST_F(SoundTest, AKindMissingFromTheDataIsSilentAndLoggedOnce) {
    std::erase_if(data->infos, [](const SoundInfo& i) { return i.key == SoundType::Cash; });
    EXPECT_EQ(sound->Play(SoundType::Cash), nullptr);
    EXPECT_EQ(sound->Play(SoundType::Cash), nullptr);
    // A third request for the same missing kind, this time by position, adds neither an object nor
    // another log line.
    sound->PlayAtPosition(SoundType::Cash, {0, 0, 0});
    EXPECT_EQ(SoundObjects(), 0);
    ASSERT_EQ(world.errors().size(), 1u);
    EXPECT_EQ(world.errors().front(), "SoundService: no sound authored for Cash");
    // An entry without a clip makes an object that does not play; the next tick removes it.
    Entry(SoundType::Click).clip = engine::AudioClip();
    SoundWrapper* silent = sound->Play(SoundType::Click);
    ASSERT_NE(silent, nullptr);
    EXPECT_FALSE(silent->IsPlaying());
    // The object still counts as active until a tick has seen that it is not playing.
    world.Frames(2);
    EXPECT_FALSE(sound->HasActiveKey(SoundType::Click));
}

TEST_F(SoundTest, PlayAtPositionNeedsAnActiveLevelController) {
    // No level is loaded in this fixture, so there is no controller, and the call makes no object.
    sound->PlayAtPosition(SoundType::Click, {0, 0, 0});
    EXPECT_EQ(SoundObjects(), 0);
}

}  // namespace
}  // namespace game
