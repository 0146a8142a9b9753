/*
 * Decides before each frame whether the script lets it run, and changes the input on the way. Two
 * members carry a command over several calls: owed_ counts frames still to run, and release_due_
 * marks a tap whose release is pending. A new command is read only when neither is set, so
 * commands that ask for no frame all take effect before the same one.
 */
#include "app/script_player.hpp"

namespace app {

ScriptPlayer::Next ScriptPlayer::before_frame(const rt::World& world) {
  for (;;) {
    if (owed_ > 0) {
      --owed_;  // the frame about to run is one of them
      return {Next::frame};
    }
    // For a tap, the first call returns the pressed frame; the second finds owed_ at 0, releases
    // and returns the other frame.
    if (release_due_) {
      release_due_ = false;
      input_.release();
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
      input_.press(c.x, c.y);
      break;
    case Command::move:
      input_.move_to(c.x, c.y);
      break;
    case Command::up:
      input_.release();
      break;
    case Command::tap:
      input_.press(c.x, c.y);
      owed_ = 1;
      release_due_ = true;
      break;
    case Command::tap_on: {
      auto all = world.all(c.type);
      // The parser guarantees a count of at least 1, so count - 1 cannot wrap; the size is tested
      // before indexing.
      auto box = all.size() >= size_t(c.count) ? world.hit_box(*all[size_t(c.count - 1)]) : std::nullopt;
      if (!box)
        return Next{Next::stop,
                    "script line " + std::to_string(c.line) + ": no active " + c.type_name +
                        (c.count > 1 ? " number " + std::to_string(c.count) : std::string()) + " to tap",
                    3};
      input_.press((box->x1 + box->x2) / 2, (box->y1 + box->y2) / 2);
      owed_ = 1;
      release_due_ = true;
      break;
    }
    case Command::key:
      input_.press_key(c.key_name);
      break;
    case Command::ad_report:
      hooks_.ads.queue_report(c.report);
      break;
    case Command::finish_sounds:
      hooks_.finish_sounds();
      break;
    case Command::dump:
      // This hook may be empty, and dump then does nothing; finish_sounds has to be set.
      if (hooks_.dump) hooks_.dump(c.has_label ? std::optional<std::string>(c.label) : std::nullopt);
      break;
  }
  return std::nullopt;
}

}  // namespace app
