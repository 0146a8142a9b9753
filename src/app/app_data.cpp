#include "app/app_data.hpp"

#include "app/wiring.hpp"
#include "runtime/layout.hpp"

namespace app {

std::unique_ptr<AppData> load_app_data(const std::string& assets) {
  auto data = std::make_unique<AppData>();
  data->art = platform::ArtManifest::load(assets + "/art.toml");
  data->types = build_types();
  data->screen_rows = build_screen_table();
  data->hooks = build_app_hooks();
  const rt::TypeTable& types = data->types;
  rt::TypeLookup lookup = [&types](std::string_view name) -> std::optional<rt::TypeId> {
    auto id = type_named(name);
    if (id && types[*id].make) return id;  // only the types the app implements
    return std::nullopt;
  };
  for (const core::ScreenRow& row : data->screen_rows) {
    rt::Screen s;
    s.name = std::string(row.name);
    s.placements = rt::load_layout(assets + "/layouts/" + s.name + ".txt", lookup);
    s.on_create = row.on_create;
    data->screens.push_back(std::move(s));
  }
  return data;
}

std::unique_ptr<rt::World> start_app(const AppData& data, rt::Services services, const core::Config& config,
                                     double fps) {
  auto values = std::make_unique<core::Globals>();
  values->config = config;
  values->screens = &data.screen_rows;
  values->hooks = &data.hooks;
  auto world = std::make_unique<rt::World>(data.types, data.screens, services, std::move(values), fps);
  world->start(screen::rm_Boot);
  return world;
}

}  // namespace app
