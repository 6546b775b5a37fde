#pragma once
// Calendar time: a local date and time, its "dd/MM/yyyy HH:mm:ss" text, and the wall
// clock, which a test (or the headless driver) can set and move on its own.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct DateTime {
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;

  static std::optional<DateTime> Make(int y, int mo, int d, int h = 0, int mi = 0, int s = 0);
  // "dd/MM/yyyy HH:mm:ss"; nothing on any other text or an impossible date.
  static std::optional<DateTime> Parse(std::string_view text);
  std::string ToString() const;

  // Seconds since 0001-01-01 00:00:00 (a plain count of the calendar, no time zone).
  std::int64_t TotalSeconds() const;
  static DateTime FromTotalSeconds(std::int64_t seconds);
  // Whole calendar days since 0001-01-01.
  std::int64_t DayNumber() const;
  int DayOfYear() const;
  DateTime AddSeconds(std::int64_t s) const { return FromTotalSeconds(TotalSeconds() + s); }
  DateTime AddDays(int days) const { return AddSeconds(std::int64_t(days) * 86400); }
  DateTime Date() const { return DateTime{year, month, day, 0, 0, 0}; }

  auto operator<=>(const DateTime&) const = default;
};

class Clock {
 public:
  // The system's local time, unless set: then the set time moves on with real time.
  DateTime Now() const;
  void Set(const DateTime& now);
  void Advance(double seconds);
  void UseSystem();
  bool isSet() const { return set_; }
  // Called by the frame loop with real time passing.
  void Tick(double realSeconds) {
    if (set_) offset_ += realSeconds;
  }

 private:
  bool set_ = false;
  DateTime base_{};
  double offset_ = 0;
};

DateTime SystemLocalNow();

}  // namespace engine
