#pragma once
// JSON records: a struct lists its fields once and can be written to and read from JSON.
//
//   struct Skin_Save { int id = 0; std::string keyID; bool isUnlock = false; };
//   TOLLIVEX_RECORD(Skin_Save, id, keyID, isUnlock)
//
// TOLLIVEX_RECORD goes at namespace scope, in the struct's own namespace, after the struct;
// list the fields in declaration order: that is the order of the keys written.
//
// Field types: bool, int, std::int64_t, float, double, std::string, enums (as their integer
// value), other records, std::vector of any of these, and any type with a JsonCodec.
//
// Reading: missing keys keep the value the target already had, unknown keys are ignored, a
// value of the wrong type fails the whole read with the field's path
// ("list[2].isUnlock: expected boolean") and leaves the target as it was. Integers may be
// read from a number with a fraction of zero (3.0), not from 3.5. JSON has no NaN or
// infinity: such floats are written as null, and null reads back as NaN.
//
// FromJsonFieldByField reads what it can instead: a field that cannot be read keeps the
// target's value and is listed with its path and reason; the other fields are read. A list
// element that cannot be read takes its type's defaults, so later elements keep their places.
//
// A type of its own (a date stored as text, say) gets a JsonCodec specialisation, declared
// before the first record that uses it:
//
//   template <> struct engine::JsonCodec<Date> {
//     static engine::OrderedJson Write(const Date& d);
//     // false and a short reason in error ("expected dd/MM/yyyy HH:mm:ss") when j is no date.
//     static bool Read(const engine::OrderedJson& j, Date& d, std::string& error);
//   };
#include <concepts>
#include <cstdint>
#include <exception>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

using OrderedJson = nlohmann::ordered_json;

struct JsonResult {
  std::string error;  // empty when the read worked

  bool ok() const { return error.empty(); }
  explicit operator bool() const { return ok(); }
};

template <class T>
struct JsonCodec;

template <>
struct JsonCodec<bool> {
  static OrderedJson Write(const bool& v) { return v; }
  static bool Read(const OrderedJson& j, bool& v, std::string& error);
};
template <>
struct JsonCodec<int> {
  static OrderedJson Write(const int& v) { return v; }
  static bool Read(const OrderedJson& j, int& v, std::string& error);
};
template <>
struct JsonCodec<std::int64_t> {
  static OrderedJson Write(const std::int64_t& v) { return v; }
  static bool Read(const OrderedJson& j, std::int64_t& v, std::string& error);
};
template <>
struct JsonCodec<float> {
  static OrderedJson Write(const float& v) { return v; }
  static bool Read(const OrderedJson& j, float& v, std::string& error);
};
template <>
struct JsonCodec<double> {
  static OrderedJson Write(const double& v) { return v; }
  static bool Read(const OrderedJson& j, double& v, std::string& error);
};
template <>
struct JsonCodec<std::string> {
  static OrderedJson Write(const std::string& v) { return v; }
  static bool Read(const OrderedJson& j, std::string& v, std::string& error);
};

namespace detail {

// Reads an integer in [min, max]; used by the integer and enum codecs.
bool ReadInteger(const OrderedJson& j, std::int64_t min, std::int64_t max, std::int64_t& out, std::string& error);

}  // namespace detail

template <class T>
  requires std::is_enum_v<T>
struct JsonCodec<T> {
  using Underlying = std::underlying_type_t<T>;
  static OrderedJson Write(const T& v) { return static_cast<Underlying>(v); }
  static bool Read(const OrderedJson& j, T& v, std::string& error) {
    std::int64_t i = 0;
    constexpr auto max = std::numeric_limits<Underlying>::max();
    constexpr std::int64_t top = static_cast<std::uint64_t>(max) > INT64_MAX ? INT64_MAX : static_cast<std::int64_t>(max);
    if (!detail::ReadInteger(j, std::numeric_limits<Underlying>::min(), top, i, error)) return false;
    v = static_cast<T>(i);
    return true;
  }
};

namespace detail {

template <class T>
concept HasJsonCodec = requires(const OrderedJson& j, T& v, const T& cv, std::string& e) {
  { JsonCodec<T>::Write(cv) } -> std::convertible_to<OrderedJson>;
  { JsonCodec<T>::Read(j, v, e) } -> std::same_as<bool>;
};

struct FieldProbe {
  template <class C, class M>
  bool operator()(const char*, M C::*) const { return true; }
};

// TollivexRecordFields is declared by TOLLIVEX_RECORD and found by argument lookup.
template <class T>
concept JsonRecord = requires(FieldProbe probe) {
  { TollivexRecordFields(static_cast<const T*>(nullptr), probe) } -> std::same_as<bool>;
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
OrderedJson WriteValue(const T& v) {
  if constexpr (HasJsonCodec<T>) {
    return JsonCodec<T>::Write(v);
  } else if constexpr (JsonRecord<T>) {
    OrderedJson out = OrderedJson::object();
    TollivexRecordFields(static_cast<const T*>(nullptr), [&](const char* name, auto member) {
      out[name] = WriteValue(v.*member);
      return true;
    });
    return out;
  } else if constexpr (IsVector<T>::value) {
    using E = typename T::value_type;
    OrderedJson out = OrderedJson::array();
    for (const E& e : v) out.push_back(WriteValue(e));
    return out;
  } else {
    static_assert(sizeof(T) == 0, "no JSON form for this type: list it with TOLLIVEX_RECORD or give it a JsonCodec");
  }
}

// path is the field path of v ("list[2].isUnlock"); on failure error holds it and the reason.
// With `skipped`, a record field or list element that cannot be read is listed there instead
// of failing the read.
template <class T>
bool ReadValue(const OrderedJson& j, T& v, std::string& path, std::string& error,
               std::vector<std::string>* skipped = nullptr) {
  auto fail = [&](std::string reason) {
    if (reason.empty()) reason = "bad value";
    error = path.empty() ? std::move(reason) : path + ": " + reason;
    return false;
  };
  if constexpr (HasJsonCodec<T>) {
    std::string reason;
    return JsonCodec<T>::Read(j, v, reason) || fail(std::move(reason));
  } else if constexpr (JsonRecord<T>) {
    if (!j.is_object()) return fail("expected object");
    return TollivexRecordFields(static_cast<const T*>(nullptr), [&](const char* name, auto member) {
      auto it = j.find(name);
      if (it == j.end()) return true;
      const size_t mark = path.size();
      if (!path.empty()) path += '.';
      path += name;
      bool ok = true;
      if (skipped) {
        // Into a copy, so that a field read halfway keeps its old value whole.
        auto field = v.*member;
        if (ReadValue(*it, field, path, error, skipped)) {
          v.*member = std::move(field);
        } else {
          skipped->push_back(std::move(error));
          error.clear();
        }
      } else {
        ok = ReadValue(*it, v.*member, path, error);
      }
      path.resize(mark);
      return ok;
    });
  } else if constexpr (IsVector<T>::value) {
    using E = typename T::value_type;
    if (!j.is_array()) return fail("expected array");
    T out;
    out.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      // Each element starts from its type's defaults.
      E e{};
      const size_t mark = path.size();
      path += '[' + std::to_string(i) + ']';
      bool ok = ReadValue(j[i], e, path, error, skipped);
      path.resize(mark);
      if (!ok && !skipped) return false;
      if (!ok) {
        skipped->push_back(std::move(error));
        error.clear();
        e = E{};
      }
      out.push_back(std::move(e));
    }
    v = std::move(out);
    return true;
  } else {
    static_assert(sizeof(T) == 0, "no JSON form for this type: list it with TOLLIVEX_RECORD or give it a JsonCodec");
  }
}

std::string DumpCompact(const OrderedJson& j);
JsonResult Parse(std::string_view text, OrderedJson& out);
void LogReadFailure(const std::string& error);

}  // namespace detail

// A JSON library error made short enough for a log line: without the library's tag, and the
// text it quotes cut to its last `excerpt` characters (a cut file would otherwise be quoted whole).
std::string ShortJsonError(std::string_view what, std::size_t excerpt = 40);

template <class T>
OrderedJson ToJson(const T& value) {
  return detail::WriteValue(value);
}

template <class T>
JsonResult FromJson(const OrderedJson& j, T& target) {
  JsonResult result;
  try {
    // Read into a copy, so that a failure leaves the target whole.
    T copy = target;
    std::string path;
    if (detail::ReadValue(j, copy, path, result.error)) target = std::move(copy);
  } catch (const std::exception& e) {
    result.error = e.what();
  }
  if (!result) detail::LogReadFailure(result.error);
  return result;
}

// Reads every field it can; the fields that cannot be read are listed in `skipped`
// ("gold: expected integer") and keep the target's values. Fails only when j is not of the
// target's kind at all (a record from no object, a list from no array).
template <class T>
JsonResult FromJsonFieldByField(const OrderedJson& j, T& target, std::vector<std::string>& skipped) {
  JsonResult result;
  try {
    T copy = target;
    std::string path;
    std::vector<std::string> found;
    if (detail::ReadValue(j, copy, path, result.error, &found)) {
      target = std::move(copy);
      skipped.insert(skipped.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    }
  } catch (const std::exception& e) {
    result.error = e.what();
  }
  return result;
}

// Compact text, keys in declaration order.
template <class T>
std::string ToJsonText(const T& value) {
  return detail::DumpCompact(ToJson(value));
}

template <class T>
JsonResult FromJsonText(std::string_view text, T& target) {
  OrderedJson j;
  JsonResult parsed = detail::Parse(text, j);
  if (!parsed) {
    detail::LogReadFailure(parsed.error);
    return parsed;
  }
  return FromJson(j, target);
}

}  // namespace engine

// Declares the fields of a record; see the top of this file.
#define TOLLIVEX_RECORD(Type, ...)                                                  \
  inline bool TollivexRecordFields(const Type*, auto&& tollivexField) {             \
    (void)tollivexField;                                                            \
    return TOLLIVEX_DETAIL_FOR_EACH(TOLLIVEX_DETAIL_FIELD, Type, __VA_ARGS__) true; \
  }

#define TOLLIVEX_DETAIL_FIELD(Type, name) tollivexField(#name, &Type::name) &&

// A macro loop over up to 256 arguments.
#define TOLLIVEX_DETAIL_PARENS ()
#define TOLLIVEX_DETAIL_EXPAND(...) \
  TOLLIVEX_DETAIL_EXPAND4(TOLLIVEX_DETAIL_EXPAND4(TOLLIVEX_DETAIL_EXPAND4(TOLLIVEX_DETAIL_EXPAND4(__VA_ARGS__))))
#define TOLLIVEX_DETAIL_EXPAND4(...) \
  TOLLIVEX_DETAIL_EXPAND3(TOLLIVEX_DETAIL_EXPAND3(TOLLIVEX_DETAIL_EXPAND3(TOLLIVEX_DETAIL_EXPAND3(__VA_ARGS__))))
#define TOLLIVEX_DETAIL_EXPAND3(...) \
  TOLLIVEX_DETAIL_EXPAND2(TOLLIVEX_DETAIL_EXPAND2(TOLLIVEX_DETAIL_EXPAND2(TOLLIVEX_DETAIL_EXPAND2(__VA_ARGS__))))
#define TOLLIVEX_DETAIL_EXPAND2(...) \
  TOLLIVEX_DETAIL_EXPAND1(TOLLIVEX_DETAIL_EXPAND1(TOLLIVEX_DETAIL_EXPAND1(TOLLIVEX_DETAIL_EXPAND1(__VA_ARGS__))))
#define TOLLIVEX_DETAIL_EXPAND1(...) __VA_ARGS__
#define TOLLIVEX_DETAIL_FOR_EACH(macro, Type, ...) \
  __VA_OPT__(TOLLIVEX_DETAIL_EXPAND(TOLLIVEX_DETAIL_FOR_EACH_STEP(macro, Type, __VA_ARGS__)))
#define TOLLIVEX_DETAIL_FOR_EACH_STEP(macro, Type, first, ...) \
  macro(Type, first) __VA_OPT__(TOLLIVEX_DETAIL_FOR_EACH_AGAIN TOLLIVEX_DETAIL_PARENS(macro, Type, __VA_ARGS__))
#define TOLLIVEX_DETAIL_FOR_EACH_AGAIN() TOLLIVEX_DETAIL_FOR_EACH_STEP
