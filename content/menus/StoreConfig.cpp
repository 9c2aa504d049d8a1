/*
 * Reads the store's items from kFileName through the shared tunables loader, labelled "Store
 * items".
 */
#include "content/menus/StoreConfig.h"

#include "content/TunablesFile.h"

namespace content {

StoreConfig StoreConfig::Load() { return LoadTunables<StoreConfig>(kFileName, "Store items"); }

}  // namespace content
