#include "engine/render/RichText.h"

#include <cstdlib>
#include <optional>

namespace engine {

namespace {


std::optional<Color> NamedColor(std::string_view v) {
  if (!v.empty() && v.front() == '"' && v.size() >= 2 && v.back() == '"') v = v.substr(1, v.size() - 2);
  if (auto c = Color::FromHex(v)) return c;
  struct Named { const char* name; Color c; };
  static const Named names[] = {{"white", Color::white}, {"black", Color::black}, {"red", Color::red},
                                {"green", Color::green}, {"blue", Color::blue},   {"yellow", Color::yellow},
                                {"orange", Color(1, 0.65f, 0, 1)}, {"grey", Color::grey}, {"gray", Color::gray}};
  for (const auto& n : names)
    if (v == n.name) return n.c;
  return std::nullopt;
}

}  // namespace

std::vector<RichTextRun> RichText::Parse(std::string_view text, const Color& baseColor, float baseSize, bool baseBold) {
  std::vector<RichTextRun> runs;
  // Each tag kind keeps its own stack so that </color> pops only colours.
  std::vector<Color> colors{baseColor};
  std::vector<float> sizes{baseSize};
  int boldDepth = baseBold ? 1 : 0;
  std::string current;

  auto flush = [&] {
    if (current.empty()) return;
    RichTextRun r{current, colors.back(), boldDepth > 0, sizes.back()};
    if (!runs.empty() && runs.back().color.r == r.color.r && runs.back().color.g == r.color.g &&
        runs.back().color.b == r.color.b && runs.back().color.a == r.color.a && runs.back().bold == r.bold &&
        runs.back().size == r.size)
      runs.back().text += current;
    else
      runs.push_back(std::move(r));
    current.clear();
  };

  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      std::size_t close = text.find('>', i);
      if (close != std::string_view::npos) {
        std::string_view tag = text.substr(i + 1, close - i - 1);
        bool handled = true;
        if (tag == "b") {
          flush();
          ++boldDepth;
        } else if (tag == "/b") {
          flush();
          if (boldDepth > (baseBold ? 1 : 0)) --boldDepth;
        } else if (tag.substr(0, 6) == "color=") {
          if (auto c = NamedColor(tag.substr(6))) {
            flush();
            colors.push_back(*c);
          } else {
            handled = false;
          }
        } else if (tag == "/color") {
          flush();
          if (colors.size() > 1) colors.pop_back();
        } else if (tag.substr(0, 5) == "size=") {
          std::string num(tag.substr(5));
          char* end = nullptr;
          float v = std::strtof(num.c_str(), &end);
          if (end && end != num.c_str() && v > 0) {
            flush();
            sizes.push_back(v);
          } else {
            handled = false;
          }
        } else if (tag == "/size") {
          flush();
          if (sizes.size() > 1) sizes.pop_back();
        } else {
          handled = false;
        }
        if (handled) {
          i = close + 1;
          continue;
        }
      }
    }
    current += text[i];
    ++i;
  }
  flush();
  return runs;
}

std::string RichText::Strip(std::string_view text) {
  std::string out;
  for (const auto& r : Parse(text, Color::white, 1)) out += r.text;
  return out;
}

}  // namespace engine
