/*
 * The address check comes before SDL_OpenURL, so a refused address never reaches the system; a
 * refusal and an SDL failure both log to standard error and return false.
 */
#include "platform/sdl/desktop_services.hpp"

#include <SDL.h>

#include <iostream>

namespace platform::sdl {

bool SystemBrowser::open(const std::string& address) {
  if (!is_web_address(address)) {
    std::cerr << "prayer-app: browser: refused to open \"" << printable(address) << "\": not an http or https address\n";
    return false;
  }
  if (SDL_OpenURL(address.c_str()) != 0) {
    std::cerr << "prayer-app: browser: cannot open " << printable(address) << " (" << SDL_GetError() << ")\n";
    return false;
  }
  return true;
}

}  // namespace platform::sdl
