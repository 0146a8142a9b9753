#include "platform/sdl/font_library.hpp"

#include "platform/sdl/runtime_library.hpp"

namespace platform::sdl {
namespace {

void find_all(RuntimeLibrary& library, FontLibrary& f) {
  library.need("TTF_Init", f.Init);
  library.need("TTF_Quit", f.Quit);
  library.need("TTF_OpenFont", f.OpenFont);
  library.need("TTF_CloseFont", f.CloseFont);
  library.need("TTF_GlyphIsProvided32", f.GlyphIsProvided32);
  library.need("TTF_GlyphMetrics32", f.GlyphMetrics32);
  library.need("TTF_FontAscent", f.FontAscent);
  library.need("TTF_FontHeight", f.FontHeight);
  library.need("TTF_RenderGlyph32_Blended", f.RenderGlyph32_Blended);
}

struct Started {
  const FontLibrary* library = nullptr;
  std::string why;
};

Started& started() {
  static Started s;
  return s;
}

bool tried = false;

}  // namespace

// Debian's libsdl2-ttf-2.0-0.
const FontLibrary* FontLibrary::load(std::string& why) {
  Started& s = started();
  if (!tried) {
    tried = true;
    const FontLibrary* f = functions_of<FontLibrary>("libSDL2_ttf-2.0.so.0", find_all, s.why);
    if (f && f->Init() != 0)
      s.why = SDL_GetError();
    else
      s.library = f;
  }
  if (!s.library) why = s.why;
  return s.library;
}

void FontLibrary::quit() {
  Started& s = started();
  if (s.library) s.library->Quit();
  s.library = nullptr;
}

void FontDeleter::operator()(TTF_Font* p) const {
  if (const FontLibrary* f = started().library) f->CloseFont(p);
}

}  // namespace platform::sdl
