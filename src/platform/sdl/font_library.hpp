// SDL2_ttf, loaded when the text drawer is made instead of with the
// program. It brings FreeType, HarfBuzz and GLib with it, whose loading
// would otherwise come before everything else at every start; loaded at
// run time, a start that shows the first frame kept from the last one has
// it on the screen first.
#pragma once

#include <SDL_ttf.h>

#include <memory>
#include <string>

namespace platform::sdl {

struct FontLibrary {
  // The functions the app uses, as the library exports them.
  decltype(&::TTF_Init) Init;
  decltype(&::TTF_Quit) Quit;
  decltype(&::TTF_OpenFont) OpenFont;
  decltype(&::TTF_CloseFont) CloseFont;
  decltype(&::TTF_GlyphIsProvided32) GlyphIsProvided32;
  decltype(&::TTF_GlyphMetrics32) GlyphMetrics32;
  decltype(&::TTF_FontAscent) FontAscent;
  decltype(&::TTF_FontHeight) FontHeight;
  decltype(&::TTF_RenderGlyph32_Blended) RenderGlyph32_Blended;

  // The library, loaded and started by the first call (on the main thread)
  // and kept to the end of the program; null when it cannot be loaded or
  // started, and `why` then says why.
  static const FontLibrary* load(std::string& why);
  // Stops the library if it was started; its fonts must be closed first.
  static void quit();
};

// An open font; fonts exist only once the library is loaded.
struct FontDeleter {
  void operator()(TTF_Font* p) const;
};
using FontPtr = std::unique_ptr<TTF_Font, FontDeleter>;

}  // namespace platform::sdl
