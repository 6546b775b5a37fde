#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Tests read the log through captures; only errors reach the console.
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  return RUN_ALL_TESTS();
}
