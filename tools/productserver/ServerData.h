#pragma once
// The local product server's data folder: accounts (signature and its projects), the route table
// (path -> reply file and checks) and the folders of files served by GET. Everything the server
// answers comes from here, so a new endpoint is a new route and a new reply file.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace productserver {

struct Account {
  std::string signature;
  std::vector<long> projects;
};

struct Route {
  std::string path;
  std::string method = "POST";
  std::vector<std::string> checks;              // "Signature", "ProjectId"
  std::map<std::string, std::string> refusals;  // check -> reply text when it fails
  std::string reply;                            // file under replies/
  std::string replyByField;                     // the reply file is an object keyed by this field's value
  std::string filterByNumberedField;            // keep the "Data" entries whose Project was asked for
};

struct FileRoot {
  std::string prefix;  // URL path prefix, e.g. "/pelkoads/ads/"
  std::string folder;  // folder name under the data folder and under every extra root
};

struct ServerData {
  std::filesystem::path folder;
  std::vector<std::filesystem::path> extraFileRoots;  // e.g. creatives made at build time
  std::vector<Account> accounts;
  std::vector<Route> routes;
  std::vector<FileRoot> files;

  // Reads folder/server.json; false with a reason when it is missing or malformed.
  static bool Load(const std::filesystem::path& folder, ServerData& out, std::string& error);

  // A reply file's text; nullopt when missing, outside the folder or over 4 MiB.
  std::optional<std::string> ReadReply(const std::string& name) const;
  // A served file under one of the roots; nullopt when missing or the path leaves its folder.
  std::optional<std::string> ReadServedFile(const FileRoot& root, const std::string& relative) const;
};

}  // namespace productserver
