#pragma once
// A step of the keyboard or game-pad focus: arrow keys, the d-pad, the stick.
namespace engine {

enum class MoveDirection { Up, Down, Left, Right };

}  // namespace engine
