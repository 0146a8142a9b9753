// The pointer of the window and the page: the mouse or the first finger,
// gathered between frames into what the next frame sees.
#include "platform/pointer_input.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using platform::PointerInput;
constexpr auto kMouse = PointerInput::kMouse;

// What the next frame should see. The three flags are independent: a press that is still down sets
// held and pressed together.
struct Expect {
  double x, y;
  bool held, pressed, released;
};

struct Case {
  std::string name;
  std::function<void(PointerInput&)> events;  // between two frames
  Expect frame;
};

// No case calls frame_done, so each one shows what has gathered before the first frame ends.
TEST(PointerInput, EventsBetweenFramesMakeOneFramesInput) {
  const Case cases[] = {
      {"mouse press", [](PointerInput& p) { p.down(kMouse, 60, 52); }, {60, 52, true, true, false}},
      {"a quick click: the press now, its release after the frame",
       [](PointerInput& p) {
         // The release is held back whole: the frame still sees held, and the position stays at
         // 10, 20 instead of moving to 12, 22.
         p.down(kMouse, 10, 20);
         p.up(kMouse, 12, 22);
       },
       {10, 20, true, true, false}},
      {"bare mouse hover moves the pointer",
       [](PointerInput& p) { p.move(kMouse, 5, 6); },
       {5, 6, false, false, false}},
      {"first finger holds the pointer", [](PointerInput& p) { p.down(7, 100, 200); }, {100, 200, true, true, false}},
      {"a second finger is ignored",
       [](PointerInput& p) {
         p.down(7, 100, 200);
         p.down(8, 300, 400);
         p.move(8, 310, 410);
         p.up(8, 310, 410);
       },
       {100, 200, true, true, false}},
      {"the mouse is ignored while a finger holds",
       [](PointerInput& p) {
         // Neither the mouse's move nor its release may reach the finger's hold, so the position
         // stays at 100, 200 and nothing is released.
         p.down(7, 100, 200);
         p.move(kMouse, 1, 1);
         p.up(kMouse, 1, 1);
       },
       {100, 200, true, true, false}},
      {"a finger is ignored while the mouse holds",
       [](PointerInput& p) {
         p.down(kMouse, 50, 50);
         p.down(7, 100, 200);
       },
       {50, 50, true, true, false}},
      {"a release with nothing held is no event",
       [](PointerInput& p) { p.up(kMouse, 9, 9); },
       {0, 0, false, false, false}},
      {"losing focus lets go",
       [](PointerInput& p) {
         // Unlike a normal release in the same frame, a cancel is not put off: pressed and
         // released are both set, held is already false, and the position stays where the finger
         // was.
         p.down(7, 100, 200);
         p.cancel();
       },
       {100, 200, false, true, true}},
  };
  for (const Case& c : cases) {
    // A new pointer for each case starts at 0, 0 with nothing held. That is why the release with
    // nothing held expects 0, 0: an ignored event does not move the pointer either.
    PointerInput p;
    c.events(p);
    const platform::Input& in = p.input();
    EXPECT_EQ(in.x, c.frame.x) << c.name;
    EXPECT_EQ(in.y, c.frame.y) << c.name;
    EXPECT_EQ(in.held, c.frame.held) << c.name;
    EXPECT_EQ(in.pressed, c.frame.pressed) << c.name;
    EXPECT_EQ(in.released, c.frame.released) << c.name;
  }
}

TEST(PointerInput, AQuickClicksReleaseComesInTheNextFrame) {
  PointerInput p;
  p.down(7, 10, 20);
  p.up(7, 12, 22);
  p.down(8, 300, 300);  // the first finger still holds until its release is seen
  // Ending the frame that saw the press brings in the delayed release with its own position, 12,
  // 22. The second finger's press at 300, 300 left no trace.
  p.frame_done();
  const platform::Input& in = p.input();
  EXPECT_EQ(in.x, 12);
  EXPECT_EQ(in.y, 22);
  EXPECT_FALSE(in.held);
  EXPECT_FALSE(in.pressed);
  EXPECT_TRUE(in.released);
  // The release also lasts one frame. Once it has been seen, the pointer has no holder and finger
  // 8 can press.
  p.frame_done();
  EXPECT_FALSE(p.input().released);
  p.down(8, 300, 300);
  EXPECT_TRUE(p.input().pressed) << "free again";
}

TEST(PointerInput, APressOutsideTheScreenIsNotTheApps) {
  // One point just past each edge: left, right, top and bottom. The screen takes x from 0 up to
  // but not including 480, and y from 0 up to but not including 800.
  for (auto [x, y] : {std::pair{-1.0, 400.0}, {480.0, 400.0}, {240.0, -0.5}, {240.0, 800.0}}) {
    PointerInput p;
    p.down(PointerInput::kMouse, x, y);
    EXPECT_FALSE(p.input().pressed) << x << ", " << y;
    // The refused press never took hold, so letting go of it must not report a release.
    p.up(PointerInput::kMouse, x, y);
    EXPECT_FALSE(p.input().released);
  }
  PointerInput p;
  p.down(PointerInput::kMouse, 479, 799);
  EXPECT_TRUE(p.input().pressed) << "the last pixel is the screen's";
}

TEST(PointerInput, EdgesLastOneFrameHoldAndPositionStay) {
  PointerInput p;
  p.down(7, 100, 200);
  p.key(platform::Key::Escape);
  EXPECT_TRUE(p.input().key(platform::Key::Escape));
  p.frame_done();
  EXPECT_FALSE(p.input().pressed);
  EXPECT_FALSE(p.input().key(platform::Key::Escape));
  EXPECT_TRUE(p.input().held);
  p.move(7, 120, 210);  // a drag
  p.frame_done();
  EXPECT_EQ(p.input().x, 120);
  // The press was seen in an earlier frame, so this release shows at once instead of waiting for
  // frame_done as a quick click's does.
  p.up(7, 130, 220);
  EXPECT_TRUE(p.input().released);
  p.frame_done();
  // Once the finger is up, a new finger takes the pointer.
  p.down(9, 1, 2);
  EXPECT_TRUE(p.input().pressed);
  EXPECT_EQ(p.input().x, 1);
}

}  // namespace
