// The product server's addresses: one slash between base and path, --server pointing everything.
#include <gtest/gtest.h>

#include "kit/shared/ProductServer.h"
#include "tests/support/WorldFixture.h"

using PelkoLabs::Shared::ProductServer;

namespace {

using ProductServerTest = gc_test::ContextTest;

// A plain TEST without the context fixture, since Join works from its two arguments alone.
TEST(ProductServerJoinTest, JoinPutsExactlyOneSlashBetweenBaseAndPath) {
  struct Case {
    const char* base;
    const char* path;
    const char* joined;
  };
  // Whatever slashes meet at the seam become one, as in the fifth case with two on each side.
  // Those after the scheme and at the end of the path stay.
  const Case cases[] = {
      {"https://s.example/", "/tbk/fetchproject.php", "https://s.example/tbk/fetchproject.php"},
      {"https://s.example", "/tbk/fetchproject.php", "https://s.example/tbk/fetchproject.php"},
      {"https://s.example/", "utilities/fetchBaseURLs.php", "https://s.example/utilities/fetchBaseURLs.php"},
      {"https://s.example", "utilities/fetchBaseURLs.php", "https://s.example/utilities/fetchBaseURLs.php"},
      {"https://s.example//", "//pelkoads/ads/", "https://s.example/pelkoads/ads/"},
      {"http://127.0.0.1:8080/sub/", "/vt/fetchServerAdIds.php", "http://127.0.0.1:8080/sub/vt/fetchServerAdIds.php"},
  };
  for (const auto& c : cases) EXPECT_EQ(ProductServer::Join(c.base, c.path), c.joined) << c.base << " + " << c.path;
}

TEST_F(ProductServerTest, PointAllAtSendsEveryOutsideAddressToOneServer) {
  // Given without a final slash; the stored base has one added.
  ProductServer::PointAllAt("http://127.0.0.1:5000");
  const auto& a = ProductServer::Addresses();
  EXPECT_EQ(a.ProductServerURL, "http://127.0.0.1:5000/");
  EXPECT_EQ(a.ConnectivityCheckURL, "http://127.0.0.1:5000/connectivity");
  EXPECT_EQ(a.RegionCheckURL, "http://127.0.0.1:5000/getconfig/pubvendors");
  EXPECT_EQ(ProductServer::URL(ProductServer::kFetchProject), "http://127.0.0.1:5000/tbk/fetchproject.php");
  EXPECT_EQ(ProductServer::URL(ProductServer::kFetchBaseURLs), "http://127.0.0.1:5000/utilities/fetchBaseURLs.php");
  // Everything below asks for Addresses() again rather than using the reference taken before the
  // reset.
  ProductServer::ResetAddresses();
  EXPECT_EQ(ProductServer::Addresses().ProductServerURL.back(), '/');
  EXPECT_NE(ProductServer::Addresses().ProductServerURL, "http://127.0.0.1:5000/");
}

TEST_F(ProductServerTest, RequestsCarryTheRunsLimits) {
  // Addresses() hands out the live settings, and RequestOptions reads them when it is called, so a
  // change applies to the next request.
  ProductServer::Addresses().RequestTimeoutSeconds = 7.0;
  const auto o = ProductServer::RequestOptions();
  EXPECT_DOUBLE_EQ(o.timeoutSeconds, 7.0);
  // 1 shifted left by 20 is 1,048,576 bytes, or 1 MiB.
  EXPECT_EQ(o.maxBodyBytes, 1u << 20);
  ProductServer::ResetAddresses();
  // The reset also restores the timeout, from 7 back to 30 seconds.
  EXPECT_DOUBLE_EQ(ProductServer::RequestOptions().timeoutSeconds, 30.0);
}

}  // namespace
