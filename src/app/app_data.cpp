/*
 * Builds the tables a world runs on, then starts a world on them. load_app_data goes in order of
 * need: art and types come first, the title check reads both, and the layouts are loaded last
 * because their lookup asks the type table. start_app gives the world's values pointers into the
 * AppData, so that object must outlive the world and stay where it is.
 */
#include "app/app_data.hpp"

#include "app/paths.hpp"
#include "app/wiring.hpp"
#include "core/object_types.hpp"
#include "runtime/layout.hpp"

namespace app {
namespace {

// Every screen's title is a frame of the title strip (the Hud's), which
// would otherwise wrap to another title without a word.
void check_titles(const AppData& data) {
  platform::StripId titles = data.art.strip_id(data.types[type::Hud].sprite);
  // With no strip for the titles there is no frame count to hold them to.
  if (titles == platform::kNoStrip) return;
  const platform::Strip& strip = data.art.strip(titles);
  // With 12 frames, titles 0 to 11 pass and 12 throws; a row without a title is skipped.
  for (const core::ScreenRow& row : data.screen_rows)
    if (row.title && !(*row.title >= 0 && *row.title < strip.frames))
      throw platform::ArtError(std::string(row.name) + ": its title is frame " + std::to_string(*row.title) + " of " +
                               strip.name + ", which has frames 0 to " + std::to_string(strip.frames - 1));
}

}  // namespace

std::unique_ptr<AppData> load_app_data(const std::string& assets) {
  auto data = std::make_unique<AppData>();
  data->art = platform::ArtManifest::load(assets + "/art.toml");
  data->types = build_types();
  data->screen_rows = build_screen_table();
  data->hooks = build_app_hooks();
  data->city_list = generated_dir() + "/cities.tsv";
  check_titles(*data);
  const rt::TypeTable& types = data->types;
  rt::TypeLookup lookup = [&types](std::string_view name) -> std::optional<rt::TypeId> {
    auto id = type_named(name);
    if (id && types[*id].make) return id;  // only the types the app implements
    return std::nullopt;
  };
  // One runtime screen is added per row, in row order, so an index means the same screen in both
  // tables.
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
  values->city_list = data.city_list;
  auto world = std::make_unique<rt::World>(data.types, data.screens, services, std::move(values), fps);
  world->start(screen::rm_Boot);
  return world;
}

}  // namespace app
