/*
 * Turns one flat object (a library name, a class name and an ordered list of named members) into a
 * binary-formatter stream and back. Names and types of all members come before the values, so both
 * directions walk the member list several times and depend on its order staying fixed. Decoding
 * goes through a Reader that checks each read against the bytes left and keeps the first failure.
 * It accepts somewhat more than encoding produces, such as several libraries, null strings and
 * references to earlier strings; other record types or leftover bytes reject the whole stream.
 */
#include "engine/storage/Nrbf.h"

#include <bit>
#include <map>

#include "engine/core/Log.h"

namespace engine {
namespace {

// These values are the bytes in the stream itself, so renumbering one would break reading of
// existing data. A record type not listed here makes decoding fail.
enum RecordType : std::uint8_t {
  kSerializedStreamHeader = 0,
  kClassWithMembersAndTypes = 5,
  kBinaryObjectString = 6,
  kMemberReference = 9,
  kObjectNull = 10,
  kMessageEnd = 11,
  kBinaryLibrary = 12,
};

enum BinaryType : std::uint8_t { kPrimitive = 0, kString = 1 };

enum PrimitiveType : std::uint8_t { kBoolean = 1, kDouble = 6, kInt32 = 8, kSingle = 11 };

// Ids used when writing. The decoder does not expect them: it takes the root id from the header
// and looks libraries up by whatever id they carry.
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;

// ---- writing ----

void PutByte(std::string& out, std::uint8_t b) { out.push_back(static_cast<char>(b)); }

// Shifting puts the low byte first whatever the machine's own byte order: 0x12345678 becomes 78 56
// 34 12.
void PutUInt32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) PutByte(out, static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutInt32(std::string& out, std::int32_t v) { PutUInt32(out, static_cast<std::uint32_t>(v)); }

void PutUInt64(std::string& out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) PutByte(out, static_cast<std::uint8_t>(v >> (8 * i)));
}

// Length in 7-bit groups, low group first, then the UTF-8 bytes.
void PutString(std::string& out, std::string_view s) {
  // The high bit of a byte says that another group follows. A length of 300 (0x12C) gives AC, then
  // 02; lengths below 128 take one byte.
  auto n = static_cast<std::uint32_t>(s.size());
  while (n >= 0x80) {
    PutByte(out, static_cast<std::uint8_t>(n | 0x80));
    n >>= 7;
  }
  PutByte(out, static_cast<std::uint8_t>(n));
  out.append(s);
}

// Strings have no primitive code. The 0 returned for them never reaches the stream, because
// EncodeNrbf asks only about the other types.
std::uint8_t PrimitiveOf(NrbfType t) {
  switch (t) {
    case NrbfType::Boolean: return kBoolean;
    case NrbfType::Int32: return kInt32;
    case NrbfType::Single: return kSingle;
    case NrbfType::Double: return kDouble;
    case NrbfType::String: break;
  }
  return 0;
}

// ---- reading ----

class Reader {
 public:
  // Only a view is kept, so the bytes must outlive the Reader.
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  size_t pos() const { return pos_; }
  size_t left() const { return bytes_.size() - pos_; }
  const std::string& error() const { return error_; }

  // Returns false so that a caller can fail in one statement. Only the first reason is kept, with
  // the position reached by then; for a byte that was read and then refused, that is one past it.
  bool Fail(std::string why) {
    if (error_.empty()) error_ = std::move(why) + " (at byte " + std::to_string(pos_) + ")";
    return false;
  }

  bool Byte(std::uint8_t& out, const char* what) {
    if (left() < 1) return Truncated(what);
    out = static_cast<std::uint8_t>(bytes_[pos_++]);
    return true;
  }

  bool UInt32(std::uint32_t& out, const char* what) {
    // Tested before anything is consumed, so a short read leaves pos_ where the value starts.
    if (left() < 4) return Truncated(what);
    out = 0;
    for (int i = 0; i < 4; ++i) out |= std::uint32_t(static_cast<std::uint8_t>(bytes_[pos_ + i])) << (8 * i);
    pos_ += 4;
    return true;
  }

  bool Int32(std::int32_t& out, const char* what) {
    std::uint32_t u = 0;
    if (!UInt32(u, what)) return false;
    out = static_cast<std::int32_t>(u);
    return true;
  }

  bool UInt64(std::uint64_t& out, const char* what) {
    if (left() < 8) return Truncated(what);
    out = 0;
    for (int i = 0; i < 8; ++i) out |= std::uint64_t(static_cast<std::uint8_t>(bytes_[pos_ + i])) << (8 * i);
    pos_ += 8;
    return true;
  }

  bool String(std::string& out, const char* what) {
    std::uint32_t length = 0;
    for (int i = 0;; ++i) {
      std::uint8_t b = 0;
      if (!Byte(b, what)) return false;
      // At most five groups, and the fifth may only hold the top bits of a 31-bit length.
      if (i == 4 && b > 0x07) return Fail(std::string("bad length of ") + what);
      // Reverses PutString: AC 02 gives 0x2C, then 2 << 7 is added, making 300.
      length |= std::uint32_t(b & 0x7F) << (7 * i);
      // The loop needs no bound of its own: a fifth byte with its high bit set is above 0x07 and
      // has already failed.
      if (!(b & 0x80)) break;
    }
    // Compared before the copy, so a damaged length cannot ask for more memory than the input
    // holds.
    if (length > left())
      return Fail(std::string(what) + " of " + std::to_string(length) + " bytes runs past the end");
    out.assign(bytes_.substr(pos_, length));
    pos_ += length;
    return true;
  }

 private:
  bool Truncated(const char* what) { return Fail(std::string("data ends inside ") + what); }

  std::string_view bytes_;
  size_t pos_ = 0;
  std::string error_;
};

// Reads the parts strictly in stream order: header, libraries, class description, values, end
// marker. On failure out may be half filled, so the caller must discard it.
bool DecodeInto(Reader& in, NrbfClass& out) {
  std::uint8_t record = 0;
  if (!in.Byte(record, "the header")) return false;
  if (record != kSerializedStreamHeader) return in.Fail("not a binary-formatter stream");
  std::int32_t rootId = 0, headerId = 0, major = 0, minor = 0;
  if (!in.Int32(rootId, "the header") || !in.Int32(headerId, "the header") || !in.Int32(major, "the header") ||
      !in.Int32(minor, "the header"))
    return false;
  if (major != 1 || minor != 0)
    return in.Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));

  // Any number of library records may precede the class. They are kept by id because the class
  // names its library only after the member types.
  std::map<std::int32_t, std::string> libraries;
  for (;;) {
    if (!in.Byte(record, "a record type")) return false;
    if (record == kClassWithMembersAndTypes) break;
    if (record != kBinaryLibrary) return in.Fail("unexpected record type " + std::to_string(record));
    std::int32_t id = 0;
    std::string name;
    if (!in.Int32(id, "a library record") || !in.String(name, "a library name")) return false;
    if (!libraries.emplace(id, std::move(name)).second) return in.Fail("library id " + std::to_string(id) + " twice");
  }

  std::int32_t objectId = 0, count = 0;
  if (!in.Int32(objectId, "the class record") || !in.String(out.className, "the class name") ||
      !in.Int32(count, "the member count"))
    return false;
  if (objectId != rootId) return in.Fail("the class is not the root object");
  // Each member takes at least one byte for its name and one for its type.
  if (count < 0 || static_cast<size_t>(count) > in.left() / 2)
    return in.Fail("member count " + std::to_string(count) + " does not fit the data");
  // Sized only once the count is known to be plausible: with 10 bytes left, a count of 6 has
  // already been refused.
  out.members.resize(static_cast<size_t>(count));
  for (auto& m : out.members)
    if (!in.String(m.name, "a member name")) return false;
  std::vector<std::uint8_t> binaryTypes(out.members.size());
  for (auto& t : binaryTypes)
    if (!in.Byte(t, "the member types")) return false;
  // The type details form a separate run after all the type bytes, and strings have no entry in
  // it. The placeholder stored in each member records its type, which the value loop below then
  // switches on.
  for (size_t i = 0; i < out.members.size(); ++i) {
    NrbfMember& m = out.members[i];
    if (binaryTypes[i] == kString) {
      m.value = std::string();
      continue;
    }
    if (binaryTypes[i] != kPrimitive)
      return in.Fail("member '" + m.name + "' has unsupported type " + std::to_string(binaryTypes[i]));
    std::uint8_t primitive = 0;
    if (!in.Byte(primitive, "the member types")) return false;
    switch (primitive) {
      case kBoolean: m.value = false; break;
      case kInt32: m.value = std::int32_t(0); break;
      case kSingle: m.value = 0.0f; break;
      case kDouble: m.value = 0.0; break;
      default: return in.Fail("member '" + m.name + "' has unsupported primitive type " + std::to_string(primitive));
    }
  }
  std::int32_t libraryId = 0;
  if (!in.Int32(libraryId, "the class record")) return false;
  auto library = libraries.find(libraryId);
  if (library == libraries.end()) return in.Fail("unknown library id " + std::to_string(libraryId));
  out.libraryName = library->second;

  // Filled as the values are read, so a reference can only name a string that came earlier in the
  // stream.
  std::map<std::int32_t, std::string> strings;  // by object id, for references
  for (NrbfMember& m : out.members) {
    switch (m.type()) {
      case NrbfType::Boolean: {
        std::uint8_t b = 0;
        if (!in.Byte(b, "a member value")) return false;
        // Any nonzero byte counts as true, though the encoder writes just 0 or 1.
        m.value = b != 0;
        break;
      }
      case NrbfType::Int32: {
        std::int32_t v = 0;
        if (!in.Int32(v, "a member value")) return false;
        m.value = v;
        break;
      }
      case NrbfType::Single: {
        std::uint32_t v = 0;
        if (!in.UInt32(v, "a member value")) return false;
        m.value = std::bit_cast<float>(v);
        break;
      }
      case NrbfType::Double: {
        std::uint64_t v = 0;
        if (!in.UInt64(v, "a member value")) return false;
        m.value = std::bit_cast<double>(v);
        break;
      }
      case NrbfType::String: {
        if (!in.Byte(record, "a string record")) return false;
        std::int32_t id = 0;
        // The member keeps the empty string set with its type, so null and empty are the same
        // after decoding, and encoding again writes an empty string object.
        if (record == kObjectNull) break;
        if (record == kMemberReference) {
          if (!in.Int32(id, "a reference")) return false;
          auto it = strings.find(id);
          if (it == strings.end()) return in.Fail("reference to unknown object " + std::to_string(id));
          // The text is copied, so members that shared one string object become independent and
          // are written back as separate objects.
          m.value = it->second;
          break;
        }
        if (record != kBinaryObjectString)
          return in.Fail("member '" + m.name + "' holds record type " + std::to_string(record) + ", not a string");
        std::string s;
        if (!in.Int32(id, "a string record") || !in.String(s, "a string value")) return false;
        // Root, libraries and strings share one id space, so a new id is checked against all
        // three. The map takes a copy of s, which leaves s free to be moved into the member.
        if (id == rootId || libraries.count(id) || !strings.emplace(id, s).second)
          return in.Fail("object id " + std::to_string(id) + " used twice");
        m.value = std::move(s);
        break;
      }
    }
  }

  if (!in.Byte(record, "the message end")) return false;
  if (record != kMessageEnd) return in.Fail("expected the message end, found record type " + std::to_string(record));
  // The stream has to fill the input exactly; trailing data means it is not the single object
  // expected.
  if (in.left() > 0) return in.Fail(std::to_string(in.left()) + " bytes after the message end");
  return true;
}

}  // namespace

// With duplicate names, which decoding does not refuse, the first match wins. The pointer goes
// into members and is lost when that vector reallocates or the object goes away.
const NrbfMember* NrbfClass::Find(std::string_view name) const {
  for (const auto& m : members)
    if (m.name == name) return &m;
  return nullptr;
}

// Writes the records in the order DecodeInto reads them, so a change to the layout has to be made
// in both.
std::string EncodeNrbf(const NrbfClass& object) {
  std::string out;
  PutByte(out, kSerializedStreamHeader);
  PutInt32(out, kRootId);
  PutInt32(out, -1);  // header id
  PutInt32(out, 1);   // version 1.0
  PutInt32(out, 0);

  PutByte(out, kBinaryLibrary);
  PutInt32(out, kLibraryId);
  PutString(out, object.libraryName);

  PutByte(out, kClassWithMembersAndTypes);
  PutInt32(out, kRootId);
  PutString(out, object.className);
  PutInt32(out, static_cast<std::int32_t>(object.members.size()));
  for (const auto& m : object.members) PutString(out, m.name);
  // Two runs, not pairs: an Int32 member followed by a String gives the type bytes 0 and 1, then a
  // single 8 for the Int32.
  for (const auto& m : object.members) PutByte(out, m.type() == NrbfType::String ? kString : kPrimitive);
  for (const auto& m : object.members)
    if (m.type() != NrbfType::String) PutByte(out, PrimitiveOf(m.type()));
  PutInt32(out, kLibraryId);

  // Objects after the root and its library are numbered on from 3.
  std::int32_t nextId = kLibraryId + 1;
  for (const auto& m : object.members) {
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, bool>) {
            PutByte(out, v ? 1 : 0);
          } else if constexpr (std::is_same_v<T, std::int32_t>) {
            PutInt32(out, v);
          } else if constexpr (std::is_same_v<T, float>) {
            PutUInt32(out, std::bit_cast<std::uint32_t>(v));
          } else if constexpr (std::is_same_v<T, double>) {
            PutUInt64(out, std::bit_cast<std::uint64_t>(v));
          } else {
            PutByte(out, kBinaryObjectString);
            // Each string gets a new id, even when its text repeats, so no references are written:
            // the first string is 3, the second 4.
            PutInt32(out, nextId++);
            PutString(out, v);
          }
        },
        m.value);
  }
  PutByte(out, kMessageEnd);
  return out;
}

// The whole object or nothing: a partly decoded one is dropped here. A failure is logged even when
// the caller passes no error string, and success clears an old message from it.
std::optional<NrbfClass> DecodeNrbf(std::string_view bytes, std::string* error) {
  Reader in(bytes);
  NrbfClass out;
  bool ok = false;
  try {
    ok = DecodeInto(in, out);
  } catch (const std::exception& e) {
    // Only a failed allocation can get here.
    in.Fail(e.what());
  }
  if (ok) {
    if (error) error->clear();
    return out;
  }
  Log::Warning("Cannot decode a binary record: " + in.error());
  if (error) *error = in.error();
  return std::nullopt;
}

}  // namespace engine
