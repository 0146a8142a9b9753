// The real app in process, on the headless services, for tests that need
// to set up a state directly (a screen, a drawer position) or count the
// settings writes of each frame.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/app_data.hpp"
#include "app/headless_platform.hpp"
#include "app/paths.hpp"
#include "core/app_values.hpp"
#include "app/all_types.hpp"
#include "platform/headless/headless_services.hpp"
#include "platform/ini_file.hpp"
#include "platform/sound_files.hpp"
#include "temp_dir.hpp"

namespace test {

// Counts the writes of each "section/key" while passing them on.
class CountingIni : public platform::IniStorage {
 public:
  explicit CountingIni(platform::IniStorage& inner) : inner_(inner) {}
  void open(const std::string& f) override { inner_.open(f); }
  double read(const std::string& s, const std::string& k, double d) override { return inner_.read(s, k, d); }
  void write(const std::string& s, const std::string& k, double v) override {
    ++writes[s + "/" + k];
    inner_.write(s, k, v);
  }
  std::string read_text(const std::string& s, const std::string& k, const std::string& d) override {
    return inner_.read_text(s, k, d);
  }
  void write_text(const std::string& s, const std::string& k, const std::string& v) override {
    ++writes[s + "/" + k];
    inner_.write_text(s, k, v);
  }
  void close() override { inner_.close(); }
  std::map<std::string, int> writes;

 private:
  platform::IniStorage& inner_;
};

inline const app::AppData& shipped_app_data() {
  static std::unique_ptr<app::AppData> data = app::load_app_data(app::asset_dir());
  return *data;
}

class AppFixture {
 public:
  // `ini_text`, when given, is the settings file the app starts with;
  // sounds in `sounds_first` take the place of the shipped ones; `sensors`
  // stand for a browser's position and compass.
  explicit AppFixture(const std::string& ini_text = "", double fps = 60, const std::string& sounds_first = "",
                      platform::Sensors* sensors = nullptr)
      : data_(shipped_app_data()),
        disk_(dir_.path),
        ini_(disk_),
        files_(sound_folders(sounds_first)),
        platform_(data_.art, files_, fps) {
    if (!ini_text.empty()) dir_.write("app.ini", ini_text);
    core::Config config;
    config.web_page = "https://example.com/maker";
    config.ads.banner_unit = "banner-unit";
    rt::Services services = platform_.services(ini_);
    services.sensors = sensors;
    world_ = app::start_app(data_, services, config, fps);
  }

  rt::World& world() { return *world_; }
  core::Globals& globals() { return world_->values<core::Globals>(); }
  CountingIni& ini() { return ini_; }
  platform::SoundMixer& audio() { return platform_.audio.mixer(); }
  platform::Canvas& canvas() { return platform_.canvas; }
  platform::CallLog& calls() { return platform_.log; }
  platform::WallClock& clock() { return platform_.clock; }
  std::string ini_file() const { return dir_.read("app.ini"); }

  // Runs frames with the pointer as it is (pressed/released last one frame).
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) {
      world_->run_frame(input_);
      input_.frame_done();
      platform_.clock.end_frame();
    }
  }
  void down(double x, double y) { input_.press(x, y); }
  void move(double x, double y) { input_.move_to(x, y); }
  void up() { input_.release(); }
  void key(rt::Key k) { input_.press_key(k); }
  // A press and a release at the centre of the first active instance of the
  // type, one frame each, as the script's tap-on.
  void tap_on(rt::TypeId t) {
    auto box = world_->hit_box(*world_->first(t));
    down((box->x1 + box->x2) / 2, (box->y1 + box->y2) / 2);
    frames(1);
    up();
    frames(1);
  }

  // Runs frames until the screen is not rm_Boot (at most a bound).
  void pass_splash() {
    for (int i = 0; i < 2000 && world_->screen() == screen::rm_Boot; ++i) frames();
  }
  // Past the splash, the first topic screen's list button tapped and the
  // drawer left to open.
  void open_drawer() {
    pass_splash();
    frames(2);
    down(60, 52);
    frames(1);
    up();
    frames(20);
  }
  // Goes to a screen as if the app had led there: after this its instances
  // exist, and the next frame is its first.
  void enter(rt::ScreenId s) {
    pass_splash();
    world_->go_to(s);
    frames();
  }

  template <class T = rt::Instance>
  T* first(rt::TypeId t) {
    return world_->first_as<T>(t);
  }

 private:
  static std::vector<std::string> sound_folders(const std::string& first) {
    std::vector<std::string> folders = app::sound_dirs();
    if (!first.empty()) folders.insert(folders.begin(), first);
    return folders;
  }

  const app::AppData& data_;
  TempDir dir_;
  platform::FileIniStorage disk_;
  CountingIni ini_;
  platform::SoundFiles files_;
  app::HeadlessPlatform platform_;
  rt::Input input_;
  std::unique_ptr<rt::World> world_;
};

}  // namespace test
