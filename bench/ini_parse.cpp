// Reading a large settings file: a mebibyte of tiny keys in one section or
// spread over many sections, parsed from memory, and the first open of
// app.ini on disk (read, parse, and the later cycles that find it unchanged).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/ini_file.hpp"

namespace {

constexpr size_t kFileBytes = 1 << 20;

// Just under a mebibyte of "k123=1" lines; a new section every
// `keys_per_section` keys.
std::string tiny_keys(long keys_per_section) {
  std::string text;
  for (long key = 0;; ++key) {
    std::string lines;
    if (key % keys_per_section == 0) lines = "[s" + std::to_string(key / keys_per_section) + "]\n";
    lines += "k" + std::to_string(key) + "=1\n";
    if (text.size() + lines.size() >= kFileBytes) return text;
    text += lines;
  }
}

void BM_ParseMebibyteOfTinyKeys(benchmark::State& state) {
  std::string text = tiny_keys(state.range(0));
  size_t sections = 0;
  for (auto _ : state) {
    auto doc = platform::IniDocument::parse(text);
    sections = doc.sections().size();
    benchmark::DoNotOptimize(doc);
  }
  state.counters["sections"] = double(sections);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
// All keys in one section, then ten keys per section.
BENCHMARK(BM_ParseMebibyteOfTinyKeys)->Arg(1 << 30)->Arg(10)->Unit(benchmark::kMillisecond);

// The first open of a storage on a folder holding the large file: what the
// app pays at start-up.
void BM_FirstOpenOfLargeFile(benchmark::State& state) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "prayer-bench-ini-parse";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "app.ini", std::ios::binary) << tiny_keys(1 << 30);
  for (auto _ : state) {
    platform::FileIniStorage ini(dir.string());
    ini.open("app.ini");
    benchmark::DoNotOptimize(ini.read("s0", "k99999", 0));
    ini.close();
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FirstOpenOfLargeFile)->Unit(benchmark::kMillisecond);

// A later cycle on the same large file that changes nothing: it must not
// re-read, copy or rewrite the mebibyte.
void BM_UnchangedCycleOnLargeFile(benchmark::State& state) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "prayer-bench-ini-cycle";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "app.ini", std::ios::binary) << tiny_keys(1 << 30) << "[Theme]\nType=1\n";
  platform::FileIniStorage ini(dir.string());
  for (auto _ : state) {
    ini.open("app.ini");
    ini.write("Theme", "Type", 1);
    ini.close();
  }
  state.counters["disk_writes"] = double(ini.disk_writes());
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_UnchangedCycleOnLargeFile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
