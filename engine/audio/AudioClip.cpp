/*
 * Supplies mono sound clips by name, from a WAV file when one can be read and otherwise
 * synthesized. Load checks the cache, then the sounds folder, then falls back to Synthesize, which
 * only works out the sample count; the samples are made on the first data() call, or earlier on a
 * worker thread by Prepare. Words in the lower-cased name choose the kind of made-up sound and its
 * hash varies it, so a name gives the same one each run. One mutex guards the cache and folder,
 * another in each clip the making.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <cstdint>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr float kTau = 6.28318530718f;
constexpr int kRate = 44100;

std::mutex& CacheMutex() {
  static std::mutex m;
  return m;
}
std::map<std::string, std::shared_ptr<AudioClip>>& Cache() {
  static std::map<std::string, std::shared_ptr<AudioClip>> c;
  return c;
}
std::filesystem::path& Folder() {
  static std::filesystem::path f = [] {
    const char* env = std::getenv("TOLLIVEX_SOUNDS");
    return std::filesystem::path(env && *env ? env : "sounds");
  }();
  return f;
}

std::uint32_t Hash(const std::string& s) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : s) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

// A small deterministic noise source.
struct Noise {
  std::uint32_t state;
  float Next() {
    state = state * 1664525u + 1013904223u;
    // The top 24 bits over 2^23, less 1, give -1 up to just under 1; the low bits of such a
    // generator repeat too soon to be useful.
    return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
  }
};

bool Has(const std::string& lower, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (lower.find(w) != std::string::npos) return true;
  return false;
}

float Midi(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

std::size_t Count(float seconds) { return static_cast<std::size_t>(seconds * kRate); }
std::vector<float> Samples(float seconds) { return std::vector<float>(Count(seconds), 0.0f); }

// A plucked or struck note added into `out` from `start` seconds.
void AddNote(std::vector<float>& out, float start, float freq, float length, float gain, float decay) {
  std::size_t s0 = static_cast<std::size_t>(start * kRate);
  std::size_t n = static_cast<std::size_t>(length * kRate);
  for (std::size_t i = 0; i < n && s0 + i < out.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    float attack = std::min(1.0f, t / 0.004f);
    float env = attack * std::exp(-t * decay);
    float v = std::sin(kTau * freq * t) + 0.3f * std::sin(kTau * 2 * freq * t) + 0.1f * std::sin(kTau * 3 * freq * t);
    out[s0 + i] += gain * env * v;
  }
}

std::vector<float> Music(std::uint32_t h) {
  // Four bars of a gentle I-V-vi-IV (or a variant) at 100 bpm, looping cleanly.
  const float beat = 0.6f;
  const int bars = 4;
  std::vector<float> out = Samples(beat * 4 * bars);
  float root = 57.0f + static_cast<float>(h % 7);
  static const int progressions[3][4] = {{0, 7, 9, 5}, {0, 5, 9, 7}, {9, 5, 0, 7}};
  const int* prog = progressions[(h >> 4) % 3];
  for (int bar = 0; bar < bars; ++bar) {
    int deg = prog[bar];
    // 9 semitones up is the vi, the one minor chord here: root 57 gives 66, 69, 73, while degree 0
    // gives 57, 61, 64.
    bool minor = deg == 9;
    float chord[3] = {root + deg, root + deg + (minor ? 3.0f : 4.0f), root + deg + 7};
    float t0 = bar * beat * 4;
    // Soft pad: the chord held over the bar with slow swells.
    std::size_t s0 = static_cast<std::size_t>(t0 * kRate), n = static_cast<std::size_t>(beat * 4 * kRate);
    for (std::size_t i = 0; i < n && s0 + i < out.size(); ++i) {
      float t = static_cast<float>(i) / kRate;
      // Zero at both ends of the bar, so the pad changes chords, and joins the loop, without a
      // jump.
      float env = std::sin(3.14159265f * t / (beat * 4));
      float v = 0;
      for (float note : chord) v += std::sin(kTau * Midi(note - 12) * t);
      out[s0 + i] += 0.07f * env * v;
    }
    // A light arpeggio on top.
    for (int step = 0; step < 8; ++step) {
      int pick = static_cast<int>(((h >> (step % 16)) + static_cast<unsigned>(step)) % 3u);
      float note = chord[pick] + ((step & 4) ? 12.0f : 0.0f);
      AddNote(out, t0 + step * beat * 0.5f, Midi(note), beat * 0.5f, 0.09f, 6.0f);
    }
    // Bass on beats one and three.
    AddNote(out, t0, Midi(root + deg - 24), beat * 2, 0.16f, 2.5f);
    AddNote(out, t0 + beat * 2, Midi(root + deg - 24), beat * 2, 0.12f, 2.5f);
  }
  return out;
}

std::vector<float> Click(std::uint32_t h) {
  std::vector<float> out = Samples(0.05f);
  Noise noise{h};
  float f = 1400.0f + static_cast<float>(h % 800);
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    float env = std::exp(-t * 90.0f);
    out[i] = env * (0.6f * std::sin(kTau * f * t) + 0.25f * noise.Next());
  }
  return out;
}

std::vector<float> Whoosh(std::uint32_t h) {
  std::vector<float> out = Samples(0.35f);
  Noise noise{h};
  float low = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = static_cast<float>(i) / out.size();
    float env = std::sin(3.14159265f * t);
    // A sweeping one-pole low-pass makes the noise rise and fall.
    float k = 0.05f + 0.25f * env;
    // low carries over between samples: each step moves it a fraction k of the way to the noise,
    // 0.05 at the edges and 0.30 in the middle; a larger k lets more high frequencies through.
    low += k * (noise.Next() - low);
    out[i] = 0.7f * env * env * low * 2.5f;
  }
  return out;
}

std::vector<float> Chime(std::uint32_t h) {
  std::vector<float> out = Samples(0.7f);
  float root = 72.0f + static_cast<float>(h % 5);
  const float steps[4] = {0, 4, 7, 12};
  // The notes start 80 ms apart and each is shortened by its delay, so all end together at 0.7 s.
  for (int i = 0; i < 4; ++i) AddNote(out, i * 0.08f, Midi(root + steps[i]), 0.7f - i * 0.08f, 0.22f, 6.0f);
  return out;
}

std::vector<float> Fall(std::uint32_t h) {
  std::vector<float> out = Samples(0.45f);
  float f0 = 500.0f + static_cast<float>(h % 200), f1 = f0 * 0.45f;
  float phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = static_cast<float>(i) / out.size();
    float f = f0 + (f1 - f0) * t;
    // The phase is summed step by step because the pitch changes; sin(kTau * f * t) with a moving
    // f would fall further than f does.
    phase += kTau * f / kRate;
    float env = std::min(1.0f, t * 80.0f) * (1 - t);
    out[i] = 0.45f * env * (std::sin(phase) + 0.3f * std::sin(2 * phase));
  }
  return out;
}

std::vector<float> Tone(std::uint32_t h) {
  std::vector<float> out = Samples(0.22f);
  float f = Midi(60.0f + static_cast<float>(h % 24));
  for (std::size_t i = 0; i < out.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    float env = std::min(1.0f, t / 0.005f) * std::exp(-t * 14.0f);
    out[i] = 0.45f * env * (std::sin(kTau * f * t) + 0.25f * std::sin(kTau * 2 * f * t));
  }
  return out;
}

// Little-endian whatever the machine: bytes 44 AC give 0xAC44, which is 44100. The casts stop a
// byte over 127 from sign-extending into the upper half.
std::uint16_t U16(const char* p) { return static_cast<std::uint16_t>(static_cast<unsigned char>(p[0]) | (static_cast<unsigned char>(p[1]) << 8)); }
std::uint32_t U32(const char* p) { return U16(p) | (static_cast<std::uint32_t>(U16(p + 2)) << 16); }

// PCM 8/16/24/32-bit or float WAV, any channel count (mixed down to mono).
bool ReadWav(const std::filesystem::path& path, std::vector<float>& out, int& rate) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  std::string data((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (data.size() < 12 || data.compare(0, 4, "RIFF") != 0 || data.compare(8, 4, "WAVE") != 0) return false;
  int format = 0, channels = 0, bits = 0;
  rate = 0;
  std::size_t pos = 12;
  while (pos + 8 <= data.size()) {
    std::string id = data.substr(pos, 4);
    std::uint32_t size = U32(&data[pos + 4]);
    std::size_t body = pos + 8;
    // A chunk claiming more than the file holds is cut to what is left, so the reads below stay
    // inside data.
    if (body + size > data.size()) size = static_cast<std::uint32_t>(data.size() - body);
    if (id == "fmt " && size >= 16) {
      format = U16(&data[body]);
      channels = U16(&data[body + 2]);
      rate = static_cast<int>(U32(&data[body + 4]));
      bits = U16(&data[body + 14]);
      // 0xFFFE is the extensible format; the real code is in the first two bytes of its subformat,
      // at offset 24.
      if (format == 0xFFFE && size >= 26) format = U16(&data[body + 24]);
    } else if (id == "data" && channels > 0 && bits > 0) {
      int bytes = bits / 8;
      if (bytes <= 0 || (format != 1 && format != 3) || (format == 3 && bits != 32)) return false;
      // A partial last frame is dropped: 10 bytes of 16-bit stereo make 2 frames of 4 bytes.
      std::size_t frames = size / (bytes * channels);
      out.assign(frames, 0.0f);
      for (std::size_t i = 0; i < frames; ++i) {
        float sum = 0;
        for (int c = 0; c < channels; ++c) {
          const char* p = &data[body + (i * channels + c) * bytes];
          float v = 0;
          if (format == 3) {
            std::uint32_t u = U32(p);
            std::memcpy(&v, &u, 4);
          } else if (bits == 8) {
            v = (static_cast<unsigned char>(p[0]) - 128) / 128.0f;
          } else if (bits == 16) {
            v = static_cast<std::int16_t>(U16(p)) / 32768.0f;
          } else if (bits == 24) {
            std::int32_t s = (static_cast<unsigned char>(p[0]) << 8) | (static_cast<unsigned char>(p[1]) << 16) |
                             (static_cast<unsigned char>(p[2]) << 24);
            // The three bytes sit at the top of the word so that the shift back down brings the
            // sign along.
            v = static_cast<float>(s >> 8) / 8388608.0f;
          } else if (bits == 32) {
            v = static_cast<float>(static_cast<std::int32_t>(U32(p))) / 2147483648.0f;
          }
          sum += v;
        }
        out[i] = sum / channels;
      }
      return rate > 0;
    }
    // Chunks start on even offsets, and the pad byte is not counted in size: a body of 5 bytes
    // advances 6.
    pos = body + size + (size & 1);
  }
  return false;
}

}  // namespace

class AudioClipLoader {
 public:
  static std::shared_ptr<AudioClip> FromFile(const std::string& name, std::vector<float> s, int rate) {
    auto clip = std::make_shared<AudioClip>(name, std::move(s), rate);
    clip->fromFile_ = true;
    return clip;
  }
};

// count_ reads samples_ after the move, so samples_ must be declared before it in the class.
AudioClip::AudioClip(std::string clipName, std::vector<float> monoSamples, int sampleRate)
    : name_(std::move(clipName)), samples_(std::move(monoSamples)), count_(static_cast<int>(samples_.size())),
      frequency_(sampleRate > 0 ? sampleRate : kRate) {}

AudioClip::AudioClip(std::string clipName, int count, std::string recipe)
    : name_(std::move(clipName)), count_(count), frequency_(kRate), recipe_(std::move(recipe)), ready_(false) {}

AudioClip::~AudioClip() {
  // The worker runs Make on this object, so it must finish before the members go.
  if (worker_.valid()) worker_.wait();
}

namespace {

enum class Kind { Music, Click, Whoosh, Chime, Fall, Tone };

// The first match wins, and words match anywhere in the name: "window" holds both "wind" and "win"
// and becomes a Whoosh.
Kind KindOf(const std::string& lower) {
  if (Has(lower, {"music", "bgm"})) return Kind::Music;
  if (Has(lower, {"click", "tap", "button", "pop"})) return Kind::Click;
  if (Has(lower, {"whoosh", "swish", "wind", "noise", "swoosh"})) return Kind::Whoosh;
  if (Has(lower, {"win", "coin", "reward", "star", "success", "victory"})) return Kind::Chime;
  if (Has(lower, {"lose", "fail", "die", "hit", "wrong", "error", "dead"})) return Kind::Fall;
  return Kind::Tone;
}

// The length each kind is made with (the same sums as the makers above).
std::size_t CountOf(Kind k) {
  // These must stay equal to the makers' lengths: AudioClip::Make resizes to this count, so a
  // mismatch cuts the sound or pads it with silence.
  switch (k) {
    case Kind::Music: return Count(0.6f * 4 * 4);
    case Kind::Click: return Count(0.05f);
    case Kind::Whoosh: return Count(0.35f);
    case Kind::Chime: return Count(0.7f);
    case Kind::Fall: return Count(0.45f);
    case Kind::Tone: return Count(0.22f);
  }
  return 0;
}

std::vector<float> Make(const std::string& lower) {
  std::uint32_t h = Hash(lower);
  std::vector<float> s;
  switch (KindOf(lower)) {
    case Kind::Music: s = Music(h); break;
    case Kind::Click: s = Click(h); break;
    case Kind::Whoosh: s = Whoosh(h); break;
    case Kind::Chime: s = Chime(h); break;
    case Kind::Fall: s = Fall(h); break;
    case Kind::Tone: s = Tone(h); break;
  }
  // Keep every made-up sound at the same comfortable peak.
  float peak = 0;
  for (float x : s) peak = std::max(peak, std::fabs(x));
  // Only scales down: a peak of 1.2 is multiplied by 0.667, while one of 0.5 is left as it is.
  if (peak > 0.8f)
    for (float& x : s) x *= 0.8f / peak;
  return s;
}

}  // namespace

void AudioClip::Make() const {
  std::lock_guard<std::mutex> lock(making_);
  // Whoever waited for the lock while another thread made the samples finds them done.
  if (ready()) return;
  samples_ = engine::Make(recipe_);
  samples_.resize(static_cast<std::size_t>(count_), 0.0f);
  // Last, with release: a thread that sees ready_ true through an acquire load also sees the
  // finished samples.
  ready_.store(true, std::memory_order_release);
}

const std::vector<float>& AudioClip::data() const {
  if (!ready()) Make();
  return samples_;
}

void AudioClip::Prepare() const {
  if (ready()) return;
  std::lock_guard<std::mutex> lock(making_);
  // worker_ stays valid once set, as nothing here takes its result, so at most one worker starts.
  if (ready() || worker_.valid()) return;
  preparing_.store(true, std::memory_order_release);
  // The async policy forces a thread; by default the work could be put off until the wait in the
  // destructor. The worker blocks on making_ until Prepare returns.
  worker_ = std::async(std::launch::async, [this] { Make(); });
}

std::shared_ptr<AudioClip> AudioClip::Synthesize(const std::string& name) {
  std::string lower = name;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  int count = static_cast<int>(CountOf(KindOf(lower)));
  return std::shared_ptr<AudioClip>(new AudioClip(name, count, std::move(lower)));
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& name) {
  // Held through reading and caching, so two threads asking for one name get the same clip.
  std::lock_guard<std::mutex> lock(CacheMutex());
  auto& cache = Cache();
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  std::shared_ptr<AudioClip> clip;
  std::filesystem::path file = Folder() / (name + ".wav");
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) {
    std::vector<float> samples;
    int rate = 0;
    if (ReadWav(file, samples, rate)) clip = AudioClipLoader::FromFile(name, std::move(samples), rate);
    else Log::Warning("Sound file " + file.string() + " could not be read; using a made-up sound");
  }
  if (!clip) clip = Synthesize(name);
  // The fallback is cached too, so a bad file is tried and warned about once, until
  // SetSoundsFolder clears the cache.
  cache[name] = clip;
  return clip;
}

void AudioClip::SetSoundsFolder(const std::filesystem::path& folder) {
  std::lock_guard<std::mutex> lock(CacheMutex());
  Folder() = folder;
  // Clips already handed out live on through their shared_ptr; the next Load of the name makes a
  // new one.
  Cache().clear();
}

std::filesystem::path AudioClip::soundsFolder() {
  std::lock_guard<std::mutex> lock(CacheMutex());
  return Folder();
}

}  // namespace engine
