/*
 * Looks a level up in a fixed table of pointers to members and writes the rescued person's objects
 * into the PersonSwitchingHandler fields its row names. Some rows name the same fields, so
 * AssignPersonPair also settles which level keeps a shared pair.
 */
#include "scenes/PersonPairs.h"

#include "level/PersonSwitchingHandler.h"

namespace game {
namespace {

using Person = PersonSwitchingHandler::Person PersonSwitchingHandler::*;

// A null lying2 marks a level with a single lying person.
struct Slot {
  int level;
  Person lying, lying2, inHand;
};

using P = PersonSwitchingHandler;
constexpr Slot kSlots[] = {
    {2, &P::level22LyingPerson, nullptr, &P::level22PersonInHand},
    {3, &P::level3LyingPerson, nullptr, &P::level3PersonInHand},
    {4, &P::level3LyingPerson, nullptr, &P::level3PersonInHand},
    {5, &P::level1LyingPerson, nullptr, &P::level1PersonInHand},
    {6, &P::level6LyingPerson, nullptr, &P::level6PersonInHand},
    {7, &P::level6LyingPerson, nullptr, &P::level6PersonInHand},
    {8, &P::level8LyingPerson, nullptr, &P::level8PersonInHand},
    {11, &P::level8LyingPerson, nullptr, &P::level8PersonInHand},
    {9, &P::level9LyingPerson, nullptr, &P::level9PersonInHand},
    {12, &P::level9LyingPerson, nullptr, &P::level9PersonInHand},
    {10, &P::level10LyingPerson, nullptr, &P::level10PersonInHand},
    {13, &P::level13LyingPerson, nullptr, &P::level13PersonInHand},
    {14, &P::level14LyingPerson1, &P::level14LyingPerson2, &P::level14PersonInHand},
    {15, &P::level15LyingPerson1, &P::level15LyingPerson2, &P::level15PersonInHand},
    {16, &P::level16LyingPerson1, &P::level16LyingPerson2, &P::level16PersonInHand},
};

}  // namespace

bool AssignPersonPair(PersonSwitchingHandler& persons, int level, const PersonPair& pair,
                      int currentLevel) {
  for (const Slot& s : kSlots) {
    if (s.level != level) continue;
    // With level 4 being played, level 3 leaves a pair that is already set, while level 4
    // overwrites what level 3 put there, so either may come first. The answer is still true
    // because the level has a row.
    if (level != currentLevel && (persons.*s.inHand).IsSet()) return true;  // taken by another
    persons.*s.lying = pair.lying;
    // Going through a null member pointer is undefined behaviour, hence the test.
    if (s.lying2) persons.*s.lying2 = pair.lying2;
    persons.*s.inHand = pair.inHand;
    return true;
  }
  return false;
}

}  // namespace game
