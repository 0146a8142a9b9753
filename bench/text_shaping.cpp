// Shaping the strings the app draws at run time (the three splash messages
// and the page label, every frame they are shown), side by side with ICU:
// u_shapeArabic followed by bidirectional reordering of the same strings.
// Both reuse their buffers across calls. `allocs_per_call` counts the heap
// allocations of our shaping into a reused buffer.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "text/arabic.hpp"

#if __has_include(<unicode/ubidi.h>)
#include <unicode/ubidi.h>
#include <unicode/ushape.h>
#include <unicode/ustring.h>
#define PRAYER_APP_BENCH_ICU 1
#endif

namespace {

struct Sample {
  const char* name;
  std::u32string_view text;
};

const Sample samples[] = {
    {"splash_loading", U" جار تحميل الملفات ..."},
    {"splash_waiting", U"  المرجو الإنتظار ... "},
    {"splash_welcome", U"  <  مرحبا "},
    {"page_label", U"  الصفحة  "},
};

std::atomic<long> allocations{0};

}  // namespace

// None of these is inlined, so that the compiler does not see malloc's
// pointers reach operator delete, or new's reach free().
[[gnu::noinline]] void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

void shape_with_app(benchmark::State& state) {
  const Sample& sample = samples[state.range(0)];
  std::u32string out;
  text::adjust_arabic_text(sample.text, out);  // the buffer grows once, before timing
  const long before = allocations.load();
  for (auto _ : state) {
    text::adjust_arabic_text(sample.text, out);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.counters["allocs_per_call"] =
      static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
  state.SetLabel(sample.name);
}
BENCHMARK(shape_with_app)->DenseRange(0, 3);

#ifdef PRAYER_APP_BENCH_ICU
void shape_with_icu(benchmark::State& state) {
  const Sample& sample = samples[state.range(0)];
  UErrorCode status = U_ZERO_ERROR;
  const auto length = static_cast<int32_t>(sample.text.size());
  std::vector<UChar> utf16(sample.text.size() * 2), shaped(utf16.size()), drawn(utf16.size());
  int32_t utf16_length = 0;
  u_strFromUTF32(utf16.data(), static_cast<int32_t>(utf16.size()), &utf16_length,
                 reinterpret_cast<const UChar32*>(sample.text.data()), length, &status);
  UBiDi* bidi = ubidi_openSized(utf16_length, 0, &status);
  if (U_FAILURE(status)) {
    state.SkipWithError(u_errorName(status));
    return;
  }
  const auto capacity = static_cast<int32_t>(shaped.size());
  for (auto _ : state) {
    status = U_ZERO_ERROR;
    const int32_t shaped_length =
        u_shapeArabic(utf16.data(), utf16_length, shaped.data(), capacity, U_SHAPE_LETTERS_SHAPE, &status);
    ubidi_setPara(bidi, shaped.data(), shaped_length, UBIDI_RTL, nullptr, &status);
    benchmark::DoNotOptimize(ubidi_writeReordered(bidi, drawn.data(), capacity, 0, &status));
    benchmark::ClobberMemory();
  }
  if (U_FAILURE(status)) state.SkipWithError(u_errorName(status));
  ubidi_close(bidi);
  state.SetLabel(sample.name);
}
BENCHMARK(shape_with_icu)->DenseRange(0, 3);
#endif

}  // namespace

BENCHMARK_MAIN();
