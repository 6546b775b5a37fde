#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <cstdint>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

float Peak(const std::vector<float>& v) {
  float m = 0;
  for (float x : v) m = std::max(m, std::fabs(x));
  return m;
}

// Mixes until the voice ends; returns the output frames it took.
int FramesUntilEnd(AudioMixer& mixer, int voice, std::vector<float>* out = nullptr) {
  int frames = 0;
  std::vector<float> block(2 * 512);
  while (mixer.IsAlive(voice) && frames < 44100 * 30) {
    mixer.Mix(block.data(), 512);
    if (out) out->insert(out->end(), block.begin(), block.end());
    frames += 512;
  }
  return frames;
}

}  // namespace

TEST(AudioClip, SynthesisIsDeterministicNonSilentAndShapedByTheName) {
  struct { const char* name; float minLength; float maxLength; } cases[] = {
      {"button_click", 0.02f, 0.1f}, {"Whoosh", 0.2f, 0.5f},   {"win_star", 0.4f, 1.0f},
      {"lose", 0.3f, 0.6f},          {"jump", 0.1f, 0.4f},     {"bgm_home", 5.0f, 15.0f},
      {"MenuMusic", 5.0f, 15.0f}};
  for (auto& c : cases) {
    auto a = AudioClip::Synthesize(c.name);
    auto b = AudioClip::Synthesize(c.name);
    EXPECT_EQ(a->data(), b->data()) << c.name;
    EXPECT_GT(Peak(a->data()), 0.05f) << c.name;
    EXPECT_LE(Peak(a->data()), 1.0f) << c.name;
    EXPECT_GE(a->length(), c.minLength) << c.name;
    EXPECT_LE(a->length(), c.maxLength) << c.name;
    EXPECT_EQ(a->name(), c.name);
  }
  EXPECT_NE(AudioClip::Synthesize("jump")->data(), AudioClip::Synthesize("step")->data());
  EXPECT_EQ(AudioClip::Load("jump").get(), AudioClip::Load("jump").get());
}

TEST(AudioClip, AWavFileOfTheNameWins) {
  test::TempDir dir;
  // 0.1 s of 16-bit stereo at 22050 Hz: left full, right silent, so mono is half.
  const int rate = 22050, frames = 2205;
  std::ofstream f(dir.path() / "door.wav", std::ios::binary);
  auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  f.write("RIFF", 4); u32(36 + frames * 4); f.write("WAVE", 4);
  f.write("fmt ", 4); u32(16); u16(1); u16(2); u32(rate); u32(rate * 4); u16(4); u16(16);
  f.write("data", 4); u32(frames * 4);
  for (int i = 0; i < frames; ++i) { u16(static_cast<std::uint16_t>(16384)); u16(0); }
  f.close();

  AudioClip::SetSoundsFolder(dir.path());
  auto clip = AudioClip::Load("door");
  EXPECT_TRUE(clip->fromFile());
  EXPECT_EQ(clip->frequency(), rate);
  EXPECT_NEAR(clip->length(), 0.1f, 1e-3f);
  EXPECT_NEAR(clip->data()[10], 0.25f, 1e-3f);
  EXPECT_FALSE(AudioClip::Load("other")->fromFile());
  AudioClip::SetSoundsFolder("sounds");
}

TEST(AudioMixer, VolumePitchAndLoop) {
  auto clip = AudioClip::Synthesize("jump");
  const int clipFrames = clip->samples();

  AudioMixer mixer;
  std::vector<float> out;
  int v = mixer.Start(clip, {1, 1, false, false});
  int normal = FramesUntilEnd(mixer, v, &out);
  EXPECT_NEAR(normal, clipFrames, 512);
  EXPECT_GT(Peak(out), 0.05f);

  out.clear();
  v = mixer.Start(clip, {0, 1, false, false});
  FramesUntilEnd(mixer, v, &out);
  EXPECT_EQ(Peak(out), 0.0f);

  v = mixer.Start(clip, {1, 2, false, false});
  int fast = FramesUntilEnd(mixer, v);
  EXPECT_NEAR(fast, clipFrames / 2, 512);

  v = mixer.Start(clip, {1, 1, true, false});
  std::vector<float> block(2 * 1024);
  for (int i = 0; i < 3 * clipFrames / 1024; ++i) mixer.Mix(block.data(), 1024);
  EXPECT_TRUE(mixer.IsPlaying(v));
  mixer.Stop(v);
  EXPECT_FALSE(mixer.IsAlive(v));

  // A delayed voice is silent until its time.
  v = mixer.Start(clip, {1, 1, false, false}, 0.5);
  out.assign(2 * 22000, 1.0f);
  mixer.Mix(out.data(), 22000);
  EXPECT_EQ(Peak(out), 0.0f);
  EXPECT_TRUE(mixer.IsPlaying(v));
}

TEST(AudioSource, PlaysAreRecordedWithTheirSettings) {
  test::TestWorld tw;
  auto* go = GameObject::Create("Speaker");
  auto* src = go->AddComponent<AudioSource>();
  src->clip = AudioClip::Load("coin");
  src->volume = 0.5f;
  src->pitch = 1.5f;
  src->Play();
  src->PlayDelayed(0.25f);
  src->PlayOneShot(AudioClip::Load("click"), 0.5f);
  const auto& plays = AudioRecord::plays();
  ASSERT_EQ(plays.size(), 3u);
  EXPECT_EQ(plays[0].clip, "coin");
  EXPECT_FLOAT_EQ(plays[0].volume, 0.5f);
  EXPECT_FLOAT_EQ(plays[0].pitch, 1.5f);
  EXPECT_EQ(plays[0].source.get(), go);
  EXPECT_EQ(plays[0].sourceName, "Speaker");
  EXPECT_FLOAT_EQ(plays[1].delay, 0.25f);
  EXPECT_TRUE(plays[2].oneShot);
  EXPECT_FLOAT_EQ(plays[2].volume, 0.25f);
  EXPECT_EQ(AudioRecord::Count("coin"), 2);
  AudioRecord::Clear();
  EXPECT_TRUE(AudioRecord::plays().empty());
}

TEST(AudioSource, PlayOnAwakeAndNoClipIsQuiet) {
  test::TestWorld tw;
  auto* go = GameObject::Create("Music");
  go->SetActive(false);
  auto* src = go->AddComponent<AudioSource>();
  src->clip = AudioClip::Load("bgm_main");
  src->loop = true;
  EXPECT_TRUE(AudioRecord::plays().empty());
  go->SetActive(true);
  ASSERT_EQ(AudioRecord::plays().size(), 1u);
  EXPECT_TRUE(AudioRecord::plays()[0].loop);
  EXPECT_TRUE(src->isPlaying());
  go->SetActive(false);
  EXPECT_FALSE(src->isPlaying());

  auto* empty = GameObject::Create("Empty")->AddComponent<AudioSource>();
  empty->Play();
  EXPECT_FALSE(empty->isPlaying());
  EXPECT_EQ(AudioRecord::plays().size(), 1u);
}

TEST(AudioSource, EndsOnRealTimePausesOnlyWhenAsked) {
  test::TestWorld tw;
  auto* src = GameObject::Create("S")->AddComponent<AudioSource>();
  src->clip = AudioClip::Load("lose");
  const float length = src->clip->length();
  Time::SetTimeScale(0);  // a paused game does not pause its sounds
  src->Play();
  tw.Seconds(length * 0.5);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_NEAR(src->time(), length * 0.5f, 0.03f);
  src->Pause();
  EXPECT_FALSE(src->isPlaying());
  float at = src->time();
  tw.Seconds(length * 2);
  EXPECT_FLOAT_EQ(src->time(), at);
  src->UnPause();
  tw.Seconds(length);
  EXPECT_FALSE(src->isPlaying());
  Time::SetTimeScale(1);

  // Pitch 2 plays the clip through in half the time.
  src->pitch = 2;
  src->Play();
  tw.Seconds(length * 0.6);
  EXPECT_FALSE(src->isPlaying());

  // Stop ends one-shots too.
  src->PlayOneShot(AudioClip::Load("bgm"), 1);
  auto& mixer = tw.world.GetSystem<AudioSystem>().mixer();
  EXPECT_EQ(mixer.activeVoices(), 1);
  src->Stop();
  EXPECT_EQ(mixer.activeVoices(), 0);
}

TEST(AudioListener, MasterVolumeAndPause) {
  test::TestWorld tw;
  auto& mixer = tw.world.GetSystem<AudioSystem>().mixer();
  int v = mixer.Start(AudioClip::Load("tone"), {1, 1, true, false});
  std::vector<float> out(2 * 256);
  AudioListener::SetVolume(0);
  mixer.Mix(out.data(), 256);
  EXPECT_EQ(Peak(out), 0.0f);
  AudioListener::SetVolume(1);
  AudioListener::SetPause(true);
  double at = mixer.Position(v);
  mixer.Mix(out.data(), 256);
  EXPECT_EQ(mixer.Position(v), at);
  EXPECT_TRUE(AudioListener::pause());
  AudioListener::SetPause(false);
  mixer.Mix(out.data(), 256);
  EXPECT_GT(Peak(out), 0.0f);
}

// With a trace listening, each play is a `sound` event when it starts and another when its
// voice ends: stopped, played over, destroyed with its source, or at the clip's end.
TEST(AudioSource, PlaysAreTracedAsTheyStartAndStop) {
  test::TestWorld tw;
  std::vector<nlohmann::ordered_json> events;
  int sink = Trace::AddSink([&](std::string_view event, const nlohmann::ordered_json& fields) {
    if (event == "sound") events.push_back(fields);
  });
  auto* go = GameObject::Create("Speaker");
  auto* src = go->AddComponent<AudioSource>();
  src->clip = AudioClip::Load("bgm_main");
  src->loop = true;
  src->volume = 0.5f;
  src->Play();
  src->PlayOneShot(AudioClip::Load("click"), 0.5f);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["action"], "start");
  EXPECT_EQ(events[0]["clip"], "bgm_main");
  EXPECT_EQ(events[0]["source"], "Speaker");
  EXPECT_EQ(events[0]["gain"], 0.5);
  EXPECT_EQ(events[0]["pitch"], 1.0);
  EXPECT_EQ(events[0]["loop"], true);
  EXPECT_EQ(events[1]["clip"], "click");
  EXPECT_EQ(events[1]["gain"], 0.25);
  EXPECT_EQ(events[1]["loop"], false);

  // The short one ends by itself; the loop goes on.
  tw.Seconds(2);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[2]["action"], "stop");
  EXPECT_EQ(events[2]["clip"], "click");

  // Played again: the old voice stops, a new one starts.
  src->Play();
  tw.Frames(1);
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ(events[3]["action"], "start");
  EXPECT_EQ(events[4]["action"], "stop");
  EXPECT_EQ(events[4]["clip"], "bgm_main");

  Destroy(go);
  tw.Frames(2);
  ASSERT_EQ(events.size(), 6u);
  EXPECT_EQ(events[5]["action"], "stop");
  EXPECT_EQ(events[5]["clip"], "bgm_main");
  Trace::RemoveSink(sink);
}

// A made-up sound knows its length at once and is made only when it is heard or read: a
// run without a sound device never pays for it.
TEST(AudioClip, MadeUpSoundsAreMadeOnlyWhenHeardOrRead) {
  struct Case {
    const char* name;
    float seconds;
  };
  const Case cases[] = {{"lazy_music", 9.6f}, {"lazy_click", 0.05f}, {"lazy_whoosh", 0.35f},
                        {"lazy_coin", 0.7f},  {"lazy_fail", 0.45f},  {"lazy_beep", 0.22f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto clip = AudioClip::Synthesize(c.name);
    EXPECT_FALSE(clip->ready());
    EXPECT_NEAR(clip->length(), c.seconds, 1e-3f);
    // Time passing without a device moves the voice on to its end without the samples.
    AudioMixer mixer;
    int v = mixer.Start(clip, {1, 1, false, false});
    mixer.Advance(clip->samples() + 10);
    EXPECT_FALSE(mixer.IsAlive(v));
    EXPECT_FALSE(clip->ready());
    // Read: made now, the same as ever, and as long as it said.
    const std::vector<float>& s = clip->data();
    EXPECT_TRUE(clip->ready());
    EXPECT_EQ(static_cast<int>(s.size()), clip->samples());
    EXPECT_EQ(s, AudioClip::Synthesize(c.name)->data());
    EXPECT_GT(Peak(s), 0.05f);
  }
}

// With a device, a voice's sound is made on a worker as it starts; mixing meanwhile gives
// silence and holds the voice at its start, then it plays from the beginning.
TEST(AudioMixer, WithADeviceSoundsAreMadeOnAWorkerAndTheVoiceWaits) {
  AudioMixer mixer;
  auto early = AudioClip::Synthesize("early_music");  // started before the device came
  int e = mixer.Start(early, {1, 1, true, false});
  mixer.SetPrepareOnStart(true);
  auto clip = AudioClip::Synthesize("worker_coin");
  int v = mixer.Start(clip, {1, 1, false, false});
  EXPECT_TRUE(clip->ready() || clip->preparing());
  EXPECT_TRUE(early->ready() || early->preparing());
  std::vector<float> block(2 * 256);
  // Generous bounds on a busy machine, not timing goals.
  auto waitFor = [&](const std::shared_ptr<AudioClip>& c, int voice) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!c->ready() && std::chrono::steady_clock::now() < giveUp) {
      mixer.Mix(block.data(), 256);
      if (!c->ready()) EXPECT_EQ(mixer.Position(voice), 0.0);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return c->ready();
  };
  ASSERT_TRUE(waitFor(clip, v));
  std::vector<float> out;
  int frames = FramesUntilEnd(mixer, v, &out);
  EXPECT_NEAR(frames, clip->samples(), 768);
  EXPECT_GT(Peak(out), 0.05f);
  ASSERT_TRUE(waitFor(early, e));
  EXPECT_TRUE(mixer.IsAlive(e));
}
