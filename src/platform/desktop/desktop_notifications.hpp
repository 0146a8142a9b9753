// Desktop notifications through the freedesktop notification service
// (libnotify over the session bus). Without a service, or when it refuses
// one, that is said once on standard error and each later notification is
// tried again.
#pragma once

#include <string>

#include "platform/services.hpp"

namespace platform::desktop {

class DesktopNotifications : public Notifications {
 public:
  explicit DesktopNotifications(std::string app_name);
  ~DesktopNotifications() override;
  DesktopNotifications(const DesktopNotifications&) = delete;
  DesktopNotifications& operator=(const DesktopNotifications&) = delete;

  void notify(const std::string& title, const std::string& body) override;
  // Whether the last notification reached a service.
  bool last_shown() const { return last_shown_; }

 private:
  std::string app_name_;
  bool said_ = false, last_shown_ = false;
};

}  // namespace platform::desktop
