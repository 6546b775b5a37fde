/*
 * Checks and converts single JSON values for the record templates, and wraps the library's parsing
 * and dumping so that a parse error comes back as a short text. The integer codecs share
 * ReadInteger and the floating ones ReadNumber; each sets a bare reason, to which the caller adds
 * the field path. A target is assigned only after its checks pass, so a failed read leaves it as
 * it was.
 */
#include "engine/storage/JsonRecord.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Any number as a double; JSON null stands for the NaN and infinities JSON cannot hold.
bool ReadNumber(const OrderedJson& j, double& out, std::string& error) {
  if (j.is_number()) {
    out = j.get<double>();
    return true;
  }
  if (j.is_null()) {
    out = std::nan("");
    return true;
  }
  error = "expected number";
  return false;
}

}  // namespace

namespace detail {

// Takes the three number forms the library keeps apart, brings each to int64 and only then applies
// the caller's range. For an int field, 3000000000 gets through the first step and fails against
// max.
bool ReadInteger(const OrderedJson& j, std::int64_t min, std::int64_t max, std::int64_t& out, std::string& error) {
  std::int64_t i = 0;
  // Must come before is_number_integer, which is also true for unsigned values: a number above
  // INT64_MAX would otherwise wrap to a negative one.
  if (j.is_number_unsigned()) {
    std::uint64_t u = j.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(INT64_MAX)) {
      error = "integer out of range";
      return false;
    }
    i = static_cast<std::int64_t>(u);
  } else if (j.is_number_integer()) {
    i = j.get<std::int64_t>();
  } else if (j.is_number_float()) {
    double d = j.get<double>();
    if (!std::isfinite(d) || d != std::trunc(d)) {
      error = "expected integer";
      return false;
    }
    // 2^63 is the first double above the int64 range.
    if (d < -9223372036854775808.0 || d >= 9223372036854775808.0) {
      error = "integer out of range";
      return false;
    }
    i = static_cast<std::int64_t>(d);
  } else {
    error = "expected integer";
    return false;
  }
  if (i < min || i > max) {
    error = "integer out of range";
    return false;
  }
  out = i;
  return true;
}

std::string DumpCompact(const OrderedJson& j) {
  // Bytes that are not UTF-8 become U+FFFD instead of failing the whole text.
  return j.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

// The library reports bad text by throwing, before the assignment, so out keeps its old value on
// failure.
JsonResult Parse(std::string_view text, OrderedJson& out) {
  try {
    out = OrderedJson::parse(text);
    return {};
  } catch (const std::exception& e) {
    return {ShortJsonError(e.what())};
  }
}

void LogReadFailure(const std::string& error) { Log::Warning("JSON record not read: " + error); }

}  // namespace detail

// Drops the tag, then shortens the quoted input from the front, as the error lies at its end. With
// an excerpt of 40 and 100 quoted bytes, "..." and bytes 60 to 99 remain, followed by the
// library's closing words.
std::string ShortJsonError(std::string_view what, std::size_t excerpt) {
  std::string_view text = what;
  // "[json.exception.parse_error.101] parse error at ...": the tag says nothing to a reader.
  if (text.starts_with("[json.exception.")) {
    auto close = text.find("] ");
    if (close != std::string_view::npos) text.remove_prefix(close + 2);
  }
  std::string out;
  constexpr std::string_view kQuote = "last read: '";
  auto quote = text.find(kQuote);
  if (quote == std::string_view::npos) {
    out = text;
  } else {
    auto start = quote + kQuote.size();
    // The quote ends where the library's "; expected ..." starts, or at the last quote.
    auto end = text.rfind("'; expected ");
    if (end == std::string_view::npos || end < start) end = text.rfind('\'');
    if (end == std::string_view::npos || end < start) end = text.size();
    std::string_view quoted = text.substr(start, end - start);
    out = std::string(text.substr(0, start));
    if (quoted.size() > excerpt) {
      // Moving forward past continuation bytes can only shorten the excerpt, never exceed it.
      std::size_t from = quoted.size() - excerpt;
      // Not in the middle of a UTF-8 character.
      while (from < quoted.size() && (static_cast<unsigned char>(quoted[from]) & 0xC0) == 0x80) ++from;
      out += "...";
      out += quoted.substr(from);
    } else {
      out += quoted;
    }
    out += text.substr(end);
  }
  // Any other long message is cut too.
  constexpr std::size_t kMax = 300;
  if (out.size() > kMax) {
    // Here the start of the text is kept, so the cut moves back to a character boundary; the
    // result is at most 300 bytes plus the dots.
    std::size_t cut = kMax;
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
    out = out.substr(0, cut) + "...";
  }
  return out;
}

bool JsonCodec<bool>::Read(const OrderedJson& j, bool& v, std::string& error) {
  if (!j.is_boolean()) {
    error = "expected boolean";
    return false;
  }
  v = j.get<bool>();
  return true;
}

bool JsonCodec<int>::Read(const OrderedJson& j, int& v, std::string& error) {
  std::int64_t i = 0;
  if (!detail::ReadInteger(j, INT32_MIN, INT32_MAX, i, error)) return false;
  v = static_cast<int>(i);
  return true;
}

bool JsonCodec<std::int64_t>::Read(const OrderedJson& j, std::int64_t& v, std::string& error) {
  return detail::ReadInteger(j, INT64_MIN, INT64_MAX, v, error);
}

bool JsonCodec<float>::Read(const OrderedJson& j, float& v, std::string& error) {
  double d = 0;
  if (!ReadNumber(j, d, error)) return false;
  // Converting a finite double beyond float's range is undefined, so 1e39 is refused here. The
  // isfinite test lets the NaN made from null through.
  if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
    error = "number out of range";
    return false;
  }
  v = static_cast<float>(d);
  return true;
}

bool JsonCodec<double>::Read(const OrderedJson& j, double& v, std::string& error) {
  return ReadNumber(j, v, error);
}

bool JsonCodec<std::string>::Read(const OrderedJson& j, std::string& v, std::string& error) {
  if (!j.is_string()) {
    error = "expected string";
    return false;
  }
  v = j.get<std::string>();
  return true;
}

}  // namespace engine
