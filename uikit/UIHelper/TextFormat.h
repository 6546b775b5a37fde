#pragma once
// Composite formatting of label texts: "{0}", "{1}", ... are replaced by the arguments in
// their plain text form; "{{" and "}}" stand for braces. A placeholder with a number past the
// arguments, or any other brace text, is kept as it is.
#include <charconv>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace UIHelper {

class TextFormat {
 public:
  template <class T> static std::string ToText(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
      return value ? "True" : "False";
    } else if constexpr (std::is_enum_v<T>) {
      return std::to_string(static_cast<long long>(value));
    } else if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, char>) {
      // The shortest text that reads back as the same number: 0.5, not 0.500000.
      char buffer[64];
      auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
      return ec == std::errc() ? std::string(buffer, end) : std::string();
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      return std::string(std::string_view(value));
    } else {
      std::ostringstream out;
      out << value;
      return out.str();
    }
  }

  static std::string Format(std::string_view format, const std::vector<std::string>& args);

  template <class... Args> static std::string Format(std::string_view format, const Args&... args) {
    return Format(format, std::vector<std::string>{ToText(args)...});
  }
};

}  // namespace UIHelper
