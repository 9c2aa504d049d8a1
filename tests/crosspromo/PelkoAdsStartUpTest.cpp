/*
 * Runs the ad manager's start-up against a scripted server and checks what it sends, what it
 * configures and which outcome it reports. Start-up is a chain of three posts, for the creative
 * base, the project list and the creative addresses; each waits for the reply before it, and the
 * ids from the second fill the fields of the third. An unreachable base request ends the chain,
 * while an unusable base reply only makes it fall back to the product server's address. The
 * outcome shows both in the state and in two static events, which outlive a manager and are
 * therefore emptied between the rounds of a loop.
 */
#include "tests/crosspromo/PelkoAdsFixture.h"

namespace gc_test {
namespace {

using PelkoLabs::PelkoAds::PelkoURLs;
using PelkoLabs::Shared::ProductServer;
using StartUp = PelkoAds::StartUp;

TEST_F(PelkoAdsTest, StartUpSendsTheThreeRequestsInTurnWithTheirFields) {
  ServeSample();
  // These are set before Start() because the requests carry them as text: Platform in the second
  // and third, Brand and Category only in the second.
  SharedUtils::Platform = PelkoLabs::Shared::Platforms::Apple;
  SharedUtils::Brand = PelkoLabs::Shared::Brands::Dunmarsh;
  SharedUtils::Category = PelkoLabs::Shared::ProjectCategory::Puzzle;
  Start();
  ASSERT_EQ(server->sent.size(), 1u);  // the next request waits for the reply to this one
  world.RunFrames(5);
  // More than three requests are allowed here, since creative downloads may follow the posts; only
  // the first three have a fixed order.
  ASSERT_GE(server->sent.size(), 3u);
  const auto& s = server->sent;
  EXPECT_EQ(s[0].url, "https://products.test/utilities/fetchBaseURLs.php");
  EXPECT_EQ(s[0].form, (FormFieldsT{{"Signature", "s1g"}, {"UrlType", "PelkoAds"}}));
  EXPECT_EQ(s[1].url, "https://products.test/pelkoads/scripts/fetchcpproject.php");
  EXPECT_EQ(s[1].form, (FormFieldsT{{"ProjectId", "42"},
                                    {"Signature", "s1g"},
                                    {"Platform", "Apple"},
                                    {"Brand", "Dunmarsh"},
                                    {"Category", "Puzzle"}}));
  EXPECT_EQ(s[2].url, "https://products.test/pelkoads/scripts/fetchcpadurl.php");
  // Each listed project gets its own numbered field, counted from 1, and Count gives their number:
  // ids 5 and 9 become ProjectId1, ProjectId2 and Count 2.
  EXPECT_EQ(s[2].form, (FormFieldsT{{"ProjectId1", "5"},
                                    {"ProjectId2", "9"},
                                    {"Signature", "s1g"},
                                    {"Platform", "Apple"},
                                    {"Count", "2"}}));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(s[static_cast<std::size_t>(i)].maxBytes, PelkoLabs::PelkoAds::kMaxTextBytes);
  // The base comes from the first reply, on another host than the product server that answers the
  // posts.
  EXPECT_EQ(PelkoURLs::AD_BASE, "https://cdn.test/pelkoads/ads/");
  EXPECT_EQ(ads->projects, (std::vector<int>{5, 9}));
  ASSERT_EQ(ads->adData.size(), 2u);
  EXPECT_EQ(ads->adData[0].project, 5);
  EXPECT_EQ(ads->adData[1].project, 9);
  EXPECT_EQ(initialized, 1);
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(ads->startUpState(), StartUp::Configured);
}

TEST_F(PelkoAdsTest, InitializeStartsOnceAndOnlyOnce) {
  ServeSample();
  Start();
  // The first extra call arrives while start-up is still running, the second after it has had time
  // to finish. Neither may add a post or a second initialized event.
  ads->Initialize();
  world.RunFor(0.5);
  ads->Initialize();
  world.RunFor(0.5);
  int posts = 0;
  // Creative downloads go through the same transport, so only posts are counted here.
  for (const auto& s : server->sent) posts += s.post ? 1 : 0;
  EXPECT_EQ(posts, 3);
  EXPECT_EQ(initialized, 1);
}

struct Fault {
  const char* name;
  const char* path;  // the request that fails
  ScriptedTransport::HttpOutcome reply;
  const char* logged;  // the line logged, or "" for none
  bool configured = false;  // the projects are configured, yet no format has anything to serve
};

TEST_F(PelkoAdsTest, EveryFaultOfTheStartUpLeavesEveryFormatUnready) {
  using T = ScriptedTransport;
  // The rows break each request in turn: no connection, an error status, a refusal in plain text,
  // or a reply of the wrong shape. A refused project list and one without messages fail without a
  // log line. Only the last row still ends as configured, because the creative reply was received
  // but held no records.
  const Fault faults[] = {
      {"base unreachable", ProductServer::kFetchBaseURLs, T::Unreachable(), "Vantor: Failed to fetch URL: Couldn't connect to server"},
      {"projects unreachable", ProductServer::kFetchCrossPromoProjects, T::Unreachable(), "Vantor: Couldn't connect to server"},
      {"projects status", ProductServer::kFetchCrossPromoProjects, T::Status(500, "<h1>oops</h1>"), "Vantor: HTTP/1.1 500"},
      {"projects refused", ProductServer::kFetchCrossPromoProjects, T::Ok("Signature Mismatch"), ""},
      {"projects without messages", ProductServer::kFetchCrossPromoProjects,
       T::Ok(ProjectsLine("{\"Id\":5}") + "\nNo Promo Message Synced"), ""},
      {"projects one line", ProductServer::kFetchCrossPromoProjects, T::Ok(ProjectsLine("{\"Id\":5}")),
       "Vantor: The project list has no promo message line."},
      {"creatives unreachable", ProductServer::kFetchCrossPromoAdUrls, T::Unreachable(), "Vantor: Couldn't connect to server"},
      {"creatives status", ProductServer::kFetchCrossPromoAdUrls, T::Status(403, "Forbidden"), "Vantor: HTTP/1.1 403"},
      {"creatives refused", ProductServer::kFetchCrossPromoAdUrls, T::Ok("Sorry, invalid request"), "Vantor: Sorry, invalid request"},
      {"creatives not json", ProductServer::kFetchCrossPromoAdUrls, T::Ok("<html>"),
       "JsonHelper: reply is not a JSON object; no records read", true},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.name);
    // A new server per round empties the record of sent requests. The sample replies go in first
    // so that the next line replaces just the one under test.
    server = std::make_shared<ScriptedTransport>();
    ServeSample();
    server->replies[f.path] = f.reply;
    log.Clear();
    Start();
    world.RunFor(1.0);
    EXPECT_FALSE(AnyReady());
    EXPECT_EQ(initialized, f.configured ? 1 : 0);
    EXPECT_EQ(failed, f.configured ? 0 : 1);
    EXPECT_EQ(ads->startUpState(), f.configured ? StartUp::Configured : StartUp::Failed);
    // With no usable creative list, no download may be attempted.
    EXPECT_EQ(server->GetCount(), 0);
    if (*f.logged) {
      EXPECT_TRUE(log.Contains(f.logged)) << f.logged;
    }
    int lines = 0;
    for (const auto& e : log.Entries())  // the view templates come with the views; their absence is logged apart
      lines += e.level != engine::LogLevel::Verbose && !e.text.starts_with("Resources: no template") ? 1 : 0;
    // An exact count also catches a failure that is logged twice or logged where silence is
    // expected.
    EXPECT_EQ(lines, *f.logged ? 1 : 0);
    // A later Initialize() does not try again.
    const std::size_t sent = server->sent.size();
    ads->Initialize();
    ads->RequestIconAd();
    world.RunFor(0.2);
    EXPECT_EQ(server->sent.size(), sent);
    engine::DestroyImmediate(&ads->gameObject());
    // The events are static, so listeners left over from this round would still be called in the
    // next one.
    PelkoAds::OnAdsInitialized->Clear();
    PelkoAds::OnAdsInitializeFailed->Clear();
  }
}

TEST_F(PelkoAdsTest, ProjectListWithoutCreativesConfiguresNothingToShow) {
  ServeSample();
  // Both lines of the reply are there but hold no entries: a well-formed answer with nothing in
  // it, unlike the broken replies above.
  server->replies[ProductServer::kFetchCrossPromoProjects] = ScriptedTransport::Ok(ProjectsLine("") + "\n" + ProjectsLine(""));
  StartAndSettle();
  EXPECT_TRUE(ads->isInitialized);
  // An empty list is an outcome of its own: isInitialized is set, yet the initialized event stays
  // silent.
  EXPECT_EQ(ads->startUpState(), StartUp::Empty);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Vantor: No Ids Fetched. Please check the server"));
  // The third request is still sent, with Count 0 and no ProjectId fields.
  EXPECT_EQ(server->sent.back().form, (FormFieldsT{{"Signature", "s1g"}, {"Platform", "Google"}, {"Count", "0"}}));
  EXPECT_EQ(initialized, 0);
}

TEST_F(PelkoAdsTest, WithoutAProjectNumberNoProjectListIsAskedFor) {
  ServeSample();
  SharedUtils::ProjectID = -1;
  StartAndSettle();
  // Only the base request goes out. Without a project number the chain stops before the second
  // post and counts as failed.
  ASSERT_EQ(server->sent.size(), 1u);
  EXPECT_TRUE(log.Contains("Vantor: Project Id Not Created. Sync Project First"));
  EXPECT_EQ(failed, 1);
}

TEST_F(PelkoAdsTest, ABaseReplyThatIsNotOneAddressKeepsTheProductServersCreativeBase) {
  const std::pair<ScriptedTransport::HttpOutcome, const char*> replies[] = {
      {ScriptedTransport::Status(502, "<html>Bad Gateway</html>"), "HTTP/1.1 502"},
      {ScriptedTransport::Ok("Invalid Signature"), "the server refused"},
      {ScriptedTransport::Ok("<html>maintenance</html>"), "the reply is not an http(s) address"},
  };
  for (const auto& [reply, reason] : replies) {
    SCOPED_TRACE(reason);
    server = std::make_shared<ScriptedTransport>();
    ServeSample();
    server->replies[ProductServer::kFetchBaseURLs] = reply;
    // The sample files are also served under the product server's address, because the fallback
    // base sends the downloads there.
    for (const auto& [project, type, link] : kSampleFiles) ServeFile(link, kServer);
    log.Clear();
    StartAndSettle();
    EXPECT_TRUE(log.Contains(std::string("Vantor: Failed to fetch the creative base (") + reason +
                             "); using the product server's."));
    EXPECT_EQ(PelkoURLs::AD_BASE, "https://products.test/pelkoads/ads/");
    EXPECT_EQ(initialized, 1);
    for (const auto& s : server->sent)
      if (!s.post) {
        EXPECT_TRUE(s.url.starts_with("https://products.test/pelkoads/ads/")) << s.url;
      }
    // A ready format proves that the downloads from the fallback address really succeeded, not
    // just that they were addressed correctly.
    EXPECT_TRUE(ads->IsAdReady(AdTypes::INTERSTITIALVIDEO));
    engine::DestroyImmediate(&ads->gameObject());
    PelkoAds::OnAdsInitialized->Clear();
  }
}

}  // namespace
}  // namespace gc_test
