#pragma once
// Marker type of the sound players; it has no members.
class ISound {};
