/*
 * Holds EncodeNrbf and DecodeNrbf to fixed bytes for one class record in a binary-formatter
 * stream. Two golden streams, one of integers and a bool and one of strings and floating-point
 * numbers, are checked in both directions and then serve as raw material: later tests cut them
 * short, swap bytes at known offsets or change them at random. Refused() is the common check for
 * bad input: no value, a reason, and a warning in the log that contains the reason.
 */
#include "engine/storage/Nrbf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "engine/core/Log.h"
#include "support/GoldenBytes.h"

using namespace engine;

namespace {

const std::string& kLibrary = test::kNrbfLibrary;

const std::string& kGlassGolden = test::kGlassRecordBytes;

// The record behind kGlassGolden. Both the order of the members and the types of their values
// reach the stream: five 32-bit integers, then a bool.
NrbfClass GlassRecord() {
  return {kLibrary,
          "Brenvik3.UserData",
          {{"countGroundPerLevel", 2},
           {"countMaxGround", 7},
           {"countBotPerLevel", 2},
           {"countMaxBot", 7},
           {"currentLevel", 1},
           {"isControl1", true}}};
}

// Strings, a float and a double: the strings are objects 3 and 4.
const std::string kMixedGolden = TOLLIVEX_BYTES(
    "\x00" "\x01\x00\x00\x00" "\xff\xff\xff\xff" "\x01\x00\x00\x00" "\x00\x00\x00\x00"
    "\x0c" "\x02\x00\x00\x00" "\x03" "Lib"
    "\x05" "\x01\x00\x00\x00" "\x08" "Ns.Mixed" "\x04\x00\x00\x00"
    "\x04" "name" "\x05" "speed" "\x05" "ratio" "\x05" "title"
    // string, primitive, primitive, string; single (11), double (6); library 2
    "\x01\x00\x00\x01" "\x0b\x06" "\x02\x00\x00\x00"
    // "Ann" as object 3, 1.5f, 0.25, "" as object 4
    "\x06" "\x03\x00\x00\x00" "\x03" "Ann"
    "\x00\x00\xc0\x3f"
    "\x00\x00\x00\x00\x00\x00\xd0\x3f"
    "\x06" "\x04\x00\x00\x00" "\x00"
    "\x0b");

// The literals choose the stored types: 1.5f is written as a four-byte single and 0.25 as an
// eight-byte double.
NrbfClass MixedRecord() { return {"Lib", "Ns.Mixed", {{"name", "Ann"}, {"speed", 1.5f}, {"ratio", 0.25}, {"title", ""}}}; }

// A class of two string members, up to their values (which start at byte 45).
std::string OneStringMemberHeader() {
  // The pieces are separate literals because a hex escape takes every hex digit that follows it:
  // "\x01C" would be one escape, not a 1 and the letter C. The header takes 17 bytes, the library
  // record 7, the class record with its names 15, and the types and library id 6, which gives 45.
  return TOLLIVEX_BYTES("\x00" "\x01\x00\x00\x00" "\xff\xff\xff\xff" "\x01\x00\x00\x00" "\x00\x00\x00\x00"
               "\x0c" "\x02\x00\x00\x00" "\x01" "L"
               "\x05" "\x01\x00\x00\x00" "\x01" "C" "\x02\x00\x00\x00" "\x01" "a" "\x01" "b"
               "\x01\x01" "\x02\x00\x00\x00");
}

class NrbfTest : public ::testing::Test {
 protected:
  // Decodes bytes that must be refused, and gives the reason.
  std::string Refused(const std::string& bytes) {
    LogCapture log;
    std::string error;
    EXPECT_EQ(DecodeNrbf(bytes, &error), std::nullopt);
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, error));
    return error;
  }
};

TEST_F(NrbfTest, GoldenBytes) {
  // Later tests edit this stream at fixed offsets, so its length is checked first.
  ASSERT_EQ(kGlassGolden.size(), 239u);
  EXPECT_EQ(EncodeNrbf(GlassRecord()), kGlassGolden);
  EXPECT_EQ(DecodeNrbf(kGlassGolden), GlassRecord());
  EXPECT_EQ(EncodeNrbf(MixedRecord()), kMixedGolden);
  EXPECT_EQ(DecodeNrbf(kMixedGolden), MixedRecord());
}

TEST_F(NrbfTest, RoundTrip) {
  // Each length byte carries 7 bits, so 127 is the longest length in one byte, 128 and 200 need
  // two, and 16384, which is 2^14, is the first to need three.
  const NrbfClass cases[] = {
      {"", "", {}},
      {"L", "Empty", {}},
      {"L", "C",
       {{"min", std::numeric_limits<std::int32_t>::min()},
        {"max", std::numeric_limits<std::int32_t>::max()},
        {"off", false},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"inf", -std::numeric_limits<double>::infinity()},
        {"negZero", -0.0f}}},
      // Lengths that need two and three length bytes, and text beyond ASCII.
      {std::string(200, 'l'), std::string(127, 'c'),
       {{std::string(128, 'n'), std::string(16384, 's')}, {"viet", "Tiếng Việt"}, {"", ""}}},
  };
  for (const NrbfClass& c : cases) {
    std::optional<NrbfClass> back = DecodeNrbf(EncodeNrbf(c));
    ASSERT_TRUE(back) << c.className;
    EXPECT_EQ(*back, c) << c.className;
  }
  // NaN does not equal itself; its bits come back.
  NrbfClass nan{"L", "C", {{"f", std::numeric_limits<float>::quiet_NaN()}}};
  auto back = DecodeNrbf(EncodeNrbf(nan));
  ASSERT_TRUE(back);
  EXPECT_TRUE(std::isnan(std::get<float>(back->members[0].value)));
  EXPECT_EQ(back->Find("f")->type(), NrbfType::Single);
  EXPECT_EQ(back->Find("g"), nullptr);
}

TEST_F(NrbfTest, EveryTruncationIsRefused) {
  for (const std::string* golden : {&kGlassGolden, &kMixedGolden}) {
    // Each of these refusals logs a warning, so stderr is turned off for the loop.
    Log::SetStderr(false);
    for (size_t n = 0; n < golden->size(); ++n) {
      std::string error;
      EXPECT_EQ(DecodeNrbf(golden->substr(0, n), &error), std::nullopt) << n;
      EXPECT_FALSE(error.empty()) << n;
    }
    Log::SetStderr(true);
  }
  // The third name has its length byte at 148. The reader is then at 149 with one byte left of the
  // 16 it needs, and the message gives that position.
  EXPECT_EQ(Refused(kGlassGolden.substr(0, 150)), "a member name of 16 bytes runs past the end (at byte 149)");
}

TEST_F(NrbfTest, ForeignDataIsRefused) {
  // A fixed seed gives the same noise in every run, so a failure can be repeated.
  std::mt19937 random(7);
  std::string noise(300, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  struct Case {
    std::string bytes;
    const char* error;
  };
  const Case cases[] = {
      {"", "data ends inside the header (at byte 0)"},
      {R"({"countMaxGround":7})", "not a binary-formatter stream (at byte 1)"},
      {"\x01" + noise, "not a binary-formatter stream (at byte 1)"},
  };
  for (const Case& c : cases) EXPECT_EQ(Refused(c.bytes), c.error);
  // Whatever the noise holds after a valid first byte, it is refused without harm.
  Refused(TOLLIVEX_BYTES("\x00") + noise);
}

TEST_F(NrbfTest, DamagedStreamsAreRefused) {
  // Works on a copy of the golden stream. With replaced at 0 the bytes are inserted instead, which
  // the last case uses.
  auto with = [](size_t at, const std::string& bytes, size_t replaced = 1) {
    std::string s = kGlassGolden;
    s.replace(at, replaced, bytes);
    return s;
  };
  // Offsets into kGlassGolden: 17 library record, 86 class record, 113 first member name,
  // 201 member types, 207 primitive types, 213 library id, 217 values, 238 message end.
  struct Case {
    std::string bytes;
    const char* error;
  };
  // The reported position is where the reader stood when it gave up, so it can lie after the
  // edited byte: a bad member type at 201 is reported at 207, once all six types are read. The
  // last case inserts the 69-byte library record a second time before the class, and 86 + 69 gives
  // 155.
  const Case cases[] = {
      {with(13, TOLLIVEX_BYTES("\x01")), "unsupported format version 1.1 (at byte 17)"},
      {with(17, "\x0d"), "unexpected record type 13 (at byte 18)"},
      {with(86, "\x04"), "unexpected record type 4 (at byte 87)"},
      {with(87, "\x05"), "the class is not the root object (at byte 113)"},
      {with(201, "\x02"), "member 'countGroundPerLevel' has unsupported type 2 (at byte 207)"},
      {with(207, "\x09"), "member 'countGroundPerLevel' has unsupported primitive type 9 (at byte 208)"},
      {with(213, "\x03"), "unknown library id 3 (at byte 217)"},
      {with(238, "\x0c"), "expected the message end, found record type 12 (at byte 239)"},
      {kGlassGolden + '\x0b', "1 bytes after the message end (at byte 239)"},
      {kGlassGolden + kGlassGolden, "239 bytes after the message end (at byte 239)"},
      {with(86, kGlassGolden.substr(17, 69), 0), "library id 2 twice (at byte 155)"},
  };
  for (const Case& c : cases) EXPECT_EQ(Refused(c.bytes), c.error);
}

TEST_F(NrbfTest, AbsurdLengthsAreRefused) {
  auto with = [](size_t at, size_t replaced, const std::string& bytes) {
    std::string s = kGlassGolden;
    s.replace(at, replaced, bytes);
    return s;
  };
  struct Case {
    std::string bytes;
    const char* error;
  };
  // Lengths are stored with the low 7 bits first. Bytes d9 01 mean 0x59 + 128 = 217, but the
  // stream has grown to 240 bytes, so 216 remain after byte 24. A member count of 123 is refused
  // although 126 bytes follow it, so the check asks for more room than one byte for each member.
  const Case cases[] = {
      // The library name's one length byte made the largest length there is, or one too many groups.
      {with(22, 1, TOLLIVEX_BYTES("\xff\xff\xff\xff\x07")), "a library name of 2147483647 bytes runs past the end (at byte 27)"},
      {with(22, 1, TOLLIVEX_BYTES("\xff\xff\xff\xff\x0f")), "bad length of a library name (at byte 27)"},
      {with(22, 1, TOLLIVEX_BYTES("\xff\xff\xff\xff\xff\x01")), "bad length of a library name (at byte 27)"},
      // One byte longer than what is left.
      {with(22, 1, TOLLIVEX_BYTES("\xd9\x01")), "a library name of 217 bytes runs past the end (at byte 24)"},
      // The member count.
      {with(109, 4, TOLLIVEX_BYTES("\xff\xff\xff\x7f")), "member count 2147483647 does not fit the data (at byte 113)"},
      {with(109, 4, TOLLIVEX_BYTES("\xff\xff\xff\xff")), "member count -1 does not fit the data (at byte 113)"},
      {with(109, 4, TOLLIVEX_BYTES("\x7b\x00\x00\x00")), "member count 123 does not fit the data (at byte 113)"},
  };
  for (const Case& c : cases) EXPECT_EQ(Refused(c.bytes), c.error);
}

TEST_F(NrbfTest, StringMembersMayBeNullOrReferences) {
  const std::string head = OneStringMemberHeader();
  struct Case {
    std::string values;
    std::optional<std::pair<std::string, std::string>> decoded;
    const char* error;
  };
  // Record 6 is a string with its own object id, 9 a reference to the id of a string already read,
  // and 10 a null, which decodes to an empty string. The class itself already holds id 1, so a
  // string may not use it.
  const Case cases[] = {
      {TOLLIVEX_BYTES("\x06\x03\x00\x00\x00\x02hi" "\x09\x03\x00\x00\x00" "\x0b"), std::pair{"hi", "hi"}, ""},
      {TOLLIVEX_BYTES("\x0a" "\x06\x03\x00\x00\x00\x01x" "\x0b"), std::pair{"", "x"}, ""},
      {TOLLIVEX_BYTES("\x09\x03\x00\x00\x00" "\x0a" "\x0b"), std::nullopt, "reference to unknown object 3 (at byte 50)"},
      {TOLLIVEX_BYTES("\x06\x03\x00\x00\x00\x01x" "\x06\x03\x00\x00\x00\x01y" "\x0b"), std::nullopt,
       "object id 3 used twice (at byte 59)"},
      {TOLLIVEX_BYTES("\x06\x01\x00\x00\x00\x01x" "\x0a" "\x0b"), std::nullopt, "object id 1 used twice (at byte 52)"},
      {TOLLIVEX_BYTES("\x08" "\x0a" "\x0b"), std::nullopt, "member 'a' holds record type 8, not a string (at byte 46)"},
  };
  for (const Case& c : cases) {
    if (c.decoded) {
      std::optional<NrbfClass> d = DecodeNrbf(head + c.values);
      ASSERT_TRUE(d);
      EXPECT_EQ(std::get<std::string>(d->members[0].value), c.decoded->first);
      EXPECT_EQ(std::get<std::string>(d->members[1].value), c.decoded->second);
    } else {
      EXPECT_EQ(Refused(head + c.values), c.error);
    }
  }
}

TEST_F(NrbfTest, MutatedStreamsNeverCrash) {
  std::mt19937 random(20241227);
  Log::SetStderr(false);
  int decoded = 0;
  for (int i = 0; i < 5000; ++i) {
    std::string bytes = i % 2 ? kGlassGolden : kMixedGolden;
    const int edits = 1 + static_cast<int>(random() % 4);
    // Erasing may empty the text, and the modulo below would then divide by zero.
    for (int e = 0; e < edits && !bytes.empty(); ++e) {
      const size_t at = random() % bytes.size();
      switch (random() % 4) {
        case 0: bytes[at] = static_cast<char>(random()); break;
        case 1: bytes[at] = static_cast<char>(bytes[at] ^ (1 << (random() % 8))); break;
        case 2: bytes.insert(at, 1, static_cast<char>(random())); break;
        // Removes 1 to 8 bytes; erase stops at the end of the string when fewer are left.
        case 3: bytes.erase(at, 1 + random() % 8); break;
      }
    }
    std::string error;
    std::optional<NrbfClass> d = DecodeNrbf(bytes, &error);
    // A result and an error text must exclude each other, so a caller may test either.
    EXPECT_EQ(d.has_value(), error.empty());
    if (d) {
      // Whatever reads must read the same after writing it again.
      ++decoded;
      std::optional<NrbfClass> again = DecodeNrbf(EncodeNrbf(*d));
      ASSERT_TRUE(again);
      // Compares bytes, not records, because a mutation can produce a NaN, which does not equal
      // itself.
      EXPECT_EQ(EncodeNrbf(*again), EncodeNrbf(*d));
    }
  }
  Log::SetStderr(true);
  EXPECT_GT(decoded, 0) << "some mutations (a changed value) still read";
}

}  // namespace
