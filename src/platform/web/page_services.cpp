/*
 * Passes web addresses, position requests and compass readings between the app and the page's
 * calls. request_position only starts a request; take_position collects its answer.
 */
#include "platform/web/page_services.hpp"

#include <iostream>

#include "platform/web/browser_calls.hpp"

namespace platform::web {

bool NewTabBrowser::open(const std::string& address) {
  if (!is_web_address(address)) {
    std::cerr << "prayer-app: browser: refused to open \"" << printable(address)
              << "\": not an http or https address\n";
    return false;
  }
  web_open_page(address.c_str());
  return true;
}

bool BrowserSensors::can_locate() const { return web_can_locate() == 1; }

void BrowserSensors::request_position() { web_locate(); }

std::optional<PositionReport> BrowserSensors::take_position() {
  PositionReport r;
  char why[256] = "";
  int answer = web_take_position(&r.latitude, &r.longitude, why, sizeof why);
  // An answer of 0 yields nothing, 2 yields a report with an error, and other values yield the
  // coordinates the call filled in.
  if (answer == 0) return std::nullopt;
  // why starts out empty, so a failure that gives no reason gets the general text.
  if (answer == 2) r.error = why[0] ? why : "the position is not known";
  return r;
}

std::optional<double> BrowserSensors::heading() const {
  double degrees = 0;
  if (web_heading(&degrees) != 1) return std::nullopt;
  return degrees;
}

}  // namespace platform::web
