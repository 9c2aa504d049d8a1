#include "frontend/ui/UiBatcher.h"

#include <algorithm>

namespace frontend {
namespace {

bool Overlap(const UiPiece& a, const UiPiece& b) {
  return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}

}  // namespace

std::vector<std::size_t> OrderForBatching(const std::vector<UiPiece>& pieces) {
  const std::size_t n = pieces.size();
  // Depth: above every earlier overlapping piece of another key, level with those of its own.
  std::vector<int> depth(n, 0), keyGroup(n, 0);
  std::vector<const UiBatchKey*> keys;
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < i; ++j)
      if (Overlap(pieces[i], pieces[j]))
        depth[i] = std::max(depth[i], depth[j] + (pieces[i].key == pieces[j].key ? 0 : 1));
    auto k = std::find_if(keys.begin(), keys.end(), [&](const UiBatchKey* key) { return *key == pieces[i].key; });
    if (k == keys.end()) k = keys.insert(keys.end(), &pieces[i].key);
    keyGroup[i] = static_cast<int>(k - keys.begin());
  }
  std::vector<std::size_t> order(n);
  for (std::size_t i = 0; i < n; ++i) order[i] = i;
  // Same depth and another key never overlap; the same key keeps its order.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (depth[a] != depth[b]) return depth[a] < depth[b];
    return keyGroup[a] < keyGroup[b];
  });
  return order;
}

}  // namespace frontend
