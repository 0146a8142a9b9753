/*
 * Feeds a script's commands to the pointer, the keys and the hooks just before the frame that
 * should see them. before_frame keeps applying commands until one makes a frame due, the script
 * ends or a command fails. What is still to come is held in owed_ and release_due_, which it
 * settles before it reads another command.
 */
#include "app/script_player.hpp"

#include "core/settings_file.hpp"
#include "platform/time_zones.hpp"

namespace app {
// The offset depends on the moment sought, so it is looked up twice: at the local time read as
// UTC, then at the guess this gives. If the offset rises from 7200 to 10800 at 100000, local
// 103000 gives the guess 92200, where 7200 holds, and so 95800.
double utc_of_local_time(platform::IniStorage& ini, std::int64_t local) {
  ini.open(core::kSettingsFile);
  std::string name = ini.read_text(core::kLocationSection, core::kTimezoneKey, "");
  ini.close();
  auto zone = platform::time_zone(name);
  if (!zone) return double(local);
  std::int64_t guess = local - (*zone)(local);
  return double(local - (*zone)(guess));
}


ScriptPlayer::Next ScriptPlayer::before_frame(const rt::World& world) {
  for (;;) {
    if (owed_ > 0) {
      --owed_;  // the frame about to run is one of them
      return {Next::frame};
    }
    // A tap's first frame has run by now. The release gets a frame of its own before the next
    // command is read.
    if (release_due_) {
      release_due_ = false;
      release();
      owed_ = 1;
      continue;
    }
    std::optional<Command> c;
    try {
      c = script_.next();
    } catch (const ScriptError& e) {
      return {Next::stop, e.what(), 2};
    }
    if (!c) return {Next::end};
    if (auto stop = apply(*c, world)) return *stop;
  }
}

std::optional<ScriptPlayer::Next> ScriptPlayer::apply(const Command& c, const rt::World& world) {
  switch (c.kind) {
    case Command::frames:
      owed_ = c.count;
      break;
    case Command::down:
      press(c.x, c.y);
      break;
    case Command::move:
      pointer_.move(platform::PointerInput::kMouse, c.x, c.y);
      break;
    case Command::up:
      release();
      break;
    case Command::tap:
      press(c.x, c.y);
      owed_ = 1;
      release_due_ = true;
      break;
    case Command::tap_on: {
      auto all = world.all(c.type);
      std::string which = c.type_name + (c.count > 1 ? " number " + std::to_string(c.count) : std::string());
      auto stop = [&](const std::string& why) {
        return Next{Next::stop, "script line " + std::to_string(c.line) + ": " + why, 3};
      };
      // Tested before indexing; nothing is pressed and no frame is owed when this stops.
      if (all.size() < size_t(c.count)) return stop("no active " + which + " to tap");
      auto box = world.hit_box(*all[size_t(c.count - 1)]);
      if (!box) return stop("the active " + which + " has no hit box to tap");
      press((box->x1 + box->x2) / 2, (box->y1 + box->y2) / 2);
      owed_ = 1;
      release_due_ = true;
      break;
    }
    case Command::key:
      pointer_.key(c.key_name);
      break;
    case Command::ad_report:
      hooks_.ads.queue_report(c.report);
      break;
    case Command::finish_sounds:
      // Called without a test, unlike set_clock and dump, so this hook must be set.
      hooks_.finish_sounds();
      break;
    case Command::clock:
      if (hooks_.set_clock) hooks_.set_clock(c.local_time);
      break;
    case Command::dump:
      if (hooks_.dump) hooks_.dump(c.has_label ? std::optional<std::string>(c.label) : std::nullopt);
      break;
  }
  return std::nullopt;
}

// The pointer goes where the press is, as the mouse does before a click; a
// press outside the screen is nobody's.
void ScriptPlayer::press(double x, double y) {
  pointer_.move(platform::PointerInput::kMouse, x, y);
  pointer_.down(platform::PointerInput::kMouse, x, y);
}

// "up" has no coordinates, so the release happens where the pointer now is.
void ScriptPlayer::release() {
  const rt::Input& now = pointer_.input();
  pointer_.up(platform::PointerInput::kMouse, now.x, now.y);
}

}  // namespace app
