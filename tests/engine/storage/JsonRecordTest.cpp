/*
 * Pins down how records declared with TOLLIVEX_RECORD turn into JSON and back. The demo namespace
 * supplies the records, with Sample() as a value that differs from the defaults in every field of
 * Save, so a lost field shows up. FromJsonText is all or nothing: one bad field leaves the target
 * as it was and is named by its path. FromJsonFieldByField keeps what it can read and lists the
 * rest. Later tests cover malformed text, shortened parser messages, and floats and strings that
 * JSON cannot hold directly.
 */
#include "engine/storage/JsonRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

using engine::FromJson;
using engine::FromJsonText;
using engine::JsonResult;
using engine::LogCapture;
using engine::LogLevel;
using engine::OrderedJson;
using engine::ToJson;
using engine::ToJsonText;

namespace demo {

// A date kept as "dd/MM/yyyy HH:mm:ss", the way a game would add a type of its own.
struct Date {
  int day = 1, month = 1, year = 2000, hour = 0, minute = 0, second = 0;
  bool operator==(const Date&) const = default;
};

}  // namespace demo

// Specialising JsonCodec lets a type without a field list take part in records: Write gives the
// JSON value, and Read fills the object or sets the error text. The field's path is put in front
// of that text, as in "timeInstall: expected dd/MM/yyyy HH:mm:ss".
template <>
struct engine::JsonCodec<demo::Date> {
  static OrderedJson Write(const demo::Date& d) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", d.day, d.month, d.year, d.hour, d.minute,
                  d.second);
    return text;
  }
  static bool Read(const OrderedJson& j, demo::Date& d, std::string& error) {
    demo::Date r;
    int used = 0;
    // get_ref needs a string, so is_string comes first. sscanf returns 6 when all the numbers are
    // read, and %n, which is not counted, stores how many characters were used. Comparing that
    // with the size refuses trailing text. For "2024-12-27" the first %2d takes 20, the next
    // character is 2 instead of a slash, and the result is 1.
    if (!j.is_string() || std::sscanf(j.get_ref<const std::string&>().c_str(), "%2d/%2d/%4d %2d:%2d:%2d%n", &r.day,
                                      &r.month, &r.year, &r.hour, &r.minute, &r.second, &used) != 6 ||
        used != static_cast<int>(j.get_ref<const std::string&>().size())) {
      error = "expected dd/MM/yyyy HH:mm:ss";
      return false;
    }
    // Assigned only after a full match, so a refused text leaves d untouched.
    d = r;
    return true;
  }
};

namespace demo {

enum class Kind { Hair = 0, Body = 1, Vip = 7 };
// The underlying type sets the accepted range: 0 to 255 here, so 200 reads while 256 and -1 are
// out of range.
enum Small : unsigned char { SmallA = 1, SmallB = 200 };

struct Skin_Save {
  int id = 0;
  std::string keyID;
  bool isUnlock = false;
  int amountVideAds = 0;
  bool operator==(const Skin_Save&) const = default;
};
// The order of this list is the order of the keys in the written text, and GoldenText depends on
// it.
TOLLIVEX_RECORD(Skin_Save, id, keyID, isUnlock, amountVideAds)

struct Save {
  bool isNew = true;
  int volumeMusic = 80;
  std::int64_t seconds = 15;
  float speed = 1.5f;
  double ratio = 0.25;
  Kind kind = Kind::Body;
  Small small = SmallA;
  Date timeInstall;
  std::vector<Skin_Save> list_Skins_Hair;
  std::vector<int> listWinMinigame;
  std::vector<bool> flags;
  std::vector<std::vector<std::string>> grid;
  bool operator==(const Save&) const = default;
};
TOLLIVEX_RECORD(Save, isNew, volumeMusic, seconds, speed, ratio, kind, small, timeInstall, list_Skins_Hair,
                listWinMinigame, flags, grid)

struct Floats {
  float f = 0;
  double d = 0;
};
TOLLIVEX_RECORD(Floats, f, d)

struct Empty {};
TOLLIVEX_RECORD(Empty)

Save Sample() {
  Save s;
  s.isNew = false;
  s.volumeMusic = -3;
  s.seconds = 9007199254740993;  // above 2^53: must not pass through a double
  s.speed = 0.5f;
  s.ratio = -1e-300;
  s.kind = Kind::Vip;
  s.small = SmallB;
  s.timeInstall = {27, 12, 2024, 9, 5, 59};
  s.list_Skins_Hair = {{0, "hair_0", true, 0}, {1, "tóc \"1\"", false, 3}};
  s.listWinMinigame = {0, 3, 2, 1};
  s.flags = {true, false, true};
  s.grid = {{}, {"a", "b"}};
  return s;
}

}  // namespace demo

namespace {

using demo::Save;
using demo::Skin_Save;

TEST(JsonRecordTest, GoldenText) {
  EXPECT_EQ(ToJsonText(Skin_Save{1, "a", true, 0}), R"({"id":1,"keyID":"a","isUnlock":true,"amountVideAds":0})");
  // Compared as exact text, so key order, spacing and number format are all fixed. A detour
  // through double would show in seconds, which would end in 992 instead of 993.
  EXPECT_EQ(ToJsonText(demo::Sample()),
            R"({"isNew":false,"volumeMusic":-3,"seconds":9007199254740993,"speed":0.5,"ratio":-1e-300,"kind":7,)"
            R"("small":200,"timeInstall":"27/12/2024 09:05:59","list_Skins_Hair":[{"id":0,"keyID":"hair_0",)"
            R"("isUnlock":true,"amountVideAds":0},{"id":1,"keyID":"tóc \"1\"","isUnlock":false,"amountVideAds":3}],)"
            R"("listWinMinigame":[0,3,2,1],"flags":[true,false,true],"grid":[[],["a","b"]]})");
  EXPECT_EQ(ToJsonText(Save{}.list_Skins_Hair), "[]");
  EXPECT_EQ(ToJsonText(demo::Empty{}), "{}");
}

TEST(JsonRecordTest, RoundTrip) {
  const Save sample = demo::Sample();
  Save back;
  ASSERT_TRUE(FromJsonText(ToJsonText(sample), back));
  EXPECT_EQ(back, sample);

  // Through the JSON value as well, and at the top level of a list.
  std::vector<Save> list{sample, Save{}}, listBack;
  ASSERT_TRUE(FromJson(ToJson(list), listBack));
  EXPECT_EQ(listBack, list);
}

TEST(JsonRecordTest, MissingKeysKeepTheTargetsValuesAndUnknownKeysAreIgnored) {
  Save target = demo::Sample();
  const Save before = target;
  // The second element is an empty object, so it comes out as a default Skin_Save, although the
  // sample's old second element had id 1.
  ASSERT_TRUE(FromJsonText(R"({"volumeMusic":12,"unknown":{"deep":[1,2]},"list_Skins_Hair":[{"id":4},{}]})", target));
  Save expected = before;
  expected.volumeMusic = 12;
  // Elements of a list start from their type's defaults, not from the old elements.
  expected.list_Skins_Hair = {{4, "", false, 0}, {}};
  EXPECT_EQ(target, expected);

  Save fresh;
  ASSERT_TRUE(FromJsonText("{}", fresh));
  EXPECT_EQ(fresh, Save{});
}

TEST(JsonRecordTest, IntegersFromNumbers) {
  struct Case {
    const char* text;
    int volume;
    std::int64_t seconds;
  };
  // A number written as a float is accepted when it is whole, so 3.0 gives 3 and 1e3 gives 1000.
  // The two 64-bit limits must come through exactly, and a double cannot hold the upper one.
  const Case cases[] = {
      {R"({"volumeMusic":3.0,"seconds":-2.0})", 3, -2},
      {R"({"volumeMusic":-2147483648,"seconds":9223372036854775807})", INT32_MIN, INT64_MAX},
      {R"({"volumeMusic":2147483647,"seconds":-9223372036854775808})", INT32_MAX, INT64_MIN},
      {R"({"volumeMusic":1e3,"seconds":-0.0})", 1000, 0},
  };
  for (const Case& c : cases) {
    Save s;
    ASSERT_TRUE(FromJsonText(c.text, s)) << c.text;
    EXPECT_EQ(s.volumeMusic, c.volume) << c.text;
    EXPECT_EQ(s.seconds, c.seconds) << c.text;
  }
}

TEST(JsonRecordTest, WrongTypesNameTheFieldAndChangeNothing) {
  struct Case {
    const char* text;
    const char* error;
  };
  // The cases mix wrong JSON types, numbers outside the field's range and wrong outer values. 1.5
  // is refused as not an integer, while 1e19 is whole but above the 64-bit limit of about 9.22e18.
  // 1e39 fits a double but not a float, whose limit is about 3.4e38.
  const Case cases[] = {
      {R"({"isNew":1})", "isNew: expected boolean"},
      {R"({"isNew":"true"})", "isNew: expected boolean"},
      {R"({"volumeMusic":"80"})", "volumeMusic: expected integer"},
      // Fields read before the bad one are not kept either.
      {R"({"isNew":true,"volumeMusic":"80"})", "volumeMusic: expected integer"},
      {R"({"volumeMusic":1,"list_Skins_Hair":[{"id":9},{"id":"x"}]})", "list_Skins_Hair[1].id: expected integer"},
      {R"({"volumeMusic":1.5})", "volumeMusic: expected integer"},
      {R"({"volumeMusic":null})", "volumeMusic: expected integer"},
      {R"({"volumeMusic":true})", "volumeMusic: expected integer"},
      {R"({"volumeMusic":2147483648})", "volumeMusic: integer out of range"},
      {R"({"volumeMusic":-2147483649})", "volumeMusic: integer out of range"},
      {R"({"seconds":18446744073709551615})", "seconds: integer out of range"},
      {R"({"seconds":1e19})", "seconds: integer out of range"},
      {R"({"speed":"fast"})", "speed: expected number"},
      {R"({"speed":1e39})", "speed: number out of range"},
      {R"({"ratio":[0.5]})", "ratio: expected number"},
      {R"({"kind":"Vip"})", "kind: expected integer"},
      {R"({"small":256})", "small: integer out of range"},
      {R"({"small":-1})", "small: integer out of range"},
      {R"({"timeInstall":"2024-12-27"})", "timeInstall: expected dd/MM/yyyy HH:mm:ss"},
      {R"({"list_Skins_Hair":{}})", "list_Skins_Hair: expected array"},
      {R"({"list_Skins_Hair":[1]})", "list_Skins_Hair[0]: expected object"},
      {R"({"list_Skins_Hair":[{},{},{"isUnlock":"no"}]})", "list_Skins_Hair[2].isUnlock: expected boolean"},
      {R"({"list_Skins_Hair":[{"keyID":7}]})", "list_Skins_Hair[0].keyID: expected string"},
      {R"({"listWinMinigame":[0,1,"2"]})", "listWinMinigame[2]: expected integer"},
      {R"({"flags":[true,0]})", "flags[1]: expected boolean"},
      {R"({"grid":[[],["a",1]]})", "grid[1][1]: expected string"},
      {R"([1])", "expected object"},
      {R"("text")", "expected object"},
  };
  for (const Case& c : cases) {
    // Starting from the sample and not from the defaults shows that a failed read keeps the old
    // values, even in fields that came before the bad one.
    Save target = demo::Sample();
    LogCapture log;
    JsonResult r = FromJsonText(c.text, target);
    EXPECT_FALSE(r) << c.text;
    EXPECT_EQ(r.error, c.error) << c.text;
    EXPECT_EQ(target, demo::Sample()) << c.text;
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, c.error)) << c.text;
  }
}

TEST(JsonRecordTest, FieldByFieldKeepsWhatCanBeReadAndListsTheRest) {
  struct Case {
    const char* text;
    std::vector<std::string> skipped;
    std::function<void(Save&)> expect;  // from the sample, what the read changes
  };
  // Problems are listed in the record's field order.
  const Case cases[] = {
      {R"({"isNew":true,"volumeMusic":"80","speed":2})", {"volumeMusic: expected integer"},
       [](Save& s) {
         s.isNew = true;
         s.speed = 2;
       }},
      {R"({"volumeMusic":2147483648,"ratio":0.5})", {"volumeMusic: integer out of range"},
       [](Save& s) { s.ratio = 0.5; }},
      // A bad element takes the defaults and keeps its place; its readable fields are kept.
      {R"({"list_Skins_Hair":[{"id":9},{"id":"x","keyID":"k"},3]})",
       {"list_Skins_Hair[1].id: expected integer", "list_Skins_Hair[2]: expected object"},
       [](Save& s) { s.list_Skins_Hair = {{9, "", false, 0}, {0, "k", false, 0}, {}}; }},
      {R"({"listWinMinigame":[3,"2",1],"flags":{}})",
       {"listWinMinigame[1]: expected integer", "flags: expected array"},
       [](Save& s) { s.listWinMinigame = {3, 0, 1}; }},
      {R"({"grid":[["a",1]],"timeInstall":"soon"})",
       {"timeInstall: expected dd/MM/yyyy HH:mm:ss", "grid[0][1]: expected string"},
       [](Save& s) { s.grid = {{"a", ""}}; }},
      {R"({"volumeMusic":5})", {}, [](Save& s) { s.volumeMusic = 5; }},
  };
  // An unreadable plain field keeps the target's value, so volumeMusic stays -3 in the first case,
  // while an unreadable list element takes its type's default, so "2" between 3 and 1 becomes 0.
  // In the grid case the text has grid first, yet timeInstall is listed first because the record
  // declares it first.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Save target = demo::Sample();
    std::vector<std::string> skipped;
    JsonResult r = engine::FromJsonFieldByField(OrderedJson::parse(c.text), target, skipped);
    EXPECT_TRUE(r) << r.error;
    EXPECT_EQ(skipped, c.skipped);
    Save expected = demo::Sample();
    c.expect(expected);
    EXPECT_EQ(target, expected);
  }
}

TEST(JsonRecordTest, FieldByFieldFailsOnlyOnTheWrongKindOfValue) {
  // With no object at the top there is no field to keep, so this is a failure and not an entry in
  // skipped.
  for (const char* text : {"[1]", "\"text\"", "null", "3"}) {
    SCOPED_TRACE(text);
    Save target = demo::Sample();
    std::vector<std::string> skipped;
    JsonResult r = engine::FromJsonFieldByField(OrderedJson::parse(text), target, skipped);
    EXPECT_EQ(r.error, "expected object");
    EXPECT_TRUE(skipped.empty());
    EXPECT_EQ(target, demo::Sample());
  }
}

TEST(JsonRecordTest, MalformedTextIsAnError) {
  // The 100000 open brackets check that deep nesting ends in an error and does not exhaust the
  // stack. The last case is well formed except for a byte that is not valid UTF-8.
  const std::string cases[] = {"", "{", R"({"id":})", "nul", R"({"id":1}x)", "{'id':1}", std::string(100000, '['),
                               std::string("{\"id\":\"\xff\"}")};
  for (const std::string& text : cases) {
    Skin_Save target{5, "keep", true, 2};
    LogCapture log;
    JsonResult r = FromJsonText(text, target);
    EXPECT_FALSE(r) << text.substr(0, 20);
    EXPECT_NE(r.error.find("parse error"), std::string::npos) << r.error;
    EXPECT_EQ(target, (Skin_Save{5, "keep", true, 2}));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  }
}

TEST(JsonRecordTest, ShortErrorsQuoteOnlyTheEndOfWhatWasRead) {
  struct Case {
    std::string what;
    std::string shortened;
  };
  // The excerpt after "last read" is limited to its last 40 bytes. In the second case 110 bytes
  // become 30 letters and 10 digits. In the third, the last 40 bytes of 91 begin with the second
  // byte of a two-byte character, so that byte is dropped and 39 remain. Text without an excerpt
  // is cut at 300 bytes.
  const Case cases[] = {
      {"[json.exception.parse_error.101] parse error at line 1, column 9: syntax error; last read: '\"abc'",
       "parse error at line 1, column 9: syntax error; last read: '\"abc'"},
      {"parse error; last read: '" + std::string(100, 'a') + "0123456789'; expected '}'",
       "parse error; last read: '..." + std::string(30, 'a') + "0123456789'; expected '}'"},
      // A cut never splits a character: the excerpt starts after the broken bytes.
      {"x; last read: '" + std::string(50, 'a') + "\xc3\xa9" + std::string(39, 'b') + "'",
       "x; last read: '..." + std::string(39, 'b') + "'"},
      {"no quote at all", "no quote at all"},
      {std::string(1000, 'e'), std::string(300, 'e') + "..."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::ShortJsonError(c.what), c.shortened) << c.what;
  }
}

TEST(JsonRecordTest, FloatsJsonCannotHold) {
  // No NaN or infinity in JSON: they go out as null and come back as NaN.
  demo::Floats f{std::numeric_limits<float>::infinity(), std::nan("")};
  EXPECT_EQ(ToJsonText(f), R"({"f":null,"d":null})");
  // Starts at 1, so a null that left the field alone would be caught.
  demo::Floats back{1, 1};
  ASSERT_TRUE(FromJsonText(ToJsonText(f), back));
  EXPECT_TRUE(std::isnan(back.f));
  EXPECT_TRUE(std::isnan(back.d));

  // Integers are numbers too.
  ASSERT_TRUE(FromJsonText(R"({"f":2,"d":-3})", back));
  EXPECT_EQ(back.f, 2.0f);
  EXPECT_EQ(back.d, -3.0);
}

TEST(JsonRecordTest, TextThatIsNotUtf8StillWrites) {
  Skin_Save s{1, "bad \xff byte", false, 0};
  std::string text;
  ASSERT_NO_THROW(text = ToJsonText(s));
  // The stray byte is replaced by U+FFFD, whose UTF-8 form is EF BF BD, so the text stays valid
  // JSON but does not read back to the same string.
  EXPECT_EQ(text, "{\"id\":1,\"keyID\":\"bad \xEF\xBF\xBD byte\",\"isUnlock\":false,\"amountVideAds\":0}");
}

}  // namespace
