#pragma once
// Whether play has begun. A level opens with the gate held: its opening scene plays and its
// objective waits to be read, and nothing may hurt the player or run out on them meanwhile.
// The game opens the gate when the player confirms the objective. Enemies, fighters, waves and
// level timers ask it before they act; outside a level it stands open, so the kits work on
// their own too.
namespace engine {

class PlayGate {
 public:
  static bool begun() { return begun_; }
  static void Hold() { begun_ = false; }
  static void Open() { begun_ = true; }

 private:
  static inline bool begun_ = true;
};

}  // namespace engine
