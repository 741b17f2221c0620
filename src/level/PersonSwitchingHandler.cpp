/*
 * Maps the current level number to a set of lying persons and one carried person, then hides the
 * former and shows the latter. The numbers in the field names don't always match the level: level
 * 2 uses the level22 pair, level 5 the level1 pair, and level 12 shares the level9 pair. Levels
 * outside 2 to 16 change nothing.
 */
#include "level/PersonSwitchingHandler.h"

#include "state/GameConstants.h"

namespace game {

void PersonSwitchingHandler::SwitchPersons() {
  currentLevel = GameConstants::currentLevel;
  switch (currentLevel) {
    case 2:
      Swap({&level22LyingPerson}, level22PersonInHand, "lying 2");
      break;
    case 3:
    case 4:
      Swap({&level3LyingPerson}, level3PersonInHand, nullptr);
      break;
    case 5:
      Swap({&level1LyingPerson}, level1PersonInHand, "lying 1");
      break;
    case 6:
    case 7:
      Swap({&level6LyingPerson}, level6PersonInHand, nullptr);
      break;
    case 8:
    case 11:
      Swap({&level8LyingPerson}, level8PersonInHand, nullptr);
      break;
    case 9:
    case 12:
      Swap({&level9LyingPerson}, level9PersonInHand, nullptr);
      break;
    case 10:
      Swap({&level10LyingPerson}, level10PersonInHand, nullptr);
      break;
    case 13:
      Swap({&level13LyingPerson}, level13PersonInHand, nullptr);
      break;
    case 14:
      // Both lying persons give way to a single carried object.
      Swap({&level14LyingPerson1, &level14LyingPerson2}, level14PersonInHand, nullptr);
      break;
    case 15:
      Swap({&level15LyingPerson1, &level15LyingPerson2}, level15PersonInHand, nullptr);
      break;
    case 16:
      Swap({&level16LyingPerson1, &level16LyingPerson2}, level16PersonInHand, nullptr);
      break;
    default:
      break;  // no one to carry in this level
  }
}

// Works on level 14's carried object whatever the current level is, and shows no lying person in
// its place.
void PersonSwitchingHandler::HidePersonInHand() { SetActive(level14PersonInHand, false); }

// The list holds pointers to the member references, so nothing is copied and SetActive can still
// report each one's name.
void PersonSwitchingHandler::Swap(std::initializer_list<const Person*> lying, const Person& inHand,
                                  const char* debugLine) {
  // Hidden before shown, so the person is never seen twice in one frame.
  for (const Person* person : lying) SetActive(*person, false);
  SetActive(inHand, true);
  if (debugLine) engine::Log::Debug(debugLine);
}

// If level14LyingPerson1 is unset, for example, the error names it and level14LyingPerson2 is
// still hidden.
void PersonSwitchingHandler::SetActive(const Person& person, bool active) {
  // One missing person must not stop the rest of the swap.
  if (engine::SceneObject* o = person.get())
    o->SetActive(active);
  else
    engine::Log::Error("PersonSwitchingHandler on '" + gameObject().name() + "': no " +
                       person.name() + " for level " + std::to_string(currentLevel));
}

}  // namespace game
