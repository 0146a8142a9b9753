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

// The library as the first load left it; `tried` tells a load that failed
// from none yet. quit() leaves it to be loaded and started again.
struct State {
  bool tried = false;
  const FontLibrary* library = nullptr;
  std::string why;
};
State state;

}  // namespace

// Debian's libsdl2-ttf-2.0-0.
const FontLibrary* FontLibrary::load(std::string& why) {
  if (!state.tried) {
    state.tried = true;
    const FontLibrary* f = functions_of<FontLibrary>("libSDL2_ttf-2.0.so.0", find_all, state.why);
    if (f && f->Init() != 0)
      state.why = SDL_GetError();
    else
      state.library = f;
  }
  if (!state.library) why = state.why;
  return state.library;
}

void FontLibrary::quit() {
  if (state.library) state.library->Quit();
  state = State{};
}

void FontDeleter::operator()(TTF_Font* p) const {
  if (state.library) state.library->CloseFont(p);
}

}  // namespace platform::sdl
