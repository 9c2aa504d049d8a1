// Limits on JSON texts before they are parsed, and the file checks under them: only regular files,
// no larger than a cap, no deeper than the nesting limit.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/JsonText.h"
#include "engine/core/Resources.h"
#include "engine/storage/Storage.h"
#include "tests/support/TempDataDir.h"

namespace {

using engine::Storage;

TEST(JsonText, DepthCountsNestingOutsideStrings) {
  struct Case {
    std::string text;
    int depth;
  };
  // The string cases turn on escapes. In "\"[[[" the escaped quote does not end the string, so its
  // brackets do not count and the depth of 3 comes from [[]] inside the object. In "\\" the
  // backslash is itself escaped, so the next quote does end the string and the brackets after it
  // count.
  const Case cases[] = {
      {"", 0},
      {"42", 0},
      {"{}", 1},
      {R"({"a": [1, {"b": []}]})", 4},
      {R"({"a": "[[[[{{{{"})", 1},
      {R"({"a": "\"[[[", "b": [[]]})", 3},
      {R"(["\\", [[]]])", 3},
      {"]]]][[", 2},  // stray closers do not go below zero
  };
  for (const Case& c : cases) EXPECT_EQ(engine::JsonNestingDepth(c.text), c.depth) << c.text;
}

TEST(JsonText, ParsingStopsAtTheLimitWithoutTouchingTheLibrary) {
  struct Case {
    int depth;
    bool parsed;
  };
  // 64 is the deepest text accepted and 65 the first refused. At 100000 a parser that recursed per
  // level could run out of stack, so the depth has to be judged beforehand.
  for (const Case c : {Case{64, true}, Case{65, false}, Case{100000, false}}) {
    SCOPED_TRACE(c.depth);
    const std::string text = std::string(static_cast<std::size_t>(c.depth), '[') +
                             std::string(static_cast<std::size_t>(c.depth), ']');
    std::string why;
    const auto j = engine::ParseJsonText(text, &why);
    EXPECT_EQ(!j.is_discarded(), c.parsed);
    EXPECT_EQ(why, c.parsed ? "" : "nested deeper than 64 levels");
  }
  std::string why;
  // Only one level deep, so it passes the depth check and fails in the parsing itself, with a
  // different reason.
  EXPECT_TRUE(engine::ParseJsonText("{\"a\": ", &why).is_discarded());
  EXPECT_EQ(why, "not JSON");
}

TEST(JsonText, AssetFilesAreReadOnlyWhenRegularSmallAndShallow) {
  gc_test_support::TempDataDir dir;
  ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0600), 0);
  // One byte over the cap and nothing but spaces, so the size is what refuses it, not the nesting.
  ASSERT_TRUE(Storage::WriteAllTextAtomic(dir / "huge.json", std::string(engine::kMaxAssetBytes + 1, ' ')));
  ASSERT_TRUE(Storage::WriteAllTextAtomic(dir / "deep.json", std::string(70, '[') + std::string(70, ']')));
  ASSERT_TRUE(Storage::WriteAllTextAtomic(dir / "fine.json", "{\"a\": [1]}"));
  struct Case {
    const char* name;
    bool read;
    // Kept apart from `why` so that a caller can tell an absent file from one that exists but is
    // refused.
    bool missing;
    const char* why;
  };
  const Case cases[] = {
      {"fine.json", true, false, ""},
      {"absent.json", false, true, "No such file"},
      {"fifo.json", false, false, "is not a regular file"},
      {"huge.json", false, false, "is larger than 4 MiB"},
      {"deep.json", false, false, "is nested deeper than 64 levels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    bool missing = false;
    const auto text = engine::Resources::ReadJsonAsset(dir / c.name, error, missing);
    EXPECT_EQ(text.has_value(), c.read);
    EXPECT_EQ(missing, c.missing);
    if (!c.read) {
      // The error has to name the full path as well as the reason, so a message on its own shows
      // which asset was refused.
      EXPECT_NE(error.find((dir / c.name).string()), std::string::npos) << error;
      EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
  }
}

TEST(JsonText, AFifoNamedLikeAFileNeverBlocksAPlainRead) {
  gc_test_support::TempDataDir dir;
  ASSERT_EQ(::mkfifo((dir / "file").c_str(), 0600), 0);
  std::string error;
  // An ordinary blocking open of a FIFO for reading waits until someone opens it for writing,
  // which would hang the test here.
  EXPECT_FALSE(Storage::ReadAllText(dir / "file", error));  // returns at once: nobody writes the FIFO
  const auto read = Storage::ReadFile(dir / "file", 100);
  EXPECT_EQ(read.fault, Storage::ReadFault::NotRegular);
}

}  // namespace
