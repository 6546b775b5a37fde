#pragma once
// A sound, by name. AudioClip::Load(name) reads "<name>.wav" from the sounds folder when
// there is one, else synthesises a sound from the name (deterministic: the same name
// always gives the same samples): names with "music" or "bgm" give a soft music loop,
// "click"/"tap"/"button" a click, "whoosh"/"swish"/"wind"/"noise" a noise burst,
// "win"/"coin"/"reward"/"star" a rising chime, "lose"/"fail"/"die"/"hit" a falling tone,
// anything else a short tone whose pitch comes from the name.
//
// Samples are mono float at `frequency` Hz (44100 for synthesised clips). A synthesised
// clip knows its length at once and makes its samples when first mixed (on a worker, see
// Prepare) or read: a run without sound, or a sound never played, never pays for them.
#include <atomic>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  AudioClip(std::string clipName, std::vector<float> monoSamples, int sampleRate = 44100);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // Cached per name for the process.
  static std::shared_ptr<AudioClip> Load(const std::string& name);
  // Always synthesised, never cached (tests, previews).
  static std::shared_ptr<AudioClip> Synthesize(const std::string& name);
  // Where WAV files are looked for (default: "sounds" next to the working folder, or
  // $TOLLIVEX_SOUNDS). Changing it empties the cache.
  static void SetSoundsFolder(const std::filesystem::path& folder);
  static std::filesystem::path soundsFolder();

  const std::string& name() const { return name_; }
  float length() const { return frequency_ > 0 ? static_cast<float>(count_) / frequency_ : 0.0f; }
  int samples() const { return count_; }
  int frequency() const { return frequency_; }
  int channels() const { return 1; }
  // The samples, made here (and waited for) if they are not made yet.
  const std::vector<float>& data() const;
  bool fromFile() const { return fromFile_; }
  // Whether data() is ready without waiting; Prepare() starts making it on a worker.
  bool ready() const { return ready_.load(std::memory_order_acquire); }
  void Prepare() const;
  // Being made on a worker now (Prepare was called and it is not ready yet).
  bool preparing() const { return preparing_.load(std::memory_order_acquire) && !ready(); }

 private:
  struct Recipe;
  AudioClip(std::string clipName, int count, std::string recipe);
  void Make() const;

  std::string name_;
  mutable std::vector<float> samples_;
  int count_ = 0;
  int frequency_;
  bool fromFile_ = false;
  std::string recipe_;  // the lower-case name a made-up sound is made from
  mutable std::atomic<bool> ready_{true};
  mutable std::atomic<bool> preparing_{false};
  mutable std::mutex making_;
  mutable std::future<void> worker_;
  friend class AudioClipLoader;
};

}  // namespace engine
