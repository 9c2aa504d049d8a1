/*
 * Checks an optional link before the platform sees it; a refused link gives false, an accepted one
 * whatever OpenURL answers.
 */
#include "screens/ScreenLinks.h"

#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/LinkOpener.h"

namespace PelkoLabs::Tobok::Controllers::ScreenLinks {

bool Open(const std::optional<std::string>& url, const std::string& what) {
  // The presence test must come first: reading an empty optional is undefined.
  if (!url || !engine::LinkOpener::IsOpenable(*url)) {
    engine::Debug::LogWarning("Not opening the " + what + " link: " +
                              (url ? "\"" + *url + "\" is not an http(s) or store link" : "none is set"));
    return false;
  }
  return engine::Application::OpenURL(*url);
}

}  // namespace PelkoLabs::Tobok::Controllers::ScreenLinks
