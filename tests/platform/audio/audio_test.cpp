/*
 * Plays sounds against a clock that the tests advance themselves, and checks when they play, how
 * loud they are and how clips load. The fixture starts the Null backend before each test and shuts
 * audio down after it; one test swaps in the Mixer backend. Clips are loaded by name from the
 * sounds folder under the assets root, which one test points at a temporary folder of WAV files
 * built byte by byte. The last test, outside the fixture, runs the Python generator and compares
 * its output with the committed clips.
 */
#include "platform/audio/audio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/scene/game_object.h"
#include "platform/scene/registry.h"
#include "platform/scene/scene.h"
#include "platform/time/time.h"
#include "support/test_world.h"

namespace {

using engine::AudioBackendKind;
using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;
using engine::Audio::Start;

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override { Start(AudioBackendKind::Null); }
    void TearDown() override { engine::Audio::Shutdown(); }

    AudioSource* Source(const char* clip, bool loop = false) {
        auto* source = GameObject::Create("Sound")->AddComponent<AudioSource>();
        source->SetClip(AudioClip::Load(clip));
        source->SetLoop(loop);
        return source;
    }

    testing_support::TestWorld world{0.01f};
};

TEST_F(AudioTest, EveryGeneratedClipLoadsAndIsShort) {
    const std::string folder = engine::SceneManager::AssetsRoot() + "/sounds";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().stem().string();
        AudioClip clip = AudioClip::Load(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip.frequency(), 22050) << name;
        EXPECT_EQ(clip.channels(), 1) << name;
        if (name == "BackgroundMusic") {
            EXPECT_GE(clip.length(), 8.0f);
            EXPECT_LE(clip.length(), 16.0f);
        } else {
            EXPECT_GT(clip.length(), 0.02f) << name;
            EXPECT_LT(clip.length(), 1.5f) << name;
        }
        ++count;
    }
    // An empty folder would get through the loop without checking a clip; the count rules that
    // out.
    EXPECT_GE(count, 10);
    EXPECT_TRUE(world.errors().empty());
}

TEST_F(AudioTest, NonLoopingSoundStopsAfterItsLength) {
    AudioSource* source = Source("Cash");
    const float length = source->clip().length();
    // Keeps length - 0.05 well above 0, so the first step ends inside the sound. The second step
    // then ends one 0.01 s frame past it.
    ASSERT_GT(length, 0.1f);

    source->Play();
    EXPECT_TRUE(source->isPlaying());
    world.Step(length - 0.05f);
    EXPECT_TRUE(source->isPlaying());
    world.Step(0.06f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(engine::Audio::PlayingCount(), 0);
}

TEST_F(AudioTest, SoundsRunOnUnscaledTime) {
    AudioSource* source = Source("Click");
    // Scaled time stands still at 0, so the sound can end only if it follows the unscaled clock.
    engine::Time::SetTimeScale(0.0f);
    source->Play();
    world.Step(source->clip().length() + 0.02f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, LoopingSoundPlaysUntilStopped) {
    AudioSource* source = Source("BoxAdd", true);
    source->Play();
    world.Step(source->clip().length() * 5);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, PlayRestartsFromTheBeginning) {
    AudioSource* source = Source("Upgrade");
    const float length = source->clip().length();
    source->Play();
    world.Step(length * 0.8f);
    // Without a restart the sound would end after one length, before the 1.6 lengths reached here.
    // The count stays at 1 because the second Play replaces the first rather than adding to it.
    source->Play();
    world.Step(length * 0.8f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(engine::Audio::PlayingCount(), 1);
}

TEST_F(AudioTest, DisablingOrDestroyingTheSourceStopsItsSound) {
    // Looping sounds do not end by themselves, so what stops them here is the change to their
    // source.
    AudioSource* disabled = Source("BackgroundMusic", true);
    AudioSource* inactive = Source("BackgroundMusic", true);
    AudioSource* destroyed = Source("BackgroundMusic", true);
    for (AudioSource* s : {disabled, inactive, destroyed}) s->Play();
    ASSERT_EQ(engine::Audio::PlayingCount(), 3);

    disabled->SetEnabled(false);
    inactive->gameObject()->SetActive(false);
    engine::Destroy(destroyed->gameObject());
    // The frame lets the destruction finish. The destroyed source must not be read after it, so
    // the playing count of 0 speaks for that one.
    world.Frame();

    EXPECT_FALSE(disabled->isPlaying());
    EXPECT_FALSE(inactive->isPlaying());
    EXPECT_EQ(engine::Audio::PlayingCount(), 0);

    inactive->Play();  // an inactive source plays nothing
    EXPECT_FALSE(inactive->isPlaying());
}

TEST_F(AudioTest, MissingSoundIsLoggedOncePlaysNothingAndKeepsItsName) {
    AudioClip first = AudioClip::Load("NoSuchSound");
    // Three loads of this name, two here and one in Source, give one message in all. The clip
    // keeps the name so that writing the field out again does not lose the reference.
    AudioClip second = AudioClip::Load("NoSuchSound");
    EXPECT_FALSE(first);
    EXPECT_EQ(first.name(), "NoSuchSound");
    EXPECT_EQ(first.length(), 0.0f);
    ASSERT_EQ(world.errors().size(), 1u);
    EXPECT_NE(world.errors()[0].find("NoSuchSound.wav"), std::string::npos);

    AudioSource* source = Source("NoSuchSound");
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(world.errors().size(), 1u);
    EXPECT_EQ(engine::ToJson(source->clip()), "NoSuchSound");
}

// Sizes are little-endian, and the RIFF size counts what follows it, from WAVE on. No padding byte
// is added after a chunk, so the sample data passed in has an even length. Leaving out the fmt
// chunk gives a file whose samples cannot be interpreted.
std::string Wav(const std::string& fmt, const std::string& data, bool withFormat = true) {
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    std::string body = "WAVE";
    if (withFormat) body += "fmt " + u32(uint32_t(fmt.size())) + fmt;
    body += "data" + u32(uint32_t(data.size())) + data;
    return "RIFF" + u32(uint32_t(body.size())) + body;
}

// Builds the 16-byte body of a fmt chunk. For the Stereo case the block is 2 * 16 / 8 = 4 bytes
// and the byte rate 8000 * 4 = 32000, so its 16000 bytes of data last 0.5 s.
std::string Format(uint16_t kind, uint16_t channels, uint32_t rate, uint16_t bits) {
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    uint16_t align = uint16_t(channels * bits / 8);
    return u16(kind) + u16(channels) + u32(rate) + u32(rate * align) + u16(align) + u16(bits);
}

TEST_F(AudioTest, ReadsTheLengthOfAPcmFileAndRejectsBrokenOnes) {
    // The process id keeps test runs that overlap in time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("hangar_audio_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "sounds");
    const std::string previousRoot = engine::SceneManager::AssetsRoot();
    engine::SceneManager::SetAssetsRoot(folder.string());

    struct Case {
        const char* name;
        std::string bytes;
        float length;  // < 0: broken
    };
    // Kind 1 is integer PCM; kind 3 is floating point, which is refused. Mono8 has one byte per
    // frame, so 250 bytes at 1000 frames a second make 0.25 s. The other broken files lack the
    // RIFF header, the fmt chunk or a complete one.
    const Case cases[] = {
        {"Stereo", Wav(Format(1, 2, 8000, 16), std::string(8000 * 4 / 2, '\0')), 0.5f},
        {"Mono8", Wav(Format(1, 1, 1000, 8), std::string(250, '\x80')), 0.25f},
        {"NotRiff", "ID3 this is an mp3", -1},
        {"Empty", "", -1},
        {"Float", Wav(Format(3, 1, 8000, 32), std::string(64, '\0')), -1},
        {"NoFormat", Wav("", std::string(64, '\0'), false), -1},
        {"ShortFormat", Wav("\x01\x00", std::string(64, '\0')), -1},
    };
    for (const Case& c : cases) {
        std::ofstream(folder / "sounds" / (std::string(c.name) + ".wav"), std::ios::binary) << c.bytes;
        // Cleared for each case, so that a message, or its absence, belongs to this file.
        world.ClearLog();
        AudioClip clip = AudioClip::Load(c.name);
        if (c.length < 0) {
            EXPECT_FALSE(clip) << c.name;
            EXPECT_TRUE(world.LoggedError(std::string(c.name) + ".wav")) << c.name;
        } else {
            ASSERT_TRUE(clip) << c.name;
            EXPECT_FLOAT_EQ(clip.length(), c.length) << c.name;
            EXPECT_TRUE(world.errors().empty()) << c.name;
        }
    }
    engine::SceneManager::SetAssetsRoot(previousRoot);
    std::filesystem::remove_all(folder);
}

TEST_F(AudioTest, VolumeIsClampedAndSpatialSoundsFadeWithDistanceAndPan) {
    AudioSource* source = Source("Click");
    source->SetVolume(1.7f);
    EXPECT_EQ(source->volume(), 1.0f);
    source->SetVolume(0.5f);
    EXPECT_EQ(source->EffectiveVolume(), 0.5f);  // 2D: the same everywhere
    EXPECT_EQ(source->EffectivePan(), 0.0f);

    source->SetSpatialBlend(1.0f);
    source->SetDistances(2.0f, 12.0f);
    engine::Audio::SetListener({0, 0, 0}, engine::Quaternion(1, 0, 0, 0));
    struct Case {
        engine::Vector3 position;
        float volume;
        float panSign;
    };
    // Volume is full up to the minimum distance of 2 and falls linearly to 0 at 12. At distance 7
    // the factor is (12 - 7) / 10 = 0.5, which on the set volume of 0.5 gives 0.25. Straight ahead
    // and at the listener itself there is no side to lean to, so the pan is 0.
    const Case cases[] = {{{1, 0, 0}, 0.5f, 1}, {{-7, 0, 0}, 0.25f, -1}, {{0, 0, 30}, 0.0f, 0}, {{0, 0, 0}, 0.5f, 0}};
    for (const Case& c : cases) {
        source->transform()->SetPosition(c.position);
        EXPECT_NEAR(source->EffectiveVolume(), c.volume, 1e-5f);
        float pan = source->EffectivePan();
        // Reduces the pan to -1, 0 or 1, counting a value within 1e-4 of 0 as centred.
        EXPECT_EQ((pan > 1e-4f) - (pan < -1e-4f), int(c.panSign));
        EXPECT_LE(std::abs(pan), 1.0f);
    }
}

TEST_F(AudioTest, AudioSourceIsRegisteredWithItsFields) {
    engine::RegisterAudioComponents();
    const engine::ComponentType* type = engine::ComponentRegistry::Find("AudioSource");
    ASSERT_NE(type, nullptr);
    auto* source = static_cast<AudioSource*>(GameObject::Create("S")->AddComponent("AudioSource"));
    ASSERT_NE(source, nullptr);

    engine::ReadContext ctx("test.json");
    engine::ReadFields(*type->fields, source,
                       engine::Json::parse(R"({"clip": "Cash", "volume": 0.25, "loop": true, "spatialBlend": 1,
                                              "minDistance": 3, "maxDistance": 9})"),
                       ctx);
    EXPECT_FALSE(ctx.Failed());
    EXPECT_TRUE(source->clip());
    EXPECT_EQ(source->clip().name(), "Cash");
    EXPECT_EQ(source->volume(), 0.25f);
    EXPECT_TRUE(source->loop());
    EXPECT_EQ(source->spatialBlend(), 1.0f);
    EXPECT_EQ(source->maxDistance(), 9.0f);

    engine::Json out;
    engine::WriteContext wctx;
    engine::WriteFields(*type->fields, source, out, wctx);
    // The clip is written as its name, the same form in which it was read.
    EXPECT_EQ(out["clip"], "Cash");
}

// The driver variable is set without overwriting, so one already chosen in the environment stays.
TEST_F(AudioTest, MixerBackendPlaysAndStops) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);  // no sound card needed
    // Start returns the kind that really started; another kind than Mixer means there is nothing
    // to test here.
    if (Start(AudioBackendKind::Mixer) != AudioBackendKind::Mixer) GTEST_SKIP() << "no audio device";
    AudioSource* source = Source("BackgroundMusic", true);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    source->SetVolume(0.3f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(engine::Audio::PlayingCount(), 0);
}

}  // namespace

namespace {

// Empty when the file cannot be read, which is how the generator test notices a clip that was not
// committed.
std::optional<std::string> Bytes(const std::filesystem::path& path) { return engine::ReadTextFile(path.string()); }

// Same header, and samples equal within one step (another maths library may round differently).
bool SameClip(const std::string& a, const std::string& b) {
    constexpr size_t kHeader = 44;  // the generator writes the plain 44-byte header
    if (a.size() != b.size() || a.compare(0, kHeader, b, 0, kHeader) != 0) return false;
    for (size_t i = kHeader; i + 1 < a.size(); i += 2) {
        // Samples are 16-bit little-endian. Going through uint8_t keeps a low byte such as 0x80
        // from being sign-extended over the high one, and int16_t brings the sign back: FF FF
        // becomes -1, one step from 00 00 instead of 65535.
        int sa = int16_t(uint8_t(a[i]) | uint8_t(a[i + 1]) << 8);
        int sb = int16_t(uint8_t(b[i]) | uint8_t(b[i + 1]) << 8);
        if (std::abs(sa - sb) > 1) return false;
    }
    return true;
}

// The committed clips are the generator's output.
TEST(SoundGenerator, CommittedClipsMatchTheGenerator) {
    const std::filesystem::path assets = HANGAR_ASSETS_DIR;
    const std::filesystem::path script = assets.parent_path() / "tools" / "soundgen" / "soundgen.py";
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    const auto out = std::filesystem::temp_directory_path() / ("hangar_soundgen_" + std::to_string(::getpid()));
    ASSERT_EQ(std::system(("python3 '" + script.string() + "' '" + out.string() + "' > /dev/null").c_str()), 0);
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(out)) {
        auto fresh = Bytes(entry.path());
        auto committed = Bytes(assets / "sounds" / entry.path().filename());
        ASSERT_TRUE(committed) << entry.path().filename() << " is not committed";
        EXPECT_TRUE(SameClip(*fresh, *committed)) << entry.path().filename() << " differs from the generator's output";
        ++count;
    }
    // A generator run that wrote no files would otherwise pass.
    EXPECT_GE(count, 10);
    std::filesystem::remove_all(out);
}

}  // namespace
