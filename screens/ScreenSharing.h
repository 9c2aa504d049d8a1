#pragma once
// Sharing from the menus. A phone opens its share sheet; on this desktop the text and the link go to
// the clipboard, which counts as shared when the clipboard took them.
#include <functional>
#include <string>

namespace PelkoLabs::Tobok::Controllers::ScreenSharing {

enum class ShareResult { Unknown = 0, Cancelled = 1, Done = 2 };

// The shared text: `text`, then the link on a line of its own when there is one.
std::string SharedText(const std::string& text, const std::string& link);
void Share(const std::string& text, const std::string& link, const std::function<void(ShareResult)>& completion);

}  // namespace PelkoLabs::Tobok::Controllers::ScreenSharing
