/*
 * Checks that plain structs survive the trip to JSON text and back, and fixes the exact text,
 * warnings and refusals along the way. A struct takes part through its Fields template, which
 * hands every member with its key to a visitor; writing and reading both go through it. Most
 * reading tests lay a small text over the record from Sample and then compare with a fresh Sample
 * to show what moved and what stayed. A LogCapture has to exist before the read whose warnings it
 * is to collect. The last test sends the same texts through a JSON tree and through the direct
 * reader and expects equal outcomes.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Record.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using Json = nlohmann::ordered_json;

// The gaps between the values are deliberate test data: Sleepy is written as 7, so a mix-up with
// its position, 2, would show.
enum class Mood { Calm = 0, Angry = 3, Sleepy = 7 };

// Element type of the nested list. Its Tag has a non-empty default, which lets a test tell a
// freshly made element from one that kept old data or was blanked.
struct Leaf {
  int Id = 0;
  std::string Tag = "leaf";
  std::vector<int> Marks;
  // The members are passed as lvalues, so one template serves a writer that looks at them and a
  // reader that assigns to them. The order of the calls is the order of the keys in the text.
  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("Tag", Tag);
    v("Marks", Marks);
  }
};

// Gives the paths in warnings some depth, as in Child.Rot.w or Child.Leaves[2].Tag.
struct Inner {
  engine::Vector3 Pos;
  engine::Quaternion Rot;
  std::vector<Leaf> Leaves;
  template <class V>
  void Fields(V& v) {
    v("Pos", Pos);
    v("Rot", Rot);
    v("Leaves", Leaves);
  }
};

// Holds the kinds of field the tests cover. Count, Ratio and Name have defaults other than zero or
// empty, so a field left alone differs from one reset to nothing. A member added here needs a line
// in Fields, in ExpectSame and in the expected key list.
struct Everything {
  bool Flag = false;
  int Count = 5;
  std::int64_t Big = 0;
  float Ratio = 1.0f;
  double Precise = 0.0;
  std::string Name = "default";
  Mood State = Mood::Calm;
  engine::Vector2 Point;
  engine::Color Tint;
  // vector<bool> hands out proxy objects instead of bool references, so code that takes list
  // elements by reference cannot treat it like the other lists.
  std::vector<bool> Switches;
  std::vector<std::string> Words;
  Inner Child;
  template <class V>
  void Fields(V& v) {
    v("Flag", Flag);
    v("Count", Count);
    v("Big", Big);
    v("Ratio", Ratio);
    v("Precise", Precise);
    v("Name", Name);
    v("State", State);
    v("Point", Point);
    v("Tint", Tint);
    v("Switches", Switches);
    v("Words", Words);
    v("Child", Child);
  }
};

// Returns a new record on each call, so a test may change its own copy and still compare with an
// untouched one.
Everything Sample() {
  Everything e;
  e.Flag = true;
  e.Count = -42;
  // This is 2^53 + 1. A detour through a double would give 9007199254740992, one less.
  e.Big = 9007199254740993;  // beyond double precision: must stay an integer
  e.Ratio = 0.3f;
  e.Precise = 1.0 / 3.0;
  // Mixes a two-byte UTF-8 character, which is copied as it stands, with two quotes and a newline,
  // which need escaping.
  e.Name = "Caf\xC3\xA9 \"quoted\"\n";
  e.State = Mood::Sleepy;
  e.Point = {1.5f, -2.25f};
  e.Tint = {0.1f, 0.2f, 0.3f, 0.4f};
  e.Switches = {true, false, true};
  // The empty word in the middle would expose a reader or writer that drops empty strings.
  e.Words = {"a", "", "c"};
  e.Child.Pos = {1, 2, 3};
  e.Child.Rot = {0, 0.70710677f, 0, 0.70710677f};
  e.Child.Leaves = {Leaf{1, "x", {1, 2}}, Leaf{2, "y", {}}};
  return e;
}

// Compares field by field so that a failure names the member. Of the vector, colour and rotation
// types only some components are looked at; the round-trip test compares the full text as well.
void ExpectSame(const Everything& a, const Everything& b) {
  EXPECT_EQ(a.Flag, b.Flag);
  EXPECT_EQ(a.Count, b.Count);
  EXPECT_EQ(a.Big, b.Big);
  // Compares bits, because == takes 0.0 and -0.0 as equal and would let a lost sign pass.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(a.Ratio), std::bit_cast<std::uint32_t>(b.Ratio));
  EXPECT_EQ(a.Precise, b.Precise);
  EXPECT_EQ(a.Name, b.Name);
  EXPECT_EQ(a.State, b.State);
  EXPECT_EQ(a.Point.x, b.Point.x);
  EXPECT_EQ(a.Point.y, b.Point.y);
  EXPECT_EQ(a.Tint.r, b.Tint.r);
  EXPECT_EQ(a.Tint.a, b.Tint.a);
  EXPECT_EQ(a.Switches, b.Switches);
  EXPECT_EQ(a.Words, b.Words);
  EXPECT_EQ(a.Child.Pos.z, b.Child.Pos.z);
  EXPECT_EQ(a.Child.Rot.y, b.Child.Rot.y);
  EXPECT_EQ(a.Child.Rot.w, b.Child.Rot.w);
  // A failed ASSERT returns from this function, which keeps the loop from indexing past the
  // shorter list. The calling test still carries on.
  ASSERT_EQ(a.Child.Leaves.size(), b.Child.Leaves.size());
  for (std::size_t i = 0; i < a.Child.Leaves.size(); ++i) {
    EXPECT_EQ(a.Child.Leaves[i].Id, b.Child.Leaves[i].Id);
    EXPECT_EQ(a.Child.Leaves[i].Tag, b.Child.Leaves[i].Tag);
    EXPECT_EQ(a.Child.Leaves[i].Marks, b.Child.Leaves[i].Marks);
  }
}

// --- Writing ---------------------------------------------------------------------------------------

TEST(RecordWrite, KeysFollowDeclarationOrder) {
  // ordered_json keeps keys as they were inserted, so items() shows the order of the Fields calls.
  // The default nlohmann::json would sort them and hide it.
  const Json j = engine::ToJson(Everything{});
  std::vector<std::string> keys;
  for (const auto& [k, v] : j.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"Flag", "Count", "Big", "Ratio", "Precise", "Name", "State", "Point",
                                            "Tint", "Switches", "Words", "Child"}));
  std::vector<std::string> tint;
  for (const auto& [k, v] : j["Tint"].items()) tint.push_back(k);
  EXPECT_EQ(tint, (std::vector<std::string>{"r", "g", "b", "a"}));
  std::vector<std::string> rot;
  for (const auto& [k, v] : j["Child"]["Rot"].items()) rot.push_back(k);
  EXPECT_EQ(rot, (std::vector<std::string>{"x", "y", "z", "w"}));
}

TEST(RecordWrite, ValuesHaveTheirJsonForms) {
  const Json j = engine::ToJson(Sample());
  EXPECT_TRUE(j["Flag"].is_boolean());
  EXPECT_TRUE(j["Count"].is_number_integer());
  EXPECT_EQ(j["Big"].get<std::int64_t>(), 9007199254740993);
  EXPECT_EQ(j["State"], 7);  // enums as their integer value
  EXPECT_EQ(j["Switches"], Json::parse("[true,false,true]"));
  EXPECT_EQ(j["Child"]["Leaves"][0]["Marks"], Json::parse("[1,2]"));
  // An empty list is written as [] and not left out. The difference matters on reading: [] clears
  // the target's list, while an absent key keeps it.
  EXPECT_EQ(j["Child"]["Leaves"][1]["Marks"], Json::array());
}

TEST(RecordWrite, PrettyTextIsIndentedByFourSpacesAndCompactHasNoBreaks) {
  Leaf leaf{3, "t", {}};
  // Pretty is the default layout. An empty list stays [] there too, with no break between its
  // brackets.
  EXPECT_EQ(engine::ToJsonText(leaf), "{\n    \"Id\": 3,\n    \"Tag\": \"t\",\n    \"Marks\": []\n}");
  EXPECT_EQ(engine::ToJsonText(leaf, false), "{\"Id\":3,\"Tag\":\"t\",\"Marks\":[]}");
}

struct FloatCase {
  float value;
  const char* text;
};

// A single field keeps the expected text short enough to compare whole.
struct OneFloat {
  float F = 0;
  template <class V>
  void Fields(V& v) {
    v("F", F);
  }
};

// Shortest means the fewest digits that read back as the same float: 0.3f gives 0.3, although
// widened to a double it is about 0.3000000119. Whole numbers keep their ".0", so 25000 is written
// as 25000.0.
TEST(RecordWrite, FloatsUseTheirShortestDecimalForm) {
  const FloatCase cases[] = {
      {0.1f, "0.1"},         {1.0f, "1.0"},         {-2.5f, "-2.5"},  {0.70710677f, "0.70710677"},
      {0.3f, "0.3"},         {25000.0f, "25000.0"}, {1e-7f, "1e-07"}, {3.4028235e38f, "3.4028235e+38"},
      {123.456f, "123.456"}, {-0.0f, "-0.0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string text = engine::ToJsonText(OneFloat{c.value}, false);
    EXPECT_EQ(text, std::string("{\"F\":") + c.text + "}");
    // 42 is not among the cases, so a read that leaves the field alone fails the comparison below.
    OneFloat back{42.0f};
    ASSERT_TRUE(engine::FromJsonOverwrite(text, back));
    // The bit comparison is what makes the -0.0 case count, since 0.0 would pass an ordinary ==.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(back.F), std::bit_cast<std::uint32_t>(c.value));
  }
}

// JSON has no NaN or infinity: they are written as null, and null reads back as NaN, so that a record
// written, read and written again gives the same text.
TEST(RecordWrite, NonFiniteFloatIsWrittenAsNullAndReadsBackStably) {
  for (float f : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    const std::string text = engine::ToJsonText(OneFloat{f}, false);
    EXPECT_EQ(text, "{\"F\":null}");
    OneFloat back{2.0f};
    LogCapture log;
    ASSERT_TRUE(engine::FromJsonOverwrite(text, back));
    EXPECT_TRUE(std::isnan(back.F));
    EXPECT_EQ(engine::ToJsonText(back, false), text);
    // For a float, null is an accepted value and gives no warning. For an int field such as Count
    // it is a wrong type and does.
    EXPECT_TRUE(log.Entries().empty());
  }
}

// The text is written directly, not through a JSON tree: it must be the same document as ToJson, in
// the same layout as nlohmann's own pretty and compact dumps.
TEST(RecordWrite, TextIsTheJsonTreeInNlohmannLayout) {
  Everything empty;
  empty.Child.Leaves = {Leaf{}};
  // The three records cover lists that are all empty, lists that are filled, and a lone list
  // element whose own list is empty.
  for (const Everything& e : {Everything{}, Sample(), empty}) {
    const Json tree = engine::ToJson(e);
    EXPECT_EQ(Json::parse(engine::ToJsonText(e)), tree);
    // Comparing the bytes also ties number formatting, escaping and line breaks to nlohmann's
    // dump; parsing alone would accept other spellings of the same values.
    EXPECT_EQ(engine::ToJsonText(e), tree.dump(4));
    EXPECT_EQ(engine::ToJsonText(e, false), tree.dump());
  }
}

// Streamed in pieces of any size, the text comes out exactly as written whole; only lists make breaks,
// so a record without one comes in a single piece.
TEST(RecordWrite, StreamedTextIsTheWholeTextInPieces) {
  Everything many = Sample();
  // With Sample's two leaves this makes 302 elements, which gives the stream plenty of places to
  // break.
  for (int i = 0; i < 300; ++i) many.Child.Leaves.push_back(Leaf{i, "leaf " + std::to_string(i), {i, -i}});
  struct Case {
    const Everything* record;
    bool pretty;
    std::size_t piece;
  };
  const Everything plain;
  // The sizes run from 1, which asks for a break wherever one is possible, to 1 << 20, which is
  // longer than the whole text. The plain record has only empty lists.
  const Case cases[] = {{&many, true, 1}, {&many, true, 100}, {&many, false, 333}, {&many, true, 1u << 20},
                        {&plain, true, 1}};
  for (const Case& c : cases) {
    std::string joined;
    std::size_t pieces = 0;
    auto sink = [&](std::string_view piece) {
      EXPECT_FALSE(piece.empty());
      // The piece is copied during the call, so nothing here depends on how long the view stays
      // valid afterwards.
      joined += piece;
      ++pieces;
    };
    engine::StreamJsonText(*c.record, sink, c.pretty, c.piece);
    EXPECT_EQ(joined, engine::ToJsonText(*c.record, c.pretty)) << c.piece;
    if (c.piece == 100) {
      // Breaks come only at lists, so a piece can run past the 100 asked for. The bound allows for
      // that: pieces may average up to about 200 bytes, twice the request.
      EXPECT_GT(pieces, joined.size() / 200) << "the text comes in many pieces";
    }
    // A piece size that covers the whole text must give exactly one call, with no empty one at the
    // end.
    if (c.piece >= joined.size()) {
      EXPECT_EQ(pieces, 1u);
    }
  }
}

TEST(RecordWrite, StringsAreEscapedAndInvalidUtf8IsReplaced) {
  struct Case {
    // A std::string with an explicit length can hold the NUL in a\0b; a plain C string would end
    // there.
    std::string in;
    std::string out;  // inside the quotes
  };
  // Every byte that cannot be part of a valid sequence becomes its own U+FFFD, written EF BF BD.
  // The surrogate ED A0 80 therefore gives three of them, and the cut-off E2 82 gives two. The
  // slash and the 0x7F byte are left unescaped.
  const Case cases[] = {
      {"plain", "plain"},
      {"q\"b\\s/", "q\\\"b\\\\s/"},
      {"\b\f\n\r\t", "\\b\\f\\n\\r\\t"},
      {std::string("\x01\x1f\x7f", 3), "\\u0001\\u001f\x7f"},
      {std::string("a\0b", 3), "a\\u0000b"},
      {"\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xAE", "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xAE"},  // 2, 3, 4 bytes
      {"x\xFFy", "x\xEF\xBF\xBDy"},
      {"\xC0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD"},                                  // overlong NUL
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},                  // surrogate
      {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // beyond U+10FFFF
      {"end\xE2\x82", "end\xEF\xBF\xBD\xEF\xBF\xBD"},                            // cut short
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.out);
    Leaf leaf;
    leaf.Tag = c.in;
    const std::string text = engine::ToJsonText(leaf, false);
    EXPECT_EQ(text, "{\"Id\":0,\"Tag\":\"" + c.out + "\",\"Marks\":[]}");
    Leaf back;
    ASSERT_TRUE(engine::FromJsonOverwrite(text, back));  // always valid JSON
    EXPECT_EQ(engine::ToJsonText(back, false), text);    // and stable once replaced
  }
}

TEST(RecordWrite, InvalidUtf8IsReplacedNotThrown) {
  Leaf leaf;
  // A hex escape runs on for as long as hex digits follow. The t after \xFE is not one, so the
  // text can follow directly.
  leaf.Tag = "bad\xFF\xFEtext";
  std::string text;
  // nlohmann's own dump throws on invalid UTF-8 by default, and a writer built on it without a
  // replace handler would fail here.
  ASSERT_NO_THROW(text = engine::ToJsonText(leaf));
  EXPECT_NE(text.find("bad\xEF\xBF\xBD"), std::string::npos);
}

// --- Reading ---------------------------------------------------------------------------------------

TEST(RecordRead, RoundTripRestoresEveryField) {
  const Everything original = Sample();
  for (bool pretty : {true, false}) {
    Everything back;
    ASSERT_TRUE(engine::FromJsonOverwrite(engine::ToJsonText(original, pretty), back));
    ExpectSame(original, back);
    // Comparing the texts covers the components that ExpectSame leaves out.
    EXPECT_EQ(engine::ToJsonText(back), engine::ToJsonText(original));
  }
}

TEST(RecordRead, AbsentKeysKeepTheirValuesAndUnknownKeysAreIgnored) {
  // Starting from Sample and not from defaults shows that an absent key leaves a value as it was:
  // Name stays as Sample set it and does not go back to "default".
  Everything e = Sample();
  LogCapture log;
  ASSERT_TRUE(
      engine::FromJsonOverwrite(R"({"Count": 9, "Unknown": [1, 2], "Child": {"Pos": {"y": 8}, "Extra": 1}})", e));
  EXPECT_EQ(e.Count, 9);
  EXPECT_EQ(e.Name, Sample().Name);
  EXPECT_EQ(e.Big, Sample().Big);
  EXPECT_EQ(e.Child.Pos.x, 1.0f);  // absent component kept
  EXPECT_EQ(e.Child.Pos.y, 8.0f);
  EXPECT_EQ(e.Child.Pos.z, 3.0f);
  EXPECT_EQ(e.Child.Leaves.size(), 2u);  // absent list kept
  EXPECT_TRUE(log.Entries().empty());
}

TEST(RecordRead, PresentListReplacesTheWholeListOntoDefaultElements) {
  Everything e = Sample();  // two leaves, the first with Tag "x" and marks
  // Lists are replaced where nested objects are merged. A key missing from an object keeps its old
  // value, but a list in the text is built anew, so two leaves become one and Words ends up empty.
  ASSERT_TRUE(engine::FromJsonOverwrite(R"({"Child": {"Leaves": [{"Id": 10}]}, "Words": []})", e));
  ASSERT_EQ(e.Child.Leaves.size(), 1u);
  EXPECT_EQ(e.Child.Leaves[0].Id, 10);
  EXPECT_EQ(e.Child.Leaves[0].Tag, "leaf");  // a fresh element's default, not the old "x"
  EXPECT_TRUE(e.Child.Leaves[0].Marks.empty());
  EXPECT_TRUE(e.Words.empty());
}

TEST(RecordRead, NestedListsInsideListElements) {
  // Each element must get its own list. The second one has to stay empty even though the first has
  // just been given three marks.
  Everything e;
  ASSERT_TRUE(engine::FromJsonOverwrite(
      R"({"Child": {"Leaves": [{"Marks": [4, 5, 6]}, {"Id": 2, "Marks": []}, {"Marks": [7]}]}})", e));
  ASSERT_EQ(e.Child.Leaves.size(), 3u);
  EXPECT_EQ(e.Child.Leaves[0].Marks, (std::vector<int>{4, 5, 6}));
  EXPECT_TRUE(e.Child.Leaves[1].Marks.empty());
  EXPECT_EQ(e.Child.Leaves[1].Id, 2);
  EXPECT_EQ(e.Child.Leaves[2].Marks, (std::vector<int>{7}));
}

struct WrongTypeCase {
  const char* json;
  // The quotes belong to the key, so 'Count' matches only a path that is exactly that and not the
  // end of a longer one.
  const char* key;  // as named in the warning
};

TEST(RecordRead, WrongTypeKeepsTheFieldAndNamesTheKey) {
  // Nothing is converted on the way in: 1 is not taken as true, "12" not as 12, and 2.5 is not cut
  // to 2. Numbers that do not fit the field count as wrong too, and neither wrap nor become
  // infinity.
  const WrongTypeCase cases[] = {
      {R"({"Flag": 1})", "'Flag'"},
      {R"({"Count": "12"})", "'Count'"},
      {R"({"Count": 2.5})", "'Count'"},
      {R"({"Count": 3000000000})", "'Count'"},  // out of int range
      {R"({"Count": null})", "'Count'"},
      {R"({"Big": true})", "'Big'"},
      {R"({"Ratio": "0.5"})", "'Ratio'"},
      {R"({"Ratio": 1e300})", "'Ratio'"},  // out of float range
      {R"({"Precise": [1]})", "'Precise'"},
      {R"({"Name": 5})", "'Name'"},
      {R"({"State": "Angry"})", "'State'"},
      {R"({"Point": [1, 2]})", "'Point'"},
      {R"({"Tint": {"g": "x"}})", "'Tint.g'"},
      {R"({"Switches": {"a": true}})", "'Switches'"},
      {R"({"Child": 7})", "'Child'"},
      {R"({"Child": {"Rot": {"w": false}}})", "'Child.Rot.w'"},
      {R"({"Child": {"Leaves": {"Id": 1}}})", "'Child.Leaves'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    Everything e = Sample();
    LogCapture log;
    // A wrong type is no refusal: the call still returns true, and only the warning tells that a
    // field was skipped.
    ASSERT_TRUE(engine::FromJsonOverwrite(c.json, e));
    ExpectSame(e, Sample());
    // Exactly one warning is expected, even where a whole object is wrong: 7 for Child is reported
    // once, not once for each field inside it.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.key));
  }
}

TEST(RecordRead, WrongTypeInsideListElementKeepsTheRestAndNamesThePath) {
  Everything e;
  LogCapture log;
  // An element that cannot be read keeps its place with a default value, so later indexes do not
  // shift. "oops" leaves a default leaf at index 1, and [1, "two", 3] becomes 1, 0, 3.
  ASSERT_TRUE(engine::FromJsonOverwrite(
      R"({"Child": {"Leaves": [{"Id": 1}, "oops", {"Id": 3, "Tag": false, "Marks": [1, "two", 3]}]}})", e));
  ASSERT_EQ(e.Child.Leaves.size(), 3u);
  EXPECT_EQ(e.Child.Leaves[1].Id, 0);  // default element
  EXPECT_EQ(e.Child.Leaves[2].Id, 3);
  EXPECT_EQ(e.Child.Leaves[2].Tag, "leaf");
  EXPECT_EQ(e.Child.Leaves[2].Marks, (std::vector<int>{1, 0, 3}));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Child.Leaves[1]'"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Child.Leaves[2].Tag'"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Child.Leaves[2].Marks[1]'"));
  EXPECT_EQ(log.Entries().size(), 3u);
}

TEST(RecordRead, IntegersAtTheEdgesOfTheirRange) {
  Everything e;
  ASSERT_TRUE(engine::FromJsonOverwrite(R"({"Count": -2147483648, "Big": 9223372036854775807})", e));
  EXPECT_EQ(e.Count, INT32_MIN);
  EXPECT_EQ(e.Big, INT64_MAX);
  LogCapture log;
  // This is one more than INT64_MAX, which the field already holds from the read above. Keeping
  // the old value and clamping would look alike here, so the warning is what shows the number was
  // turned down.
  ASSERT_TRUE(engine::FromJsonOverwrite(R"({"Big": 9223372036854775808})", e));
  EXPECT_EQ(e.Big, INT64_MAX);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Big'"));
}

TEST(RecordRead, IntegerAndNullForFloatAndStringFields) {
  Everything e = Sample();
  // The allowance goes one way: an integer is fine for a float field, while 2.5 for the int Count
  // is a wrong type.
  ASSERT_TRUE(engine::FromJsonOverwrite(R"({"Ratio": 2, "Name": null})", e));
  EXPECT_EQ(e.Ratio, 2.0f);
  EXPECT_EQ(e.Name, "");  // a null string reads as the empty string it is written as
}

TEST(RecordRead, TextThatIsNotAnObjectLeavesTheRecordUnchanged) {
  // Some of these are broken JSON, the others are valid JSON with something else than an object at
  // the top. In the last one Count could be read before the stray x is met, and it must still be
  // -42 afterwards.
  for (const char* text : {"", "{", "{\"Count\": 1,}", "[1, 2]", "5", "\"text\"", "null", "{\"Count\": 1} x"}) {
    SCOPED_TRACE(text);
    Everything e = Sample();
    EXPECT_FALSE(engine::FromJsonOverwrite(std::string_view(text), e));
    ExpectSame(e, Sample());
  }
}

TEST(RecordRead, JsonValueThatIsNotAnObjectWarnsAndLeavesTheRecordUnchanged) {
  Everything e = Sample();
  LogCapture log;
  // This overload takes a value that is already parsed, so the complaint goes to the log and not
  // into a reason string.
  engine::FromJsonOverwrite(Json::array({1, 2}), e);
  ExpectSame(e, Sample());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "expected an object"));
}

}  // namespace

// --- Reading straight from the text ----------------------------------------------------------------

// What reading through a JSON tree gives: the record, the warnings and why a text was refused.
struct ReadOutcome {
  bool read = false;
  std::string why;
  // Kept as text so that one comparison covers all fields and a failure prints both records.
  std::string record;  // the record's text afterwards
  std::vector<std::string> warnings;
};

// The reference path: parse the whole text first, then lay the tree over the record.
ReadOutcome ReadThroughTree(std::string_view text) {
  ReadOutcome out;
  Everything e = Sample();
  LogCapture log;
  // A discarded value means the text was not JSON. A valid value that is no object gets its reason
  // further down, in the words the direct path must match.
  const Json j = engine::ParseJsonText(text, &out.why);
  out.read = !j.is_discarded() && j.is_object();
  if (out.read)
    engine::FromJsonOverwrite(j, e);
  else if (!j.is_discarded())
    out.why = "not a JSON object";
  out.record = engine::ToJsonText(e);
  for (const auto& entry : log.Entries()) out.warnings.push_back(entry.text);
  return out;
}

// Starts from the same record and collects the same things as ReadThroughTree, so any difference
// comes from the way of reading.
ReadOutcome ReadFromText(std::string_view text) {
  ReadOutcome out;
  Everything e = Sample();
  LogCapture log;
  out.read = engine::FromJsonOverwrite(text, e, &out.why);
  out.record = engine::ToJsonText(e);
  for (const auto& entry : log.Entries()) out.warnings.push_back(entry.text);
  return out;
}

// Nested(3) gives [[[]]].
std::string Nested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// The direct reader takes the plain form and leaves everything else to the tree: either way the
// record, the warnings and the refusals are the same as reading through the tree.
TEST(RecordRead, ReadingStraightFromTheTextGivesWhatTheTreeGives) {
  struct Case {
    std::string text;
    bool plain;  // read without a tree
  };
  Everything other = Sample();
  other.Count = 77;
  other.Name = "Caf\xC3\xA9 / \\ \t";
  other.Child.Leaves.push_back(Leaf{9, "z", {3, 2, 1}});
  const Case cases[] = {
      {engine::ToJsonText(other), true},
      {engine::ToJsonText(other, false), true},
      {R"({"Words": [], "Count": 3, "Extra": {"a": [1, {"b": null}], "c": "x"}, "Flag": true})", true},
      {R"({"Count": -0, "Ratio": -0, "Precise": -0.0, "Big": -9223372036854775808})", true},
      {R"({"Precise": 123456789012345678901234567890, "Big": 18446744073709551615})", false},  // Big out of range
      {R"({"Precise": 123456789012345678901234567890, "Ratio": 3.4028235e38, "State": 3})", true},
      {R"({"Ratio": null, "Name": null, "Point": {}})", true},
      {R"({"Name": "a\"b\\c\/d\b\f\n\r\t"})", true},
      {R"({"Name": "\u00e9"})", false},
      {R"({"Count": 1, "Count": 2})", false},  // the last one counts
      {R"({"Count": 1, "Count": "x"})", false},
      {R"({"Child": {"Pos": {"x": 1, "y": 2}}, "Child": {"Pos": {"x": 3}}})", false},
      {R"({"Count": "7", "Flag": 1})", false},
      {R"({"Ratio": 1e39})", false},
      {R"({"Precise": 1e400})", false},  // not JSON to the library: the number overflows
      {R"({"Count": 01})", false},
      {R"({"Count": 1.})", false},
      {R"({"Count": 1,})", false},
      {R"({"Count": 1} x)", false},
      {"\xEF\xBB\xBF{\"Count\": 1}", false},
      {"{\"Name\": \"a\x01\"}", false},
      {"{\"Name\": \"\xC3\"}", false},
      {"{\"Name\": \"\xED\xA0\x80\"}", false},  // a surrogate
      {R"({"Name": "open)", false},
      {"{\"Extra\": " + Nested(63) + "}", true},
      {"{\"Extra\": " + Nested(64) + "}", false},
      {"[1, 2]", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 120));
    const ReadOutcome tree = ReadThroughTree(c.text);
    const ReadOutcome direct = ReadFromText(c.text);
    EXPECT_EQ(direct.read, tree.read);
    EXPECT_EQ(direct.why, tree.why);
    EXPECT_EQ(direct.record, tree.record);
    EXPECT_EQ(direct.warnings, tree.warnings);
    // Falling back to the tree gives the same outcome by design, so the comparisons above cannot
    // show which way was taken. The plain reader is called by itself for that, on a record of its
    // own.
    Everything scratch = Sample();
    EXPECT_EQ(engine::record_detail::ReadPlainText(c.text, scratch), c.plain);
  }
}
