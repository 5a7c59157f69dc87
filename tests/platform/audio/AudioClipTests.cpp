/*
 * Exercises audio clips from raw samples to playback: conversion between 16-bit and float samples,
 * WAV encoding and decoding, lookup by path, loading from content, and a swap of the mixer
 * backend. Expected values are worked out from sample counts, rates and byte offsets in the WAV
 * header. Failures are checked by their exact text or by the log lines they leave. Each test gets
 * its own fixture world, whose data directory holds the files written and whose headless backend
 * records the plays.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "AudioTestWorld.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioTypes.h"
#include "platform/audio/WavFile.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/Instantiate.h"

namespace ostrel {
namespace {

class AudioClipTest : public test::AudioTestWorld {};

// Zero, both signs and both ends of the 16-bit range. The range is uneven (-32768 has no positive
// twin), so a conversion that scales or rounds the two sides wrongly changes at least one value.
std::vector<int16_t> Ramp() {
    return {0, 1, -1, 1000, -1000, 32767, -32768, 12345};
}

TEST_F(AudioClipTest, SamplesGiveTheLengthAndSurvive16BitRoundTrips) {
    auto clip = AudioClip::FromPcm16("Ramp", Ramp(), 8000);
    EXPECT_FLOAT_EQ(clip->length(), 8.0f / 8000);
    EXPECT_EQ(clip->ToPcm16(), Ramp());

    // Synthesised float samples: one second of a 440 Hz tone, clipped beyond full scale.
    std::vector<float> tone(22050);
    // The amplitude of 1.5 drives the peaks past full scale on both sides. They must saturate at
    // 32767 and -32768; a plain cast could wrap to the opposite sign.
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = 1.5f * std::sin(6.2831853f * 440.0f * i / 22050.0f);
    auto synth = AudioClip::FromSamples("Tone", tone, 22050);
    EXPECT_FLOAT_EQ(synth->length(), 1.0f);
    std::vector<int16_t> pcm = synth->ToPcm16();
    EXPECT_EQ(*std::max_element(pcm.begin(), pcm.end()), 32767);
    EXPECT_EQ(*std::min_element(pcm.begin(), pcm.end()), -32768);
}

TEST_F(AudioClipTest, BadSampleRateIsRefused) {
    // A zero rate would make the length a division by zero. The factory still returns a clip, but
    // an empty one of length 0, and logs the reason.
    auto clip = AudioClip::FromSamples("Broken", {0.1f, 0.2f}, 0);
    EXPECT_FALSE(clip->hasSamples());
    EXPECT_EQ(clip->length(), 0.0f);
    EXPECT_TRUE(world.Logged("error: AudioClip \"Broken\": sample rate must be positive, got 0"));
}

TEST_F(AudioClipTest, WavFilesRoundTripThroughDisk) {
    auto clip = AudioClip::FromPcm16("Ramp", Ramp(), 44100);
    std::filesystem::path path = world.dataDir() / "Ramp.wav";
    std::string error;
    ASSERT_TRUE(WavFile::WriteClip(path, *clip, error)) << error;
    // The header takes 44 bytes and each of the 8 samples 2, so 60 bytes in all. No ".tmp" file
    // may remain beside the finished one.
    EXPECT_EQ(std::filesystem::file_size(path), 44u + 2 * Ramp().size());
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));

    auto back = WavFile::ReadClip(path, "Back", error);
    ASSERT_NE(back, nullptr) << error;
    EXPECT_EQ(back->sampleRate(), 44100);
    EXPECT_EQ(back->ToPcm16(), Ramp());

    // A clip made from a length alone can be timed but has nothing to encode, so the write fails
    // and says why.
    EXPECT_FALSE(WavFile::WriteClip(path, *AudioClip::WithLength("Silent", 1), error));
    EXPECT_EQ(error, "clip \"Silent\" has no samples to write");
}

// Writers add chunks of their own, pad odd chunks and write stereo; the reader copes with all three.
TEST_F(AudioClipTest, ReaderSkipsForeignChunksAndMixesChannels) {
    std::vector<uint8_t> mono = WavFile::Encode({100, -200}, 8000);
    // Insert an odd-sized LIST chunk (padded to even) between "fmt " and "data".
    std::vector<uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Byte 36 is where "data" starts: 12 bytes of RIFF header, then 8 + 16 of the format chunk.
    // The LIST chunk declares 3 bytes but occupies 4, so a reader that steps by the declared size
    // lands on the pad byte and misses "data". The RIFF size is left unadjusted.
    std::vector<uint8_t> bytes(mono.begin(), mono.begin() + 36);
    bytes.insert(bytes.end(), list.begin(), list.end());
    bytes.insert(bytes.end(), mono.begin() + 36, mono.end());
    std::vector<int16_t> pcm;
    int rate = 0;
    std::string error;
    ASSERT_TRUE(WavFile::Decode(bytes, pcm, rate, error)) << error;
    EXPECT_EQ(pcm, (std::vector<int16_t>{100, -200}));

    // Stereo: patch the format to two channels; each frame of (100, -200) averages to -50.
    std::vector<uint8_t> stereo = mono;
    // Offset 22 holds the channel count and 32 the bytes per frame, 2 channels of 2 bytes. The
    // same 4 data bytes are now one frame instead of two samples.
    stereo[22] = 2;
    stereo[32] = 4;
    ASSERT_TRUE(WavFile::Decode(stereo, pcm, rate, error)) << error;
    EXPECT_EQ(pcm, (std::vector<int16_t>{-50}));
}

TEST_F(AudioClipTest, ReaderRefusesWhatItCannotRead) {
    std::vector<uint8_t> good = WavFile::Encode({1, 2, 3}, 8000);
    // Copies the good file and changes one byte, so each case has a single cause.
    auto with = [&](size_t at, uint8_t value) {
        std::vector<uint8_t> b = good;
        b[at] = value;
        return b;
    };
    // Offsets follow the 44-byte header. Clearing byte 25 turns the rate 8000 (0x1F40) into 0x40,
    // which is 64. Byte 40 makes the data chunk claim 200 bytes where 6 exist. Spoiling the first
    // letter of a chunk name makes it a foreign chunk to skip: at 36 no data is found, at 12 the
    // data comes before any format.
    struct Case {
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {{}, "empty file, not a WAV file"},
        {with(8, 'X'), "not a WAV file (no RIFF/WAVE header)"},
        {with(34, 8), "unsupported sample format (format 1, 8 bits): only 16-bit PCM is read"},
        {with(20, 3), "unsupported sample format (format 3, 16 bits): only 16-bit PCM is read"},
        {with(22, 0), "0 channels: only mono and stereo are played"},
        {with(22, 3), "3 channels: only mono and stereo are played"},
        {with(25, 0), "sample rate 64 Hz: only 8000 to 192000 Hz are played"},
        {with(40, 200), "truncated chunk \"data\""},
        {with(36, 'x'), "no data chunk"},
        {with(12, 'x'), "data chunk before the format chunk"},
    };
    for (const Case& c : cases) {
        std::vector<int16_t> pcm;
        int rate = 0;
        std::string error;
        EXPECT_FALSE(WavFile::Decode(c.bytes, pcm, rate, error)) << c.reason;
        EXPECT_EQ(error, c.reason);
    }
    std::string error;
    std::vector<int16_t> pcm;
    int rate = 0;
    EXPECT_FALSE(WavFile::Read(world.dataDir() / "none.wav", pcm, rate, error));
    // Searched for rather than compared whole, since the text also carries the world's directory.
    EXPECT_NE(error.find("none.wav: No such file or directory"), std::string::npos) << error;
}

TEST_F(AudioClipTest, MissingClipIsNullWithOneLineOnlyWhenLoaded) {
    // Emptied first so that the counts below cover just these lookups.
    world.ClearLog();
    EXPECT_EQ(AudioClips::Find("Sounds/FX/NONE"), nullptr);
    EXPECT_TRUE(world.logLines().empty()) << "Find stays quiet for callers that report it themselves";
    EXPECT_EQ(AudioClips::Load("Sounds/FX/NONE"), nullptr);
    ASSERT_EQ(world.logLines().size(), 1u);
    EXPECT_EQ(world.logLines()[0], "warning: Audio clip not found: Sounds/FX/NONE");

    AudioClip* coin = AudioClips::Add("Sounds/FX/Coin", AudioClip::WithLength("Coin", 0.5f));
    EXPECT_EQ(AudioClips::Load("Sounds/FX/Coin"), coin);
}

TEST_F(AudioClipTest, ContentNamesClipsAndSourcesAndCopiesKeepTheClip) {
    RegisterAudioTypes();
    // A WAV next to the content gives a clip its samples (and its true length) on request.
    std::filesystem::create_directories(world.dataDir() / "sounds");
    std::string error;
    // 4000 samples at 8000 Hz last 0.5 s, the length expected once the file is loaded.
    ASSERT_TRUE(
        WavFile::Write(world.dataDir() / "sounds/horn.wav", std::vector<int16_t>(4000, 100), 8000, error));

    ContentLoader loader(world.engine());
    loader.AddText("assets/Sounds/FX/PurchaseSuccess", R"({"type": "AudioClip", "length": 0.5})");
    loader.AddText("assets/Sounds/FX/BattleStartHorn", R"({"type": "AudioClip", "file": "sounds/horn.wav"})");
    loader.AddText("templates/Speaker",
                   R"({"components": [{"type": "AudioSource", "clip": "assets/Sounds/FX/PurchaseSuccess",
        "volume": 0.5, "pitch": 1, "mute": false, "loop": true, "playOnAwake": false}, {"type": "AudioListener"}]})");
    ASSERT_TRUE(loader.Load()) << loader.ErrorReport();

    AudioClip* coin = AudioClips::Load("Sounds/FX/PurchaseSuccess");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->GetName(), "PurchaseSuccess");
    EXPECT_FLOAT_EQ(coin->length(), 0.5f);
    AudioClip* horn = AudioClips::Load("Sounds/FX/BattleStartHorn");
    // The content's "file" is relative to the directory passed here.
    ASSERT_TRUE(horn->LoadFile(world.dataDir())) << world.logLines().back();
    EXPECT_FLOAT_EQ(horn->length(), 0.5f);

    auto* copy = Instantiate(Resources::Load<AudioSource>("templates/Speaker"));
    // The copy points to the same clip object as the store; the clip itself is not duplicated.
    EXPECT_EQ(copy->clip(), coin);
    EXPECT_FLOAT_EQ(copy->volume(), 0.5f);
    EXPECT_TRUE(copy->loop());
    EXPECT_FALSE(copy->isPlaying()) << "playOnAwake off";
    EXPECT_EQ(AudioSystem::Get().listener(), copy->GetComponent<AudioListener>());
    copy->Play();
    // Exactly one play, from the call above; a start on awake would have added another.
    EXPECT_EQ(record().Count(AudioRecordKind::Play, "PurchaseSuccess"), 1u);
}

// A real mixer is plugged in by replacing the backend; voices of the old one are never addressed again.
TEST_F(AudioClipTest, ReplacingTheBackendCutsOldVoices) {
    AudioSource* source = Source();
    source->SetClip(Clip("Music", 10));
    source->Play();
    auto replacement = std::make_unique<HeadlessAudioBackend>();
    // Kept before the move, because the audio system takes ownership of the backend.
    HeadlessAudioBackend* fresh = replacement.get();
    // Set before the swap, to show that the new backend is given the current volume.
    AudioSystem::Get().SetMasterVolume(0.25f);
    AudioSystem::Get().SetBackend(std::move(replacement));
    EXPECT_EQ(AudioSystem::Get().headless(), fresh);
    EXPECT_FLOAT_EQ(fresh->masterVolume(), 0.25f);

    // The source's voice belonged to the old backend, so neither call may reach the new one. The
    // next Play starts a fresh voice there.
    source->SetVolume(0.5f);
    source->Stop();
    EXPECT_TRUE(fresh->records().empty());
    source->Play();
    EXPECT_EQ(fresh->Count(AudioRecordKind::Play, "Music"), 1u);
}

} // namespace
} // namespace ostrel
