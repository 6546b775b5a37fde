/*
 * Lets JSON records hold DateTime fields, reporting unreadable values through error and a false
 * result.
 */
#pragma once
// Saved times are text "dd/MM/yyyy HH:mm:ss", whatever the device's locale.
#include <string>

#include "engine/core/Clock.h"
#include "engine/storage/JsonRecord.h"

template <>
struct engine::JsonCodec<engine::DateTime> {
  static engine::OrderedJson Write(const engine::DateTime& d) { return d.ToString(); }
  static bool Read(const engine::OrderedJson& j, engine::DateTime& d, std::string& error) {
    // get_ref throws on a value of another type, so numbers and null are turned away first.
    if (!j.is_string()) {
      error = "expected dd/MM/yyyy HH:mm:ss";
      return false;
    }
    auto parsed = engine::DateTime::Parse(j.get_ref<const std::string&>());
    if (!parsed) {
      error = "expected dd/MM/yyyy HH:mm:ss";
      return false;
    }
    // Assigned only after a successful parse, so a failed read leaves d unchanged.
    d = *parsed;
    return true;
  }
};
