/*
 * Checks which creative links may name a cached file, where such a file lies, and which folder
 * names stand for a project. One table of links goes through both IsAcceptedFileLink and
 * CachePathOf, which have to agree on each row. The functions are called directly, with no ad
 * system, server or disk involved.
 */
#include <gtest/gtest.h>

#include "crosspromo/FileLink.h"

namespace PelkoLabs::PelkoAds {
namespace {

struct LinkCase {
  const char* link;
  int project;
  bool accepted;
};

TEST(FileLink, OnlyProjectSlashPlainFileNameOfTheOwnProjectIsAccepted) {
  const LinkCase cases[] = {
      {"5/icon.png", 5, true},
      {"5/clip one.mp4", 5, true},
      {"007/icon.png", 7, true},  // the folder a cache clean-up also counts as project 7
      {"5/..x.png", 5, true},     // dots inside a name are not a parent reference
      {"../x", 5, false},
      {"/etc/x", 5, false},
      {"5/../../x", 5, false},
      {"5\\x", 5, false},
      {"5/a\\b", 5, false},
      {"5/a/b", 5, false},
      {"C:x", 5, false},
      {"C:/x", 5, false},
      {"", 5, false},
      {"5/", 5, false},
      {"5/..", 5, false},
      {"5/.", 5, false},
      {"/x", 5, false},
      {"6/icon.png", 5, false},   // a project number that differs from the record's
      {"-5/icon.png", -5, false},
      {"+5/icon.png", 5, false},
      {" 5/icon.png", 5, false},
      {"99999999999/icon.png", 5, false},
      {"5/ic\non.png", 5, false},
  };
  for (const LinkCase& c : cases) {
    EXPECT_EQ(IsAcceptedFileLink(c.link, c.project), c.accepted) << '"' << c.link << "\" for project " << c.project;
    // A refused link must give no path at all, not a default one.
    EXPECT_EQ(CachePathOf("/data", c.link, c.project).has_value(), c.accepted) << c.link;
  }
}

TEST(FileLink, NulInsideALinkIsRefused) {
  // The length 11 keeps the NUL and the text after it; without it the view would end at "5/ic" and
  // the NUL would go untested.
  EXPECT_FALSE(IsAcceptedFileLink(std::string_view("5/ic\0on.png", 11), 5));
}

TEST(FileLink, CachePathIsTheDataFolderJoinedWithTheLink) {
  EXPECT_EQ(CachePathOf("/data/gamingclub", "12/banner.jpg", 12), std::filesystem::path("/data/gamingclub/12/banner.jpg"));
}

// 2147483648 is one more than an int holds and must come back empty, not wrapped to a negative
// project. A negative folder name does parse, although a link with a negative project is refused
// above.
TEST(FileLink, FolderNamesThatAreThirtyTwoBitDecimalsAreProjects) {
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"5", 5},   {"007", 7}, {"-3", -3}, {"2147483647", 2147483647}, {"2147483648", std::nullopt},
      {"logs", std::nullopt}, {"5a", std::nullopt}, {"", std::nullopt}, {" 5", std::nullopt},
  };
  for (const auto& [name, project] : cases) EXPECT_EQ(ProjectOfFolderName(name), project) << name;
}

}  // namespace
}  // namespace PelkoLabs::PelkoAds
