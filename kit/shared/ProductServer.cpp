/*
 * Keeps the run's server addresses and limits in one object held by the current engine context,
 * and builds URLs and request options from it. The setters change that object and the builders
 * read it on each call, so a change affects only what is built afterwards.
 */
#include "kit/shared/ProductServer.h"

#include "engine/core/Context.h"

namespace PelkoLabs::Shared {

ServerAddresses& ProductServer::Addresses() { return engine::Context::Current().GetOrCreate<ServerAddresses>(); }

void ProductServer::ResetAddresses() { Addresses() = ServerAddresses{}; }

void ProductServer::PointAllAt(std::string_view serverURL) {
  ServerAddresses& a = Addresses();
  // Join strips the lone "/" to nothing and adds its own, so the base ends in one slash whether or
  // not serverURL did.
  a.ProductServerURL = Join(serverURL, "/");
  a.ConnectivityCheckURL = Join(serverURL, kConnectivityPath);
  a.RegionCheckURL = Join(serverURL, kRegionCheckPath);
}

void ProductServer::GoOffline() {
  ServerAddresses& a = Addresses();
  a.ProductServerURL.clear();
  a.ConnectivityCheckURL.clear();
  a.RegionCheckURL.clear();
}

std::string ProductServer::Join(std::string_view base, std::string_view path) {
  while (!base.empty() && base.back() == '/') base.remove_suffix(1);
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  std::string out(base);
  out += '/';
  out += path;
  return out;
}

std::string ProductServer::URL(std::string_view path) { return Join(Addresses().ProductServerURL, path); }

engine::net::WebRequestOptions ProductServer::RequestOptions() {
  const ServerAddresses& a = Addresses();
  engine::net::WebRequestOptions o;
  o.connectTimeoutSeconds = a.ConnectTimeoutSeconds;
  o.timeoutSeconds = a.RequestTimeoutSeconds;
  o.maxBodyBytes = a.MaxReplyBytes;
  return o;
}

}  // namespace PelkoLabs::Shared
