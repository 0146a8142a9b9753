// Advertising: the set-up of the service at app start and its reports
// (o_Control), the full-screen advertisement at app start (o_image), the
// banner added on entering a screen (o_banner), and two further set-up
// objects that no shipped screen holds (Admob_Banner, Admob_Ads).
#pragma once

#include "core/registry.hpp"
#include "runtime/world.hpp"

namespace ads {

// Sets the service up at app start, and answers its reports: a loaded
// banner goes to the bottom centre of the overlay layer, a loaded
// full-screen advertisement is kept for the next app start. It lives on
// past the start screen, so that every report finds it.
class AdControl : public rt::Instance {
 public:
  void app_start(rt::World& w) override;
  void ad_report(rt::World& w, const platform::AdReport& r) override;
  void draw(rt::World&) override {}
};

// At app start: shows the full-screen advertisement loaded in an earlier
// run of the start sequence, else asks for one.
class FullScreenAd : public rt::Instance {
 public:
  void app_start(rt::World& w) override;
  void draw(rt::World&) override {}
};

// On entering its screen: adds the banner.
class ScreenBanner : public rt::Instance {
 public:
  void screen_entry(rt::World& w) override;
  void draw(rt::World&) override {}
};

// On creation: a banner of kind 1, moved to the bottom centre of the display.
class AdmobBanner : public rt::Instance {
 public:
  void create(rt::World& w) override;
  void draw(rt::World&) override {}
};

// On creation: sets the service up again, with the second unit.
class AdmobAds : public rt::Instance {
 public:
  void create(rt::World& w) override;
  void draw(rt::World&) override {}
};

void register_advertising(core::TypeRegistry& r);

}  // namespace ads
