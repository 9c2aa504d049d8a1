#pragma once
// The world's platform services: the link opener, the clipboard and the local notification service,
// replaceable (the window installs the desktop's own; tests install doubles), and a queue that
// delivers the services' answers at the start of the next frame.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/System.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/LocalNotifications.h"

namespace engine {

class PlatformServices final : public System {
 public:
  // Of the current world.
  static PlatformServices& Current();

  LinkOpener& links();
  void SetLinkOpener(std::unique_ptr<LinkOpener> opener) { links_ = std::move(opener); }
  Clipboard& clipboard();
  void SetClipboard(std::unique_ptr<Clipboard> clipboard) { clipboard_ = std::move(clipboard); }
  NotificationService& notifications();
  void SetNotifications(std::unique_ptr<NotificationService> service) { notifications_ = std::move(service); }

  // Runs `fn` at the start of the next frame.
  void Later(std::function<void()> fn) { later_.push_back(std::move(fn)); }
  void EarlyUpdate(float) override;

 private:
  std::unique_ptr<LinkOpener> links_;
  std::unique_ptr<Clipboard> clipboard_;
  std::unique_ptr<NotificationService> notifications_;
  std::vector<std::function<void()>> later_;
};

}  // namespace engine
