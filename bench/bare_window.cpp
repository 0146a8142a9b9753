// A bare SDL2 window, the yardstick of bench/window_measure.sh: the app's
// hints, its window and renderer choice, a clear and a present per frame at
// 60 frames per second, nothing else. It prints when its first frame was
// presented, its peak resident memory and the work time of its frames
// after the first, as the app's frame statistics do, so the two are
// measured the same way.
//
//   bare_window FRAMES
#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char** argv) {
  long frames = argc > 1 ? std::atol(argv[1]) : 1;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 480, 800,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  bool software = asked && SDL_strcasecmp(asked, "software") == 0;
  if (software) SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, software ? SDL_RENDERER_SOFTWARE : 0);
  if (!window || !renderer) return 1;
  SDL_RenderSetLogicalSize(renderer, 480, 800);
  long long first_present_ns = 0;
  auto next = std::chrono::steady_clock::now();
  long worked = 0;
  double total_ms = 0, max_ms = 0;
  for (long f = 0; f < frames; ++f) {
    auto began = std::chrono::steady_clock::now();
    for (SDL_Event e; SDL_PollEvent(&e);)
      if (e.type == SDL_QUIT) f = frames;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    if (!first_present_ns)
      first_present_ns =
          std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
              .count();
    if (f > 0) {
      double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
      ++worked;
      total_ms += ms;
      max_ms = std::max(max_ms, ms);
    }
    next += std::chrono::microseconds(16667);
    std::this_thread::sleep_until(next);
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::fprintf(stderr, "frame-stats: first_present_unix_ns=%lld peak_rss_kib=%ld\n", first_present_ns, usage.ru_maxrss);
  if (worked)
    std::fprintf(stderr, "frame-stats: after_first frames=%ld mean_ms=%.3f max_ms=%.3f\n", worked,
                 total_ms / double(worked), max_ms);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
