// The frame loop's order rules, shown with probe object types.
#include <gtest/gtest.h>

#include "world_fixture.hpp"

using test::Probe;
using test::ProbeBehaviour;
using test::WorldFixture;
using Strings = std::vector<std::string>;

namespace {

// One frame's input at the moment of contact: pressed and held are both set, so an instance under
// the point gets both events. Passing it to two frames in a row counts as two fresh presses.
rt::Input pressed_at(double x, double y) {
  rt::Input in;
  in.x = x;
  in.y = y;
  in.pressed = in.held = true;
  return in;
}

// The event names join the type's letter and the instance's id, which counts from 1 across types.
// The larger depth is drawn first, so B at 10 comes before both As at 5, and the As, being equal,
// keep their creation order.
TEST(FrameOrder, UpdatesInCreationOrderDrawsByDepth) {
  WorldFixture f(test::plain(2));
  auto& w = f.start();
  auto* a = w.create(0, 0, 0);
  auto* b = w.create(1, 0, 0);
  auto* a2 = w.create(0, 0, 0);
  a->depth = 5;
  b->depth = 10;
  a2->depth = 5;
  // Start and creation have already written to the log. Without clearing it, front() below would
  // see those entries rather than the frame's first event.
  f.log.clear();
  f.frame();
  EXPECT_EQ(f.events("update"), (Strings{"A#1", "B#2", "A#3"}));
  EXPECT_EQ(f.events("draw"), (Strings{"B#2", "A#1", "A#3"}));
  EXPECT_EQ(f.log.front(), "update A#1") << "updates come before draws";
}

TEST(FrameOrder, InstanceMadeDuringUpdatesIsDrawnButUpdatesNextFrame) {
  ProbeBehaviour maker;
  maker.update = [](rt::World& w, Probe& p) {
    // The guard limits the maker to one B. Without it the second frame would create another.
    if (p.value == 0) w.create(1, 0, 0);
    p.value = 1;
  };
  WorldFixture f({maker, {}});
  auto& w = f.start();
  w.create(0, 0, 0);
  f.log.clear();
  f.frame();
  EXPECT_EQ(f.events("update"), (Strings{"A#1"}));
  EXPECT_EQ(f.events("create"), (Strings{"B#2"})) << "its creation step runs at once";
  EXPECT_EQ(f.events("draw"), (Strings{"A#1", "B#2"}));
  f.log.clear();
  f.frame();
  EXPECT_EQ(f.events("update"), (Strings{"A#1", "B#2"}));
}

// Pointer events run before the updates, so B already exists when the update phase begins. An
// instance made by an update, in contrast, waits a frame for its own.
TEST(FrameOrder, InstanceMadeDuringPointerEventsUpdatesInTheSameFrame) {
  ProbeBehaviour button;
  // B is made at 500,500, well away from the press at 50,50.
  button.pressed = [](rt::World& w, Probe&) { w.create(1, 500, 500); };
  WorldFixture f({button, {}});
  auto& w = f.start();
  w.create(0, 50, 50);
  f.log.clear();
  f.frame(pressed_at(50, 50));
  EXPECT_EQ(f.events("update"), (Strings{"A#1", "B#2"}));
}

// go_to only asks for the change. A#1 calls it in its update, B#2 still updates, both are drawn,
// and then screen 1 is entered and its placement becomes B#3.
TEST(FrameOrder, ScreenChangeTakesEffectAfterTheDraws) {
  ProbeBehaviour leaver;
  leaver.update = [](rt::World& w, Probe&) { w.go_to(1); };
  WorldFixture f({leaver, {}});
  // A placement holds the type, x, y and an optional depth. With nullopt the layout sets no depth.
  f.screens()[1].placements = {{1, 0, 0, std::nullopt}};
  auto& w = f.start();
  w.create(0, 0, 0);
  w.create(1, 0, 0);
  f.log.clear();
  f.frame();
  EXPECT_EQ(f.events("update"), (Strings{"A#1", "B#2"})) << "later updates of the frame still run";
  EXPECT_EQ(f.events("draw"), (Strings{"A#1", "B#2"})) << "the old screen is drawn";
  EXPECT_EQ(w.screen(), 1);
  EXPECT_EQ(f.events("create"), (Strings{"B#3"}));
  EXPECT_EQ(f.events("screen_entry"), (Strings{"B#3"}));
  // One B is left: B#2 is not persistent and went with the old screen, so this is the placed B#3.
  ASSERT_EQ(w.all(1).size(), 1u);
  EXPECT_FALSE(w.exists(0));
}

TEST(FrameOrder, PersistentInstancesOutliveTheirScreen) {
  ProbeBehaviour leaver;
  leaver.update = [](rt::World& w, Probe&) { w.go_to(1); };
  WorldFixture f({leaver, {}});
  f.types()[1].persistent = true;
  auto& w = f.start();
  w.create(0, 0, 0);
  w.create(1, 0, 0);
  f.frame();
  EXPECT_FALSE(w.exists(0));
  ASSERT_TRUE(w.exists(1));
  // Id 2 proves that this is the instance made before the change, not a new one of the same type.
  EXPECT_EQ(w.first(1)->id, 2);
}

TEST(FrameOrder, ComingBackToTheScreenThatPlacedAPersistentInstanceMakesNoSecond) {
  WorldFixture f(test::plain(2));
  f.types()[1].persistent = true;
  f.screens()[0].placements = {{0, 0, 0, std::nullopt}, {1, 0, 0, std::nullopt}};
  auto& w = f.start(0);
  // Screen 0 is entered again twice, and its layout lists both types each time. The frame after
  // each go_to is needed, because the change takes effect at the end of a frame.
  for (rt::ScreenId s : {1, 0, 1, 0}) {
    w.go_to(s);
    f.frame();
  }
  EXPECT_EQ(w.all(1).size(), 1u);
  EXPECT_EQ(w.first(1)->id, 2) << "the first one made";
  EXPECT_EQ(w.all(0).size(), 1u) << "the others are made anew";
}

// All three instances stand at 0,0 under the press, so only being active separates B#3 from the
// two As. Deactivated instances are kept, not destroyed: activate_all brings both back.
TEST(FrameOrder, DeactivatedInstancesNeitherUpdateDrawNorExist) {
  WorldFixture f(test::plain(2));
  auto& w = f.start();
  w.create(0, 0, 0);
  w.create(0, 0, 0);
  w.create(1, 0, 0);
  w.deactivate_all(0);
  f.log.clear();
  f.frame(pressed_at(0, 0));
  EXPECT_EQ(f.events("update"), (Strings{"B#3"}));
  EXPECT_EQ(f.events("draw"), (Strings{"B#3"}));
  EXPECT_EQ(f.events("pressed"), (Strings{"B#3"}));
  EXPECT_FALSE(w.exists(0));
  EXPECT_EQ(w.first(0), nullptr);
  EXPECT_TRUE(w.all(0).empty());
  EXPECT_FALSE(w.point_over_any(0, 0, 0));
  w.activate_all(0);
  EXPECT_EQ(w.all(0).size(), 2u);
}

// A was created first, so it hides B before B's turn comes. Each phase therefore has to check that
// an instance is active when its turn comes, not just when the phase starts.
TEST(FrameOrder, DeactivationDuringAPhaseSkipsTheRestOfIt) {
  ProbeBehaviour hider;
  hider.update = [](rt::World& w, Probe&) { w.deactivate_all(1); };
  WorldFixture f({hider, {}});
  auto& w = f.start();
  w.create(0, 0, 0);
  w.create(1, 0, 0);
  f.log.clear();
  f.frame();
  EXPECT_EQ(f.events("update"), (Strings{"A#1"}));
  EXPECT_EQ(f.events("draw"), (Strings{"A#1"}));
}

TEST(FrameOrder, ReadingAFieldOfATypeReadsItsFirstActiveInstance) {
  WorldFixture f(test::plain(1));
  auto& w = f.start();
  auto* first = w.create_as<Probe>(0, 0, 0);
  auto* second = w.create_as<Probe>(0, 0, 0);
  first->value = 1;
  second->value = 2;
  EXPECT_EQ(w.first_as<Probe>(0)->value, 1);
  w.each<Probe>(0, [](Probe& p) { p.value = 7; });  // writing it writes every instance
  EXPECT_EQ(first->value, 7);
  EXPECT_EQ(second->value, 7);
  first->value = 1;
  w.create(0, 0, 0);
  // Deactivating and reactivating must not reorder the instances: the oldest one is still found
  // first afterwards, ahead of the second and the one just made.
  w.deactivate_all(0);
  w.activate_all(0);
  EXPECT_EQ(w.first_as<Probe>(0), first);
}

// A timer set to 3 at creation fires in the third frame. It then rests at -1, which is why frames
// 4 to 6 add nothing to the list.
TEST(Timers, CountFramesAndFireOnceBeforeTheUpdates) {
  ProbeBehaviour t;
  t.create = [](rt::World&, Probe& p) { p.timer = 3; };
  WorldFixture f({t});
  auto& w = f.start();
  w.create(0, 0, 0);
  std::vector<long> fired;
  for (int i = 0; i < 6; ++i) {
    f.log.clear();
    f.frame();
    if (!f.events("timer").empty()) {
      fired.push_back(w.frames_run());
      // The log was cleared before this frame, so its first entry shows the timer running ahead of
      // the update.
      EXPECT_EQ(f.log.front(), "timer A#1");
    }
  }
  EXPECT_EQ(fired, (std::vector<long>{3}));
  EXPECT_EQ(w.first(0)->timer, -1);
}

// Each stage finishes for all placed instances before the next begins, so an app_start handler can
// already find instances placed after its own. The screen's own step runs between app_start and
// screen_entry.
TEST(StartSequence, CreationThenAppStartThenScreenStepThenEntry) {
  WorldFixture f(test::plain(2));
  f.screens()[0].placements = {{0, 0, 0, std::nullopt}, {1, 0, 0, 7}};
  f.screens()[0].on_create = [&f](rt::World&) { f.log.push_back("screen step"); };
  auto& w = f.start();
  EXPECT_EQ(f.log, (Strings{"create A#1", "create B#2", "app_start A#1", "app_start B#2", "screen step",
                            "screen_entry A#1", "screen_entry B#2"}));
  EXPECT_EQ(w.first(1)->depth, 7) << "a layout may set the depth";
}

TEST(StartSequence, RestartDiscardsEverythingAndStartsAgainQuietly) {
  ProbeBehaviour restarter;
  restarter.update = [](rt::World& w, Probe& p) {
    // frames_run already counts the current frame during updates: it is 1 in the first, which
    // leaves for screen 1, and 2 in the second, which restarts.
    if (w.frames_run() == 2) w.restart();
    if (w.frames_run() == 1) {
      w.go_to(1);
      p.value = 1;
    }
  };
  WorldFixture f({restarter, {}});
  f.types()[1].persistent = true;
  f.screens()[0].placements = {{0, 0, 0, std::nullopt}, {1, 0, 0, std::nullopt}};
  f.screens()[1].placements = {{0, 0, 0, std::nullopt}};
  auto& w = f.start();
  f.frame();  // to screen 1; B lives on
  ASSERT_EQ(w.screen(), 1);
  // The voice and the centred alignment are set up so that the checks below can tell a restart
  // that clears them from one that leaves them alone.
  f.audio().play("beep", 1);
  f.canvas().state().halign = platform::HAlign::centre;
  f.log.clear();
  f.frame();
  EXPECT_EQ(w.screen(), 0);
  // Ids go on counting through a restart: A#1 and B#2 at the start, A#3 on screen 1, then A#4 and
  // B#5 back on screen 0.
  EXPECT_EQ(f.events("app_start"), (Strings{"A#4", "B#5"})) << "the persistent instance is made anew too";
  EXPECT_TRUE(f.audio().voices().empty());
  EXPECT_EQ(f.canvas().state().halign, platform::HAlign::left);
}

// end() lets the current frame finish, draws included. Calling frame() after that runs nothing, so
// the log stays empty.
TEST(StartSequence, EndStopsTheFrames) {
  ProbeBehaviour ender;
  ender.update = [](rt::World& w, Probe&) { w.end(); };
  WorldFixture f({ender});
  auto& w = f.start();
  w.create(0, 0, 0);
  f.frame();
  EXPECT_TRUE(w.ended());
  EXPECT_EQ(f.events("draw").size(), 1u) << "the frame that ends still draws";
  f.log.clear();
  f.frame();
  EXPECT_TRUE(f.log.empty());
}

// The left and top edges belong to the box, the right and bottom ones do not: 90,95 hits A and
// 110,100 misses. For the masked strip the mask counts, so 205,205 misses B although it is beyond
// B's position.
TEST(Pointer, EventsFollowTheHitBoxOfTheStripAndItsOrigin) {
  WorldFixture f(test::plain(2));
  f.types()[1].sprite = "masked";
  auto& w = f.start();
  w.create(0, 100, 100);  // box 20x10 with origin (10,5): x 90..110, y 95..105
  w.create(1, 200, 200);  // mask (10,20)-(30,40): x 210..230, y 220..240
  struct Case {
    double x, y;
    Strings pressed;
  } cases[] = {{90, 95, {"A#1"}},   {109.9, 104.9, {"A#1"}}, {110, 100, {}},     {100, 94, {}},
               {210, 220, {"B#2"}}, {205, 205, {}},          {229, 239, {"B#2"}}};
  for (const Case& c : cases) {
    f.log.clear();
    f.frame(pressed_at(c.x, c.y));
    EXPECT_EQ(f.events("pressed"), c.pressed) << c.x << "," << c.y;
    EXPECT_EQ(f.events("held"), c.pressed);
  }
  // On the release frame held is false, so the instance under the pointer gets released without a
  // further held event.
  rt::Input up;
  up.x = 100;
  up.y = 100;
  up.released = true;
  f.log.clear();
  f.frame(up);
  EXPECT_EQ(f.events("released"), (Strings{"A#1"}));
  EXPECT_TRUE(f.events("held").empty());
}

// The instances under the pointer are found once, before any pointer event
// of the frame: one that a handler moves under the finger gets no event in
// that frame, one that a handler moves away keeps its events.
TEST(Pointer, InstancesUnderThePointerAreFoundBeforeAnyEvent) {
  ProbeBehaviour mover;
  mover.pressed = [](rt::World& w, Probe& self) {
    for (rt::Instance* other : w.all(1)) other->x = 100;  // B under the finger
    self.x = 300;                                         // and A away from it
  };
  WorldFixture f({mover, {}});
  auto& w = f.start();
  w.create(0, 100, 100);
  w.create(1, 200, 100);
  f.log.clear();
  f.frame(pressed_at(100, 100));
  EXPECT_EQ(f.events("pressed"), (Strings{"A#1"}));
  EXPECT_EQ(f.events("held"), (Strings{"A#1"}));
  f.log.clear();
  // A now stands at 300 with its box from 290 to 310, so this press at 100 no longer reaches it.
  f.frame(pressed_at(100, 100));
  EXPECT_EQ(f.events("pressed"), (Strings{"B#2"})) << "the next frame finds B";
}

// An instance destroyed in its update is already left out of that frame's draws, and by the end of
// the frame it is gone from the instance list.
TEST(Pointer, DestroyedInstancesGoAtTheEndOfTheFrame) {
  ProbeBehaviour self_removing;
  self_removing.update = [](rt::World& w, Probe& p) { w.destroy(&p); };
  WorldFixture f({self_removing, {}});
  auto& w = f.start();
  w.create(0, 0, 0);
  w.create(1, 0, 0);
  f.log.clear();
  f.frame();
  EXPECT_EQ(f.events("draw"), (Strings{"B#2"}));
  EXPECT_EQ(w.instances().size(), 1u);
}

TEST(Services, AdReportsArriveBetweenFrames) {
  struct Listener : rt::Instance {
    std::vector<std::pair<long, std::string>>* seen;
    void ad_report(rt::World& w, const platform::AdReport& r) override {
      seen->emplace_back(w.frames_run(), std::get<std::string>(r.at("type")));
    }
  };
  // The listeners write here through a raw pointer, so the vector is declared before the fixture
  // and outlives the world that owns them.
  std::vector<std::pair<long, std::string>> seen;
  WorldFixture f(test::plain(0));
  // plain(0) supplies no types, so the listener becomes type 0. The factory sets its pointer
  // before handing it over, as ad_report uses it unchecked.
  f.types().push_back(rt::ObjectType{"L", [&seen] {
                                       auto l = std::make_unique<Listener>();
                                       l->seen = &seen;
                                       return l;
                                     }});
  auto& w = f.start();
  w.create(0, 0, 0);
  f.frame();
  f.ads().queue_report({{"type", std::string("banne_load")}});
  EXPECT_TRUE(seen.empty()) << "nothing is delivered outside the frame loop";
  f.frame();
  ASSERT_EQ(seen.size(), 1u);
  // The stamp is 1 because the report is handed over at the start of the second frame() call,
  // before the frame counter moves on to 2.
  EXPECT_EQ(seen[0], (std::pair<long, std::string>{1, "banne_load"})) << "delivered before frame 2 runs";
}

}  // namespace
