// The engine's HTTP client against servers on 127.0.0.1: results, limits, awaiting and ownership.
#include <chrono>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/net/HttpClient.h"
#include "engine/net/WebRequest.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/WorldFixture.h"

using namespace engine;
using namespace engine::net;
using gc_test_support::LocalHttpServer;

namespace {

// Gives each test a world to step and a local server of its own. The routes are added before the
// server starts, and each one stands for a kind of reply: plain, echoed, redirected, failing, late
// or large.
class HttpClientTest : public gc_test::WorldTest {
 protected:
  void SetUp() override {
    auto& s = server.server();
    s.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hi there", "text/plain"); });
    s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) { res.set_content(req.body, "text/plain"); });
    s.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
    s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("<html><body>Not here</body></html>", "text/html");
    });
    // The 300 ms delay is well past the 0.1 s timeout used below, and long enough for a request to
    // be still in flight after a frame or two.
    s.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      res.set_content("late", "text/plain");
    });
    s.Get("/big", [](const httplib::Request&, httplib::Response& res) { res.set_content(std::string(4096, 'x'), "text/plain"); });
    // Chunked replies announce no total length, so the client can only learn the size by counting
    // what arrives. Eight chunks of 512 bytes make 4096, at which offset the provider reports the
    // end.
    s.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
        if (offset >= 4096) {
          sink.done();
          return true;
        }
        sink.write(std::string(512, 'y').data(), 512);
        return true;
      });
    });
    ASSERT_TRUE(server.Start());
  }

  // Sends and steps frames until the request ends (at most 10 s of game time).
  void Run(WebRequest& r) {
    r.Send();
    // A failed ASSERT returns from this helper only; the calling test then goes on to its own
    // checks.
    ASSERT_TRUE(world.RunUntil([&] { return r.isDone(); }, 10.0)) << "the request never ended";
  }

  LocalHttpServer server;
};

TEST_F(HttpClientTest, GetReturnsTheBodyAsTextAndBytes) {
  WebRequest r = WebRequest::Get(server.base() + "/hello");
  Run(r);
  EXPECT_EQ(r.result(), WebResult::Success);
  EXPECT_EQ(r.responseCode(), 200);
  EXPECT_EQ(r.error(), "");
  EXPECT_EQ(r.text(), "hi there");
  // Asserted rather than expected, because the next line indexes into the bytes.
  ASSERT_EQ(r.bytes().size(), 8u);
  EXPECT_EQ(r.bytes()[0], 'h');
}

TEST_F(HttpClientTest, FormFieldsArriveUrlEncodedInTheirOrder) {
  WebForm form;
  form.AddField("ProjectId", "1042");
  // Holds characters that would break a form body if sent as they are. The space becomes +, &
  // becomes %26, = becomes %3D, / becomes %2F, and é becomes its two UTF-8 bytes, %C3%A9. The echo
  // route returns the body untouched, so the reply shows exactly what was sent.
  form.AddField("Signature", "a b&c=d/é");
  form.AddField("Platform", "Google");
  WebRequest r = WebRequest::Post(server.base() + "/echo", form);
  Run(r);
  EXPECT_EQ(r.result(), WebResult::Success);
  EXPECT_EQ(r.text(), "ProjectId=1042&Signature=a+b%26c%3Dd%2F%C3%A9&Platform=Google");
}

TEST_F(HttpClientTest, ARedirectIsFollowedToItsTarget) {
  WebRequest r = WebRequest::Get(server.base() + "/moved");
  Run(r);
  EXPECT_EQ(r.result(), WebResult::Success);
  EXPECT_EQ(r.text(), "hi there");
}

TEST_F(HttpClientTest, AnErrorStatusIsAProtocolErrorWithItsStatusLineAndBody) {
  WebRequest r = WebRequest::Get(server.base() + "/missing");
  Run(r);
  // A reply did arrive, so this is not a connection error: the code and the page stay readable,
  // and the error text is the status line.
  EXPECT_EQ(r.result(), WebResult::ProtocolError);
  EXPECT_EQ(r.responseCode(), 404);
  EXPECT_EQ(r.error(), "HTTP/1.1 404 Not Found");
  EXPECT_EQ(r.text(), "<html><body>Not here</body></html>");
}

TEST_F(HttpClientTest, ABodyOverItsCapIsAnErrorNotATruncatedReply) {
  // The same 4096 bytes come once with a length in the header and once without. Both must fail
  // alike, leaving an empty text and not the first 1000 bytes.
  for (const char* path : {"/big", "/big-chunked"}) {
    WebRequestOptions options;
    options.maxBodyBytes = 1000;
    WebRequest r = WebRequest::Get(server.base() + path, options);
    Run(r);
    EXPECT_EQ(r.result(), WebResult::DataProcessingError) << path;
    EXPECT_EQ(r.error(), "Reply is larger than 1000 bytes") << path;
    EXPECT_EQ(r.text(), "") << path;
  }
  WebRequestOptions exact;
  // The cap is inclusive: a body of exactly 4096 bytes still succeeds.
  exact.maxBodyBytes = 4096;
  WebRequest r = WebRequest::Get(server.base() + "/big", exact);
  Run(r);
  EXPECT_EQ(r.result(), WebResult::Success);
  EXPECT_EQ(r.text().size(), 4096u);
}

TEST_F(HttpClientTest, ASlowReplyPastTheTotalTimeoutIsAConnectionError) {
  WebRequestOptions options;
  // The reply comes after 0.3 s, so the limit of 0.1 s runs out first.
  options.timeoutSeconds = 0.1;
  WebRequest r = WebRequest::Get(server.base() + "/slow", options);
  Run(r);
  EXPECT_EQ(r.result(), WebResult::ConnectionError);
  EXPECT_EQ(r.error(), "Timeout was reached");
}

TEST_F(HttpClientTest, ARefusedConnectionIsAConnectionErrorWhoseTextNamesNoAddress) {
  // Nothing listens on the port, so the connection is refused and the response code stays 0. The
  // URL carries a path and a query on purpose: the exact match on the error text proves that
  // neither they nor the host and port turn up in it.
  const std::string url = "http://127.0.0.1:" + std::to_string(gc_test_support::UnusedLocalPort()) + "/secret?Signature=s3";
  WebRequest r = WebRequest::Get(url);
  Run(r);
  EXPECT_EQ(r.result(), WebResult::ConnectionError);
  EXPECT_EQ(r.responseCode(), 0);
  EXPECT_EQ(r.error(), "Couldn't connect to server");
}

TEST_F(HttpClientTest, ASelfSignedCertificateIsRefused) {
  auto tls = LocalHttpServer::SelfSignedTls();
  tls->server().Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hi", "text/plain"); });
  ASSERT_TRUE(tls->Start());
  WebRequest r = WebRequest::Get(tls->base() + "/hello");
  Run(r);
  EXPECT_EQ(r.result(), WebResult::ConnectionError);
  // Looks only for "SSL", enough to show that the certificate check ended the request and not some
  // other connection failure. The empty text shows that no body was handed over.
  EXPECT_NE(r.error().find("SSL"), std::string::npos) << r.error();
  EXPECT_EQ(r.text(), "");
}

TEST_F(HttpClientTest, NothingAboutARequestIsLogged) {
  // Made before the requests, so that anything logged while they are built, sent or finished would
  // be captured.
  LogCapture log;
  WebForm form;
  form.AddField("Signature", "kst-secret-value");
  WebRequest ok = WebRequest::Post(server.base() + "/echo", form);
  // The second request fails, so the error path is checked for silence as well as the successful
  // one.
  WebRequest bad = WebRequest::Post("http://127.0.0.1:" + std::to_string(gc_test_support::UnusedLocalPort()) + "/x", form);
  ok.Send();
  bad.Send();
  ASSERT_TRUE(world.RunUntil([&] { return ok.isDone() && bad.isDone(); }, 10.0));
  EXPECT_TRUE(log.Entries().empty());
}

// A component whose task awaits a request, to check awaiting and ownership.
struct Fetcher : Component {
  std::string url;
  std::string got;
  // Negative means "not yet": the tests step the world until `resumedFrame` or `resumedAt` is no
  // longer below zero.
  std::int64_t resumedFrame = -1;
  std::int64_t sentFrame = -1;
  double resumedAt = -1.0;
  // Taken by value, so the text is kept in the coroutine's own frame. A reference would dangle
  // after the first suspension, as the callers pass a temporary.
  Task Fetch(std::string where) {
    // A local of the coroutine, so the request lives as long as the task does and goes when the
    // task is destroyed.
    WebRequest r = WebRequest::Get(std::move(where));
    sentFrame = Time::frameCount();
    // The lines below run only after the request has ended, so they note the frame and time of the
    // resumption, not of the sending.
    co_await r.Send();
    resumedFrame = Time::frameCount();
    resumedAt = Time::unscaledTime();
    got = r.text();
  }
};

TEST_F(HttpClientTest, AnAwaitingTaskResumesOnALaterFrameWithTheReply) {
  auto* f = GameObject::Create("Fetcher")->AddComponent<Fetcher>();
  f->StartCoroutine(f->Fetch(server.base() + "/hello"));
  ASSERT_TRUE(world.RunUntil([&] { return f->resumedFrame >= 0; }, 10.0));
  EXPECT_EQ(f->got, "hi there");
  // Strictly later: even a quick local reply must not resume the task within the frame that sent
  // the request.
  EXPECT_GT(f->resumedFrame, f->sentFrame);
}

TEST_F(HttpClientTest, DestroyingTheOwnerAbortsItsRequest) {
  auto* obj = GameObject::Create("Fetcher");
  auto* f = obj->AddComponent<Fetcher>();
  f->StartCoroutine(f->Fetch(server.base() + "/slow"));
  world.Step();
  auto& client = world.GetSystem<HttpClient>();
  // Confirms that the request really is under way; without this, the zero below would prove
  // nothing.
  EXPECT_EQ(client.InFlight(), 1u);
  Destroy(obj);
  world.Step();
  // The reply is 300 ms away, so the drop to zero comes from destroying the owner and not from a
  // request that finished by itself.
  EXPECT_EQ(client.InFlight(), 0u);
}

TEST_F(HttpClientTest, GameTimeDoesNotRunAheadOfRealTimeWhileARequestIsInFlight) {
  auto* f = GameObject::Create("Fetcher")->AddComponent<Fetcher>();
  // Taken just before the task starts, so the measured real time covers the whole wait of at least
  // 0.3 s.
  const auto start = std::chrono::steady_clock::now();
  f->StartCoroutine(f->Fetch(server.base() + "/slow"));
  ASSERT_TRUE(world.RunUntil([&] { return f->resumedAt >= 0; }, 10.0));
  const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(f->got, "late");
  // At most a frame or two past real time (unpaced, a virtual clock would be seconds ahead).
  EXPECT_LE(f->resumedAt, real + 0.05);
}

}  // namespace
