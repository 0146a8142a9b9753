/*
 * Sends each reminder through libnotify, connecting on the first notification rather than at
 * construction, so that a failed connection is tried again by the next call. last_shown_ holds the
 * outcome of the latest call, and said_ keeps a run of failures to one message on standard error.
 */
#include "platform/desktop/desktop_notifications.hpp"

#include <libnotify/notify.h>

#include <iostream>

namespace platform::desktop {

DesktopNotifications::DesktopNotifications(std::string app_name) : app_name_(std::move(app_name)) {}

DesktopNotifications::~DesktopNotifications() {
  if (notify_is_initted()) notify_uninit();
}

void DesktopNotifications::notify(const std::string& title, const std::string& body) {
  last_shown_ = false;
  if (!notify_is_initted() && !notify_init(app_name_.c_str())) {
    if (!said_) std::cerr << "prayer-app: reminders: the desktop's notification service cannot be reached\n";
    said_ = true;
    return;
  }
  NotifyNotification* n = notify_notification_new(title.c_str(), body.c_str(), "prayer-app");
  notify_notification_set_urgency(n, NOTIFY_URGENCY_NORMAL);
  notify_notification_set_category(n, "reminder");
  GError* error = nullptr;
  last_shown_ = notify_notification_show(n, &error);
  if (!last_shown_ && !said_) {
    std::cerr << "prayer-app: reminders: no desktop notification service ("
              << (error ? error->message : "no answer") << "); each reminder tries again\n";
    said_ = true;
  }
  if (last_shown_) said_ = false;  // said again should it go away later
  // error stays null when the show succeeds; when set it is the caller's to free, like the
  // reference on n.
  if (error) g_error_free(error);
  g_object_unref(n);
}

}  // namespace platform::desktop
