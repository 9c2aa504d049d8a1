/*
 * Joins text and link, hands them to the clipboard and reports the outcome within the same call.
 */
#include "screens/ScreenSharing.h"

#include "engine/core/Debug.h"
#include "engine/platform/PlatformServices.h"

namespace PelkoLabs::Tobok::Controllers::ScreenSharing {

std::string SharedText(const std::string& text, const std::string& link) {
  return link.empty() ? text : text + "\n" + link;
}

void Share(const std::string& text, const std::string& link, const std::function<void(ShareResult)>& completion) {
  const bool copied = engine::PlatformServices::Current().clipboard().SetText(SharedText(text, link));
  if (!copied) engine::Debug::LogWarning("Sharing failed: the clipboard did not take the text");
  // Runs before Share returns, after a failure too, which arrives as Unknown; an empty completion
  // is skipped.
  if (completion) completion(copied ? ShareResult::Done : ShareResult::Unknown);
}

}  // namespace PelkoLabs::Tobok::Controllers::ScreenSharing
