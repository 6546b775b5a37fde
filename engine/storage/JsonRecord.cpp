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

bool ReadInteger(const OrderedJson& j, std::int64_t min, std::int64_t max, std::int64_t& out, std::string& error) {
  std::int64_t i = 0;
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

JsonResult Parse(std::string_view text, OrderedJson& out) {
  try {
    out = OrderedJson::parse(text);
    return {};
  } catch (const std::exception& e) {
    return {e.what()};
  }
}

void LogReadFailure(const std::string& error) { Log::Warning("JSON record not read: " + error); }

}  // namespace detail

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
