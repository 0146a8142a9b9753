#include "app/app_data.hpp"

#include "core/object_types.hpp"
#include "core/subsystems.hpp"
#include "runtime/layout.hpp"

namespace app {

rt::TypeTable build_types() {
  core::TypeRegistry r;
  core::register_types(r);
  navigation::register_types(r);
  screens::register_types(r);
  quran::register_types(r);
  settings::register_types(r);
  ads::register_types(r);
  return std::move(r.table());
}

std::unique_ptr<AppData> load_app_data(const std::string& assets) {
  auto data = std::make_unique<AppData>();
  data->art = platform::ArtManifest::load(assets + "/art.toml");
  data->types = build_types();
  const rt::TypeTable& types = data->types;
  rt::TypeLookup lookup = [&types](std::string_view name) -> std::optional<rt::TypeId> {
    auto id = core::type_named(name);
    if (id && types[*id].make) return id;  // only the types the app implements
    return std::nullopt;
  };
  for (std::string_view name : core::kScreenNames) {
    rt::Screen s;
    s.name = std::string(name);
    s.placements = rt::load_layout(assets + "/layouts/" + s.name + ".txt", lookup);
    data->screens.push_back(std::move(s));
  }
  core::set_screen_steps(data->screens);
  return data;
}

std::unique_ptr<rt::World> start_app(const AppData& data, rt::Services services, const core::Config& config,
                                     double fps) {
  auto values = std::make_unique<core::Globals>();
  values->config = config;
  auto world = std::make_unique<rt::World>(data.types, data.screens, services, std::move(values), fps);
  world->start(screen::rm_Boot);
  return world;
}

}  // namespace app
