// The cost of one frame: a screen of a few hundred instances (timers,
// pointer events, updates, recorded draws), the first topic screen of the
// real app while a finger drags, and a settings write cycle with and
// without a change of the file's content.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/app_data.hpp"
#include "app/headless_platform.hpp"
#include "app/paths.hpp"
#include "platform/headless/headless_services.hpp"
#include "platform/ini_file.hpp"
#include "platform/sound_files.hpp"

namespace {

const char* kManifest = R"(
[strip.box]
frames = 4
size = [40, 20]
)";

// An instance that does a little of everything each frame.
struct Mover : rt::Instance {
  double vx = 1, hits = 0;
  void create(rt::World&) override { timer = 30; }
  void timer_fired(rt::World&) override { timer = 30; }
  void update(rt::World& w) override {
    x += vx;
    if (x < 0 || x > 480) vx = -vx;
    frame = (frame + 1) % 4;
    if (w.exists(type_of_next)) hits += 1;
  }
  void held(rt::World&) override { hits += 1; }
  rt::TypeId type_of_next = 0;
};

// The manifest, its sounds and the headless services of one world.
struct Services {
  platform::ArtManifest art;
  platform::FileIniStorage ini{"/nonexistent"};
  platform::SoundFiles files;
  app::HeadlessPlatform platform;
  explicit Services(platform::ArtManifest a) : art(std::move(a)), files(app::sound_dirs()), platform(art, files, 60) {}
  rt::Services get() { return platform.services(ini); }
};

struct NoValues : rt::AppValues {
  void fields(rt::FieldList&) const override {}
};

void BM_FrameOfManyInstances(benchmark::State& state) {
  Services s(platform::ArtManifest::parse(kManifest, "bench"));
  rt::TypeTable types = {{"Mover", [] { return std::make_unique<Mover>(); }, "box", "", 0, false},
                         {"Other", [] { return std::make_unique<Mover>(); }, "box", "", 5, false}};
  rt::ScreenTable screens = {{"screen", {}, nullptr}};
  rt::World w(types, screens, s.get(), std::make_unique<NoValues>(), 60);
  w.start(0);
  for (int i = 0; i < state.range(0); ++i) w.create(i % 2, (i * 7) % 480, (i * 13) % 800)->depth = i % 10;
  rt::Input in;
  in.x = 240;
  in.y = 400;
  in.held = true;
  for (auto _ : state) {
    w.run_frame(in);
    benchmark::DoNotOptimize(s.platform.canvas.ops().size());
  }
  state.counters["draws"] = double(s.platform.canvas.ops().size());
}
BENCHMARK(BM_FrameOfManyInstances)->Arg(300)->Arg(1000);

void BM_FrameOfTopicScreenWhileDragging(benchmark::State& state) {
  auto data = app::load_app_data(app::asset_dir());
  Services s(data->art);
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "prayer-bench-frame";
  std::filesystem::create_directories(dir);
  platform::FileIniStorage ini(dir.string());
  auto w = app::start_app(*data, s.platform.services(ini), core::Config{}, 60);
  rt::Input in;
  for (int i = 0; i < 600 && w->screen() == screen::rm_Boot; ++i) w->run_frame(in);
  in.press(240, 500);
  w->run_frame(in);
  in.frame_done();
  int step = 0;
  for (auto _ : state) {
    in.y = 300 + (step++ % 400);  // a finger moving up and down the page
    w->run_frame(in);
  }
  state.counters["instances"] = double(w->instances().size());
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FrameOfTopicScreenWhileDragging);

// One open, write, close cycle of app.ini: the same value again (the disk
// is left alone) or a new value each time (the file is replaced).
void BM_SettingsWriteCycle(benchmark::State& state) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "prayer-bench-ini";
  std::filesystem::create_directories(dir);
  platform::FileIniStorage ini(dir.string());
  bool changes = state.range(0) != 0;
  double value = 0;
  for (auto _ : state) {
    ini.open("app.ini");
    ini.write("Timer", "timeStarting", changes ? (value += 2) : 2);
    ini.close();
  }
  state.counters["disk_writes"] = double(ini.disk_writes());
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SettingsWriteCycle)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
