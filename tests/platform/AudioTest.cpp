/*
 * Tests clip loading, playback, mixing, output devices and streamed music, mostly by measuring the
 * mix. Most tests run on the null device, where time moves only when a test asks: RunFrames passes
 * frame time to the device, while MixRms and MixFrequency render a stretch of the mix, which plays
 * the sources on as well. The two add up, so a test that uses both must count both. The SDL tests
 * replace the null device with one that mixes in real time. The last tests compare streamed music
 * with a whole decode and feed damaged Ogg data to the loader.
 */
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioStream.h"
#include "platform/device/Paths.h"
#include "platform/io/MappedFile.h"
#include "platform/log/Log.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include "tools/synth/OggWriter.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

using namespace platform;

namespace {

constexpr float FrameTime = 1.0f / 60.0f;
constexpr int MixRate = 48000;

/// A mono sine clip made in memory.
std::shared_ptr<AudioClip> Tone(float hertz, float seconds, int sampleRate = MixRate,
                                float amplitude = 0.5f) {
    // 0.5 s at 44100 Hz is 22050 samples; rounding keeps a product just below a whole number from
    // losing one.
    std::vector<std::int16_t> samples(std::size_t(std::lround(seconds * sampleRate)));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double phase = 2 * std::numbers::pi * hertz * double(i) / sampleRate;
        // The default amplitude of 0.5 peaks at about 16384, which comes out of the mixer as 0.5,
        // an RMS of about 0.354.
        samples[i] = std::int16_t(std::lround(amplitude * 32767 * std::sin(phase)));
    }
    return AudioClip::Create("tone", std::move(samples), 1, sampleRate);
}

/// The bytes of a WAV file with the given format and raw sample data.
std::string WavBytes(int channels, int sampleRate, int bits, const std::string& data) {
    auto u32 = [](std::uint32_t v) {
        return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    const int blockAlign = channels * bits / 8;
    // The RIFF size counts what follows it: 4 bytes of WAVE, 24 of format chunk and 8 of data
    // header make 36, plus the samples. Format tag 1 is plain PCM.
    return "RIFF" + u32(std::uint32_t(36 + data.size())) + "WAVE" + "fmt " + u32(16) + u16(1) +
           u16(std::uint16_t(channels)) + u32(std::uint32_t(sampleRate)) +
           u32(std::uint32_t(sampleRate * blockAlign)) + u16(std::uint16_t(blockAlign)) +
           u16(std::uint16_t(bits)) + "data" + u32(std::uint32_t(data.size())) + data;
}

// An existing file of the same name is replaced, and the temporary stream is closed before the
// path is returned, so a clip can be loaded from it at once.
std::filesystem::path WriteFile(const testsupport::TempDir& dir, const std::string& name,
                                const std::string& bytes) {
    const std::filesystem::path file = dir / name;
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

std::filesystem::path MusicFile() {
    return Paths::ResourceFolder() / "Audio" / "bg.ogg";
}

std::shared_ptr<const MappedFile> MapMusic() {
    std::optional<MappedFile> mapped = MappedFile::Open(MusicFile());
    return mapped ? std::make_shared<const MappedFile>(std::move(*mapped)) : nullptr;
}

/// An Ogg Vorbis file decoded in one pass by the Vorbis library's own file reader: what streaming must
/// reproduce.
std::vector<std::int16_t> DecodeWhole(const std::filesystem::path& file) {
    OggVorbis_File decoder;
    if (ov_fopen(file.c_str(), &decoder) != 0) return {};
    std::vector<std::int16_t> samples;
    std::int16_t buffer[4096];
    int link = 0;
    // ov_read is asked for little-endian, signed 16-bit samples and returns a byte count, hence
    // got / 2 samples. It returns 0 at the end and a negative value on an error, and both end the
    // loop.
    for (long got; (got = ov_read(&decoder, reinterpret_cast<char*>(buffer), sizeof buffer, 0, 2, 1, &link)) > 0;)
        samples.insert(samples.end(), buffer, buffer + got / 2);
    ov_clear(&decoder);
    return samples;
}

/// Ogg's page checksums (CRC-32, polynomial 0x04C11DB7, not reflected, over the page with the field zeroed)
/// made right again after bytes were changed, so the damage reaches the Vorbis decoder itself.
void RefreshPageChecksums(std::string& bytes) {
    // Walks from page to page. A page is 27 fixed bytes, one length byte per segment (their number
    // is in byte 26) and then the segments: two segments of 255 and 10 bytes make 27 + 2 + 265 =
    // 294.
    std::size_t at = bytes.find("OggS");
    while (at != std::string::npos && at + 27 <= bytes.size()) {
        const std::size_t segments = std::uint8_t(bytes[at + 26]);
        std::size_t length = 27 + segments;
        for (std::size_t i = 0; i < segments && at + 27 + i < bytes.size(); ++i)
            length += std::uint8_t(bytes[at + 27 + i]);
        // A page cut off by the end of the data has no complete body to sum, so it keeps the
        // checksum it had.
        if (at + length > bytes.size()) return;
        std::fill_n(bytes.begin() + std::ptrdiff_t(at + 22), 4, '\0');
        std::uint32_t crc = 0;
        for (std::size_t i = at; i < at + length; ++i) {
            crc ^= std::uint32_t(std::uint8_t(bytes[i])) << 24;
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
        }
        for (int k = 0; k < 4; ++k)
            bytes[at + 22 + std::size_t(k)] = char(crc >> (8 * k));
        // The search goes on behind this page, so an "OggS" that happens to lie in its body is not
        // taken for a new one.
        at = bytes.find("OggS", at + length);
    }
}

/// A short tune written by the music's own encoder: 0.1 s of a sine at 22050 Hz, at the lowest quality.
std::string SmallOgg(const testsupport::TempDir& dir) {
    // 0.1 radians per sample at 22050 Hz is a tone of about 351 Hz. If encoding fails the result
    // is empty, which the caller's size check catches.
    std::vector<float> samples(2205);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * std::sin(0.1f * float(i));
    const std::filesystem::path file = dir / "small-source.ogg";
    if (!synth::WriteOgg(file, samples, 22050, 0)) return {};
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// Bytes found by fuzzing that made a former decoder free an uninitialised pointer.
std::string NegativeAllocationOgg() {
    const char* hex =
    "4f6767530002000000000000000001ffffffff000000a987a671011e01766f7262697300000000012256000000000000"
    "c05d000400000000aa014f67675300000000000000000000010000000100000065b9f1780e55ffffffffffffffffffff"
    "ffff9a03766f7262697334000000586970682e4f7267203f6c6962566f72626973204920323032303037303420285265"
    "647563696e6720456e7669726f6e6d656e7429010000000d000000454e434f4445523d73796e74680105766f72626973"
    "22424356010008000080200a19c680d090550000100000428846c650a794049782851047c4508790f3506ae920784a61"
    "c998f4146b104208df7bcfbdf7de7b20346415000004004018050e62e031094208a118c509519c290842086139099672"
    "1e3a0942f72084102ee7de72eebdf71e080d59050000020031082184104208218410420a29a514528a29a69862ca31c7"
    "1c71cc31c8153b69f1a9d8b7007602c9504235d3d4ea151ed4654ef3d2a474143400";
    std::string bytes;
    for (const char* at = hex; at[0] && at[1]; at += 2)
        bytes += char(std::stoi(std::string(at, 2), nullptr, 16));
    return bytes;
}

/// Root mean square of the left channel of `seconds` of fresh mix.
float MixRms(float seconds) {
    // The mix is interleaved stereo, so 0.05 s is 2400 frames and 4800 floats, and the sum below
    // takes every second one. Rendering plays the sources on: each call measures the stretch after
    // the last one.
    std::vector<float> mix(2 * std::size_t(seconds * MixRate));
    AudioMixer::Instance().Render(mix.data(), int(mix.size() / 2));
    double sum = 0;
    for (std::size_t i = 0; i < mix.size(); i += 2)
        sum += double(mix[i]) * mix[i];
    return float(std::sqrt(sum / double(mix.size() / 2)));
}

// Opens the null device afresh for each test. The listener's volume and pause are global, so they
// are put back as well, or a test that changes them would affect the next.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioDeviceOptions options;
        options.Kind = AudioDeviceKind::Null;
        options.SampleRate = MixRate;
        AudioDevice::Open(options);
        AudioListener::SetVolume(1);
        AudioListener::SetPause(false);
    }
    void TearDown() override { AudioDevice::Close(); }

    static void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i)
            AudioDevice::Update(FrameTime);
    }
};

// --- Clips ---

TEST_F(AudioTest, DecodesPcmFormats) {
    testsupport::TempDir dir;
    // 8-bit samples are unsigned around 128 and become (value - 128) * 256: 0xFF gives 127 * 256 =
    // 32512 and 0xC0 gives 16384. 16-bit samples are little-endian and keep their value: 0x10 0x27
    // is 0x2710, or 10000.
    struct Case {
        int Channels, Rate, Bits;
        std::string Data;
        std::vector<std::int16_t> Expected;
    };
    const Case cases[] = {
        {1, 22050, 8, std::string{char(0x80), char(0xFF), char(0x00), char(0xC0)}, {0, 32512, -32768, 16384}},
        {2,
         44100,
         16,
         std::string{char(0x01), char(0x00), char(0xFF), char(0xFF), char(0x00), char(0x80), char(0xFF),
                     char(0x7F)},
         {1, -1, -32768, 32767}},
        {1, 48000, 16, std::string{char(0x10), char(0x27)}, {10000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Bits * 10 + c.Channels);
        const auto file = WriteFile(dir, "clip.wav", WavBytes(c.Channels, c.Rate, c.Bits, c.Data));
        const std::shared_ptr<AudioClip> clip = AudioClip::Load(file);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Name(), "clip");
        EXPECT_EQ(clip->Channels(), c.Channels);
        EXPECT_EQ(clip->Frequency(), c.Rate);
        EXPECT_EQ(clip->Samples(), std::int64_t(c.Expected.size()) / c.Channels);
        EXPECT_FLOAT_EQ(clip->Length(), float(clip->Samples()) / float(c.Rate));
        EXPECT_EQ(clip->NewVoice().Pcm->Samples, c.Expected);
    }
}

TEST_F(AudioTest, BadWavFilesGiveOneClearLineAndNoClip) {
    testsupport::TempDir dir;
    const std::string good = WavBytes(1, 44100, 16, std::string(400, '\0'));
    struct Case {
        const char* Name;
        std::string Bytes;
        const char* Reason;
    };
    // The truncated case lacks 100 of the 400 data bytes its header still claims. The headless one
    // keeps the 12-byte RIFF header and goes on at byte 36 with the data chunk, leaving out the
    // 24-byte format chunk.
    const Case cases[] = {
        {"empty", "", "not a RIFF/WAVE file"},
        {"text", "hello, this is not a sound at all", "not a RIFF/WAVE file"},
        {"truncated", good.substr(0, good.size() - 100), "truncated"},
        {"deep", WavBytes(1, 44100, 24, std::string(300, '\0')), "only 8- and 16-bit"},
        {"surround", WavBytes(6, 44100, 16, std::string(120, '\0')), "only mono and stereo"},
        {"headless", good.substr(0, 12) + good.substr(36), "before the format chunk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        LogCapture capture;
        EXPECT_EQ(AudioClip::Load(WriteFile(dir, std::string(c.Name) + ".wav", c.Bytes)), nullptr);
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_TRUE(capture.Contains(LogLevel::Error, std::string("Audio clip '") + c.Name + "'"));
        EXPECT_TRUE(capture.Contains(c.Reason)) << capture.Lines()[0].Text;
    }
    LogCapture capture;
    EXPECT_EQ(AudioClip::Open(dir / "missing.wav"), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "cannot open"));
}

TEST_F(AudioTest, LoadsAsynchronouslyAndUnloads) {
    testsupport::TempDir dir;
    // 8000 two-byte samples at 8000 Hz last one second; the bytes are not zero, so that the clip
    // can be heard in the mix below.
    const auto file = WriteFile(dir, "async.wav", WavBytes(1, 8000, 16, std::string(8000 * 2, '\x01')));
    const std::shared_ptr<AudioClip> clip = AudioClip::Open(file);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->LoadState(), AudioDataLoadState::Unloaded);
    EXPECT_FLOAT_EQ(clip->Length(), 1.0f);  // known before the samples are read

    clip->LoadAudioDataAsync();
    // A load that never finishes fails the test after 5 s instead of hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (clip->LoadState() == AudioDataLoadState::Loading && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(clip->LoadState(), AudioDataLoadState::Loaded);

    // A source keeps the samples it plays even when the clip lets them go.
    AudioSource source;
    source.SetClip(clip);
    source.Play();
    clip->UnloadAudioData();
    EXPECT_EQ(clip->LoadState(), AudioDataLoadState::Unloaded);
    EXPECT_GT(MixRms(0.05f), 0.0f);

    // Playing an unloaded clip loads it first.
    source.Play();
    // Loaded straight after Play, so this load is done within the call and not in the background.
    EXPECT_EQ(clip->LoadState(), AudioDataLoadState::Loaded);
    EXPECT_TRUE(source.IsPlaying());
}

// --- Playback on the null device ---

TEST_F(AudioTest, ClipEndsOnTimeWithTheFrameTime) {
    AudioSource source;
    source.SetClip(Tone(440, 0.5f, 44100));  // resampled: 0.5 s of clip at any mixing rate
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    RunFrames(15);
    EXPECT_NEAR(source.Time(), 0.25f, 1e-3f);
    // 29 frames are 0.483 s, just short of the end; the 30th reaches 0.5 s, stops the source and
    // sets its time back to 0.
    RunFrames(14);
    EXPECT_TRUE(source.IsPlaying());
    RunFrames(1);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0f);
}

TEST_F(AudioTest, DelayedPlayCountsAsPlayingAndIsSilentUntilItStarts) {
    AudioSource source;
    source.SetClip(Tone(440, 0.5f));
    source.PlayDelayed(0.25f);
    EXPECT_TRUE(source.IsPlaying());
    RunFrames(44);  // 0.25 s of delay and 0.4833 s of clip
    EXPECT_TRUE(source.IsPlaying());
    RunFrames(1);
    EXPECT_FALSE(source.IsPlaying());

    source.PlayDelayed(0.1f);
    // The first 0.1 s rendered is all delay. The next is the tone at its full RMS of about 0.354,
    // so the bound of 0.3 shows that it starts on time.
    EXPECT_EQ(MixRms(0.1f), 0.0f);
    EXPECT_GT(MixRms(0.1f), 0.3f);
}

TEST_F(AudioTest, PauseHoldsThePlaceAndUnPauseGoesOn) {
    AudioSource source;
    source.SetClip(Tone(440, 0.5f));
    source.Play();
    RunFrames(15);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    // Sixty frames are twice the clip's length, so time that leaked through the pause would end
    // it.
    RunFrames(60);
    EXPECT_NEAR(source.Time(), 0.25f, 1e-3f);
    EXPECT_EQ(MixRms(0.05f), 0.0f);

    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
    // 15 + 9 frames make 0.4 s, so the 6 after the resume end the clip at 30 frames; a restarted
    // clip would still be playing.
    RunFrames(9);
    source.Pause();
    source.Play();  // on a paused source Play resumes rather than restarts
    EXPECT_NEAR(source.Time(), 0.4f, 1e-3f);
    RunFrames(6);
    EXPECT_FALSE(source.IsPlaying());

    source.UnPause();  // not paused: nothing
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, ListenerPauseHoldsEverySourceAndItsVolumeScalesTheMix) {
    AudioSource source;
    source.SetClip(Tone(440, 0.5f));
    // The listener's pause freezes the delay too: one second passes, but the 0.1 s of delay still
    // has to run before the tone starts.
    source.PlayDelayed(0.1f);
    AudioListener::SetPause(true);
    RunFrames(60);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0f);
    AudioListener::SetPause(false);
    RunFrames(6);
    const float full = MixRms(0.1f);
    AudioListener::SetVolume(0.25f);
    EXPECT_NEAR(MixRms(0.1f), full * 0.25f, full * 0.01f);
}

TEST_F(AudioTest, OneShotsLayerOverTheClipAtTheirVolumeScale) {
    AudioSource source;
    const auto shot = Tone(440, 0.2f);
    source.PlayOneShot(shot, 1.0f);
    const float full = MixRms(0.05f);
    // Stop ends one-shots as well, so the second measurement starts from silence and covers the
    // same part of the shot as the first.
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());

    source.PlayOneShot(shot, 0.5f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.Clip(), nullptr);
    EXPECT_NEAR(MixRms(0.05f), full * 0.5f, full * 0.01f);
    source.Stop();

    // Two overlapping one-shots: the source plays until the later one ends.
    source.PlayOneShot(shot);
    // Each shot lasts 12 frames. The first runs over frames 0 to 12 and the second over 6 to 18,
    // so the source is still playing at 12 and done at 18.
    RunFrames(6);
    source.PlayOneShot(shot);
    RunFrames(6);
    EXPECT_TRUE(source.IsPlaying());
    RunFrames(6);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, LoopWrapsUntilTurnedOff) {
    AudioSource source;
    source.SetClip(Tone(440, 0.2f));
    source.SetLoop(true);
    source.Play();
    // The clip is 12 frames long: 100 frames are eight passes and 4 frames, so the time is 4 / 60
    // = 0.067 s. With looping off, the current pass still plays out its last 8 frames.
    RunFrames(100);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), std::fmod(100 * FrameTime, 0.2f), 1e-3f);
    source.SetLoop(false);
    RunFrames(12);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, MutedSourcePlaysOnSilently) {
    AudioSource source;
    source.SetClip(Tone(440, 0.2f));
    source.SetMute(true);
    source.Play();
    EXPECT_EQ(MixRms(0.1f), 0.0f);
    RunFrames(6);  // 0.1 s rendered and 0.1 s of frames: the clip is over
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, StoppingRewindsAndPlayRestarts) {
    AudioSource source;
    source.SetClip(Tone(440, 0.5f));
    source.Play();
    RunFrames(10);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0f);
    source.Play();
    // 29 frames are one short of the whole clip. Had Play gone on from frame 10, the clip would
    // have ended after 20.
    RunFrames(29);
    EXPECT_TRUE(source.IsPlaying());
}

// --- The mix ---

/// Zero crossings per second of the left channel of a fresh mix.
float MixFrequency(float seconds) {
    std::vector<float> mix(2 * std::size_t(seconds * MixRate));
    AudioMixer::Instance().Render(mix.data(), int(mix.size() / 2));
    int crossings = 0;
    // A sine crosses zero twice a cycle, hence the division by 2 * seconds: 1000 Hz over 0.2 s
    // crosses about 400 times. Left and right alternate, so i - 2 is the previous left sample.
    for (std::size_t i = 2; i < mix.size(); i += 2)
        crossings += (mix[i - 2] < 0) != (mix[i] < 0);
    return crossings / (2 * seconds);
}

// One crossing more or less shifts the result by 1 / 0.4 = 2.5 Hz, so the 1% bounds leave room for
// a few.
TEST_F(AudioTest, ResamplesClipsAndAppliesPitch) {
    AudioSource source;
    source.SetClip(Tone(1000, 1.0f, 22050));
    source.Play();
    EXPECT_NEAR(MixFrequency(0.2f), 1000, 10);
    source.SetPitch(1.5f);
    EXPECT_NEAR(MixFrequency(0.2f), 1500, 15);
}

// Full volume up to 2, silence from 10, and a straight line between: at distance 4 the gain is (10
// - 4) / (10 - 2) = 0.75. Listener and source share x = 1, so the source's z is the distance.
TEST_F(AudioTest, LinearRolloffBetweenMinimumAndMaximumDistance) {
    AudioListener listener;
    listener.SetPosition(1, 0, 0);
    AudioSource source;
    source.SetClip(Tone(440, 1.0f));
    source.SetLoop(true);
    source.Play();
    // Measured before the source is spatial, so it is the level without any distance gain.
    const float full = MixRms(0.05f);
    source.SetSpatial(true);
    source.SetDistanceRange(2, 10);
    const struct {
        float Distance, Gain;
    } cases[] = {{0.5f, 1}, {2, 1}, {4, 0.75f}, {6, 0.5f}, {10, 0}, {25, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Distance);
        source.SetPosition(1, 0, c.Distance);
        EXPECT_NEAR(source.DistanceGain(), c.Gain, 1e-5f);
        EXPECT_NEAR(MixRms(0.05f), full * c.Gain, full * 0.01f);
    }
}

// 8000 Hz is ten times the cutoff. A first-order filter would still pass about a tenth of it, so
// the bound of 0.03 asks for a steeper one, while 200 Hz must stay within 10%.
TEST_F(AudioTest, LowPassAttenuatesHighTonesAndKeepsLowOnes) {
    const struct {
        float Hertz;
        float MinRatio, MaxRatio;
    } cases[] = {{200, 0.9f, 1.1f}, {8000, 0.0f, 0.03f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Hertz);
        AudioSource source;
        source.SetClip(Tone(c.Hertz, 1.0f));
        source.Play();
        const float open = MixRms(0.1f);
        source.SetLowPass(true);
        source.SetLowPassCutoff(800);
        MixRms(0.02f);  // let the filter settle
        const float ratio = MixRms(0.1f) / open;
        EXPECT_GT(ratio, c.MinRatio);
        EXPECT_LT(ratio, c.MaxRatio);
    }
}

// --- The SDL device ---

TEST_F(AudioTest, SdlDeviceMixesOnItsThreadAndSourcesMayDieMeanwhile) {
    AudioDeviceOptions options;
    options.Kind = AudioDeviceKind::Sdl;
    options.Driver = "dummy";
    options.BufferFrames = 256;
    ASSERT_EQ(AudioDevice::Open(options), AudioDeviceKind::Sdl);
    EXPECT_EQ(AudioDevice::DriverName(), "dummy");

    const auto clip = Tone(440, 0.1f);
    // Each source is destroyed at the end of its pass, while its sounds may still be in the mix.
    // The short sleep in every tenth pass gives the audio thread time to pick sources up, and the
    // filter is on in every other pass.
    for (int i = 0; i < 200; ++i) {
        AudioSource source;
        source.SetClip(clip);
        source.Play();
        source.PlayOneShot(clip);
        source.SetLowPass(i % 2 == 0);
        if (i % 10 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    AudioSource source;
    source.SetClip(clip);
    source.Play();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (source.IsPlaying() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        AudioDevice::Update(0);  // real time moves the clip on, not the frame time
    }
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, SdlDiskDriverWritesTheMix) {
    testsupport::TempDir dir;
    const std::filesystem::path output = dir / "out.raw";
    // SDL's disk driver takes its output path from this variable, so it must be set before the
    // device opens.
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    AudioDeviceOptions options;
    options.Kind = AudioDeviceKind::Sdl;
    options.Driver = "disk";
    options.BufferFrames = 512;
    ASSERT_EQ(AudioDevice::Open(options), AudioDeviceKind::Sdl);
    AudioSource source;
    source.SetClip(Tone(440, 1.0f));
    source.SetLoop(true);
    source.Play();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Closed before the file is read, so that nothing is still being written to it.
    AudioDevice::Close();
    unsetenv("SDL_DISKAUDIOFILE");

    std::ifstream in(output, std::ios::binary);
    std::vector<float> samples;
    float sample = 0;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample))
        samples.push_back(sample);
    // The file holds raw samples, read here as floats. More than 4096 of them show that mixing
    // went on, and the peak must match the tone's amplitude of 0.5.
    ASSERT_GT(samples.size(), 4096u);
    float peak = 0;
    for (float s : samples)
        peak = std::max(peak, std::fabs(s));
    EXPECT_NEAR(peak, 0.5f, 0.02f);
}

TEST_F(AudioTest, DeviceChoiceAndSilentFallbackWithOneLine) {
    // Auto takes SDL when its driver opens. When it does not, both Auto and an explicit Sdl end up
    // on the null device with a single line in the log; asking for Null logs nothing.
    const struct {
        AudioDeviceKind Wanted;
        const char* Driver;
        AudioDeviceKind Opened;
        const char* Line;  // the only log line expected, or none
    } cases[] = {
        {AudioDeviceKind::Null, "dummy", AudioDeviceKind::Null, nullptr},
        {AudioDeviceKind::Auto, "dummy", AudioDeviceKind::Sdl, "Audio: dummy output"},
        {AudioDeviceKind::Sdl, "no-such-driver", AudioDeviceKind::Null, "running silently"},
        {AudioDeviceKind::Auto, "no-such-driver", AudioDeviceKind::Null, "running silently"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Driver + std::to_string(int(c.Wanted)));
        AudioDeviceOptions options;
        options.Kind = c.Wanted;
        options.Driver = c.Driver;
        LogCapture capture;
        EXPECT_EQ(AudioDevice::Open(options), c.Opened);
        EXPECT_EQ(AudioDevice::Kind(), c.Opened);
        ASSERT_EQ(capture.Lines().size(), c.Line ? 1u : 0u);
        if (c.Line) {
            EXPECT_TRUE(capture.Contains(c.Line)) << capture.Lines()[0].Text;
        }

        // Either device carries on: clips end on time.
        AudioSource source;
        source.SetClip(Tone(440, 0.05f));
        source.Play();
        // Three frames are 0.05 s, the whole clip. Only the null device goes by frame time; on SDL
        // the end would depend on real time, so it is not checked.
        if (c.Opened == AudioDeviceKind::Null) {
            RunFrames(3);
            EXPECT_FALSE(source.IsPlaying());
        }
        AudioDevice::Close();
    }
}

// --- The game's sounds ---

TEST_F(AudioTest, GeneratedSoundsShipWithPlausibleLengths) {
    const char* effects[] = {"button", "win",  "lose", "hit",   "glass", "item", "gold",
                             "cheer",  "bike", "car",  "throw", "good",  "bad"};
    for (const char* name : effects) {
        SCOPED_TRACE(name);
        const auto clip = AudioClip::Load(Paths::ResourceFolder() / "Audio" / (std::string(name) + ".wav"));
        ASSERT_NE(clip, nullptr);
        EXPECT_GE(clip->Length(), 0.1f);
        EXPECT_LE(clip->Length(), 1.5f);
    }
    const auto music = AudioClip::Load(MusicFile());
    ASSERT_NE(music, nullptr);
    EXPECT_GE(music->Length(), 20.0f);
    EXPECT_LE(music->Length(), 40.0f);
    // A seamless loop: the last sample leads into the first as any two neighbours do.
    const std::vector<std::int16_t> samples = DecodeWhole(MusicFile());
    // Equal only for a mono file, as the decode counts the samples of all channels and the clip
    // counts them per channel.
    ASSERT_EQ(std::int64_t(samples.size()), music->Samples());
    EXPECT_LT(std::abs(samples.back() - samples.front()), 2000);
}

// --- Streamed clips ---

TEST_F(AudioTest, StreamGivesTheDecodedSamplesInOrderAndAfterJumps) {
    const std::vector<std::int16_t> reference = DecodeWhole(MusicFile());
    std::shared_ptr<const MappedFile> mapped = MapMusic();
    ASSERT_NE(mapped, nullptr);
    const std::unique_ptr<AudioStream> stream = AudioStream::Open(mapped, "bg");
    ASSERT_NE(stream, nullptr);
    const std::int64_t frames = stream->Format().Frames;
    ASSERT_EQ(stream->Format().Channels, 1);
    ASSERT_EQ(frames, std::int64_t(reference.size()));

    // In order, in steps that do not line up with the decoder's window.
    std::vector<std::int16_t> decoded;
    for (std::int64_t frame = 0; frame < frames;) {
        std::int64_t count = 0;
        const std::int16_t* data = stream->FramesFrom(frame, count);
        // At least two frames must come back, except at the very last one, where a single frame is
        // left.
        ASSERT_GE(count, std::min<std::int64_t>(2, frames - frame)) << frame;
        const std::int64_t taken = std::min<std::int64_t>(count, 999);
        decoded.insert(decoded.end(), data, data + taken);
        frame += taken;
    }
    EXPECT_EQ(decoded, reference);

    // Jumps: a loop's wrap to the start, a voice that moved on silently, a step back.
    for (std::int64_t frame : {frames - 1, std::int64_t(0), frames / 2, std::int64_t(12345), frames - 3000,
                               std::int64_t(1), std::int64_t(2047), std::int64_t(2048)}) {
        SCOPED_TRACE(frame);
        std::int64_t count = 0;
        const std::int16_t* data = stream->FramesFrom(frame, count);
        ASSERT_GE(count, std::min<std::int64_t>(2, frames - frame));
        const std::int64_t compared = std::min<std::int64_t>(count, 300);
        EXPECT_TRUE(std::equal(data, data + compared, reference.begin() + frame));
    }
    EXPECT_EQ(stream->FirstFrame()[0], reference[0]);
    EXPECT_EQ(stream->DamagedAt(), -1);
}

TEST_F(AudioTest, MixerPlaysAStreamedClipExactlyAsTheSameClipDecodedWhole) {
    // Resampled (pitch and rate) through the decoder's window refills and past the loop's wrap.
    const std::vector<std::int16_t> reference = DecodeWhole(MusicFile());
    const auto streamed = AudioClip::Open(MusicFile());
    ASSERT_NE(streamed, nullptr);
    const auto whole = AudioClip::Create("bg", reference, 1, streamed->Frequency());
    // At pitch 1.37 one pass takes Length / 1.37 s; the extra 1.5 s carry the mix past the wrap. A
    // clip of 27.4 s would need 20 + 1.5 s.
    const float seconds = streamed->Length() / 1.37f + 1.5f;
    std::vector<float> mixes[2];
    for (int i = 0; i < 2; ++i) {
        AudioSource source;
        source.SetClip(i == 0 ? streamed : whole);
        source.SetLoop(true);
        source.SetPitch(1.37f);
        source.Play();
        mixes[i].resize(2 * std::size_t(seconds * MixRate));
        // done counts floats, two per frame, so blocks of 1024 frames step it by 2048, and the
        // last block is cut to what is left.
        for (std::size_t done = 0; done < mixes[i].size(); done += 2 * 1024)
            AudioMixer::Instance().Render(mixes[i].data() + done,
                                          int(std::min<std::size_t>(1024, (mixes[i].size() - done) / 2)));
    }
    // No tolerance here: streaming must hand the mixer the very same samples, including those on
    // both sides of a refill.
    EXPECT_EQ(mixes[0], mixes[1]);
}

TEST_F(AudioTest, DamagedMusicLogsOnceAndPlaysWhatDecodes) {
    testsupport::TempDir dir;
    std::string bytes;
    {
        std::ifstream in(MusicFile(), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(bytes.size(), 10000u);
    std::string scrambled = bytes;
    for (std::size_t i = bytes.size() / 2; i < bytes.size() / 2 + 2000; ++i)
        scrambled[i] = char(scrambled[i] * 7 + 13);
    // Damage that broke a former decoder: a crash, a leak on every open, a 16 MB allocation.
    const std::string small = SmallOgg(dir);
    // Makes sure the fixed offsets below are inside the file, and fails if the encoder gave
    // nothing.
    ASSERT_GT(small.size(), 2600u);
    std::string leakingSetup = small;
    // The offsets fit the bytes this tune encodes to, so another length, tone or quality needs new
    // ones.
    leakingSetup[2499] = char(0x9D);
    leakingSetup[2517] = char(0x53);
    RefreshPageChecksums(leakingSetup);
    std::string hugeCodebook = bytes;
    // A codebook opens with these three bytes and two bytes of dimensions follow, so its entry
    // count starts at offset 5. All ones there claim 16,777,215 entries.
    const std::size_t codebook = hugeCodebook.find("BCV");
    ASSERT_NE(codebook, std::string::npos);
    hugeCodebook.replace(codebook + 5, 3, "\xFF\xFF\xFF");  // after the 16-bit dimensions: 24-bit entries
    RefreshPageChecksums(hugeCodebook);
    // A second stream chained on whose set-up is damaged: the Vorbis library would leak on every open.
    std::string chained = leakingSetup;
    // Bytes 14 to 17 of a page hold the stream's serial number; adding 1 to the lowest makes this
    // a different stream from the intact one placed before it.
    for (std::size_t page = chained.find("OggS"); page != std::string::npos; page = chained.find("OggS", page + 4))
        chained[page + 14] = char(chained[page + 14] + 1);  // its own serial number
    RefreshPageChecksums(chained);
    chained = small + chained;
    // Tried twice: as found, and with its checksums repaired so that it gets past the page check.
    std::string negativeAllocation = NegativeAllocationOgg();
    RefreshPageChecksums(negativeAllocation);
    // A null Reason leaves the lines at opening unchecked, and a null WhilePlaying means that
    // playing must add none.
    struct Case {
        const char* Name;
        std::string Bytes;
        bool Opens;
        const char* Reason;        // of the one line at opening
        const char* WhilePlaying;  // of the one line once the damage is reached
    };
    const Case cases[] = {
        {"empty", "", false, "empty", nullptr},
        {"text", "OggS but not really a stream of Vorbis packets", false, "not an Ogg Vorbis stream",
         nullptr},
        {"headers-cut", bytes.substr(0, 3000), false, "not an Ogg Vorbis stream", nullptr},
        {"half", bytes.substr(0, bytes.size() / 2), true, "truncated: it plays the 1", nullptr},
        {"scrambled", scrambled, true, nullptr, "is damaged 1"},
        {"negative-allocation", NegativeAllocationOgg(), false, "not an Ogg Vorbis stream", nullptr},
        {"negative-allocation-checked", negativeAllocation, false, "not an Ogg Vorbis stream", nullptr},
        {"leaking-setup", leakingSetup, false, "not an Ogg Vorbis stream", nullptr},
        {"huge-codebook", hugeCodebook, false, "not an Ogg Vorbis stream", nullptr},
        {"chained", chained, false, "more than one Ogg stream", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        LogCapture capture;
        const auto clip = AudioClip::Open(WriteFile(dir, std::string(c.Name) + ".ogg", c.Bytes));
        if (c.Reason) {
            ASSERT_EQ(capture.Lines().size(), 1u);
            EXPECT_TRUE(capture.Contains(std::string("Audio clip '") + c.Name + "'"));
            EXPECT_TRUE(capture.Contains(c.Reason)) << capture.Lines()[0].Text;
        }
        if (!c.Opens) {
            EXPECT_EQ(clip, nullptr);
            continue;
        }
        ASSERT_NE(clip, nullptr);
        const std::size_t linesAtOpening = capture.Lines().size();
        AudioSource source;
        source.SetClip(clip);
        source.SetLoop(true);
        source.Play();
        ASSERT_TRUE(source.IsPlaying());
        // Through the whole clip and round again, the mixer on the audio path, the log on the main thread.
        std::vector<float> mix(2 * 4096);
        // A block of 4096 frames is 0.085 s. Running 2 s past the clip's length takes the loop
        // over its wrap.
        for (float played = 0; played < clip->Length() + 2; played += 4096.0f / MixRate) {
            AudioMixer::Instance().Render(mix.data(), 4096);
            // The 0 keeps frame time from moving the clip on a second time, after the render has
            // already done so.
            AudioDevice::Update(0);
        }
        EXPECT_TRUE(source.IsPlaying());
        // Damage found while playing is told once, however often the loop passes it.
        if (c.WhilePlaying) {
            ASSERT_EQ(capture.Lines().size(), linesAtOpening + 1);
            EXPECT_TRUE(capture.Contains(LogLevel::Error, c.WhilePlaying)) << capture.Lines().back().Text;
        } else {
            EXPECT_EQ(capture.Lines().size(), linesAtOpening);
        }
    }
}

}  // namespace
