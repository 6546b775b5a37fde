/*
 * Converts between calendar dates, their text and plain counts of days or seconds, and keeps a
 * clock that follows the system or runs from a set time. Date arithmetic turns a date into
 * seconds, adds the offset and turns the sum back into fields. A set clock is a base time plus a
 * fractional offset, moved by Tick and Advance and applied by Now.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Days from civil, shifted so that 0001-01-01 is day 0.
std::int64_t DaysFromCivil(int y, int m, int d) {
  // January and February count as the end of the previous year, so a leap day falls last and
  // shifts no later month.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 0001-01-01, y is now 0 and doy 306, so doe is 306 and the two constants, together -306,
  // bring it to 0.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468 + 719162;
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
  z += 719468 - 719162;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days passed so far before dividing: day 1460, the end of a leap year, gives
  // 1459 / 365 = 3, not 4.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t yy = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yy + (m <= 2));
}

bool Digits(std::string_view s, std::size_t at, std::size_t n, int& out) {
  if (at + n > s.size()) return false;
  int v = 0;
  for (std::size_t i = at; i < at + n; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    v = v * 10 + (s[i] - '0');
  }
  out = v;
  return true;
}

}  // namespace

std::optional<DateTime> DateTime::Make(int y, int mo, int d, int h, int mi, int s) {
  // The month is checked before DaysInMonth uses it as an index.
  if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo)) return std::nullopt;
  if (h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return std::nullopt;
  return DateTime{y, mo, d, h, mi, s};
}

std::optional<DateTime> DateTime::Parse(std::string_view t) {
  // dd/MM/yyyy HH:mm:ss
  if (t.size() != 19 || t[2] != '/' || t[5] != '/' || t[10] != ' ' || t[13] != ':' || t[16] != ':')
    return std::nullopt;
  int d, mo, y, h, mi, s;
  if (!Digits(t, 0, 2, d) || !Digits(t, 3, 2, mo) || !Digits(t, 6, 4, y) || !Digits(t, 11, 2, h) ||
      !Digits(t, 14, 2, mi) || !Digits(t, 17, 2, s))
    return std::nullopt;
  return Make(y, mo, d, h, mi, s);
}

std::string DateTime::ToString() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", day, month, year, hour, minute, second);
  return buf;
}

std::int64_t DateTime::DayNumber() const { return DaysFromCivil(year, month, day); }

int DateTime::DayOfYear() const { return static_cast<int>(DayNumber() - DaysFromCivil(year, 1, 1)) + 1; }

std::int64_t DateTime::TotalSeconds() const {
  return DayNumber() * 86400 + hour * 3600 + minute * 60 + second;
}

DateTime DateTime::FromTotalSeconds(std::int64_t s) {
  // Rounds down for negative counts too, keeping rest within 0 to 86399: -1 gives day -1 and
  // 23:59:59.
  std::int64_t days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
  std::int64_t rest = s - days * 86400;
  DateTime dt;
  CivilFromDays(days, dt.year, dt.month, dt.day);
  dt.hour = static_cast<int>(rest / 3600);
  dt.minute = static_cast<int>(rest / 60 % 60);
  dt.second = static_cast<int>(rest % 60);
  return dt;
}

DateTime SystemLocalNow() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

DateTime Clock::Now() const {
  if (!set_) return SystemLocalNow();
  // Only whole seconds show: an offset of 1.9 adds 1, and the fraction stays in offset_.
  return base_.AddSeconds(static_cast<std::int64_t>(std::floor(offset_)));
}

void Clock::Set(const DateTime& now) {
  set_ = true;
  base_ = now;
  offset_ = 0;
}

void Clock::Advance(double seconds) {
  // A clock on system time is first pinned to the present, and no longer follows the system until
  // UseSystem().
  if (!set_) Set(SystemLocalNow());
  offset_ += seconds;
}

void Clock::UseSystem() { set_ = false; }

}  // namespace engine
