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

}  // namespace platform::web
