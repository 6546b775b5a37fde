#pragma once
// The .NET binary-formatter stream (MS-NRBF), for one object of a class whose members are
// bool, 32-bit int, float, double or string. Enough to read and write a small record file
// in that format.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// In the order of NrbfValue's alternatives.
enum class NrbfType { Boolean, Int32, Single, Double, String };

using NrbfValue = std::variant<bool, std::int32_t, float, double, std::string>;

struct NrbfMember {
  std::string name;
  NrbfValue value;

  NrbfType type() const { return static_cast<NrbfType>(value.index()); }
  bool operator==(const NrbfMember&) const = default;
};

struct NrbfClass {
  // The full library name, e.g. "Game, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null".
  std::string libraryName;
  // With its namespace, e.g. "Game.Settings".
  std::string className;
  std::vector<NrbfMember> members;

  // The first member of that name, or null.
  const NrbfMember* Find(std::string_view name) const;
  bool operator==(const NrbfClass&) const = default;
};

// Header (root id 1), library record (id 2), the class with its member types, the values
// (strings as string objects numbered from 3) and the message end.
std::string EncodeNrbf(const NrbfClass& object);

// Reads a stream as EncodeNrbf writes it. Anything else gives nothing, a reason in *error
// and a logged warning: a bad header or version, a record of another kind, member types
// other than the ones above, a length or count past the end, and bytes after the message end
// (a file with a tail is damaged, even if its first part still reads).
// A null string member reads as the empty string.
std::optional<NrbfClass> DecodeNrbf(std::string_view bytes, std::string* error = nullptr);

}  // namespace engine
