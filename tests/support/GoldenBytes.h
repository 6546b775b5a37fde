#pragma once
// Saved files byte by byte, as the game has always written them: the tests of the format and
// of the records kept in it compare against these.
#include <string>

#define TOLLIVEX_BYTES(literal) std::string(literal, sizeof(literal) - 1)

namespace test {

// The library every record names.
inline const std::string kNrbfLibrary = "Tollivex, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// The glass bridge's record with its defaults.
inline const std::string kGlassRecordBytes = TOLLIVEX_BYTES(
    // header: root id 1, header id -1, version 1.0
    "\x00" "\x01\x00\x00\x00" "\xff\xff\xff\xff" "\x01\x00\x00\x00" "\x00\x00\x00\x00"
    // library 2, its name (63 bytes)
    "\x0c" "\x02\x00\x00\x00" "\x3f" "Tollivex, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"
    // class with members and types: object 1, its name, 6 members
    "\x05" "\x01\x00\x00\x00" "\x11" "Brenvik3.UserData" "\x06\x00\x00\x00"
    "\x13" "countGroundPerLevel" "\x0e" "countMaxGround" "\x10" "countBotPerLevel" "\x0b" "countMaxBot"
    "\x0c" "currentLevel" "\x0a" "isControl1"
    // all primitive: five 32-bit integers (8), one boolean (1); library 2
    "\x00\x00\x00\x00\x00\x00" "\x08\x08\x08\x08\x08\x01" "\x02\x00\x00\x00"
    // the values 2, 7, 2, 7, 1, true
    "\x02\x00\x00\x00" "\x07\x00\x00\x00" "\x02\x00\x00\x00" "\x07\x00\x00\x00" "\x01\x00\x00\x00" "\x01"
    // message end
    "\x0b");

}  // namespace test
