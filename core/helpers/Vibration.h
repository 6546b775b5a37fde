#pragma once
// The phone's vibration as the player's setting allows it. Games whose vibration follows the
// settings popup's switch go through here; those that always vibrate call the device itself.
class Vibration {
 public:
  // The saved setting; off while there is no save keeper.
  static bool isOn();
  // Vibrates for iosMs on Apple phones and otherMs elsewhere, only while the setting is on.
  static void Vibrate(int iosMs, int otherMs);
};
