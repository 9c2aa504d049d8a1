/*
 * Checks the text side of the cross-promotion exchange: the form fields sent out, the readers that
 * turn replies into records, and the functions that join those records into a catalog. Project ids
 * and promo texts come from one reply and creative rows from another; BuildAdCatalog matches them
 * by project id. Its format lists then hold positions in adData, not project ids. The tests pass
 * literals and compare what is returned, so they share no state and need no order among
 * themselves.
 */
#include <gtest/gtest.h>

#include "crosspromo/PelkoAdsProtocol.h"

namespace PelkoLabs::PelkoAds {
namespace {

using Shared::Brands;
using Shared::Platforms;
using Shared::ProjectCategory;

TEST(PelkoAdsProtocol, FormsCarryTheirFieldsInOrder) {
  EXPECT_EQ(BaseUrlForm("s1g"), (FormFields{{"Signature", "s1g"}, {"UrlType", "PelkoAds"}}));
  // Ids travel as decimal text and the enum arguments as their names, so renaming an enumerator
  // would change what is sent.
  EXPECT_EQ(ProjectListForm(42, "s1g", Platforms::Amazon, Brands::Tamberlo, ProjectCategory::RolePlaying),
            (FormFields{{"ProjectId", "42"},
                        {"Signature", "s1g"},
                        {"Platform", "Amazon"},
                        {"Brand", "Tamberlo"},
                        {"Category", "RolePlaying"}}));
  // The ids are spread over fields numbered from 1, and Count tells how many there are: 5, 9 and
  // 120 give ProjectId1 to ProjectId3 and a Count of 3.
  EXPECT_EQ(CreativeListForm({5, 9, 120}, "s1g", Platforms::Apple),
            (FormFields{{"ProjectId1", "5"},
                        {"ProjectId2", "9"},
                        {"ProjectId3", "120"},
                        {"Signature", "s1g"},
                        {"Platform", "Apple"},
                        {"Count", "3"}}));
  // An empty id list still makes a complete form, with no ProjectId fields and a Count of 0.
  EXPECT_EQ(CreativeListForm({}, "s1g", Platforms::Google),
            (FormFields{{"Signature", "s1g"}, {"Platform", "Google"}, {"Count", "0"}}));
}

TEST(PelkoAdsProtocol, OnlyOneAbsoluteHttpAddressBecomesTheCreativeBase) {
  // White space around the address is dropped, a missing final slash is added, and then the fixed
  // folder is appended, so a path of "/a" becomes "/a/pelkoads/ads/". White space inside means
  // more than one address and is refused. So are other schemes, an empty host, a user part, and a
  // query, after which an appended folder would no longer belong to the path.
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"https://cdn.example.com/", "https://cdn.example.com/pelkoads/ads/"},
      {"http://127.0.0.1:8080/files/\n", "http://127.0.0.1:8080/files/pelkoads/ads/"},
      {"  https://cdn.example.com/a\r\n", "https://cdn.example.com/a/pelkoads/ads/"},
      {"https://[::1]:9000/", "https://[::1]:9000/pelkoads/ads/"},
      {"", std::nullopt},
      {"\n", std::nullopt},
      {"<html><body>502 Bad Gateway</body></html>", std::nullopt},
      {"ftp://cdn.example.com/", std::nullopt},
      {"file:///etc/", std::nullopt},
      {"cdn.example.com/", std::nullopt},
      {"https://", std::nullopt},
      {"https:///x/", std::nullopt},
      {"https://user@evil.example/", std::nullopt},
      {"https://a.example/ https://b.example/", std::nullopt},
      {"https://a.example/\nhttps://b.example/", std::nullopt},
      {"https://a.example/?x=1", std::nullopt},
  };
  // The quotes keep an empty or blank reply visible in the failure text.
  for (const auto& [reply, base] : cases) EXPECT_EQ(CreativeBaseFromReply(reply), base) << '"' << reply << '"';
}

TEST(PelkoAdsProtocol, ProjectListReadsIdsAsProjectsAndTheMessagesOfTheSecondLine) {
  // The two literals join into one reply, and the line break between them separates the project
  // ids from the promo messages.
  const ProjectListReply r = ReadProjectList(
      "{\"Data\":[{\"Id\":5},{\"Id\":9}]}\n"
      "{\"Data\":[{\"Project\":5,\"PromoMessage\":\"Play now\"},{\"Project\":9,\"PromoMessage\":\"Free\"}]}");
  EXPECT_EQ(r.status, ProjectListReply::Status::Read);
  EXPECT_EQ(r.projects, (std::vector<int>{5, 9}));
  // An ASSERT, because the checks below index the second text and must not run on a shorter list.
  ASSERT_EQ(r.promoTexts.size(), 2u);
  EXPECT_EQ(r.promoTexts[1].Project, 9);
  EXPECT_EQ(r.promoTexts[1].PromoMessage, "Free");
}

TEST(PelkoAdsProtocol, ProjectListRefusalsAndMissingMessagesStopTheReading) {
  using S = ProjectListReply::Status;
  // The first three replies are plain-text reports. The others differ in the second line: a notice
  // in place of messages has its own status, while a reply with no second line, even an empty one,
  // is NoMessageLine.
  const std::pair<const char*, S> cases[] = {
      {"Signature Mismatch", S::ErrorReport},
      {"Sorry, no project", S::ErrorReport},
      {"Query FAILED", S::ErrorReport},
      {"{\"Data\":[{\"Id\":5}]}\nNo Promo Message Synced", S::NoPromoMessage},
      {"{\"Data\":[{\"Id\":5}]}", S::NoMessageLine},
      {"", S::NoMessageLine},
  };
  for (const auto& [reply, status] : cases) {
    const ProjectListReply r = ReadProjectList(reply);
    EXPECT_EQ(r.status, status) << reply;
    // Two of the replies list project 5 on a readable first line, yet the ids are withheld: a
    // status other than Read comes with no projects here.
    EXPECT_TRUE(r.projects.empty()) << reply;
  }
}

TEST(PelkoAdsProtocol, DamagedProjectListLinesReadAsNoRecords) {
  // The first line lacks its closing brackets and the second is nothing but opening ones. Both
  // lines are present, so the status is still Read, and the complete record of project 5 is not
  // salvaged. Read therefore does not promise that there are projects.
  const ProjectListReply r = ReadProjectList("{\"Data\":[{\"Id\":5}\n[[[[");
  EXPECT_EQ(r.status, ProjectListReply::Status::Read);
  EXPECT_TRUE(r.projects.empty());
  EXPECT_TRUE(r.promoTexts.empty());
}

CrossPromoURL Url(const char* name, int project, int adType, const char* link, const char* store = "") {
  return {name, project, adType, link, store};
}

TEST(PelkoAdsProtocol, LinksAndMessagesAreCollectedPerProjectInOrder) {
  const std::vector<CrossPromoURL> url = {Url("A", 5, 2, "5/a.png"), Url("B", 9, 2, "9/b.png"),
                                          Url("A", 5, 2, ""), Url("A", 5, 4, "5/v.mp4"), Url("A", 5, 2, "5/c.png")};
  // Project and type must both match, which leaves out the type 4 video. The empty link is kept,
  // so the result has one entry for each matching row.
  EXPECT_EQ(GetLinks(5, 2, url), (std::vector<std::string>{"5/a.png", "", "5/c.png"}));
  EXPECT_EQ(GetLinks(5, 7, url), std::vector<std::string>{});
  const std::vector<PromoText> promo = {{5, "one"}, {9, "x"}, {5, "two"}};
  EXPECT_EQ(GetPromoMessages(5, promo), (std::vector<std::string>{"one", "two"}));
  // No match gives nullopt here, whereas GetLinks gives an empty list, so a caller must test this
  // result before using it.
  EXPECT_EQ(GetPromoMessages(7, promo), std::nullopt);
}

TEST(PelkoAdsProtocol, CatalogHasOneRecordPerProjectAndPerFormatIndexLists) {
  const std::vector<CrossPromoURL> url = {
      Url("Nine", 9, 4, "9/v.mp4", "store://nine"),  // first entry of 9 gives its name and link
      Url("Five", 5, 1, "5/icon.png", "store://five"),
      Url("Five", 5, 2, "5/i1.png"),
      Url("Other", 77, 1, "77/icon.png"),  // not promoted: ignored
      Url("Nine", 9, 1, ""),               // an empty icon serves neither icon nor banner
      Url("Five", 5, 2, "5/i2.jpg"),
      Url("Five", 5, 7, "5/iv.mp4"),
      Url("Five", 5, 3, "5/native.png"),  // no list for other types
      Url("Nine", 9, 2, "9/i.png", "store://late"),
  };
  const std::vector<PromoText> promo = {{5, "Try Five"}};
  // The id list decides which records exist and their order: 12 gets one without having any rows,
  // and 77 gets none despite its icon.
  const AdCatalog c = BuildAdCatalog({5, 9, 12}, promo, url);
  ASSERT_EQ(c.adData.size(), 3u);
  const AdData& five = c.adData[0];
  EXPECT_EQ(five.project, 5);
  EXPECT_EQ(five.name, "Five");
  EXPECT_EQ(five.downloadLink, "store://five");
  EXPECT_EQ(five.iconFileLink, "5/icon.png");
  EXPECT_EQ(five.interstitialFileLink, (std::vector<std::string>{"5/i1.png", "5/i2.jpg"}));
  EXPECT_EQ(five.interstitialVideoLink, (std::vector<std::string>{"5/iv.mp4"}));
  EXPECT_EQ(five.promoMessage, (std::vector<std::string>{"Try Five"}));
  const AdData& nine = c.adData[1];
  EXPECT_EQ(nine.name, "Nine");
  // The later row of project 9 carries another store link, which does not replace the first.
  EXPECT_EQ(nine.downloadLink, "store://nine");
  EXPECT_EQ(nine.iconFileLink, "");
  EXPECT_EQ(nine.videoFileLink, (std::vector<std::string>{"9/v.mp4"}));
  EXPECT_EQ(nine.promoMessage, std::nullopt);
  const AdData& twelve = c.adData[2];  // no creative at all: an empty record
  EXPECT_EQ(twelve.project, 12);
  EXPECT_EQ(twelve.name, "");
  EXPECT_TRUE(twelve.interstitialFileLink.empty());

  // Positions in adData: 0 is project 5 and 1 is project 9. Banners are served from the icon, so
  // both lists leave out project 9, whose icon link is empty.
  EXPECT_EQ(c.IconAds, (std::vector<int>{0}));
  EXPECT_EQ(c.BannerAds, (std::vector<int>{0}));
  EXPECT_EQ(c.InterstitialAds, (std::vector<int>{0, 1}));
  // Native ads follow the type 2 images, as interstitials do: project 9 is listed although it has
  // no type 3 row.
  EXPECT_EQ(c.NativeAds, (std::vector<int>{0, 1}));
  EXPECT_EQ(c.InterstitialVideoAds, (std::vector<int>{0}));
  EXPECT_EQ(c.VideoAds, (std::vector<int>{1}));
}

TEST(PelkoAdsProtocol, CreativeListReadsRecordsByFieldName) {
  // The unknown Extra field is skipped, and the second record leaves out all but its project to
  // show the defaults.
  const std::vector<CrossPromoURL> url = ReadCreativeList(
      "{\"Data\":[{\"Name\":\"Five\",\"Project\":5,\"AdType\":1,\"FileLink\":\"5/i.png\",\"DownloadLink\":\"s\","
      "\"Extra\":true},{\"Project\":9}]}");
  ASSERT_EQ(url.size(), 2u);
  EXPECT_EQ(url[0].Name, "Five");
  EXPECT_EQ(url[0].AdType, 1);
  EXPECT_EQ(url[0].FileLink, "5/i.png");
  EXPECT_EQ(url[1].Project, 9);
  EXPECT_EQ(url[1].AdType, 0);
  EXPECT_EQ(url[1].FileLink, "");
  EXPECT_TRUE(ReadCreativeList("<html>oops</html>").empty());
}

}  // namespace
}  // namespace PelkoLabs::PelkoAds
