/*
 * Makes humanoid animation clips from formulas instead of recorded keys and finds one for a given
 * state name. Each pose function takes a time in seconds and writes bone rotations and a hips
 * offset, built from sine waves and eased ramps. Library wraps these functions in clips once, on
 * first use, and later calls share the same clip objects. Get lower-cases the name, then tries
 * clip names, aliases, numbered poses and finally keywords, so an unknown name still ends at the
 * idle clip. Within a pose function order matters: Set replaces a bone's rotation and Add builds
 * on it, so Add has to follow Set.
 */
#include "engine/anim/HumanClips.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>
#include <string>

namespace engine {

namespace {

using B = HumanBone;

// Bone rotations follow the engine's Euler rule (degrees; Z, then X, then Y). For a limb that
// hangs down, +X swings it backwards, -X forwards; +Z swings it towards +x (the character's
// right). For the spine, +X leans forward; for the head, +X looks down.
void Set(SkeletonPose& p, B b, float x, float y = 0, float z = 0) { p[b] = Quaternion::Euler(x, y, z); }
// Multiplies on the right, so the extra turn is applied in the bone's already rotated frame. It
// keeps what Set wrote earlier; a Set on the same bone afterwards would discard it.
void Add(SkeletonPose& p, B b, float x, float y = 0, float z = 0) { p[b] = p[b] * Quaternion::Euler(x, y, z); }

constexpr float kTau = 6.28318530718f;
// Phase is counted in whole turns, not radians: 0.25 gives a cosine, 0.5 the opposite sign. For a
// seamless loop the clip length should be a whole number of periods, as with the 1.8 s pull clip
// and its 0.9 s heave.
float Wave(float t, float period, float phase = 0) { return std::sin(kTau * (t / period + phase)); }
// 0 before a, 1 after b, eased in between.
float Ease(float t, float a, float b) { return Mathf::SmoothStep(0, 1, (t - a) / (b - a)); }
// Does not clamp t; callers here pass factors that already lie between 0 and 1.
float Mix(float a, float b, float t) { return a + (b - a) * t; }

// Arms a little away from the body, elbows soft: the base of most standing clips.
void Stand(SkeletonPose& p, float armOut = 7, float elbow = -10) {
  // Left and right need opposite Z signs to move both arms outwards, while an X angle has the same
  // meaning on both sides.
  Set(p, B::LeftUpperArm, 0, 0, -armOut);
  Set(p, B::RightUpperArm, 0, 0, armOut);
  Set(p, B::LeftLowerArm, elbow, 0, 0);
  Set(p, B::RightLowerArm, elbow, 0, 0);
}

// Layers a small 2.4 s sway over a finished pose, so call it after the Set calls for the spine,
// chest, arms and head. The head turns back by 1 degree against the 1.5 and 1 of spine and chest,
// which damps its nodding. Clips using it are 2.4 s long, one full breath.
void Breathe(SkeletonPose& p, float t, float amount = 1) {
  float w = Wave(t, 2.4f);
  Add(p, B::Spine, 1.5f * w * amount);
  Add(p, B::Chest, 1.0f * w * amount);
  Add(p, B::LeftUpperArm, 0, 0, -1.5f * w * amount);
  Add(p, B::RightUpperArm, 0, 0, 1.5f * w * amount);
  Add(p, B::Head, -1.0f * w * amount);
}

// Hands on the waist: upper arm out, forearm folded back in.
void Akimbo(SkeletonPose& p, bool left, bool right) {
  if (left) {
    Set(p, B::LeftUpperArm, 8, 0, -42);
    Set(p, B::LeftLowerArm, 0, 0, 100);
  }
  if (right) {
    Set(p, B::RightUpperArm, 8, 0, 42);
    Set(p, B::RightLowerArm, 0, 0, -100);
  }
}

void Idle(float t, SkeletonPose& p) {
  Stand(p);
  Set(p, B::Spine, 2);
  Set(p, B::LeftUpperLeg, 0, 0, -2);
  Set(p, B::RightUpperLeg, 0, 0, 2);
  Breathe(p, t);
  // The hips sink between 0 and 0.008 in step with the breath and never rise above the rest
  // height.
  p.hipsOffset.y = -0.004f * (1 + Wave(t, 2.4f));
}

void IdleInGame(float t, SkeletonPose& p) {
  // Ready to run: knees bent, leaning in, arms out.
  Stand(p, 14, -35);
  // Add rather than Set, so the outward angle of 14 from Stand survives the forward tilt.
  Add(p, B::LeftUpperArm, -15);
  Add(p, B::RightUpperArm, -15);
  Set(p, B::Spine, 10);
  Set(p, B::LeftUpperLeg, -18, 0, -4);
  Set(p, B::RightUpperLeg, -18, 0, 4);
  Set(p, B::LeftLowerLeg, 28);
  Set(p, B::RightLowerLeg, 28);
  // Cancels the bend above it: thigh -18, shin +28 and foot -10 sum to 0 about X, so the sole
  // stays level.
  Set(p, B::LeftFoot, -10);
  Set(p, B::RightFoot, -10);
  Breathe(p, t, 1.5f);
  p.hipsOffset.y = -0.045f;
}

// Shared gait for walking and running; one period covers a step with each leg. The sine s places
// the legs in opposition, and the cosine c tells which one is moving forward. At t = 0 both thighs
// are vertical, c is 1 and the left leg is swinging forward with its knee at its deepest fold, 6 +
// 32 = 38 degrees in Walk. A quarter period later the left thigh is furthest forward and that knee
// is back at 6.
void Stride(float t, SkeletonPose& p, float period, float legSwing, float knee, float armSwing, float elbow,
            float lean, float bob) {
  float s = Wave(t, period);
  float c = Wave(t, period, 0.25f);
  Set(p, B::LeftUpperLeg, -legSwing * s);
  Set(p, B::RightUpperLeg, legSwing * s);
  // The knee folds while the leg swings forward.
  Set(p, B::LeftLowerLeg, 6 + knee * Mathf::Max(0.0f, c));
  Set(p, B::RightLowerLeg, 6 + knee * Mathf::Max(0.0f, -c));
  Set(p, B::LeftFoot, -6 * s);
  Set(p, B::RightFoot, 6 * s);
  // Each arm has the opposite sign to the leg on its side, so the left arm goes back as the left
  // leg comes forward.
  Set(p, B::LeftUpperArm, armSwing * s, 0, -8);
  Set(p, B::RightUpperArm, -armSwing * s, 0, 8);
  Set(p, B::LeftLowerArm, elbow);
  Set(p, B::RightLowerArm, elbow);
  // The yaw of hips, spine and head sums to zero (5 - 7 + 2), so the body twists while the face
  // keeps pointing ahead.
  Set(p, B::Hips, 0, 5 * s, 0);
  Set(p, B::Spine, lean, -7 * s, 0);
  Set(p, B::Head, -lean * 0.5f, 2 * s, 0);
  // Runs at half the period, so the body dips once per step. The value goes from 0 with the legs
  // together to -bob with them furthest apart: for Walk, 0 at t = 0 and -0.03 at t = 0.25.
  p.hipsOffset.y = bob * (Wave(t, period * 0.5f, 0.25f) - 1) * 0.5f;
}

// The period passed here and in Run has to match the length in kClips (1.0 and 0.6), or the loop
// would jump at its end.
void Walk(float t, SkeletonPose& p) { Stride(t, p, 1.0f, 24, 32, 20, -18, 3, 0.03f); }
void Run(float t, SkeletonPose& p) { Stride(t, p, 0.6f, 42, 70, 45, -85, 13, 0.06f); }

void Jump(float t, SkeletonPose& p) {
  // Crouch, then spring up with the arms thrown up and the legs tucked.
  float crouch = Ease(t, 0, 0.12f) * (1 - Ease(t, 0.12f, 0.24f));
  // Starts just as the crouch peaks at 0.12 s, so the two blend into each other: the crouch is
  // gone by 0.24 s and the airborne pose is full from 0.3 s to the end at 0.6 s.
  float air = Ease(t, 0.12f, 0.3f);
  Set(p, B::LeftUpperArm, Mix(25 * crouch, -150, air), 0, -15);
  Set(p, B::RightUpperArm, Mix(25 * crouch, -150, air), 0, 15);
  Set(p, B::LeftLowerArm, -20);
  Set(p, B::RightLowerArm, -20);
  Set(p, B::Spine, 18 * crouch - 6 * air);
  Set(p, B::Head, -8 * air);
  float thigh = -40 * crouch - 35 * air;
  Set(p, B::LeftUpperLeg, thigh, 0, -4);
  Set(p, B::RightUpperLeg, thigh * 0.6f, 0, 4);
  Set(p, B::LeftLowerLeg, 70 * crouch + 60 * air);
  Set(p, B::RightLowerLeg, 70 * crouch + 40 * air);
  // Only the crouch moves the hips; the pose itself adds no height for the leap.
  p.hipsOffset.y = -0.14f * crouch;
}

void Fall(float t, SkeletonPose& p) {
  float w = Wave(t, 0.8f);
  // Half a turn of phase makes w2 the negative of w, so left and right limbs move in opposition.
  float w2 = Wave(t, 0.8f, 0.5f);
  Set(p, B::LeftUpperArm, -130 + 25 * w, 0, -35);
  Set(p, B::RightUpperArm, -130 + 25 * w2, 0, 35);
  Set(p, B::LeftLowerArm, -25);
  Set(p, B::RightLowerArm, -25);
  Set(p, B::Spine, -8);
  Set(p, B::Head, -15);
  Set(p, B::LeftUpperLeg, -25 * w, 0, -8);
  Set(p, B::RightUpperLeg, -25 * w2, 0, 8);
  Set(p, B::LeftLowerLeg, 30 + 15 * w2);
  Set(p, B::RightLowerLeg, 30 + 15 * w);
}

void Land(float t, SkeletonPose& p) {
  // From a deep squat back to standing.
  float k = 1 - Ease(t, 0.05f, 0.5f);
  // As k falls to 0 this becomes Stand's own default, 7 and -10, and the spine ends at the 2
  // degrees Idle uses, so the clip finishes close to the idle pose.
  Stand(p, Mix(7, 28, k), -10 - 20 * k);
  Add(p, B::LeftUpperArm, -35 * k);
  Add(p, B::RightUpperArm, -35 * k);
  Set(p, B::Spine, 2 + 22 * k);
  Set(p, B::LeftUpperLeg, -55 * k, 0, -6 * k);
  Set(p, B::RightUpperLeg, -55 * k, 0, 6 * k);
  Set(p, B::LeftLowerLeg, 85 * k);
  Set(p, B::RightLowerLeg, 85 * k);
  // Thigh -55, shin 85 and foot -30 sum to 0 for any k, which keeps the soles level all the way
  // up.
  Set(p, B::LeftFoot, -30 * k);
  Set(p, B::RightFoot, -30 * k);
  p.hipsOffset.y = -0.24f * k;
}

void Dead(float t, SkeletonPose& p) {
  // Falls back over a second and stays lying on its back, limbs spread.
  float k = Ease(t, 0, 0.7f);
  // Tips the body through the hips, while the other bones only spread the limbs. Everything scales
  // with k, so the pose starts neutral and holds from 0.7 s to the end of the clip at 1 s.
  Set(p, B::Hips, -88 * k);
  Set(p, B::Spine, -4 * k);
  Set(p, B::Head, -10 * k, 25 * k, 0);
  Set(p, B::LeftUpperArm, -20 * k, 0, -75 * k);
  Set(p, B::RightUpperArm, -10 * k, 0, 60 * k);
  Set(p, B::LeftLowerArm, -25 * k);
  Set(p, B::RightLowerArm, -40 * k);
  Set(p, B::LeftUpperLeg, 0, 0, -12 * k);
  Set(p, B::RightUpperLeg, -20 * k, 0, 10 * k);
  Set(p, B::RightLowerLeg, 30 * k);
  Set(p, B::LeftFoot, 20 * k);
  Set(p, B::RightFoot, 20 * k);
  // Lying down, the hips rest a body's thickness above the ground.
  p.hipsOffset = Vector3(0, -0.72f * k, -0.05f * k);
}

void Win(float t, SkeletonPose& p) {
  // The absolute value folds the sine into two hops per second, with peaks at 0.25 and 0.75 s. At
  // hop = 0 the knees are bent 25 degrees and the hips are at -0.03; at hop = 1 the legs are
  // straight and the hips at +0.07.
  float hop = std::fabs(Wave(t, 1.0f));
  Set(p, B::LeftUpperArm, -150 - 25 * hop, 0, -28);
  Set(p, B::RightUpperArm, -150 - 25 * hop, 0, 28);
  Set(p, B::LeftLowerArm, -25 + 15 * hop);
  Set(p, B::RightLowerArm, -25 + 15 * hop);
  Set(p, B::Spine, -5);
  Set(p, B::Head, -12);
  float knee = 25 * (1 - hop);
  Set(p, B::LeftUpperLeg, -knee * 0.6f, 0, -4);
  Set(p, B::RightUpperLeg, -knee * 0.6f, 0, 4);
  Set(p, B::LeftLowerLeg, knee);
  Set(p, B::RightLowerLeg, knee);
  p.hipsOffset.y = 0.07f * hop - 0.03f * (1 - hop);
}

void Dance(float t, SkeletonPose& p) {
  // Hips swaying, arms waving in turn, a bounce on every beat.
  float s = Wave(t, 1.6f);
  // Four beats fit in one 1.6 s sway, so both waves return to their start together when the clip
  // loops.
  float beat = Wave(t, 0.4f);
  float lift = 0.5f + 0.5f * s;
  Set(p, B::Hips, 0, 10 * s, 6 * s);
  Set(p, B::Spine, 4, -6 * s, -10 * s);
  Set(p, B::Head, 6 * beat, 0, 5 * s);
  Set(p, B::LeftUpperArm, Mix(-20, -160, lift), 0, -30);
  Set(p, B::RightUpperArm, Mix(-160, -20, lift), 0, 30);
  Set(p, B::LeftLowerArm, -40 - 20 * beat);
  Set(p, B::RightLowerArm, -40 + 20 * beat);
  // The positive half of the beat bends the left knee and the negative half the right; the other
  // knee rests at 12 degrees meanwhile.
  float kl = 12 + 14 * Mathf::Max(0.0f, beat);
  float kr = 12 + 14 * Mathf::Max(0.0f, -beat);
  Set(p, B::LeftUpperLeg, -kl * 0.5f, 0, -5);
  Set(p, B::RightUpperLeg, -kr * 0.5f, 0, 5);
  Set(p, B::LeftLowerLeg, kl);
  Set(p, B::RightLowerLeg, kr);
  p.hipsOffset = Vector3(0.05f * s, -0.02f - 0.02f * std::fabs(beat), 0);
}

void Dance2(float t, SkeletonPose& p) {
  // Fists pumping up in turn, knees bouncing.
  float s = Wave(t, 0.8f);
  // Splits one wave into two pulses that are never above zero at the same time, so one fist pumps
  // while the other waits at -60.
  float up = Mathf::Max(0.0f, s);
  float down = Mathf::Max(0.0f, -s);
  Set(p, B::LeftUpperArm, -60 - 100 * up, 0, -20);
  Set(p, B::RightUpperArm, -60 - 100 * down, 0, 20);
  Set(p, B::LeftLowerArm, -90 + 70 * up);
  Set(p, B::RightLowerArm, -90 + 70 * down);
  // Shifted by a quarter turn against the pumps: the knees are straight when a fist is at the top
  // and bent most as the arms change over.
  float bounce = std::fabs(Wave(t, 0.8f, 0.25f));
  Set(p, B::Spine, 6, 12 * s, 0);
  Set(p, B::Head, 8 * bounce - 4, -8 * s, 0);
  Set(p, B::LeftUpperLeg, -10 * bounce, 0, -8);
  Set(p, B::RightUpperLeg, -10 * bounce, 0, 8);
  Set(p, B::LeftLowerLeg, 22 * bounce);
  Set(p, B::RightLowerLeg, 22 * bounce);
  p.hipsOffset.y = -0.04f * bounce;
}

// Writes only the legs and the hips height, so it can follow the arm and spine code without
// disturbing it. It does overwrite hipsOffset.y, so a caller wanting another height sets it
// afterwards, as Ulti does.
void FightStance(SkeletonPose& p) {
  Set(p, B::LeftUpperLeg, -16, 0, -6);
  Set(p, B::RightUpperLeg, 10, 0, 6);
  Set(p, B::LeftLowerLeg, 18);
  Set(p, B::RightLowerLeg, 20);
  p.hipsOffset.y = -0.03f;
}

void Attack(float t, SkeletonPose& p) {
  // A swing from over the head down in front.
  float up = Ease(t, 0, 0.3f);
  float strike = Ease(t, 0.3f, 0.45f);
  float back = Ease(t, 0.55f, 0.8f);
  // Nested mixes chain the phases, since a later ramp is still 0 while an earlier one runs. The
  // arm goes from -10 to -170 at 0.3 s, reaches -35 at 0.45 s, holds until 0.55 s and is back at
  // -10 by 0.8 s. Twist and lean follow the same ramps, so the looping clip ends where it began.
  float arm = Mix(Mix(-10, -170, up), -35, strike);
  arm = Mix(arm, -10, back);
  float twist = Mix(Mix(0, -18, up), 22, strike);
  twist = Mix(twist, 0, back);
  float lean = Mix(Mix(0, -6, up), 16, strike);
  lean = Mix(lean, 0, back);
  Set(p, B::RightUpperArm, arm, 0, 12);
  // The elbow opens from -30 to -10 for the strike and folds again as back rises.
  Set(p, B::RightLowerArm, -30 + 20 * strike * (1 - back));
  Set(p, B::LeftUpperArm, -20, 0, -25);
  Set(p, B::LeftLowerArm, -45);
  Set(p, B::Spine, lean, twist, 0);
  Set(p, B::Head, -lean * 0.4f, -twist * 0.5f, 0);
  FightStance(p);
}

void Ulti(float t, SkeletonPose& p) {
  // A whirl, arms out.
  Set(p, B::Hips, 0, 360 * (t / 0.8f), 0);
  // The turn above reaches 360 degrees at 0.8 s, the clip's length, so the loop restarts facing
  // the same way. Changing either number alone would make it snap.
  Set(p, B::LeftUpperArm, -10, 0, -88);
  Set(p, B::RightUpperArm, -10, 0, 88);
  Set(p, B::LeftLowerArm, -10);
  Set(p, B::RightLowerArm, -10);
  Set(p, B::Spine, 6);
  FightStance(p);
  p.hipsOffset.y = -0.06f;
}

void Guard(SkeletonPose& p) {
  Set(p, B::LeftUpperArm, -55, 0, -12);
  Set(p, B::RightUpperArm, -55, 0, 12);
  Set(p, B::LeftLowerArm, -105);
  Set(p, B::RightLowerArm, -105);
}

void Punch(float t, SkeletonPose& p) {
  Guard(p);
  // Product of a rising and a falling ramp: 0 until 0.08 s, 1 from 0.18 to 0.26 s, 0 again from
  // 0.45 s, just before the 0.5 s clip repeats.
  float jab = Ease(t, 0.08f, 0.18f) * (1 - Ease(t, 0.26f, 0.45f));
  // Replaces the right arm that Guard set; with jab at 0 the angles equal Guard's (-55, 12 and
  // -105), so the punch starts and ends in the guard. The left arm stays up throughout.
  Set(p, B::RightUpperArm, Mix(-55, -88, jab), 0, 12 * (1 - jab));
  Set(p, B::RightLowerArm, Mix(-105, -5, jab));
  Set(p, B::Spine, 8 + 6 * jab, -22 * jab, 0);
  Set(p, B::Head, 0, 12 * jab, 0);
  FightStance(p);
}

void Push(float t, SkeletonPose& p) {
  // The arms are fully out from 0.3 to 0.45 s and back at exactly 0.7 s, the clip's end. This pose
  // sets its own legs, because the lunge grows with the shove.
  float shove = Ease(t, 0.1f, 0.3f) * (1 - Ease(t, 0.45f, 0.7f));
  Set(p, B::LeftUpperArm, Mix(-55, -85, shove), 0, -10);
  Set(p, B::RightUpperArm, Mix(-55, -85, shove), 0, 10);
  Set(p, B::LeftLowerArm, Mix(-90, -5, shove));
  Set(p, B::RightLowerArm, Mix(-90, -5, shove));
  Set(p, B::Spine, 8 + 14 * shove);
  Set(p, B::LeftUpperLeg, -10 - 20 * shove);
  Set(p, B::LeftLowerLeg, 15 + 10 * shove);
  Set(p, B::RightUpperLeg, 5 + 15 * shove);
  Set(p, B::RightLowerLeg, 15);
  p.hipsOffset.y = -0.03f;
}

void Pull(float t, SkeletonPose& p) {
  // Leaning back on a rope held in front, heaving.
  float heave = Wave(t, 0.9f);
  // The spine swings between -12 and -24. As it leans back furthest, the arms come 8 degrees
  // closer to the body and the right knee bends to 38, so the whole body joins the heave.
  Set(p, B::Spine, -18 - 6 * heave);
  Set(p, B::Chest, -4);
  Set(p, B::Head, 10);
  Set(p, B::LeftUpperArm, -70 + 8 * heave, 0, -6);
  Set(p, B::RightUpperArm, -66 + 8 * heave, 0, 6);
  Set(p, B::LeftLowerArm, -30);
  Set(p, B::RightLowerArm, -30);
  Set(p, B::LeftUpperLeg, -35, 0, -4);
  Set(p, B::LeftLowerLeg, 25);
  Set(p, B::RightUpperLeg, 8, 0, 4);
  Set(p, B::RightLowerLeg, 30 + 8 * heave);
  p.hipsOffset = Vector3(0, -0.08f, -0.05f);
}

void Slip(float t, SkeletonPose& p) {
  float w = Wave(t, 0.5f);
  Set(p, B::Spine, -25);
  Set(p, B::Head, -15);
  Set(p, B::LeftUpperArm, -100 + 30 * w, 0, -50);
  // The opposite sign of w makes the arms flail in turn: at w = 1 the left is at -70 and the right
  // at -130.
  Set(p, B::RightUpperArm, -100 - 30 * w, 0, 50);
  Set(p, B::LeftUpperLeg, -55);
  Set(p, B::LeftLowerLeg, 20);
  Set(p, B::RightLowerLeg, 35);
  p.hipsOffset.y = -0.1f;
}

void Sit(float t, SkeletonPose& p) {
  Set(p, B::LeftUpperLeg, -88, 0, -5);
  Set(p, B::RightUpperLeg, -88, 0, 5);
  // Undoes the thigh's -88, so the shins hang straight down from a level seat.
  Set(p, B::LeftLowerLeg, 88);
  Set(p, B::RightLowerLeg, 88);
  Set(p, B::LeftUpperArm, -40, 0, -6);
  Set(p, B::RightUpperArm, -40, 0, 6);
  Set(p, B::LeftLowerArm, -25);
  Set(p, B::RightLowerArm, -25);
  Set(p, B::Spine, 6);
  Breathe(p, t);
  p.hipsOffset.y = -0.38f;
}

void IdleArmy(float t, SkeletonPose& p) {
  // A rifle held across the chest.
  Set(p, B::RightUpperArm, -35, 0, 18);
  Set(p, B::RightLowerArm, -75, -30, 0);
  Set(p, B::LeftUpperArm, -50, 0, -10);
  Set(p, B::LeftLowerArm, -60, 35, 0);
  Set(p, B::LeftUpperLeg, 0, 0, -5);
  Set(p, B::RightUpperLeg, 0, 0, 5);
  // A weaker breath, under 1 degree at the arms, keeps both hands near the rifle.
  Breathe(p, t, 0.6f);
}

void AimPistol(float t, SkeletonPose& p) {
  // Dropping the negative half leaves a kick for 0.25 s and a rest for 0.25 s. At t = 0.125 the
  // arm peaks at -100 degrees, and the 1 s clip holds two shots.
  float kick = Mathf::Max(0.0f, Wave(t, 0.5f));
  Set(p, B::RightUpperArm, -88 - 12 * kick, 0, 4);
  Set(p, B::RightLowerArm, -4 * kick);
  Set(p, B::LeftUpperArm, -70, 0, -4);
  Set(p, B::LeftLowerArm, -30, 30, 0);
  Set(p, B::Spine, 4, -10, 0);
  // Turns the head back by the 10 degrees the spine turned away, so it looks along the gun.
  Set(p, B::Head, 4, 10, 0);
  FightStance(p);
}

void AimRifle(float t, SkeletonPose& p) {
  // The same half wave at 0.16 s per shot, two in the 0.32 s clip; here the recoil straightens the
  // spine from 6 to 3 degrees.
  float kick = Mathf::Max(0.0f, Wave(t, 0.16f));
  Set(p, B::RightUpperArm, -60, 0, 22);
  Set(p, B::RightLowerArm, -55, -25, 0);
  Set(p, B::LeftUpperArm, -80, 0, -6);
  Set(p, B::LeftLowerArm, -20, 25, 0);
  Set(p, B::Spine, 6 - 3 * kick);
  Set(p, B::Head, 8);
  FightStance(p);
}

// Ten idle poses for crowds, each still but breathing.
void PoseN(int n, float t, SkeletonPose& p) {
  // Library passes 0 to 9, so default stands for pose 9.
  switch (n) {
    case 0:  // hands on hips
      Akimbo(p, true, true);
      Set(p, B::LeftUpperLeg, 0, 0, -6);
      Set(p, B::RightUpperLeg, 0, 0, 6);
      break;
    case 1:  // waving
      Stand(p);
      Set(p, B::RightUpperArm, -20, 0, 140);
      Set(p, B::RightLowerArm, 0, 0, 25 * Wave(t, 0.7f));
      Set(p, B::Head, 0, 10, -4);
      break;
    case 2:  // thinking, hand to the chin
      Stand(p);
      Set(p, B::RightUpperArm, -40, 0, 8);
      Set(p, B::RightLowerArm, -135);
      Set(p, B::LeftUpperArm, -25, 0, -6);
      Set(p, B::LeftLowerArm, -80, 60, 0);
      Set(p, B::Head, 6, 0, 8);
      break;
    case 3:  // salute
      Stand(p);
      Set(p, B::RightUpperArm, -20, -30, 85);
      Set(p, B::RightLowerArm, 0, 0, 125);
      Set(p, B::Spine, -3);
      Set(p, B::Head, -4);
      break;
    case 4:  // stretching, both arms up
      Set(p, B::LeftUpperArm, -172, 0, -8);
      Set(p, B::RightUpperArm, -172, 0, 8);
      Set(p, B::Spine, -6);
      Set(p, B::Head, -10);
      break;
    case 5:  // arms crossed
      Set(p, B::LeftUpperArm, -22, 0, -10);
      Set(p, B::RightUpperArm, -26, 0, 10);
      Set(p, B::LeftLowerArm, -95, 75, 0);
      Set(p, B::RightLowerArm, -85, -75, 0);
      Set(p, B::Head, -3, 0, 4);
      Set(p, B::LeftUpperLeg, 0, 0, -5);
      Set(p, B::RightUpperLeg, 0, 0, 5);
      break;
    case 6:  // weight on one leg, a hand on the hip
      Stand(p);
      // Replaces only the left arm; the right one keeps hanging as Stand left it.
      Akimbo(p, true, false);
      Set(p, B::Hips, 0, 0, 5);
      Set(p, B::Spine, 0, 0, -7);
      Set(p, B::LeftUpperLeg, 0, 0, -5);
      Set(p, B::RightUpperLeg, -10, 0, 2);
      Set(p, B::RightLowerLeg, 15);
      Set(p, B::Head, 0, 0, 8);
      p.hipsOffset.x = -0.03f;
      break;
    case 7:  // pointing ahead
      Akimbo(p, true, false);
      Set(p, B::RightUpperArm, -88, 0, 5);
      Set(p, B::RightLowerArm, -4);
      Set(p, B::Spine, 3, -8, 0);
      break;
    case 8:  // shrug
      Set(p, B::LeftUpperArm, 0, 0, -22);
      Set(p, B::RightUpperArm, 0, 0, 22);
      Set(p, B::LeftLowerArm, -85, -45, 0);
      Set(p, B::RightLowerArm, -85, 45, 0);
      Set(p, B::Head, 0, 0, 12);
      break;
    default:  // flexing
      Set(p, B::LeftUpperArm, 0, 0, -88);
      Set(p, B::RightUpperArm, 0, 0, 88);
      Set(p, B::LeftLowerArm, 0, 0, -95);
      Set(p, B::RightLowerArm, 0, 0, 95);
      Set(p, B::Spine, -6);
      Set(p, B::Head, -6);
      Set(p, B::LeftUpperLeg, 0, 0, -10);
      Set(p, B::RightUpperLeg, 0, 0, 10);
      break;
  }
  // Runs after the switch because it adds to the bones the chosen case has just set.
  Breathe(p, t);
}

struct ClipDef {
  const char* name;
  float length;
  bool loop;
  void (*pose)(float, SkeletonPose&);
};

// Names must be lower case, since Get lower-cases its argument before the search, and unique,
// since a repeat would replace the earlier clip in Library. Looping entries need a length at which
// their pose function is back at its start.
constexpr ClipDef kClips[] = {
    {"idle", 2.4f, true, Idle},           {"idle_ingame", 2.4f, true, IdleInGame},
    {"walk", 1.0f, true, Walk},           {"run", 0.6f, true, Run},
    {"jump", 0.6f, false, Jump},          {"fall", 0.8f, true, Fall},
    {"land", 0.5f, false, Land},          {"dead", 1.0f, false, Dead},
    {"win", 1.0f, true, Win},             {"dance", 1.6f, true, Dance},
    {"dance2", 1.6f, true, Dance2},       {"attack", 0.8f, true, Attack},
    {"ulti", 0.8f, true, Ulti},           {"punch", 0.5f, true, Punch},
    {"push", 0.7f, true, Push},           {"pull", 1.8f, true, Pull},
    {"slip", 1.0f, true, Slip},           {"sit", 2.4f, true, Sit},
    {"idle_army", 2.4f, true, IdleArmy},  {"aim_pistol", 1.0f, true, AimPistol},
    {"aim_rifle", 0.32f, true, AimRifle},
};

// State names of the game that are not clip names.
const std::map<std::string, std::string, std::less<>>& Aliases() {
  // Keys match the whole lower-cased name and are tried before keywords, so they can overrule
  // them: "attack_runtoenemy" gives "run" here, where ByKeyword would answer "attack". Each target
  // must be a clip name in Library, because Get uses the lookup result unchecked.
  static const std::map<std::string, std::string, std::less<>> m = {
      {"walk_up", "walk"},          {"iswalking", "walk"},         {"die", "dead"},
      {"dead_dead", "dead"},        {"outgame_dead", "dead"},      {"gotshot", "dead"},
      {"dance_win", "dance"},       {"dance_charskin", "dance2"},  {"goal", "win"},
      {"fallend", "land"},          {"start", "pull"},             {"step", "pull"},
      {"sitdown", "sit"},           {"attack_army_pistol", "aim_pistol"},
      {"attack_army_ak", "aim_rifle"}, {"push_player_other", "push"}, {"free_run", "run"},
      {"free_idle", "idle"},        {"outgame_idle", "idle"},      {"attack_ulti", "ulti"},
      {"attack_runtoenemy", "run"}, {"attack_runtododge", "run"},  {"attack_attack", "attack"},
      {"attack_zombie", "attack"},  {"attack_idlestartautoattack", "idle_ingame"},
      {"attack_idledelayattack", "idle_ingame"}, {"attack_idlewaitattack", "idle_ingame"},
      {"attack_idleafterattack", "idle_ingame"},
  };
  return m;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char is required: tolower is undefined for negative values other than
  // EOF, and char may be signed.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// "pose3", "Pose_InGame_4", "Pose_InHome_10": the last number picks the pose. Numbers of
// game poses run from 1 to 10; names spelt poseN use 0 to 9.
int PoseIndex(const std::string& lower) {
  std::size_t end = lower.size();
  std::size_t begin = end;
  while (begin > 0 && std::isdigit(static_cast<unsigned char>(lower[begin - 1]))) --begin;
  if (begin == end) return 0;
  // At most the first six digits of the run are read, so stoi cannot overflow.
  int n = std::stoi(lower.substr(begin, std::min<std::size_t>(end - begin, 6)));
  // begin == 4 means the digits follow "pose" directly, so "pose12" counts from 0 and gives 2,
  // while "pose_ingame_4" counts from 1 and gives 3.
  bool zeroBased = lower.rfind("pose", 0) == 0 && begin == 4;
  // Adding 10 before the second remainder handles negatives: "pose_0" gives -1 and wraps to 9.
  return ((zeroBased ? n : n - 1) % 10 + 10) % 10;
}

AnimationClipPtr MakeClip(const ClipDef& d) { return std::make_shared<SkeletonClip>(d.name, d.length, d.loop, d.pose); }

const std::map<std::string, AnimationClipPtr, std::less<>>& Library() {
  static const std::map<std::string, AnimationClipPtr, std::less<>> lib = [] {
    std::map<std::string, AnimationClipPtr, std::less<>> m;
    for (const ClipDef& d : kClips) m[d.name] = MakeClip(d);
    for (int i = 0; i < 10; ++i) {
      std::string name = "pose" + std::to_string(i);
      // Captures i by value, because the clip outlives the loop variable.
      m[name] = std::make_shared<SkeletonClip>(name, 2.4f, true, [i](float t, SkeletonPose& p) { PoseN(i, t, p); });
    }
    return m;
  }();
  return lib;
}

// The first match wins, so the order is a ranking: "attack_punch" gives "punch", and "attack_run"
// gives "attack" because that test comes before "run". Every answer has to be a key in Library.
const char* ByKeyword(const std::string& s) {
  if (Contains(s, "dead") || Contains(s, "die")) return "dead";
  if (Contains(s, "dance")) return "dance";
  if (Contains(s, "win")) return "win";
  if (Contains(s, "ulti")) return "ulti";
  if (Contains(s, "punch")) return "punch";
  if (Contains(s, "push")) return "push";
  if (Contains(s, "attack")) return "attack";
  if (Contains(s, "run")) return "run";
  if (Contains(s, "walk")) return "walk";
  if (Contains(s, "jump")) return "jump";
  if (Contains(s, "fall")) return "fall";
  if (Contains(s, "land")) return "land";
  if (Contains(s, "sit")) return "sit";
  return "idle";
}

}  // namespace

AnimationClipPtr HumanClips::Get(std::string_view stateName) {
  const auto& lib = Library();
  std::string s = Lower(stateName);
  if (auto it = lib.find(s); it != lib.end()) return it->second;
  if (auto it = Aliases().find(s); it != Aliases().end()) return lib.find(it->second)->second;
  // Tested before the keywords, so "Pose_Win_2" is pose 1 and not the win clip.
  if (Contains(s, "pose")) return Pose(PoseIndex(s));
  return lib.find(ByKeyword(s))->second;
}

AnimationClipPtr HumanClips::Pose(int index) {
  // Wraps any index into 0 to 9, so 12 gives 2 and -1 gives 9, and the lookup below always finds
  // its clip.
  index = (index % 10 + 10) % 10;
  return Library().find("pose" + std::to_string(index))->second;
}

const std::vector<std::string_view>& HumanClips::Names() {
  // Built once, in table order and then the ten poses; aliases are left out. The views point at
  // string literals, so they stay valid for the whole run.
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> v;
    for (const ClipDef& d : kClips) v.push_back(d.name);
    static const char* poses[10] = {"pose0", "pose1", "pose2", "pose3", "pose4",
                                    "pose5", "pose6", "pose7", "pose8", "pose9"};
    for (const char* p : poses) v.push_back(p);
    return v;
  }();
  return names;
}

}  // namespace engine
