#pragma once
// Stand-in for the analytics SDK: events by name with ordered, typed parameters, and user
// properties. Every event and property is appended as a JSON line to "analytics.jsonl" in
// the data folder, sent to the trace ("analytics", "user_property") and kept in memory for
// the current world (tests read it back with Recorded()). See docs/services.md.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace sdk {

class Parameter {
 public:
  enum class Kind { Text, Integer, Double };

  static Parameter Text(std::string name, std::string value) { return Parameter(std::move(name), std::move(value)); }
  static Parameter Integer(std::string name, std::int64_t value) { return Parameter(std::move(name), value); }
  static Parameter Double(std::string name, double value) { return Parameter(std::move(name), value); }

  const std::string& name() const { return name_; }
  Kind kind() const { return static_cast<Kind>(value_.index()); }
  const std::variant<std::string, std::int64_t, double>& value() const { return value_; }
  // The value as JSON: a string, an integer or a floating-point number.
  nlohmann::ordered_json ToJson() const;

  bool operator==(const Parameter&) const = default;

 private:
  Parameter(std::string name, std::variant<std::string, std::int64_t, double> value)
      : name_(std::move(name)), value_(std::move(value)) {}
  std::string name_;
  std::variant<std::string, std::int64_t, double> value_;
};

// One thing sent: an event with its parameters, or a user property with its text.
struct AnalyticsRecord {
  enum class Type { Event, UserProperty };
  Type type = Type::Event;
  std::string name;
  std::vector<Parameter> parameters;  // events
  std::string value;                  // user properties
};

// The answer of the SDK's check of what it needs on the device.
enum class DependencyStatus { Available, UnavailableOther };
const char* DependencyStatusName(DependencyStatus status);

class Analytics {
 public:
  // Checks, and fixes where it can, what the SDK needs; the stand-in has everything.
  static DependencyStatus CheckAndFixDependencies() { return DependencyStatus::Available; }

  static void LogEvent(const std::string& name);
  static void LogEvent(const std::string& name, const std::vector<Parameter>& parameters);
  static void SetUserProperty(const std::string& name, const std::string& value);

  // The id of this install of the app, as the SDK knows it.
  static std::string GetAnalyticsInstanceId();

  // Everything sent in the current world, oldest first.
  static std::vector<AnalyticsRecord> Recorded();
  static void ClearRecorded();

  // The file every line is appended to: "analytics.jsonl" in the data folder.
  static constexpr const char* kFileName = "analytics.jsonl";
};

}  // namespace sdk
