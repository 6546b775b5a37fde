#pragma once
// A sound, by name. AudioClip::Load(name) reads "<name>.wav" from the sounds folder when
// there is one, else synthesises a sound from the name (deterministic: the same name
// always gives the same samples): names with "music" or "bgm" give a soft music loop,
// "click"/"tap"/"button" a click, "whoosh"/"swish"/"wind"/"noise" a noise burst,
// "win"/"coin"/"reward"/"star" a rising chime, "lose"/"fail"/"die"/"hit" a falling tone,
// anything else a short tone whose pitch comes from the name.
//
// Samples are mono float at `frequency` Hz (44100 for synthesised clips).
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  AudioClip(std::string clipName, std::vector<float> monoSamples, int sampleRate = 44100);

  // Cached per name for the process.
  static std::shared_ptr<AudioClip> Load(const std::string& name);
  // Always synthesised, never cached (tests, previews).
  static std::shared_ptr<AudioClip> Synthesize(const std::string& name);
  // Where WAV files are looked for (default: "sounds" next to the working folder, or
  // $TOLLIVEX_SOUNDS). Changing it empties the cache.
  static void SetSoundsFolder(const std::filesystem::path& folder);
  static std::filesystem::path soundsFolder();

  const std::string& name() const { return name_; }
  float length() const { return frequency_ > 0 ? static_cast<float>(samples_.size()) / frequency_ : 0.0f; }
  int samples() const { return static_cast<int>(samples_.size()); }
  int frequency() const { return frequency_; }
  int channels() const { return 1; }
  const std::vector<float>& data() const { return samples_; }
  bool fromFile() const { return fromFile_; }

 private:
  std::string name_;
  std::vector<float> samples_;
  int frequency_;
  bool fromFile_ = false;
  friend class AudioClipLoader;
};

}  // namespace engine
