/*
 * Reads an integer out of typed text by hand and bounds season counts, giving an empty optional
 * for unreadable text.
 */
#include "meta/CheatInput.h"

#include <algorithm>
#include <climits>

namespace CheatInput {

std::optional<int> WholeNumber(const std::string& text) {
  std::size_t i = 0, end = text.size();
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (i < end && space(text[i])) ++i;
  while (end > i && space(text[end - 1])) --end;
  bool negative = false;
  if (i < end && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  // Blank text and a lone sign end here, so the loop below has at least one character to read.
  if (i == end) return std::nullopt;
  long long value = 0;
  for (; i < end; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    // Past the int's range it stays there: the callers clamp anyway.
    if (value <= INT_MAX) value = value * 10 + (text[i] - '0');
  }
  if (negative) value = -value;
  // Growth stops once the int's range is passed: 99999999999 is held at 9999999999 in the loop and
  // comes out as INT_MAX.
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

int ClampSeasonCount(int count) { return std::clamp(count, 0, kMaxSeasonCount); }

}  // namespace CheatInput
