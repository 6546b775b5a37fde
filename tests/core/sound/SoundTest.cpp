/*
 * Checks which clip each sound component starts and with what gain, pitch, loop and delay, by
 * reading AudioRecord, the log of plays. The usual path is a Keeper holding the volume settings,
 * then a component built beside an AudioSource by WithSource, then a play by call, by enabling or
 * by the passing of time. Settings run from 0 to 100 and act as a factor, so 80 turns a record
 * gain of 0.5 into 0.4. The Keeper comes first because some players read the settings the moment
 * they are enabled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/save/DataManager.h"
#include "core/sound/PlaySound.h"
#include "core/sound/PlaySoundRandom.h"
#include "core/sound/SoundActive.h"
#include "core/sound/SoundConfig.h"
#include "core/sound/SoundManager.h"
#include "core/sound/SoundObject.h"
#include "core/sound/SoundObject_Controll.h"
#include "core/sound/Test_Sound.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "support/TestWorld.h"

using engine::AudioClip;
using engine::AudioRecord;
using engine::AudioSource;
using engine::GameObject;

namespace {

// A save keeper with these settings, as a scene without the root would not have.
void Keeper(int volumeMusic, int volumeSound) {
  // Later code reaches this component as DataManager::ins, and tests change its gameSave to alter
  // a setting in mid-run.
  auto* data = GameObject::Create("Data")->AddComponent<DataManager>();
  data->gameSave.volumeMusic = volumeMusic;
  data->gameSave.volumeSound = volumeSound;
}

Data_Sound Record(const char* clip, float volume = 1, float delay = 0, float pitch = 1, bool loop = false) {
  Data_Sound d;
  // A null name leaves the clip unset, which stands for a record with nothing to play.
  if (clip) d.clip = AudioClip::Synthesize(clip);
  d.volume = volume;
  d.delay = delay;
  d.pitch = pitch;
  d.isLoop = loop;
  return d;
}

// An object with a silent-at-enable source and the component T, built in one batch.
template <class T>
T* WithSource(const char* name, const std::function<void(T&, AudioSource&)>& setup = {}) {
  // The batch holds back the start of the new components until EndBatch, so the fields set by
  // setup are in place when they wake. Without it a player that plays on enable would run with its
  // defaults.
  engine::World::current()->BeginBatch();
  auto* go = GameObject::Create(name);
  auto* source = go->AddComponent<AudioSource>();
  // Keeps the source from starting by itself, so a logged play comes from the component under
  // test. A setup that wants otherwise can turn it on again.
  source->playOnAwake = false;
  T* t = go->AddComponent<T>();
  // Without a setup the function object is empty and tests false, and calling it would throw.
  if (setup) setup(*t, *source);
  engine::World::current()->EndBatch();
  return t;
}

std::vector<Data_Sound> FiveRecords() {
  // Index 0 is all defaults, 1 sets every field, 2 sets the gain alone and 3 has no clip. With
  // five records, ids -1 and 5 lie just outside the list.
  return {Record("rec_a"), Record("rec_b", 0.5f, 0.3f, 0.8f, true), Record("rec_c", 0.25f), Record(nullptr),
          Record("rec_e")};
}

}  // namespace

TEST(Sound, SoundObjectPlayRules) {
  struct Case {
    const char* name;
    bool keeper;
    int volumeSound;
    int id;
    // Here -1 means the record's own pitch. Zero counts as a pitch given by the caller, so it
    // replaces the record's 0.8.
    float pitch;
    const char* clip;  // null: nothing plays
    float volume;
    float outPitch;
    bool loop;
    float delay;
  };
  // The expected volume is the setting over 100 times the record's gain: 80 and 0.5 give 0.4, 100
  // and 0.25 give 0.25. A setting of 0 still logs a play, at volume 0, while a bad id, a missing
  // clip or a missing keeper logs none.
  const Case cases[] = {
      {"own pitch", true, 80, 0, -1, "rec_a", 0.8f, 1, false, 0},
      {"record gain, delay and loop", true, 80, 1, -1, "rec_b", 0.4f, 0.8f, true, 0.3f},
      {"caller's pitch", true, 80, 1, 1.5f, "rec_b", 0.4f, 1.5f, true, 0.3f},
      {"pitch 0 is the caller's", true, 80, 1, 0, "rec_b", 0.4f, 0, true, 0.3f},
      {"volume 0 still plays", true, 0, 1, -1, "rec_b", 0, 0.8f, true, 0.3f},
      {"full volume", true, 100, 2, -1, "rec_c", 0.25f, 1, false, 0},
      {"id past the end", true, 80, 5, -1, nullptr, 0, 0, false, 0},
      {"negative id", true, 80, -1, -1, nullptr, 0, 0, false, 0},
      {"record without clip", true, 80, 3, -1, nullptr, 0, 0, false, 0},
      {"no save keeper", false, 80, 0, -1, nullptr, 0, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestWorld t;
    if (c.keeper) Keeper(80, c.volumeSound);
    auto* player = WithSource<SoundObject>("Player", [](SoundObject& s, AudioSource&) { s.listDataSound = FiveRecords(); });
    t.Frames(1);
    // Drops whatever was logged during start-up, so the count below belongs to the PlaySound call.
    AudioRecord::Clear();
    player->PlaySound(c.id, c.pitch);
    if (!c.clip) {
      EXPECT_TRUE(AudioRecord::plays().empty());
      continue;
    }
    ASSERT_EQ(AudioRecord::plays().size(), 1u);
    const engine::AudioPlay& p = AudioRecord::plays()[0];
    EXPECT_EQ(p.clip, c.clip);
    EXPECT_FLOAT_EQ(p.volume, c.volume);
    EXPECT_FLOAT_EQ(p.pitch, c.outPitch);
    EXPECT_EQ(p.loop, c.loop);
    EXPECT_FLOAT_EQ(p.delay, c.delay);
  }
}

TEST(Sound, SoundObjectPlaysItsRecordWhenEnabledAndTheSettingIsReadAtEveryPlay) {
  test::TestWorld t;
  Keeper(80, 40);
  auto* player = WithSource<SoundObject>("Player", [](SoundObject& s, AudioSource&) {
    s.listDataSound = FiveRecords();
    s.id = 2;
    s.playOnAwake = true;
  });
  // No frame has passed: the play happens as the batch ends. Record 2 at setting 40 gives 0.4
  // times 0.25, which is 0.1.
  ASSERT_EQ(AudioRecord::plays().size(), 1u);
  EXPECT_EQ(AudioRecord::plays()[0].clip, "rec_c");
  EXPECT_FLOAT_EQ(AudioRecord::plays()[0].volume, 0.1f);

  DataManager::ins->gameSave.volumeSound = 100;
  // Switching the object off and on enables the component again and so plays again, now at setting
  // 100 with the full 0.25.
  player->gameObject()->SetActive(false);
  player->gameObject()->SetActive(true);
  ASSERT_EQ(AudioRecord::plays().size(), 2u);
  EXPECT_FLOAT_EQ(AudioRecord::plays()[1].volume, 0.25f);

  // A play replaces the sound playing; pause and resume hold it.
  player->PlaySound(0, -1);
  auto* source = player->GetComponent<AudioSource>();
  EXPECT_EQ(source->clip->name(), "rec_a");
  EXPECT_TRUE(source->isPlaying());
  player->Pause();
  EXPECT_FALSE(source->isPlaying());
  player->UnPause();
  EXPECT_TRUE(source->isPlaying());
  // Disable acts on the audio source and leaves the object itself alone.
  player->Disable();
  EXPECT_FALSE(source->enabled());
  player->Enable();
  EXPECT_TRUE(source->enabled());
}

TEST(Sound, SingleClipPlayerGains) {
  struct Case {
    const char* name;
    bool keeper;
    int volumeMusic, volumeSound;
    bool isBg, isEfx;
    float volume;  // the source's gain at play
  };
  // Music takes volumeMusic over 100 and an effect takes volumeSound over 100. The setting of 1
  // must give 0.01, which a division in whole numbers would turn into 0. With neither flag, or
  // with no keeper, the source stays at its own gain of 1.
  const Case cases[] = {
      {"music", true, 60, 40, true, false, 0.6f},
      {"music at 1", true, 1, 40, true, false, 0.01f},
      {"effect", true, 60, 40, false, true, 0.4f},
      {"both: the effect setting wins", true, 60, 40, true, true, 0.4f},
      {"neither: the source's own", true, 60, 40, false, false, 1.0f},
      {"music without a save keeper", false, 0, 0, true, false, 1.0f},
      {"effect without a save keeper", false, 0, 0, false, true, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestWorld t;
    if (c.keeper) Keeper(c.volumeMusic, c.volumeSound);
    WithSource<PlaySound>("Clip", [&](PlaySound& p, AudioSource&) {
      p.auClip = AudioClip::Synthesize("bg_loop");
      p.isBg = c.isBg;
      p.isEfx = c.isEfx;
      p.isLoop = true;
    });
    t.Frames(1);
    ASSERT_EQ(AudioRecord::plays().size(), 1u);
    EXPECT_FLOAT_EQ(AudioRecord::plays()[0].volume, c.volume);
    EXPECT_TRUE(AudioRecord::plays()[0].loop);
  }
}

TEST(Sound, SingleClipPlayerOnEnableFollowsTheMusicSettingAndReplays) {
  test::TestWorld t;
  Keeper(50, 80);
  auto* player = WithSource<PlaySound>("Clip", [](PlaySound& p, AudioSource&) {
    p.auClip = AudioClip::Synthesize("bg_loop");
    p.isBg = true;
    p.playOnStart = false;
    p.playOnEnable = true;
  });
  ASSERT_EQ(AudioRecord::plays().size(), 1u);  // on enable, none at start
  t.Frames(2);
  EXPECT_EQ(AudioRecord::plays().size(), 1u);
  auto* source = player->GetComponent<AudioSource>();
  // Nothing is played after this change, yet the gain of the playing source follows it within two
  // frames: 10 over 100 is 0.1.
  DataManager::ins->gameSave.volumeMusic = 10;
  t.Frames(2);
  EXPECT_FLOAT_EQ(source->volume, 0.1f);
  player->RePlay();
  ASSERT_EQ(AudioRecord::plays().size(), 2u);
  // A replay is logged as a one-shot, at the gain the source has by then.
  EXPECT_TRUE(AudioRecord::plays()[1].oneShot);
  EXPECT_FLOAT_EQ(AudioRecord::plays()[1].volume, 0.1f);
}

TEST(Sound, ControllerGainOverrideAndStop) {
  struct Case {
    const char* name;
    bool keeper;
    float overrideVolume;
    bool hasClip;
    bool plays;
    float volume;
  };
  // An override above 0 takes the place of the record's gain: 0.75 times 0.8 gives 0.6. At 0 or -1
  // the record's 0.5 stays and gives 0.4.
  const Case cases[] = {
      {"record gain", true, -1, true, true, 0.4f},
      {"override", true, 0.75f, true, true, 0.6f},
      {"override 0 keeps the record's", true, 0, true, true, 0.4f},
      {"no clip stops", true, -1, false, false, 0},
      {"no save keeper stops", false, -1, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestWorld t;
    if (c.keeper) Keeper(80, 80);
    auto* controller = WithSource<SoundObject_Controll>("Controller", [&](SoundObject_Controll& s, AudioSource& a) {
      // The controller plays through this reference, so it is wired by hand to the source beside
      // it.
      s.audioSource = &a;
      s.volume = c.overrideVolume;
    });
    t.Frames(1);
    auto* source = controller->audioSource.get();
    // A looping sound is already running, so the cases that must stop have something to stop. Its
    // own play is cleared from the log before the call under test.
    source->clip = AudioClip::Synthesize("earlier");
    source->loop = true;
    source->Play();
    AudioRecord::Clear();
    controller->PlaySound(Record(c.hasClip ? "rec_b" : nullptr, 0.5f, 0.3f, 0.8f));
    if (!c.plays) {
      EXPECT_TRUE(AudioRecord::plays().empty());
      EXPECT_FALSE(source->isPlaying());
      continue;
    }
    ASSERT_EQ(AudioRecord::plays().size(), 1u);
    EXPECT_FLOAT_EQ(AudioRecord::plays()[0].volume, c.volume);
    EXPECT_FLOAT_EQ(AudioRecord::plays()[0].delay, 0.3f);
    // The delay of the last record played is also kept on the controller.
    EXPECT_FLOAT_EQ(controller->delayView, 0.3f);
    controller->StopSound();
    EXPECT_FALSE(source->isPlaying());
  }
}

TEST(Sound, MenuMusicGainReloadAndSwitch) {
  test::TestWorld t;
  Keeper(60, 80);
  auto* music = WithSource<SoundManager>("Music", [](SoundManager& m, AudioSource& a) {
    m.dataMusic = Record("menu_music", 0.5f);
    // The source loops and may play on waking, unlike the helper's default, but it is given no
    // clip. With the manager disabled as well, nothing sounds until the manager is switched on.
    a.loop = true;
    a.playOnAwake = true;
    m.SetEnabled(false);
  });
  t.Frames(1);
  EXPECT_TRUE(AudioRecord::plays().empty());
  music->SetEnabled(true);
  ASSERT_EQ(AudioRecord::plays().size(), 1u);
  // Setting 60 times the record's gain of 0.5 gives 0.3.
  EXPECT_FLOAT_EQ(AudioRecord::plays()[0].volume, 0.3f);
  EXPECT_TRUE(AudioRecord::plays()[0].loop);

  auto* source = music->GetComponent<AudioSource>();
  DataManager::ins->gameSave.volumeMusic = 20;
  // Applies the new setting to the music already playing, 0.2 times 0.5, without starting it
  // again.
  music->ReloadMusic();
  EXPECT_FLOAT_EQ(source->volume, 0.1f);

  music->Disable();
  EXPECT_FALSE(source->isPlaying());
  music->Enable();
  EXPECT_TRUE(source->isPlaying());
  // One play from the first switch-on and one from Enable after Disable. The reload adds none.
  EXPECT_EQ(AudioRecord::Count("menu_music"), 2);
}

TEST(Sound, MenuMusicWithoutARecordOrClipIsSilent) {
  // One thing is missing in each round: first the keeper, then the clip.
  for (bool keeper : {false, true}) {
    SCOPED_TRACE(keeper);
    test::TestWorld t;
    if (keeper) Keeper(60, 80);
    WithSource<SoundManager>("Music", [&](SoundManager& m, AudioSource&) {
      if (!keeper) m.dataMusic = Record("menu_music");  // a clip but no record to read
    });
    t.Frames(1);
    EXPECT_TRUE(AudioRecord::plays().empty());
  }
}

TEST(Sound, RandomPlayerOnGameTime) {
  test::TestWorld t;
  Keeper(80, 30);
  WithSource<PlaySoundRandom>("Crowd", [](PlaySoundRandom& p, AudioSource&) {
    p.auClips = {AudioClip::Synthesize("cheer_1"), AudioClip::Synthesize("cheer_2")};
  });
  struct Step {
    double seconds;
    std::size_t plays;
  };
  // The steps add up to 3.9, 4.1, 11.9, 12.1 and 20.1 seconds, which puts the first play at 4
  // seconds and the following ones 8 seconds apart. The checks stand a tenth of a second to either
  // side of the first two.
  const Step steps[] = {{3.9, 0}, {0.2, 1}, {7.8, 1}, {0.2, 2}, {8, 3}};
  for (const Step& s : steps) {
    t.Seconds(s.seconds, 0.1f);
    EXPECT_EQ(AudioRecord::plays().size(), s.plays);
  }
  // With game time stopped, twenty more seconds bring no play, where the running clock would have
  // brought two.
  engine::Time::SetTimeScale(0);
  t.Seconds(20, 0.1f);
  EXPECT_EQ(AudioRecord::plays().size(), 3u);
  for (const auto& p : AudioRecord::plays()) {
    // The pick is random, so either clip is accepted.
    EXPECT_TRUE(p.clip == "cheer_1" || p.clip == "cheer_2");
    EXPECT_FLOAT_EQ(p.volume, 0.3f);
    EXPECT_FALSE(p.loop);
  }
}

TEST(Sound, ConfigScalesActiveSourcesEachTimeItIsSwitchedOn) {
  test::TestWorld t;
  Keeper(80, 50);
  auto* a = GameObject::Create("A")->AddComponent<AudioSource>();
  auto* b = GameObject::Create("B")->AddComponent<AudioSource>();
  b->volume = 0.5f;
  auto* hidden = GameObject::Create("Hidden")->AddComponent<AudioSource>();
  hidden->gameObject()->SetActive(false);
  // Made last because it scales the sources it finds when switched on, and it does so at once,
  // with no frame in between.
  auto* config = GameObject::Create("Config")->AddComponent<SoundConfig>();
  EXPECT_FLOAT_EQ(a->volume, 0.5f);
  EXPECT_FLOAT_EQ(b->volume, 0.25f);
  config->SetEnabled(false);
  config->SetEnabled(true);
  // Switching it on again multiplies the present gain once more: 1 goes to 0.5 and then 0.25,
  // while the inactive source keeps its 1.
  EXPECT_FLOAT_EQ(a->volume, 0.25f);
  EXPECT_FLOAT_EQ(b->volume, 0.125f);
  EXPECT_FLOAT_EQ(hidden->volume, 1.0f);
}

TEST(Sound, TrapSoundsByAnimationEvent) {
  test::TestWorld t;
  auto* traps = GameObject::Create("Traps")->AddComponent<SoundActive>();
  const char* names[] = {"hammer", "saw", "push", "dynSaw", "leftRight", "cyc"};
  // The same index picks the name here, in names and in methods below, so the three lists must
  // stay in step.
  engine::Ref<AudioSource>* slots[] = {&traps->hammer, &traps->saw,       &traps->push,
                                        &traps->dynSaw, &traps->leftRight, &traps->cyc};
  for (int i = 0; i < 6; ++i) {
    auto* s = GameObject::Create(names[i])->AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->clip = AudioClip::Synthesize(std::string("trap_") + names[i]);
    *slots[i] = s;
  }
  // Looked up as text, so the compiler will not notice if a method is renamed.
  const char* methods[] = {"playHammer", "playSaw", "playPush", "playDynSaw", "playLeftRight", "PlayCyc"};
  for (int i = 0; i < 6; ++i) {
    AudioRecord::Clear();
    EXPECT_TRUE(traps->CallMethod(methods[i]));
    ASSERT_EQ(AudioRecord::plays().size(), 1u) << methods[i];
    EXPECT_EQ(AudioRecord::plays()[0].clip, std::string("trap_") + names[i]);
  }
  AudioRecord::Clear();
  // The component answers to this name as well, but plays nothing for it.
  EXPECT_TRUE(traps->CallMethod("None"));
  EXPECT_TRUE(AudioRecord::plays().empty());
}

TEST(Sound, TestScreenStepsThroughTheRecords) {
  test::TestWorld t;
  Keeper(0, 0);  // the settings are not applied here
  auto* label = GameObject::Create("Label")->AddComponent<engine::ui::Text>();
  auto* screen = WithSource<Test_Sound>("Screen", [&](Test_Sound& s, AudioSource& a) {
    s.audioSource = &a;
    s.text_Sound = label;
    s.listAllSound = {Record("rec_a"), Record("rec_b", 0.5f, 0.3f, 0.8f, true), Record("rec_c")};
  });
  // The label is filled as the screen wakes, before a button is pressed.
  EXPECT_EQ(label->text, "0  rec_a");
  struct Step {
    const char* button;
    int id;
    const char* text;
  };
  // The id stops at both ends: Back at 0 stays at 0, and Next at 2 stays at 2.
  const Step steps[] = {{"BtnBack", 0, "0  rec_a"}, {"BtnNext", 1, "1  rec_b"}, {"BtnNext", 2, "2  rec_c"},
                        {"BtnNext", 2, "2  rec_c"}, {"BtnBack", 1, "1  rec_b"}};
  for (const Step& s : steps) {
    screen->CallMethod(s.button);
    EXPECT_EQ(screen->id, s.id);
    EXPECT_EQ(label->text, s.text);
  }
  screen->CallMethod("BtnPlay");
  ASSERT_EQ(AudioRecord::plays().size(), 1u);
  const auto& p = AudioRecord::plays()[0];
  EXPECT_EQ(p.clip, "rec_b");
  EXPECT_FLOAT_EQ(p.volume, 0.25f);
  EXPECT_FLOAT_EQ(p.pitch, 0.8f);
  EXPECT_TRUE(p.loop);
  // Pitch and loop come from the record, but its delay of 0.3 is left out, so the button sounds at
  // once.
  EXPECT_FLOAT_EQ(p.delay, 0);
}
