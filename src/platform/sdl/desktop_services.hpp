// The system browser on a desktop (or phone) with SDL.
#pragma once

#include <string>

#include "platform/services.hpp"

namespace platform::sdl {

// Opens http and https addresses with SDL_OpenURL; refuses and logs the rest.
class SystemBrowser : public Browser {
 public:
  bool open(const std::string& address) override;
};

}  // namespace platform::sdl
