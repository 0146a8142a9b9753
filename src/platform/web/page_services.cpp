/*
 * Passes an address to the page only if it passes the web address check; true means it was handed
 * over, not that a tab opened.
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

}  // namespace platform::web
