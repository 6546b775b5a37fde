#pragma once
// Records kept in files of the binary-formatter format (MS-NRBF); the glass bridge keeps its
// own record this way. A record lists its fields with TOLLIVEX_RECORD (fields of type bool,
// int, float, double or std::string, written in that order) and names its class:
//
//   struct UserData {
//     static constexpr const char* nrbfClassName = "Brenvik3.UserData";
//     int countMaxGround = 7;
//     bool isControl1 = true;
//   };
//   TOLLIVEX_RECORD(UserData, countMaxGround, isControl1)
//
// Nothing here throws: a failed write is logged and returned as false, a failed read is
// logged and gives nothing.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <istream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/storage/JsonRecord.h"
#include "engine/storage/Nrbf.h"

template <class T>
concept NrbfRecord = requires(engine::detail::FieldProbe probe) {
  { T::nrbfClassName } -> std::convertible_to<std::string_view>;
  { TollivexRecordFields(static_cast<const T*>(nullptr), probe) } -> std::same_as<bool>;
};

class DataPersistent {
 public:
  // The library name written into every file: the game's one code library.
  static constexpr const char* libraryName = "Tollivex, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

  // The file under the data folder when saveInPersistentFolder, else path itself.
  static std::filesystem::path FullPath(const std::string& path, bool saveInPersistentFolder);

  // Replaces the file atomically: a crash mid-write keeps the old file. False on failure;
  // a null data writes nothing and gives false too.
  template <NrbfRecord T>
  static bool SaveData(const std::string& path, const T& data, bool saveInPersistentFolder = true) {
    return WriteObject(path, ToNrbf(data), saveInPersistentFolder);
  }
  template <NrbfRecord T>
  static bool SaveData(const std::string& path, const T* data, bool saveInPersistentFolder = true) {
    return data && SaveData(path, *data, saveInPersistentFolder);
  }

  // The record in the file, in memory or in the stream; nothing (and a log line) when it
  // is missing, damaged or of another class.
  template <NrbfRecord T>
  static std::optional<T> ReadDataExist(const std::string& path, bool saveInPersistentFolder = true) {
    return FromNrbf<T>(ReadObject(path, saveInPersistentFolder));
  }
  template <NrbfRecord T>
  static std::optional<T> ReadDataExist(std::span<const std::byte> bytes) {
    return FromNrbf<T>(DecodeObject(bytes));
  }
  template <NrbfRecord T>
  static std::optional<T> ReadDataExist(std::istream& stream) {
    return FromNrbf<T>(ReadObject(stream));
  }
  // A file stream is closed after reading.
  template <NrbfRecord T>
  static std::optional<T> ReadDataExist(std::ifstream& stream) {
    auto object = ReadObject(stream);
    stream.close();
    return FromNrbf<T>(object);
  }

  static void ClearData(const std::string& path, bool saveInPersistentFolder = true);

  // The record as a class of the format, and back. FromNrbf needs the same class name and
  // every field present with its type; members the record does not know are skipped.
  template <NrbfRecord T>
  static engine::NrbfClass ToNrbf(const T& data) {
    engine::NrbfClass out{libraryName, std::string(std::string_view(T::nrbfClassName)), {}};
    TollivexRecordFields(static_cast<const T*>(nullptr), [&](const char* name, auto member) {
      out.members.push_back({name, ToValue(data.*member)});
      return true;
    });
    return out;
  }
  template <NrbfRecord T>
  static std::optional<T> FromNrbf(const std::optional<engine::NrbfClass>& object) {
    if (!object) return std::nullopt;
    const std::string_view want = T::nrbfClassName;
    if (object->className != want) {
      LogReadFailure("the file holds " + object->className + ", not " + std::string(want));
      return std::nullopt;
    }
    T out{};
    bool ok = TollivexRecordFields(static_cast<const T*>(nullptr), [&](const char* name, auto member) {
      const engine::NrbfMember* m = object->Find(name);
      if (!m || !FromValue(m->value, out.*member)) {
        LogReadFailure(std::string("member ") + name + " of " + object->className + " is missing or of another type");
        return false;
      }
      return true;
    });
    if (!ok) return std::nullopt;
    return out;
  }

 private:
  template <class M>
  static engine::NrbfValue ToValue(const M& v) {
    if constexpr (std::is_same_v<M, bool>) return v;
    else if constexpr (std::is_same_v<M, std::int32_t>) return v;
    else if constexpr (std::is_same_v<M, float>) return v;
    else if constexpr (std::is_same_v<M, double>) return v;
    else if constexpr (std::is_same_v<M, std::string>) return v;
    else static_assert(sizeof(M) == 0, "a record field must be bool, int, float, double or std::string");
  }
  template <class M>
  static bool FromValue(const engine::NrbfValue& v, M& out) {
    if (const M* p = std::get_if<M>(&v)) {
      out = *p;
      return true;
    }
    return false;
  }

  static bool WriteObject(const std::string& path, const engine::NrbfClass& object, bool saveInPersistentFolder);
  static std::optional<engine::NrbfClass> ReadObject(const std::string& path, bool saveInPersistentFolder);
  static std::optional<engine::NrbfClass> ReadObject(std::istream& stream);
  static std::optional<engine::NrbfClass> DecodeObject(std::span<const std::byte> bytes);
  static void LogReadFailure(const std::string& message);
};
