/*
 * Gathers static constexpr integers, so code reads them as Constant::frameRate without an object
 * and can use them in constant expressions.
 */
#pragma once
// Tuning numbers shared across the game.
struct Constant {
  static constexpr int frameRate = 90;
  static constexpr int timeCountdown = 30;
  static constexpr int rewardWinMinigame = 200;
  static constexpr int costRevive = 200;
  static constexpr int totalPlayer = 20;
  static constexpr int maxPoseIdle = 10;
  static constexpr int moneyPlayerDie = 20;
  static constexpr int maxLevelMinigame = 5;
};
