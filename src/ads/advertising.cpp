#include "ads/advertising.hpp"

#include <optional>
#include <string>
#include <variant>

#include "core/app_values.hpp"
#include "core/banner.hpp"
#include "core/object_types.hpp"
#include "ads/types.hpp"

namespace ads {
namespace {

constexpr double kAdmobBannerKind = 1;
constexpr double kTestModeOn = 1;

// A report's value: a number, or a text; missing or of the other kind,
// none.
std::optional<double> number(const platform::AdReport& r, const char* key) {
  auto it = r.find(key);
  if (it == r.end()) return std::nullopt;
  if (auto v = std::get_if<double>(&it->second)) return *v;
  return std::nullopt;
}

std::optional<std::string> text(const platform::AdReport& r, const char* key) {
  auto it = r.find(key);
  if (it == r.end()) return std::nullopt;
  if (auto v = std::get_if<std::string>(&it->second)) return *v;
  return std::nullopt;
}

const core::Config::Ads& ids(rt::World& w) { return core::globals(w).config.ads; }

}  // namespace

// In this order: the banner's unit becomes the app's, the service is set
// up with the full-screen unit, a full-screen advertisement is asked for,
// and test mode goes on (with the application identifier for the device).
void AdControl::app_start(rt::World& w) {
  core::globals(w).banner_id = ids(w).banner_unit;
  w.ads().initialise(ids(w).fullscreen_unit, ids(w).application_id);
  w.ads().request_interstitial();
  w.ads().set_test_mode(kTestModeOn, ids(w).application_id);
}

// Only reports of the service's identifier that say "loaded" 1 count; the
// two types are matched exactly.
void AdControl::ad_report(rt::World& w, const platform::AdReport& r) {
  if (number(r, "id") != platform::kAdReportId || number(r, "loaded") != 1) return;
  std::optional<std::string> type = text(r, "type");
  if (type == platform::kBannerLoadReport) {
    const platform::DisplaySize& d = w.display();
    w.ads().move_banner(d.overlay_width / 2.0 - w.ads().banner_width() / 2, d.overlay_height - w.ads().banner_height());
    w.message().show("Banner loaded");
  } else if (type == platform::kFullScreenLoadReport) {
    core::globals(w).interstitial_loaded = 1;
    w.message().show("interstitial loaded");
  }
}

void FullScreenAd::app_start(rt::World& w) {
  core::Globals& g = core::globals(w);
  if (g.interstitial_loaded == 1) {
    w.ads().show_interstitial();
    g.interstitial_loaded = 0;
  } else {
    w.ads().request_interstitial();
  }
}

void ScreenBanner::screen_entry(rt::World& w) { w.ads().add_banner(core::globals(w).banner_id, core::kBannerKind); }

void AdmobBanner::create(rt::World& w) {
  w.ads().add_banner(ids(w).banner_unit, kAdmobBannerKind);
  const platform::DisplaySize& d = w.display();
  w.ads().move_banner(d.display_width / 2.0 - w.ads().banner_width() / 2, d.display_height - w.ads().banner_height());
}

void AdmobAds::create(rt::World& w) { w.ads().initialise(ids(w).second_unit, ids(w).application_id); }

void register_advertising(core::TypeRegistry& r) {
  using R = core::TypeRegistry;
  r.add(type::o_Control, {.make = R::maker<AdControl>(), .persistent = true});
  r.add(type::o_image, {.make = R::maker<FullScreenAd>()});
  r.add(type::o_banner, {.make = R::maker<ScreenBanner>()});
  r.add(type::Admob_Banner, {.make = R::maker<AdmobBanner>()});
  r.add(type::Admob_Ads, {.make = R::maker<AdmobAds>()});
}

}  // namespace ads
