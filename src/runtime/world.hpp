// The world: the instances of the current screen in creation order, the
// frame loop that drives them, and the queries they make of each other.
//
// Frame order: timers count down and fire; key presses; pointer events
// (pressed over, held over, released over) in creation order, for the
// instances that were under the pointer before the first of them; updates in
// creation order; draws by depth (greater first, ties in creation order);
// then a requested screen change, restart or end; then the asynchronous
// service reports. An instance created during a phase takes part in the
// later phases of that frame, not in the rest of its own phase.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas.hpp"
#include "platform/input.hpp"
#include "platform/services.hpp"
#include "platform/wall_clock.hpp"
#include "runtime/instance.hpp"
#include "runtime/screen.hpp"
#include "platform/screen.hpp"

namespace rt {

using platform::Input;

struct Services {
  platform::Canvas& canvas;
  platform::Audio& audio;
  platform::IniStorage& ini;
  platform::Browser& browser;
  platform::MessageBox& message;
  platform::Ads& ads;
  platform::DisplaySize display;
  const platform::WallClock* clock = nullptr;  // the date and time; the machine's when none is given
  platform::Sensors* sensors = nullptr;        // the position and compass; none when none is given
  platform::Notifications* notifications = nullptr;  // reminders; none shown when none is given
};

// The app-wide values: they live as long as the app, across screen changes
// and restarts. The app derives its own set from this.
struct AppValues {
  virtual ~AppValues() = default;
  virtual void fields(FieldList&) const = 0;
};

class World {
 public:
  static constexpr int kWidth = platform::kScreenWidth;
  static constexpr int kHeight = platform::kScreenHeight;

  World(const TypeTable& types, const ScreenTable& screens, Services services, std::unique_ptr<AppValues> values,
        double fps);
  ~World();

  // Runs the start sequence on the given screen: its instances are created,
  // then the app-start steps, the screen's creation step and the
  // screen-entry steps run.
  void start(ScreenId first);
  void run_frame(const Input& input);

  // --- instances
  Instance* create(TypeId type, double x, double y);
  template <class T>
  T* create_as(TypeId type, double x, double y) {
    return static_cast<T*>(create(type, x, y));
  }
  // Removes the instance at the end of the frame; it neither updates, draws
  // nor counts as existing from now on.
  void destroy(Instance* inst);
  void destroy_all(TypeId type);
  Instance* first(TypeId type) const;
  template <class T>
  T* first_as(TypeId type) const {
    return static_cast<T*>(first(type));
  }
  // The active instances of a type, in creation order.
  std::vector<Instance*> all(TypeId type) const;
  // Calls f on each active instance of the type that exists when it is
  // called, in creation order; instances it creates are not visited.
  template <class T, class F>
  void each(TypeId type, F&& f) const {
    const std::vector<Instance*>& list = by_type_.at(type);
    for (size_t i = 0, n = list.size(); i < n; ++i)
      if (list[i]->active()) f(*static_cast<T*>(list[i]));
  }
  bool exists(TypeId type) const { return first(type) != nullptr; }
  void deactivate(Instance& inst) { inst.active_ = false; }
  void activate(Instance& inst) { inst.active_ = true; }
  void deactivate_all(TypeId type);
  void activate_all(TypeId type);
  const std::vector<std::unique_ptr<Instance>>& instances() const { return instances_; }

  // --- screens and the app's life; each takes effect after the frame's draws
  void go_to(ScreenId screen) { pending_screen_ = screen; }
  void restart() { pending_restart_ = true; }
  void end() { pending_end_ = true; }
  ScreenId screen() const { return screen_; }
  const std::string& screen_name() const { return screens_.at(screen_).name; }
  bool ended() const { return ended_; }

  // --- input and hit tests
  const Input& input() const { return input_; }
  std::optional<platform::Box> hit_box(const Instance& inst) const;
  bool point_over(const Instance& inst, double px, double py) const;
  bool pointer_over(const Instance& inst) const { return point_over(inst, input_.x, input_.y); }
  bool point_over_any(TypeId type, double px, double py) const;
  bool pointer_over_any(TypeId type) const { return point_over_any(type, input_.x, input_.y); }

  // --- services and settings
  platform::Canvas& canvas() { return services_.canvas; }
  const platform::Canvas& canvas() const { return services_.canvas; }
  platform::Audio& audio() { return services_.audio; }
  platform::IniStorage& ini() { return services_.ini; }
  platform::Browser& browser() { return services_.browser; }
  platform::MessageBox& message() { return services_.message; }
  platform::Ads& ads() { return services_.ads; }
  const platform::DisplaySize& display() const { return services_.display; }
  platform::Sensors& sensors();
  // Does nothing without the service.
  void notify(const std::string& title, const std::string& body);
  // Seconds since 1970-01-01 0h UTC by the platform's wall clock.
  double wall_clock() const;
  // A strip by name; names the manifest does not hold are remembered, so
  // that tests can show that every strip the app draws exists.
  StripId strip(std::string_view name) const;
  const std::vector<std::string>& missing_strips() const { return missing_strips_; }

  template <class V>
  V& values() const {
    return static_cast<V&>(*values_);
  }
  const AppValues& app_values() const { return *values_; }

  double fps() const { return fps_; }
  long frames_run() const { return frames_run_; }
  const TypeTable& types() const { return types_; }

 private:
  void clear(bool keep_persistent);
  void enter_screen(ScreenId screen, bool app_start);
  void apply_pending();
  void compact();
  void pointer_events();
  template <class F>
  void each_in_phase(F&& f);

  const TypeTable& types_;
  const ScreenTable& screens_;
  Services services_;
  std::unique_ptr<AppValues> values_;
  double fps_;

  std::vector<std::unique_ptr<Instance>> instances_;           // creation order
  std::vector<std::vector<Instance*>> by_type_;                // creation order, per type
  std::vector<std::vector<std::unique_ptr<Instance>>> spare_;  // gone instances of renewable types
  std::vector<StripId> type_sprite_, type_mask_;
  // The frame's draws: depth and creation order of each active instance,
  // kept between frames to spare their allocation.
  struct DrawItem {
    int depth;
    size_t order;
    Instance* inst;
  };
  std::vector<DrawItem> draw_order_;
  std::vector<Instance*> under_pointer_;  // the frame's, kept likewise
  int next_id_ = 1;
  bool needs_compact_ = false;

  ScreenId screen_ = 0, first_screen_ = 0;
  std::optional<ScreenId> pending_screen_;
  bool pending_restart_ = false, pending_end_ = false, ended_ = false;
  Input input_;
  long frames_run_ = 0;
  mutable std::vector<std::string> missing_strips_;
};

}  // namespace rt
