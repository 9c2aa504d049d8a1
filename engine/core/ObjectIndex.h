#pragma once
// Objects by one text key (their name, or their tag), in creation order, so that finding an object
// by name or tag looks at the few that carry it instead of at every object of the scene. A list
// whose object was renamed or destroyed is marked stale; its leftover entries are skipped by the
// reader (the world checks name, tag and life) and dropped by the next purge.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class GameObject;

class ObjectIndex {
 public:
  struct Entry {
    std::uint64_t order;  // the object's creation order
    GameObject* object;
  };

  // Adds `object` under `key` in creation order; once only, however often it comes back to the key.
  void Add(const std::string& key, std::uint64_t order, GameObject* object);
  void MarkStale(const std::string& key) { stale_.insert(key); }
  // The entries under `key`, possibly with leftovers; null when there are none.
  const std::vector<Entry>* Find(const std::string& key) const;
  // Drops, from the stale lists only, the entries for which gone(object, key) holds.
  template <class Gone>
  void Purge(Gone gone);
  void Clear();

 private:
  std::unordered_map<std::string, std::vector<Entry>> lists_;
  std::unordered_set<std::string> stale_;
};

template <class Gone>
void ObjectIndex::Purge(Gone gone) {
  for (const std::string& key : stale_) {
    auto it = lists_.find(key);
    if (it == lists_.end()) continue;
    std::erase_if(it->second, [&](const Entry& e) { return gone(e.object, key); });
    if (it->second.empty()) lists_.erase(it);
  }
  stale_.clear();
}

}  // namespace engine
