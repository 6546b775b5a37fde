/*
 * Turns colours into hex text and back, and converts them between sRGB and linear light and
 * between RGB and HSV. Parsing checks the length and every digit before it builds a colour, so bad
 * text yields nothing rather than a partial result. The functions share no mutable state and need
 * no order of calls.
 */
#include "engine/math/Color.h"

#include <cmath>

namespace engine {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Near zero the curve is a straight line, above that a power; the cut-offs of the two directions
// match, as 0.04045 / 12.92 is about 0.0031308. Negative channels take the straight branch, so pow
// gets no negative base.
float ToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float ToGamma(float c) { return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f; }

void AppendHexByte(std::string& out, float channel) {
  static const char* digits = "0123456789ABCDEF";
  // Clamping first keeps HDR channels within two digits; 0.5 gives 127.5 + 0.5 = 128, written 80.
  int v = static_cast<int>(Mathf::Clamp01(channel) * 255.0f + 0.5f);
  out.push_back(digits[(v >> 4) & 15]);
  out.push_back(digits[v & 15]);
}

}  // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
  if (text.empty() || text[0] != '#') return std::nullopt;
  std::string_view hex = text.substr(1);
  const std::size_t n = hex.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
  int v[8] = {};
  for (std::size_t i = 0; i < n; ++i) {
    v[i] = HexDigit(hex[i]);
    if (v[i] < 0) return std::nullopt;
  }
  // Alpha keeps 255 when the text has three or six digits.
  int ch[4] = {255, 255, 255, 255};
  if (n <= 4) {  // one digit a channel, doubled: #F80 is #FF8800
    for (std::size_t i = 0; i < n; ++i) ch[i] = v[i] * 17;
  } else {
    for (std::size_t i = 0; i < n / 2; ++i) ch[i] = v[2 * i] * 16 + v[2 * i + 1];
  }
  return Color(ch[0] / 255.0f, ch[1] / 255.0f, ch[2] / 255.0f, ch[3] / 255.0f);
}

std::string Color::ToHexRGB(const Color& c) {
  std::string s;
  s.reserve(6);
  AppendHexByte(s, c.r);
  AppendHexByte(s, c.g);
  AppendHexByte(s, c.b);
  return s;
}

std::string Color::ToHexRGBA(const Color& c) {
  std::string s = ToHexRGB(c);
  AppendHexByte(s, c.a);
  return s;
}

Color Color::linear() const { return Color(ToLinear(r), ToLinear(g), ToLinear(b), a); }
Color Color::gamma() const { return Color(ToGamma(r), ToGamma(g), ToGamma(b), a); }

void Color::RGBToHSV(const Color& rgb, float& h, float& s, float& v) {
  float mx = Mathf::Max(rgb.r, Mathf::Max(rgb.g, rgb.b));
  float mn = Mathf::Min(rgb.r, Mathf::Min(rgb.g, rgb.b));
  float d = mx - mn;
  v = mx;
  s = mx > 0 ? d / mx : 0.0f;
  // Greys have no hue, and leaving here avoids dividing by zero below.
  if (d <= 0) {
    h = 0;
    return;
  }
  float hue;
  if (mx == rgb.r) {
    hue = (rgb.g - rgb.b) / d;  // -1 .. 1, between magenta and yellow
    if (hue < 0) hue += 6.0f;
  } else if (mx == rgb.g) {
    hue = 2.0f + (rgb.b - rgb.r) / d;
  } else {
    hue = 4.0f + (rgb.r - rgb.g) / d;
  }
  h = hue / 6.0f;
  // A hue just below 0 can round to exactly 6 when wrapped, which would give 1 instead of 0.
  if (h >= 1.0f) h -= 1.0f;
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
  Color c(v, v, v, 1.0f);
  if (s > 0) {
    float hh = (h - std::floor(h)) * 6.0f;  // hue wraps
    int sector = static_cast<int>(std::floor(hh));
    // With h = 0.25 and s = v = 1, hh is 1.5, so sector 1 and f = 0.5 give q = 0.5, p = 0 and the
    // colour (0.5, 1, 0).
    float f = hh - static_cast<float>(sector);
    float p = v * (1.0f - s);
    float q = v * (1.0f - s * f);
    float t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
      case 0: c = Color(v, t, p); break;
      case 1: c = Color(q, v, p); break;
      case 2: c = Color(p, v, t); break;
      case 3: c = Color(p, q, v); break;
      case 4: c = Color(t, p, v); break;
      default: c = Color(v, p, q); break;
    }
  }
  if (!hdr) c = Color(Mathf::Clamp01(c.r), Mathf::Clamp01(c.g), Mathf::Clamp01(c.b), 1.0f);
  return c;
}

}  // namespace engine
