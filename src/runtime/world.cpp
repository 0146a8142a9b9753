/*
 * Owns the instances and drives them frame by frame. instances_ holds them in creation order and
 * by_type_ holds plain pointers to the same ones, so the two must change together. destroy just
 * marks an instance; compact frees or stores the marked ones after the draws, which keeps pointers
 * and indexes valid while handlers run. Screen changes, restarts and ends are likewise noted
 * during the frame and carried out by apply_pending as its last step. start comes first: it places
 * the first screen's instances and records that screen for restarts.
 */
#include "runtime/world.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace rt {

void Instance::draw(World& w) { w.canvas().sprite(sprite, frame, x, y); }

World::World(const TypeTable& types, const ScreenTable& screens, Services services, std::unique_ptr<AppValues> values,
             double fps)
    : types_(types), screens_(screens), services_(std::move(services)), values_(std::move(values)), fps_(fps) {
  // Sized once from the type table, which is held by reference: the table must outlive the world
  // and keep its size.
  by_type_.resize(types_.size());
  spare_.resize(types_.size());
  for (const ObjectType& t : types_) {
    type_sprite_.push_back(t.sprite.empty() ? platform::kNoStrip : strip(t.sprite));
    type_mask_.push_back(t.mask.empty() ? platform::kNoStrip : strip(t.mask));
  }
}

World::~World() = default;

// ------------------------------------------------------------- instances

Instance* World::create(TypeId type, double x, double y) {
  const ObjectType& t = types_.at(type);
  if (!t.make) throw std::logic_error("object type " + t.name + " is not implemented");
  std::unique_ptr<Instance> made;
  if (!spare_[type].empty()) {
    made = std::move(spare_[type].back());
    spare_[type].pop_back();
    // renew must also clear the destroyed mark, which nothing here resets; otherwise the reused
    // instance would stay inactive.
    t.renew(*made);
  } else {
    made = t.make();
  }
  Instance* inst = made.get();
  inst->id = next_id_++;
  inst->type = type;
  inst->x = x;
  inst->y = y;
  inst->depth = t.depth;
  inst->sprite = type_sprite_[type];
  inst->mask = type_mask_[type];
  // Listed before its create handler runs, so the handler can find it and whatever the handler
  // creates comes later in order. The fields above are set by then too, so the handler may replace
  // them: Viewer::create centres itself whatever x and y were passed.
  instances_.push_back(std::move(made));
  by_type_[type].push_back(inst);
  inst->create(*this);
  return inst;
}

// Null and an instance already destroyed are ignored. The memory stays valid until compact, so
// loops and handlers holding the pointer can finish the frame.
void World::destroy(Instance* inst) {
  if (!inst || inst->destroyed_) return;
  inst->destroyed_ = true;
  needs_compact_ = true;
}

void World::destroy_all(TypeId type) {
  for (Instance* i : by_type_.at(type)) destroy(i);
}

Instance* World::first(TypeId type) const {
  for (Instance* i : by_type_.at(type))
    if (i->active()) return i;
  return nullptr;
}

std::vector<Instance*> World::all(TypeId type) const {
  std::vector<Instance*> out;
  for (Instance* i : by_type_.at(type))
    if (i->active()) out.push_back(i);
  return out;
}

void World::deactivate_all(TypeId type) {
  for (Instance* i : by_type_.at(type)) i->active_ = false;
}

// Reaches deactivated instances, which first and all skip. A destroyed one stays inactive, since
// active() tests both flags.
void World::activate_all(TypeId type) {
  for (Instance* i : by_type_.at(type)) i->active_ = true;
}

double World::wall_clock() const {
  static const platform::WallClock machine(60);
  return (services_.clock ? *services_.clock : machine).now();
}

platform::Sensors& World::sensors() {
  static platform::NoSensors none;
  return services_.sensors ? *services_.sensors : none;
}

void World::notify(const std::string& title, const std::string& body) {
  if (services_.notifications) services_.notifications->notify(title, body);
}

StripId World::strip(std::string_view name) const {
  StripId id = services_.canvas.art().strip_id(name);
  // A missing name is kept once, however often it is asked for.
  if (id == platform::kNoStrip &&
      std::find(missing_strips_.begin(), missing_strips_.end(), name) == missing_strips_.end())
    missing_strips_.emplace_back(name);
  return id;
}

// ---------------------------------------------------------------- hit tests

std::optional<platform::Box> World::hit_box(const Instance& inst) const {
  // Without a mask the current sprite is the hit box, so changing the sprite changes where the
  // instance can be hit. With neither strip it cannot be hit.
  StripId s = inst.mask != platform::kNoStrip ? inst.mask : inst.sprite;
  if (s == platform::kNoStrip) return std::nullopt;
  return platform::placed_mask(services_.canvas.art().strip(s), inst.x, inst.y);
}

bool World::point_over(const Instance& inst, double px, double py) const {
  auto b = hit_box(inst);
  // Left and top edges count, right and bottom do not: a box from 10 to 20 is hit at 10 and missed
  // at 20, so two boxes that touch never both claim a point.
  return b && px >= b->x1 && px < b->x2 && py >= b->y1 && py < b->y2;
}

bool World::point_over_any(TypeId type, double px, double py) const {
  for (Instance* i : by_type_.at(type))
    if (i->active() && point_over(*i, px, py)) return true;
  return false;
}

// ------------------------------------------------------------ screens, life

void World::clear(bool keep_persistent) {
  std::vector<std::unique_ptr<Instance>> kept;
  for (auto& inst : instances_)
    if (keep_persistent && types_[inst->type].persistent && !inst->destroyed_) kept.push_back(std::move(inst));
  // This frees every instance not moved to kept, so the pointers in by_type_ dangle until the
  // lists are rebuilt below.
  instances_ = std::move(kept);
  for (auto& list : by_type_) list.clear();
  for (auto& inst : instances_) by_type_[inst->type].push_back(inst.get());
  needs_compact_ = false;
}

void World::enter_screen(ScreenId screen, bool app_start) {
  screen_ = screen;
  const Screen& s = screens_.at(screen);
  size_t before = instances_.size();
  for (const Placement& p : s.placements) {
    // An instance that outlives its screen is made once: coming back to
    // the screen that placed it does not make a second one.
    if (types_[p.type].persistent && exists(p.type)) continue;
    // The create handler has already run when the layout's depth is applied, so that depth wins
    // over one the handler set.
    Instance* inst = create(p.type, p.x, p.y);
    if (p.depth) inst->depth = *p.depth;
  }
  if (app_start) {
    // Fixed before the loop, so instances made by an app_start handler do not get app_start
    // themselves; they can still get screen_entry below.
    size_t n = instances_.size();
    for (size_t i = before; i < n; ++i)
      if (instances_[i]->active()) instances_[i]->app_start(*this);
  }
  if (s.on_create) s.on_create(*this);
  // Counted again to take in what on_create made; persistent instances kept from the previous
  // screen get screen_entry as well.
  size_t n = instances_.size();
  for (size_t i = 0; i < n; ++i)
    if (instances_[i]->active()) instances_[i]->screen_entry(*this);
}

void World::start(ScreenId first) {
  first_screen_ = first;
  clear(false);
  pending_screen_.reset();
  pending_restart_ = pending_end_ = ended_ = false;
  enter_screen(first, true);
}

void World::apply_pending() {
  // An end outranks a restart, and a restart outranks a screen change, which start discards.
  if (pending_end_) {
    pending_end_ = false;
    ended_ = true;
    return;
  }
  if (pending_restart_) {
    // A restart looks and sounds like a fresh start.
    services_.audio.stop_all();
    services_.canvas.reset_state();
    start(first_screen_);
    return;
  }
  if (pending_screen_) {
    ScreenId next = *pending_screen_;
    // Cleared before the new screen is entered, so a go_to made by its creation steps survives to
    // the end of the next frame.
    pending_screen_.reset();
    clear(true);
    enter_screen(next, false);
  }
}

void World::compact() {
  if (!needs_compact_) return;
  needs_compact_ = false;
  // The type lists are cleaned first, while their pointers still lead to live objects whose mark
  // can be read.
  for (auto& list : by_type_) std::erase_if(list, [](Instance* i) { return i->destroyed_; });
  for (auto& inst : instances_)
    if (inst->destroyed_ && types_[inst->type].renew) spare_[inst->type].push_back(std::move(inst));
  // Instances moved to spare_ leave null pointers behind, hence the null test before the mark is
  // read.
  std::erase_if(instances_, [](const std::unique_ptr<Instance>& i) { return !i || i->destroyed_; });
}

// ------------------------------------------------------------------- frame

// Calls f on every instance that existed when the phase began and is still
// active when its turn comes.
template <class F>
void World::each_in_phase(F&& f) {
  size_t n = instances_.size();
  // Goes by index because a handler that creates instances may make the vector reallocate; the
  // instances themselves do not move.
  for (size_t i = 0; i < n && !ended_; ++i) {
    Instance* inst = instances_[i].get();
    if (inst->active()) f(*inst);
  }
}

// The instances under the pointer are found before any of their handlers
// runs, so that a handler that moves an instance (a bar moving its slider
// under the finger) changes neither who gets this frame's events nor what
// they see.
void World::pointer_events() {
  under_pointer_.clear();
  each_in_phase([&](Instance& inst) {
    if (pointer_over(inst)) under_pointer_.push_back(&inst);
  });
  for (Instance* inst : under_pointer_) {
    if (ended_) break;
    // Activity is tested before each call, as an earlier handler, even this instance's own
    // pressed, may have destroyed or deactivated it.
    if (input_.pressed && inst->active()) inst->pressed(*this);
    if (input_.held && inst->active()) inst->held(*this);
    if (input_.released && inst->active()) inst->released(*this);
  }
}

void World::run_frame(const Input& input) {
  if (ended_) return;
  // Reports that arrived since the last frame are delivered before it.
  for (const platform::AdReport& r : services_.ads.take_reports())
    each_in_phase([&](Instance& inst) { inst.ad_report(*this, r); });
  // Set after the reports, so an ad_report handler still sees the previous frame's input.
  input_ = input;
  ++frames_run_;
  services_.canvas.begin_frame();

  each_in_phase([&](Instance& inst) {
    // A timer set to 3 during a pointer event goes to 2, 1 and 0 over the next three frames and
    // fires on the third. Zero and negative values stay off, and a deactivated instance's timer
    // stands still.
    if (inst.timer > 0 && --inst.timer == 0) {
      // Turned off before the handler runs, so the handler can set the timer again.
      inst.timer = -1;
      inst.timer_fired(*this);
    }
  });
  for (Key k : kKeys)
    if (input_.key(k)) each_in_phase([&](Instance& inst) { inst.key(*this, k); });
  if (input_.pressed || input_.held || input_.released) pointer_events();
  each_in_phase([&](Instance& inst) { inst.update(*this); });

  // Greater depth first, ties in creation order; sorted in place, so a
  // frame allocates nothing here.
  draw_order_.clear();
  for (size_t i = 0; i < instances_.size(); ++i)
    if (instances_[i]->active()) draw_order_.push_back({instances_[i]->depth, i, instances_[i].get()});
  // std::sort may reorder equal items, so the index settles ties. Depth 60 sorts before 40, which
  // paints the viewer's toolbar over its page.
  std::sort(draw_order_.begin(), draw_order_.end(), [](const DrawItem& a, const DrawItem& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
  });
  // Tested again because an earlier draw may have destroyed or deactivated the instance.
  for (const DrawItem& d : draw_order_)
    if (d.inst->active()) d.inst->draw(*this);

  services_.audio.end_frame();
  // Runs before apply_pending, whose clear would free destroyed instances instead of storing the
  // renewable ones for reuse.
  compact();
  apply_pending();
}

}  // namespace rt
