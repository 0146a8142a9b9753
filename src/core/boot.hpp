// The start screen rm_Boot: the first-open tracker FO, the splash
// Loading_Page with its timer and messages, and the spinner Loading_obj.
#pragma once

#include "core/theme.hpp"
#include "runtime/world.hpp"

namespace core {

// Lives on past the start screen; writes the first-open flag once, on the
// first frame of the first later screen.
class FirstOpenTracker : public rt::Instance {
 public:
  double FirstOpen = 0;
  void create(rt::World& w) override;
  void update(rt::World& w) override;
  void draw(rt::World&) override {}
  void fields(rt::FieldList& f) const override { f.add("FirstOpen", FirstOpen); }
};

class Splash : public rt::Instance {
 public:
  // Frames of the whole splash on a first open (8 seconds) and later.
  static constexpr double kFirstOpenSeconds = 8;
  static constexpr int kLaterOpenFrames = 50;
  // The loading phase lasts while this many frames or more are left.
  static constexpr int kWelcomeFrames = 100;

  void app_start(rt::World& w) override;
  void timer_fired(rt::World& w) override;
  void draw(rt::World& w) override;

 private:
  void welcome_messages(rt::World& w, double first_open);
};

class Spinner : public rt::Instance {
 public:
  void create(rt::World& w) override;
  void update(rt::World& w) override;
  void draw(rt::World& w) override;

 private:
  ThemedStrip strips_;
};

}  // namespace core
