/*
 * Checks that PreloadHome's static instance follows the newest component and that Dispose merely
 * clears it, with "OnDispose" logged only once a component's object is destroyed.
 */
#include "uikit/Tarnwick/MenuScripts/PreloadHome.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "support/TestWorld.h"

using Tarnwick::MenuScripts::PreloadHome;

namespace {

TEST(PreloadHome, LatestIsTheInstanceUntilDisposed) {
  test::TestWorld w;
  engine::LogCapture log;
  auto* first = (engine::GameObject::Create("Preload"))->AddComponent<PreloadHome>();
  EXPECT_EQ(PreloadHome::Instance(), first);
  auto* second = (engine::GameObject::Create("Preload2"))->AddComponent<PreloadHome>();
  EXPECT_EQ(PreloadHome::Instance(), second);
  PreloadHome::Dispose();
  EXPECT_EQ(PreloadHome::Instance(), nullptr);
  EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "OnDispose"));
  // Destruction happens within this call, so the log can be read without running a frame.
  engine::DestroyImmediate(first->gameObject());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "OnDispose"));
}

}  // namespace
