/*
 * Loads the server's accounts, routes and file roots from server.json and later reads reply and
 * served files from disk on request. Load parses the JSON once into a ServerData; the two read
 * methods then use the folder it stored. Every read, server.json included, goes through one helper
 * that confines it to a root folder and caps its size.
 */
#include "tools/productserver/ServerData.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace productserver {
namespace {

constexpr std::uintmax_t kMaxFileBytes = 4u << 20;

std::optional<std::string> ReadInside(const std::filesystem::path& root, const std::string& relative) {
  std::error_code ec;
  const auto base = std::filesystem::weakly_canonical(root, ec);
  if (ec) return std::nullopt;
  // An absolute relative path replaces base in this join, so the check must run on the resolved
  // result. With base /d/replies, "../server.json" resolves to /d/server.json, whose relative form
  // starts with ".." and is refused.
  const auto file = std::filesystem::weakly_canonical(base / relative, ec);
  if (ec) return std::nullopt;
  // Only what lies inside the root: no "..", no absolute paths, no links out.
  const auto rel = file.lexically_relative(base);
  if (rel.empty() || rel.native().starts_with("..")) return std::nullopt;
  // A file of exactly 4194304 bytes still passes. If file_size fails it returns the largest
  // uintmax_t, which also ends in nullopt.
  if (!std::filesystem::is_regular_file(file, ec) || std::filesystem::file_size(file, ec) > kMaxFileBytes) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file sets the fail bit on text, not on in, so it yields an empty string rather than
  // nullopt.
  if (!in && !in.eof()) return std::nullopt;
  return text.str();
}

std::vector<std::string> Strings(const nlohmann::json& j, const char* key) {
  std::vector<std::string> out;
  if (auto it = j.find(key); it != j.end() && it->is_array())
    for (const auto& v : *it)
      if (v.is_string()) out.push_back(v.get<std::string>());
  return out;
}

// A value of the wrong type counts as missing and gives the fallback.
std::string Text(const nlohmann::json& j, const char* key, std::string fallback = {}) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}

}  // namespace

// Entries are appended to out, and a bad route returns false after earlier ones were added, so
// pass a fresh object and discard it on failure.
bool ServerData::Load(const std::filesystem::path& folder, ServerData& out, std::string& error) {
  auto text = ReadInside(folder, "server.json");
  if (!text) {
    error = "cannot read " + (folder / "server.json").string();
    return false;
  }
  // With exceptions off, a syntax error gives a discarded value, which fails the object test
  // below.
  const auto j = nlohmann::json::parse(*text, nullptr, false);
  if (!j.is_object()) {
    error = (folder / "server.json").string() + " is not a JSON object";
    return false;
  }
  out.folder = folder;
  if (auto a = j.find("Accounts"); a != j.end() && a->is_array())
    for (const auto& acc : *a) {
      Account account;
      account.signature = Text(acc, "Signature");
      if (auto p = acc.find("Projects"); p != acc.end() && p->is_array())
        for (const auto& id : *p)
          if (id.is_number_integer()) account.projects.push_back(id.get<long>());
      out.accounts.push_back(std::move(account));
    }
  if (auto r = j.find("Routes"); r != j.end() && r->is_array())
    for (const auto& rj : *r) {
      Route route;
      route.path = Text(rj, "Path");
      route.method = Text(rj, "Method", "POST");
      route.checks = Strings(rj, "Check");
      if (auto ref = rj.find("Refusals"); ref != rj.end() && ref->is_object())
        for (const auto& [k, v] : ref->items())
          if (v.is_string()) route.refusals[k] = v.get<std::string>();
      route.reply = Text(rj, "Reply");
      route.replyByField = Text(rj, "ReplyByField");
      route.filterByNumberedField = Text(rj, "FilterByNumberedField");
      if (route.path.empty() || route.path.front() != '/') {
        error = "a route needs a Path starting with '/'";
        return false;
      }
      out.routes.push_back(std::move(route));
    }
  if (auto f = j.find("Files"); f != j.end() && f->is_array())
    for (const auto& fj : *f) out.files.push_back({Text(fj, "Prefix"), Text(fj, "Folder")});
  return true;
}

std::optional<std::string> ServerData::ReadReply(const std::string& name) const {
  return ReadInside(folder / "replies", name);
}

std::optional<std::string> ServerData::ReadServedFile(const FileRoot& root, const std::string& relative) const {
  // The data folder wins over the extra roots, which are tried in order.
  if (auto text = ReadInside(folder / root.folder, relative)) return text;
  for (const auto& extra : extraFileRoots)
    if (auto text = ReadInside(extra / root.folder, relative)) return text;
  return std::nullopt;
}

}  // namespace productserver
