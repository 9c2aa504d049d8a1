#include "app/OutsideAddresses.h"

#include "kit/shared/ProductServer.h"
#include "kit/shared/SharedUtils.h"
#include "mediation/VTSettings.h"

namespace app {

void ApplyOutsideAddresses(const Options& options) {
  using PelkoLabs::Shared::ProductServer;
  if (!options.server.empty()) ProductServer::PointAllAt(options.server);
  else if (options.offline || options.headless) ProductServer::GoOffline();
  if (options.verbose) PelkoLabs::Shared::SharedUtils::ForceLogs = true;
  // In memory only, as the server's own value is; a later server reply replaces it.
  if (options.bannerPosition) PelkoLabs::Vantor::VTSettings::Instance().BannerPosition = *options.bannerPosition;
}

}  // namespace app
