#pragma once
// A colour: r, g, b, a floats, 0 to 1 for ordinary colours (brighter HDR values are allowed).
// The named constants are the usual ones; yellow is a warm one (1, 0.92, 0.016).
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Color32;

struct Color {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 0;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  explicit constexpr Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
  constexpr Color(const Color32& c);  // NOLINT: implicit on purpose
  explicit constexpr operator Vector4() const { return Vector4(r, g, b, a); }

  static const Color white;
  static const Color black;
  static const Color red;
  static const Color green;
  static const Color blue;
  static const Color yellow;
  static const Color cyan;
  static const Color magenta;
  static const Color gray;
  static const Color grey;
  static const Color clear;

  constexpr float& operator[](int i) {
    switch (i) {
      case 0: return r;
      case 1: return g;
      case 2: return b;
      case 3: return a;
      default: throw std::out_of_range("Color index");
    }
  }
  constexpr float operator[](int i) const {
    switch (i) {
      case 0: return r;
      case 1: return g;
      case 2: return b;
      case 3: return a;
      default: throw std::out_of_range("Color index");
    }
  }

  // Perceived brightness (Rec. 601 weights).
  constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
  constexpr float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }
  // Alpha replaced.
  constexpr Color WithAlpha(float alpha) const { return Color(r, g, b, alpha); }
  // sRGB <-> linear, alpha kept.
  Color linear() const;
  Color gamma() const;

  static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) {
    return Color(x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t);
  }
  static constexpr Color Lerp(const Color& x, const Color& y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }

  // "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (either case; alpha 1 when not given). Anything
  // else (no '#', another length, a non-hex digit, spaces) gives nothing.
  static std::optional<Color> FromHex(std::string_view text);
  // "RRGGBB" / "RRGGBBAA" in upper case, without '#', each channel clamped and rounded.
  static std::string ToHexRGB(const Color& c);
  static std::string ToHexRGBA(const Color& c);

  // Hue, saturation and value, each 0 to 1 (hue 0 is red, 1/3 green, 2/3 blue).
  static void RGBToHSV(const Color& rgb, float& h, float& s, float& v);
  // Alpha 1. With hdr false the result is clamped to [0, 1]; v above 1 gives HDR colours otherwise.
  static Color HSVToRGB(float h, float s, float v, bool hdr = true);
};

inline constexpr Color Color::white{1, 1, 1, 1};
inline constexpr Color Color::black{0, 0, 0, 1};
inline constexpr Color Color::red{1, 0, 0, 1};
inline constexpr Color Color::green{0, 1, 0, 1};
inline constexpr Color Color::blue{0, 0, 1, 1};
inline constexpr Color Color::yellow{1, 0.921568632f, 0.0156862754f, 1};
inline constexpr Color Color::cyan{0, 1, 1, 1};
inline constexpr Color Color::magenta{1, 0, 1, 1};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::clear{0, 0, 0, 0};

// 8 bits a channel, as textures and the draw lists store colours.
struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  constexpr Color32() = default;
  constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
  // Each channel clamped to [0, 1], times 255, rounded to nearest.
  constexpr Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}  // NOLINT

  // 0xAABBGGRR, the byte order of Dear ImGui's IM_COL32.
  constexpr std::uint32_t ToABGR() const {
    return static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) |
           (static_cast<std::uint32_t>(b) << 16) | (static_cast<std::uint32_t>(a) << 24);
  }
  // 0xRRGGBBAA.
  constexpr std::uint32_t ToRGBA() const {
    return (static_cast<std::uint32_t>(r) << 24) | (static_cast<std::uint32_t>(g) << 16) |
           (static_cast<std::uint32_t>(b) << 8) | static_cast<std::uint32_t>(a);
  }

  static constexpr Color32 Lerp(const Color32& x, const Color32& y, float t) {
    t = Mathf::Clamp01(t);
    return Color32(static_cast<std::uint8_t>(x.r + (y.r - x.r) * t), static_cast<std::uint8_t>(x.g + (y.g - x.g) * t),
                   static_cast<std::uint8_t>(x.b + (y.b - x.b) * t), static_cast<std::uint8_t>(x.a + (y.a - x.a) * t));
  }

 private:
  static constexpr std::uint8_t ToByte(float f) {
    return static_cast<std::uint8_t>(Mathf::Clamp01(f) * 255.0f + 0.5f);
  }
};

constexpr Color::Color(const Color32& c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

constexpr bool operator==(const Color32& x, const Color32& y) {
  return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
}
constexpr bool operator!=(const Color32& x, const Color32& y) { return !(x == y); }

constexpr Color operator+(const Color& x, const Color& y) { return Color(x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a); }
constexpr Color operator-(const Color& x, const Color& y) { return Color(x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a); }
// Component-wise (tinting).
constexpr Color operator*(const Color& x, const Color& y) { return Color(x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a); }
constexpr Color operator*(const Color& x, float d) { return Color(x.r * d, x.g * d, x.b * d, x.a * d); }
constexpr Color operator*(float d, const Color& x) { return Color(x.r * d, x.g * d, x.b * d, x.a * d); }
constexpr Color operator/(const Color& x, float d) { return Color(x.r / d, x.g / d, x.b / d, x.a / d); }
constexpr Color& operator+=(Color& x, const Color& y) { return x = x + y; }
constexpr Color& operator*=(Color& x, const Color& y) { return x = x * y; }
constexpr Color& operator*=(Color& x, float d) { return x = x * d; }
// Tolerant, as Vector4's ==: channels within 1e-5 overall.
constexpr bool operator==(const Color& x, const Color& y) {
  return Vector4(x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a).sqrMagnitude() < Vector4::kEpsilon * Vector4::kEpsilon;
}
constexpr bool operator!=(const Color& x, const Color& y) { return !(x == y); }

}  // namespace engine
