// Other pages in a browser.
#pragma once

#include <string>

#include "platform/services.hpp"

namespace platform::web {

// Opens http and https addresses in a new tab; refuses and logs the rest.
class NewTabBrowser : public Browser {
 public:
  bool open(const std::string& address) override;
};

// The browser's Geolocation and compass.
class BrowserSensors : public Sensors {
 public:
  bool can_locate() const override;
  void request_position() override;
  std::optional<PositionReport> take_position() override;
  std::optional<double> heading() const override;
};

}  // namespace platform::web
