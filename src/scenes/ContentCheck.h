#pragma once
// Every content file read and validated once, before the first scene: a damaged install stops
// at start with one log line naming the file, the field and the value, instead of partway into
// the menus or a level. The readers keep what they read, so the scenes read nothing again.
namespace game {

// True when all content is sound; else false after exactly one error line.
bool CheckAllContent();

}  // namespace game
