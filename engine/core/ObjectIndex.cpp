#include "engine/core/ObjectIndex.h"

#include <algorithm>

namespace engine {

void ObjectIndex::Add(const std::string& key, std::uint64_t order, GameObject* object) {
  std::vector<Entry>& list = lists_[key];
  // New objects come last; only an older object renamed or retagged goes in between.
  if (list.empty() || list.back().order < order) {
    list.push_back({order, object});
    return;
  }
  auto at =
      std::lower_bound(list.begin(), list.end(), order, [](const Entry& e, std::uint64_t o) { return e.order < o; });
  if (at != list.end() && at->order == order) return;
  list.insert(at, {order, object});
}

const std::vector<ObjectIndex::Entry>* ObjectIndex::Find(const std::string& key) const {
  auto it = lists_.find(key);
  return it == lists_.end() ? nullptr : &it->second;
}

void ObjectIndex::Clear() {
  lists_.clear();
  stale_.clear();
}

}  // namespace engine
