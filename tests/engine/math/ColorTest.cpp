/*
 * Checks colours held as floats and as bytes, and the ways between them: hex text, packed
 * integers, HSV and linear space. Color32 is often used as the yardstick, since exact comparison
 * works on bytes, while Near allows for float rounding. Several tests go there and back again, so
 * that a fault in either direction shows. Values outside 0 to 1 are kept by arithmetic but clamped
 * on the way to bytes or hex.
 */
#include <gtest/gtest.h>

#include <string>

#include "MathExpect.h"
#include "engine/math/Color.h"

using engine::Color;
using engine::Color32;
using mathtest::Near;

namespace {

TEST(Color, Constants) {
  EXPECT_EQ(Color::white, Color(1, 1, 1, 1));
  EXPECT_EQ(Color::black, Color(0, 0, 0, 1));
  EXPECT_EQ(Color::red, Color(1, 0, 0));
  EXPECT_EQ(Color::green, Color(0, 1, 0));
  EXPECT_EQ(Color::blue, Color(0, 0, 1));
  EXPECT_EQ(Color::cyan, Color(0, 1, 1));
  EXPECT_EQ(Color::magenta, Color(1, 0, 1));
  EXPECT_EQ(Color::gray, Color(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(Color::grey, Color::gray);
  EXPECT_EQ(Color::clear, Color(0, 0, 0, 0));
  // Our yellow is a warm one: slightly orange.
  EXPECT_EQ(Color32(Color::yellow), Color32(255, 235, 4, 255));
  // A default colour is fully transparent, whereas one made from three channels is opaque.
  EXPECT_EQ(Color().a, 0.0f);
  EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
}

// Either case of letter is accepted, with 3, 4, 6 or 8 digits. In the short forms each digit is
// doubled, so 8 becomes 0x88 = 136, and a missing alpha means 255.
TEST(Color, HexParses) {
  const struct {
    const char* text;
    Color32 expected;
  } cases[] = {
      {"#FF0000", {255, 0, 0, 255}},     {"#00ff00", {0, 255, 0, 255}},     {"#1A2b3C", {26, 43, 60, 255}},
      {"#11223344", {17, 34, 51, 68}},   {"#FFFFFF00", {255, 255, 255, 0}}, {"#F80", {255, 136, 0, 255}},
      {"#F808", {255, 136, 0, 136}},     {"#000000", {0, 0, 0, 255}},
  };
  for (const auto& c : cases) {
    auto color = Color::FromHex(c.text);
    // Stops the test here, because the next line dereferences the optional.
    ASSERT_TRUE(color.has_value()) << c.text;
    EXPECT_EQ(Color32(*color), c.expected) << c.text;
  }
  EXPECT_TRUE(Near(*Color::FromHex("#FF8000"), Color(1, 128 / 255.0f, 0, 1)));
}

// Wrong lengths, a missing or doubled #, and stray spaces all fail. Entries such as #-F0000 and
// #0x1234 have a valid length, but a sign or an 0x prefix, which a general number parser might
// take, is no hex digit.
TEST(Color, HexErrors) {
  const char* cases[] = {
      "",         "#",        "FF0000",   "#F",        "#FF",        "#FF000",   "#FF0000F", "#FF0000FFF",
      "#GG0000",  "#FF 000",  " #FF0000", "#FF0000 ",  "##FF0000",   "#-F0000",  "#0x1234",  "red",
      "#12345g",  "#ff00zz11",
  };
  for (const char* text : cases) EXPECT_FALSE(Color::FromHex(text).has_value()) << "'" << text << "'";
}

TEST(Color, ToHex) {
  // 0.5 * 255 = 127.5 rounds up to 128, which is 80 in hex. Neither function writes a leading #,
  // though FromHex needs one.
  EXPECT_EQ(Color::ToHexRGB(Color(1, 0.5f, 0)), "FF8000");
  EXPECT_EQ(Color::ToHexRGBA(Color(1, 0, 0, 0.2f)), "FF000033");
  EXPECT_EQ(Color::ToHexRGB(Color(2, -1, 0.2f)), "FF0033");  // clamped
  std::string hex = "#";
  hex += Color::ToHexRGBA(Color(0.2f, 0.4f, 0.6f, 0.8f));  // not "#" + ...: g++ 12 warns wrongly on it
  auto back = Color::FromHex(hex);
  ASSERT_TRUE(back);
  // The tolerance is one byte step, as the hex text holds just 256 levels per channel.
  EXPECT_TRUE(Near(*back, Color(0.2f, 0.4f, 0.6f, 0.8f), 1.0f / 255));
}

TEST(Color, Color32Conversion) {
  const struct {
    Color in;
    Color32 out;
  } cases[] = {
      {Color(1, 0, 0, 1), {255, 0, 0, 255}},
      {Color(0.5f, 0.25f, 0.75f, 0), {128, 64, 191, 0}},
      {Color(2, -1, 1.0f / 255, 0.999f), {255, 0, 1, 255}},  // clamped, rounded to nearest
      {Color(0.499f / 255, 0.501f / 255, 0, 1), {0, 1, 0, 255}},
  };
  // Each channel is scaled by 255, rounded and clamped: 0.25 gives 63.75 and so 64, while 0.499 /
  // 255 falls to 0 and 0.501 / 255 rises to 1.
  for (const auto& c : cases) EXPECT_EQ(Color32(c.in), c.out) << c.in;
  Color back = Color32(51, 102, 153, 204);
  EXPECT_TRUE(Near(back, Color(0.2f, 0.4f, 0.6f, 0.8f), 1e-6f));
  // ToABGR puts alpha in the top byte and red in the lowest, so 64, 0, 128, 255 reads 40 00 80 FF.
  // ToRGBA is the reverse order.
  EXPECT_EQ(Color32(255, 128, 0, 64).ToABGR(), 0x400080FFu);
  EXPECT_EQ(Color32(255, 128, 0, 64).ToRGBA(), 0xFF800040u);
  for (int i = 0; i < 256; ++i) {
    auto b = static_cast<std::uint8_t>(i);
    ASSERT_EQ(Color32(Color(Color32(b, b, b, b))), Color32(b, b, b, b)) << i;  // every byte round-trips
  }
}

TEST(Color, LerpAndOperators) {
  EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
  // Lerp clamps t, so 3 acts as 1. LerpUnclamped below goes past the end and the colour keeps
  // values above 1.
  EXPECT_EQ(Color::Lerp(Color::black, Color::white, 3), Color::white);
  EXPECT_EQ(Color::LerpUnclamped(Color(0, 0, 0, 0), Color(1, 1, 1, 1), 2), Color(2, 2, 2, 2));
  EXPECT_EQ(Color(1, 0.5f, 0.2f, 1) * Color(0.5f, 0.5f, 1, 0.5f), Color(0.5f, 0.25f, 0.2f, 0.5f));
  // A scalar scales alpha along with the other channels.
  EXPECT_EQ(Color(1, 0.5f, 0.2f, 1) * 0.5f, Color(0.5f, 0.25f, 0.1f, 0.5f));
  EXPECT_EQ(Color(0.1f, 0.2f, 0.3f, 0.4f) + Color(0.1f, 0.1f, 0.1f, 0.1f), Color(0.2f, 0.3f, 0.4f, 0.5f));
  EXPECT_EQ(Color::white.WithAlpha(0.25f), Color(1, 1, 1, 0.25f));
  EXPECT_NEAR(Color::white.grayscale(), 1, 1e-5f);
  EXPECT_EQ(Color(0.1f, 0.7f, 0.3f).maxColorComponent(), 0.7f);
  EXPECT_TRUE(Near(Color(0.5f, 0.2f, 0.9f).linear().gamma(), Color(0.5f, 0.2f, 0.9f)));
  Color c(0.1f, 0.2f, 0.3f, 0.4f);
  // Index 3 is alpha, and the index operator gives write access to the channel.
  c[3] = 1;
  EXPECT_EQ(c.a, 1.0f);
}

// Hue runs from 0 to 1 round the circle. Greys have no hue and report 0. For (1, 0, 0.5) the raw
// hue is -0.5 / 6 = -1/12, which wraps to 11/12. The warm yellow has s = 251 / 255 and h = 231 /
// 251 / 6 = 0.1534.
TEST(Color, HSV) {
  const struct {
    Color rgb;
    float h, s, v;
  } cases[] = {
      {Color::red, 0, 1, 1},           {Color::green, 1.0f / 3, 1, 1},  {Color::blue, 2.0f / 3, 1, 1},
      {Color::yellow, 0.15338645f, 0.98431373f, 1},
      {Color(1, 1, 0), 1.0f / 6, 1, 1}, {Color::cyan, 0.5f, 1, 1},     {Color::magenta, 5.0f / 6, 1, 1},
      {Color::white, 0, 0, 1},         {Color::black, 0, 0, 0},         {Color(0.5f, 0.25f, 0.25f), 0, 0.5f, 0.5f},
      {Color(1, 0, 0.5f), 11.0f / 12, 1, 1},
  };
  for (const auto& c : cases) {
    float h, s, v;
    Color::RGBToHSV(c.rgb, h, s, v);
    EXPECT_NEAR(h, c.h, 1e-5f) << c.rgb;
    EXPECT_NEAR(s, c.s, 1e-5f) << c.rgb;
    EXPECT_NEAR(v, c.v, 1e-5f) << c.rgb;
    // HSV carries no alpha, so the way back is expected to return 1 for it.
    EXPECT_TRUE(Near(Color::HSVToRGB(h, s, v), Color(c.rgb.r, c.rgb.g, c.rgb.b, 1))) << c.rgb;
  }
  EXPECT_TRUE(Near(Color::HSVToRGB(1.0f, 1, 1), Color::red));  // hue wraps
  EXPECT_TRUE(Near(Color::HSVToRGB(0, 0, 2), Color(2, 2, 2, 1)));  // HDR allowed by default
  // With the last argument false, the value 2 is limited to 1.
  EXPECT_TRUE(Near(Color::HSVToRGB(0, 0, 2, false), Color::white));
}

}  // namespace
