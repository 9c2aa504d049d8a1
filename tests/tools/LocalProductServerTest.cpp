// The local product server from the outside, through the engine's HTTP client: its replies, its
// refusals, its request log and every fault mode.
#include <nlohmann/json.hpp>

#include "engine/net/WebRequest.h"
#include "tests/support/ProductServerProcess.h"
#include "tests/support/WorldFixture.h"

using namespace engine::net;
using gc_test_support::ProductServerProcess;

namespace {

// Shared helpers for the tests below: ProjectForm builds a valid form unless told otherwise, and
// Post sends a form and waits for the end through Run.
class LocalProductServerTest : public gc_test::WorldTest {
 protected:
  // The order of the AddField calls matters: the log test compares the logged fields as an ordered
  // list.
  WebForm ProjectForm(const std::string& signature = ProductServerProcess::SignatureOfTheSampleProject(),
                      const std::string& project = "1042") {
    WebForm form;
    form.AddField("ProjectId", project);
    form.AddField("Signature", signature);
    form.AddField("Version", "1.0.0");
    form.AddField("Platform", "Google");
    return form;
  }
  // ASSERT_TRUE needs a function that returns void, so the waiting is here and not in Post, which
  // returns the request. A failed assertion leaves only Run; the caller goes on.
  void Run(WebRequest& r) {
    r.Send();
    ASSERT_TRUE(world.RunUntil([&] { return r.isDone(); }, 20.0)) << "the request never ended";
  }
  WebRequest Post(ProductServerProcess& server, const std::string& path, const WebForm& form,
                  WebRequestOptions options = {}) {
    WebRequest r = WebRequest::Post(server.base() + path, form, options);
    Run(r);
    return r;
  }
};

TEST_F(LocalProductServerTest, AnswersTheSampleProjectAndRefusesWrongSignaturesAndProjects) {
  ProductServerProcess server;
  ASSERT_TRUE(server.Start());
  WebRequest ok = Post(server, "/tbk/fetchproject.php", ProjectForm());
  EXPECT_EQ(ok.result(), WebResult::Success);
  const auto record = nlohmann::json::parse(ok.text());
  EXPECT_EQ(record.at("ShowAds"), true);

  WebRequest badSignature = Post(server, "/tbk/fetchproject.php", ProjectForm("kst-someone-else"));
  // A refusal is an ordinary reply to HTTP, so the result is still Success and only the body tells
  // it from a record.
  EXPECT_EQ(badSignature.result(), WebResult::Success);
  EXPECT_EQ(badSignature.text(), "Signature mismatch");
  WebRequest badProject = Post(server, "/tbk/fetchproject.php", ProjectForm(ProductServerProcess::SignatureOfTheSampleProject(), "77"));
  EXPECT_EQ(badProject.text(), "Sorry, no project found");

  WebForm cp;
  // The number at the end of the name is part of the protocol: the server collects such numbered
  // fields and keeps the creatives whose Project is among their values.
  cp.AddField("ProjectId1", "1102");
  cp.AddField("Signature", ProductServerProcess::SignatureOfTheSampleProject());
  cp.AddField("Platform", "Google");
  cp.AddField("Count", "1");
  WebRequest list = Post(server, "/pelkoads/scripts/fetchcpadurl.php", cp);
  const auto creatives = nlohmann::json::parse(list.text()).at("Data");
  // Without this check the loop below would pass on an empty list.
  ASSERT_FALSE(creatives.empty());
  for (const auto& c : creatives) EXPECT_EQ(c.at("Project"), 1102);

  WebForm base;
  base.AddField("Signature", ProductServerProcess::SignatureOfTheSampleProject());
  base.AddField("UrlType", "PelkoAds");
  WebRequest baseUrl = Post(server, "/utilities/fetchBaseURLs.php", base);
  // The value comes as bare text without JSON quotes, with this process's own address filled in.
  EXPECT_EQ(baseUrl.text(), server.base() + "/");
}

TEST_F(LocalProductServerTest, ServesCreativesOnlyFromInsideTheirFolder) {
  ProductServerProcess server;
  ASSERT_TRUE(server.Start());
  WebRequest icon = WebRequest::Get(server.base() + "/pelkoads/ads/1101/icon.png");
  Run(icon);
  EXPECT_EQ(icon.result(), WebResult::Success);
  // The size is asserted first because the next check reads an element by index.
  ASSERT_GT(icon.bytes().size(), 8u);
  EXPECT_EQ(icon.bytes()[1], 'P');  // "\x89PNG"
  // Two paths try to climb out of the folder, plainly and percent-encoded; the third names a file
  // that is not there and the fourth a page that no route has. All four must get the same 404.
  for (const char* path : {"/pelkoads/ads/../../server.json", "/pelkoads/ads/%2e%2e/%2e%2e/server.json",
                           "/pelkoads/ads/1101/missing.png", "/nowhere.php"}) {
    WebRequest r = WebRequest::Get(server.base() + path);
    Run(r);
    EXPECT_EQ(r.responseCode(), 404) << path;
  }
}

TEST_F(LocalProductServerTest, LogsEachRequestAsOneJsonLineWithFieldsInOrderAndNoSignature) {
  ProductServerProcess server;
  ASSERT_TRUE(server.Start());
  Post(server, "/tbk/fetchproject.php", ProjectForm());
  Post(server, "/tbk/fetchproject.php", ProjectForm("kst-wrong-signature-value"));
  const auto log = server.Requests("/tbk/fetchproject.php");
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].at("method"), "POST");
  EXPECT_EQ(log[0].at("status"), 200);
  // JSON arrays compare element by element, so this checks the order of the fields as well as
  // their values, with the signature masked.
  EXPECT_EQ(log[0].at("fields"), nlohmann::json::parse(R"x([["ProjectId","1042"],["Signature","(known)"],["Version","1.0.0"],["Platform","Google"]])x"));
  // Index 1 is the second field sent, the Signature pair, and its own index 1 is the value.
  EXPECT_EQ(log[1].at("fields")[1][1], "(unknown)");
  EXPECT_EQ(log[1].at("outcome"), "refused: Signature mismatch");
  // The whole text of each line is searched, so a signature that slipped into some other member
  // would be found too.
  for (const auto& line : server.RequestLog()) {
    EXPECT_EQ(line.dump().find(ProductServerProcess::SignatureOfTheSampleProject()), std::string::npos);
    EXPECT_EQ(line.dump().find("kst-wrong-signature-value"), std::string::npos);
  }
}

TEST_F(LocalProductServerTest, EachFaultModeBreaksTheReplyItsOwnWay) {
  const std::string path = "/tbk/fetchproject.php";
  struct Case {
    std::string fault;
    WebResult result;
    std::function<void(const WebRequest&)> check;
  };
  // Must equal the served reply byte for byte, final newline included: it is 120 bytes long, so
  // "truncate" has to deliver the first 60, which end just inside the opening quote of
  // "EnableLog".
  const std::string full = R"({"TestAds": true, "ShowAds": true, "ShowCrossPromo": true, "EnableLog": true, "CampaignType": 1, "CampaignOverride": 3})" "\n";
  // The expected results fall in groups: a broken or late transfer is a ConnectionError, an HTTP
  // error status a ProtocolError, and a complete reply with a wrong body a Success, which leaves
  // the body to its reader. "refuse" gives code 0 because no status line arrives.
  const Case cases[] = {
      {"refuse", WebResult::ConnectionError, [](const WebRequest& r) { EXPECT_EQ(r.responseCode(), 0); }},
      {"close", WebResult::ConnectionError, [](const WebRequest& r) { EXPECT_EQ(r.error(), "Transferred a partial file"); }},
      {"delay:4", WebResult::ConnectionError, [](const WebRequest& r) { EXPECT_EQ(r.error(), "Timeout was reached"); }},
      {"drip:50", WebResult::ConnectionError, [](const WebRequest& r) { EXPECT_EQ(r.error(), "Timeout was reached"); }},
      {"status:500", WebResult::ProtocolError,
       [](const WebRequest& r) {
         EXPECT_EQ(r.responseCode(), 500);
         EXPECT_NE(r.text().find("<h1>500 Internal Server Error</h1>"), std::string::npos);
       }},
      {"empty", WebResult::Success, [](const WebRequest& r) { EXPECT_EQ(r.text(), ""); }},
      {"body:Sorry, no project found", WebResult::Success, [](const WebRequest& r) { EXPECT_EQ(r.text(), "Sorry, no project found"); }},
      {"truncate", WebResult::Success, [&](const WebRequest& r) { EXPECT_EQ(r.text(), full.substr(0, full.size() / 2)); }},
      {"nonjson", WebResult::Success,
       [](const WebRequest& r) { EXPECT_TRUE(nlohmann::json::parse(r.text(), nullptr, false).is_discarded()); }},
      {"oversize", WebResult::DataProcessingError, [](const WebRequest&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    // Each case gets its own process, so no fault or request count carries over from the case
    // before.
    ProductServerProcess server({path + "=" + c.fault});
    ASSERT_TRUE(server.Start());
    // Short enough for the slow modes to miss it, long enough for the others on a busy machine.
    WebRequestOptions options;
    // "delay:4" waits 4 s and "drip:50" needs about 120 x 50 ms = 6 s, so both run past 1.5 s.
    options.timeoutSeconds = 1.5;
    WebRequest r = Post(server, path, ProjectForm(), options);
    EXPECT_EQ(r.result(), c.result) << r.error();
    c.check(r);
    // Other paths are not touched by the fault.
    WebRequest other = Post(server, "/tbk/fetchadplacements.php", ProjectForm());
    EXPECT_EQ(other.result(), WebResult::Success);
  }
}

TEST_F(LocalProductServerTest, FailNTimesThenAnswers) {
  ProductServerProcess server({"/connectivity=fail:2"});
  ASSERT_TRUE(server.Start());
  std::vector<long> codes;
  for (int i = 0; i < 3; ++i) {
    WebRequest r = WebRequest::Get(server.base() + "/connectivity");
    Run(r);
    codes.push_back(r.responseCode());
  }
  // The server counts from 0: requests 0 and 1 are below the limit of 2 and fail, and request 2
  // gets the normal answer.
  EXPECT_EQ(codes, (std::vector<long>{503, 503, 200}));
}

}  // namespace
