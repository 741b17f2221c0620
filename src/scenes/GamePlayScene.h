#pragma once
// The one game scene: main menu, selection screens, the city and every gameplay object.
namespace game {

void BuildGamePlayScene();

}  // namespace game
