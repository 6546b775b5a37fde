/*
 * Turns a tagged string into runs of evenly styled text in one pass from left to right. Plain
 * characters gather in a pending buffer while a stack holds the style in force. A tag that is
 * accepted first flushes the buffer into a run under the old style, then adds or removes a stack
 * entry; a tag that is not accepted joins the buffer as written. Strip joins the runs of the same
 * parse, so both agree on what counts as a tag.
 */
#include "engine/render/RichText.h"

#include <charconv>
#include <optional>

namespace engine {

namespace {

std::optional<Color> NamedColor(std::string_view n) {
  struct Named {
    const char* name;
    Color color;
  };
  static const Named names[] = {
      {"black", Color(0, 0, 0)},        {"blue", Color(0, 0, 1)},          {"brown", Color(0.65f, 0.16f, 0.16f)},
      {"cyan", Color(0, 1, 1)},         {"green", Color(0, 0.5f, 0)},      {"grey", Color(0.5f, 0.5f, 0.5f)},
      {"gray", Color(0.5f, 0.5f, 0.5f)}, {"lime", Color(0, 1, 0)},          {"magenta", Color(1, 0, 1)},
      {"orange", Color(1, 0.65f, 0)},   {"purple", Color(0.5f, 0, 0.5f)},  {"red", Color(1, 0, 0)},
      {"white", Color(1, 1, 1)},        {"yellow", Color(1, 1, 0)},
  };
  // The match is case-sensitive: "Red" finds nothing, and its tag then stays in the text.
  for (const Named& c : names)
    if (n == c.name) return c.color;
  return std::nullopt;
}

std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
  return v;
}

// The kind tells which field the tag itself set; the others are copies of the entry beneath.
struct Style {
  Color color;
  bool bold;
  float size;
  enum Kind { Base, Bold, Col, Size } kind;
};

}  // namespace

std::vector<RichTextRun> RichText::Parse(std::string_view s, const Color& color, float size, bool bold) {
  std::vector<RichTextRun> out;
  std::vector<Style> stack{Style{color, bold, size, Style::Base}};
  std::string pending;
  // Has to run before the stack changes, since the pending text belongs to the style now on top.
  // Text in the same style as the last run extends it, so an empty bold pair inside a word does
  // not split it.
  auto flush = [&] {
    if (pending.empty()) return;
    const Style& st = stack.back();
    if (!out.empty() && out.back().color == st.color && out.back().bold == st.bold && out.back().size == st.size)
      out.back().text += pending;
    else
      out.push_back(RichTextRun{pending, st.color, st.bold, st.size});
    pending.clear();
  };
  auto close = [&](Style::Kind kind) {
    // Searches from the innermost tag outwards and stops before index 0, so the base style is
    // never removed and the stack never empties.
    for (std::size_t i = stack.size(); i-- > 1;) {
      if (stack[i].kind == kind) {
        flush();
        stack.erase(stack.begin() + static_cast<std::ptrdiff_t>(i));
        // Later tags keep their own change but inherit what was closed beneath them.
        for (std::size_t j = i; j < stack.size(); ++j) {
          // With base size 10, then a size tag of 20, then bold, closing the size first leaves the
          // bold entry bold but back at 10.
          const Style& below = stack[j - 1];
          if (stack[j].kind != Style::Col) stack[j].color = below.color;
          if (stack[j].kind != Style::Bold) stack[j].bold = below.bold;
          if (stack[j].kind != Style::Size) stack[j].size = below.size;
        }
        return true;
      }
    }
    return false;
  };

  std::size_t i = 0;
  while (i < s.size()) {
    if (s[i] != '<') {
      pending += s[i++];
      continue;
    }
    std::size_t end = s.find('>', i);
    if (end == std::string_view::npos) {
      pending += s.substr(i);
      break;
    }
    std::string_view tag = s.substr(i + 1, end - i - 1);
    bool ok = false;
    Style top = stack.back();
    if (tag == "b") {
      flush();
      top.bold = true;
      top.kind = Style::Bold;
      stack.push_back(top);
      ok = true;
    } else if (tag == "/b") {
      ok = close(Style::Bold);
    } else if (tag == "/color") {
      ok = close(Style::Col);
    } else if (tag == "/size") {
      ok = close(Style::Size);
    } else if (tag.starts_with("color=")) {
      std::string_view v = Unquote(tag.substr(6));
      std::optional<Color> c = v.starts_with("#") ? Color::FromHex(v) : NamedColor(v);
      if (c && (v.size() == 7 || v.size() == 9 || !v.starts_with("#"))) {
        flush();
        // Multiplies by the base alpha, not the enclosing tag's, so nested colours do not fade
        // twice.
        top.color = Color(c->r, c->g, c->b, c->a * color.a);  // the label's own fade applies too
        top.kind = Style::Col;
        stack.push_back(top);
        ok = true;
      }
    } else if (tag.starts_with("size=")) {
      std::string_view v = Unquote(tag.substr(5));
      float n = 0;
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
      // The number must fill the whole value: "12px" stops at the p and is refused, as is zero.
      if (ec == std::errc() && p == v.data() + v.size() && n > 0) {
        flush();
        top.size = n;
        top.kind = Style::Size;
        stack.push_back(top);
        ok = true;
      }
    }
    if (!ok) pending += s.substr(i, end - i + 1);
    i = end + 1;
  }
  flush();
  return out;
}

std::string RichText::Strip(std::string_view text) {
  std::string out;
  for (const auto& r : Parse(text, Color::white, 1)) out += r.text;
  return out;
}

}  // namespace engine
