#pragma once
// The currency store's items, read from "store.json" in the assets folder: per item its name, an
// authored description, the icon's colour, the price and the goods (currency "Coins" or "Gems" and
// an amount). A missing or broken file gives no items, with a warning.
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace content {

struct StoreAmountConfig {
  std::string currency = "Coins";
  int amount = 0;
  template <class V>
  void Fields(V& v) {
    v("currency", currency);
    v("amount", amount);
  }
};

struct StoreItemConfig {
  std::string name;
  std::string description;
  engine::Color iconColor{1, 0.85f, 0.2f, 1};
  StoreAmountConfig price;
  StoreAmountConfig gives;
  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("description", description);
    v("iconColor", iconColor);
    v("price", price);
    v("gives", gives);
  }
};

struct StoreConfig {
  static constexpr const char* kFileName = "store.json";
  std::vector<StoreItemConfig> items;
  template <class V>
  void Fields(V& v) {
    v("items", items);
  }
  static StoreConfig Load();
};

}  // namespace content
