/*
 * Holds the course data as plain numbers, with no scene objects made here. Small helpers fill in
 * one Trap each and leave the other fields at the struct's defaults, so a saw keeps a range of
 * 2.4. Courses() assembles the table on its first call and then returns the same one by reference.
 */
#include "minigames/runner/scenes/RunnerCourses.h"

namespace runner {

namespace {

using K = Trap::Kind;

Trap BarAt(float z, float x, float length = 4.4f) { return Trap{K::Bar, z, x, length}; }
Trap SawAt(float z, float x, bool slide, float speed = 3) {
  Trap t{K::Saw, z, x, 2.2f};
  t.slide = slide;
  t.speed = speed;
  return t;
}
Trap PushAt(float z, float side, float force = 30, float lift = 0.4f) {
  Trap t{K::Pusher, z, side};
  t.force = force;
  t.lift = lift;
  return t;
}

// The crowd around the start: ranks beside and just behind the player's spot at x = 0.
std::vector<engine::Vector3> Crowd(int count) {
  // Count must not exceed the 14 spots listed, as the range is copied by pointer; Course_1 uses
  // them all.
  static const engine::Vector3 spots[] = {{-2.6f, 0, 0.5f}, {2.6f, 0, 0.5f}, {-1.3f, 0, -1.2f}, {1.3f, 0, -1.2f},
                                          {-2.8f, 0, -2.6f}, {0, 0, -2.8f}, {2.8f, 0, -2.6f}, {-1.4f, 0, -4.2f},
                                          {1.4f, 0, -4.2f}, {-2.6f, 0, 2.2f}, {2.6f, 0, 2.2f}, {-2.8f, 0, -5.6f},
                                          {0, 0, -5.8f}, {2.8f, 0, -5.6f}};
  return {spots, spots + count};
}

}  // namespace

const std::vector<CourseLayout>& Courses() {
  static const std::vector<CourseLayout> courses = [] {
    std::vector<CourseLayout> c(3);
    // The same spacing holds in all three courses: gaps are 5 long, a checkpoint lies 2 past the
    // start of each island after the first (27 gives 29), and the finish lies 8 before the last
    // island's end (134 gives 126).
    c[0].name = "Course_0";
    c[0].islands = {{-8, 22}, {27, 64}, {69, 112}, {117, 134}};
    c[0].traps = {PushAt(14, 1),       BarAt(36, -3.5f), SawAt(46, 0, true), PushAt(55, -1),
                  BarAt(79, 3.5f),     SawAt(88, -1.5f, true, 2.5f), BarAt(97, -3.5f), PushAt(105, 1, 34, 1)};
    c[0].checkpoints = {29, 71, 119};
    c[0].finishZ = 126;
    c[0].bots = Crowd(12);

    c[1].name = "Course_1";
    c[1].islands = {{-8, 18}, {23, 60}, {65, 104}, {109, 146}, {151, 166}};
    c[1].traps = {SawAt(10, 0, true, 2.5f), BarAt(32, 3.5f),   SawAt(42, 1, true), PushAt(51, 1),
                  BarAt(74, -3.5f),         SawAt(82, 0, false), SawAt(92, 0, true, 3.5f), PushAt(99, -1, 34, 1),
                  BarAt(118, 0, 5.2f),      SawAt(128, -1, true), PushAt(137, 1)};
    c[1].checkpoints = {25, 67, 111, 153};
    c[1].finishZ = 158;
    c[1].bots = Crowd(14);

    c[2].name = "Course_2";
    c[2].islands = {{-8, 20}, {25, 58}, {63, 100}, {105, 140}, {145, 160}};
    c[2].traps = {PushAt(12, -1), BarAt(33, -3.5f), BarAt(42, 3.5f), SawAt(51, 0, true, 3),
                  PushAt(71, 1, 34, 1), BarAt(80, 0, 5.2f), SawAt(91, 1.5f, true, 3.5f),
                  BarAt(114, 3.5f), PushAt(122, -1), SawAt(131, 0, true, 4)};
    c[2].checkpoints = {27, 65, 107, 147};
    c[2].finishZ = 152;
    c[2].bots = Crowd(10);
    return c;
  }();
  return courses;
}

}  // namespace runner
