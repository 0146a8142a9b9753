// What the core asks of the subsystems above it, without knowing them: the
// overlays that shield what lies under them from the pointer, the drawer,
// and the theme dialog. The subsystems fill these in at start
// (app/wiring.cpp); the core reads them through the app-wide values.
#pragma once

#include <optional>
#include <string>

#include "runtime/world.hpp"

namespace core {

// Overlays that shield what lies under them: while the pointer is over an
// instance of a shield's type, what the shield blocks ignores it.
enum Shield : unsigned {
  kViewer = 1,     // the open page viewer
  kPlayer = 2,     // the recitation player's panel
  kListCover = 4,  // the band that covers a list's ends
  kBackdrop = 8,   // the screen's backdrop
};
using Shields = unsigned;  // a set of them

struct AppHooks {
  // The type of each shield, by its place in Shield's bits.
  std::optional<rt::TypeId> viewer, player, list_cover, backdrop;
  // Run by the screen controller's update on every frame: builds the
  // drawer on the screens that have one and hides it elsewhere.
  void (*drawer_step)(rt::World&) = nullptr;
  // Run by the screen controller's update on every frame: the reminders
  // due while the app is open.
  void (*reminder_step)(rt::World&) = nullptr;
  // What the notification switch's row says under its name: where the
  // reminders are for, or that no place is set (Arabic, logical order).
  std::string (*reminders_caption)(rt::World&) = nullptr;
  // Whether the theme dialog is open, and closing it (for Escape).
  bool (*dialog_open)(const rt::World&) = nullptr;
  void (*close_dialog)(rt::World&) = nullptr;
};

// The hooks registered at start (none in a bare world).
const AppHooks& app_hooks(const rt::World& w);

// Whether the pointer, or the point (x, y), is over an instance of any of
// the shields' types.
bool pointer_over(const rt::World& w, Shields shields);
bool point_over(const rt::World& w, Shields shields, double x, double y);

}  // namespace core
