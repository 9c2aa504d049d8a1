/*
 * Serves the product name and version from one record in the current context and passes links to
 * the current world's opener. The getters return references into that record, so a later set or
 * reset also changes what their callers hold.
 */
#include "engine/platform/Application.h"

#include "engine/core/Context.h"
#include "engine/platform/PlatformServices.h"

#ifndef GC_PRODUCT_NAME
#define GC_PRODUCT_NAME ""
#endif
#ifndef GC_PRODUCT_VERSION
#define GC_PRODUCT_VERSION ""
#endif

namespace engine {
namespace {

struct ProductInfo {
  std::string name = GC_PRODUCT_NAME;
  std::string version = GC_PRODUCT_VERSION;
};

// In the context, so that a test's own values leave with its world.
ProductInfo& Info() { return Context::Current().GetOrCreate<ProductInfo>(); }

}  // namespace

const std::string& Application::productName() { return Info().name; }
const std::string& Application::version() { return Info().version; }

void Application::SetProductInfo(std::string productName, std::string version) {
  Info().name = std::move(productName);
  Info().version = std::move(version);
}

// A fresh ProductInfo takes the build's macros again through its member initialisers.
void Application::ResetProductInfo() { Info() = ProductInfo{}; }

bool Application::OpenURL(const std::string& url) { return PlatformServices::Current().links().OpenURL(url); }

}  // namespace engine
