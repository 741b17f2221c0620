/*
 * Hides pedestrians and cars according to the current level, in one coroutine begun by Start. The
 * choice of cars is a pure function of level and car count, kept apart from the hiding.
 */
#include "missions/TrafficHandler.h"

#include "state/GameConstants.h"

namespace game {

void TrafficHandler::Start() { StartRoutine(ThinTraffic()); }

std::vector<int> TrafficHandler::CarsRemovedOnLevel(int level, int carCount) {
  std::vector<int> removed;
  // Takes every car from first to the end: from(2) with five cars gives 2, 3 and 4, and with two
  // or fewer gives nothing.
  auto from = [&](int first) {
    for (int i = first; i < carCount; ++i) removed.push_back(i);
  };
  switch (level) {
    case 0:
    case 9:
      from(2);
      break;
    case 2:
      removed = {0, 1};
      break;
    case 4:
      removed = {3};
      break;
    case 6:
      removed = {2, 3, 4};
      break;
    case 16:
      removed = {2};
      break;
    default:
      break;
  }
  return removed;
}

engine::Routine TrafficHandler::ThinTraffic() {
  if (GameConstants::currentLevel == 10)
    for (auto& person : civilians)
      if (engine::SceneObject* p = person.get()) p->SetActive(false);
  co_await engine::Seconds(kThinningDelay);
  const int count = static_cast<int>(trafficCars.size());
  for (int i : CarsRemovedOnLevel(GameConstants::currentLevel, count)) {
    // Fixed rows ignore carCount, so with four cars level 6 hides 2 and 3 and only warns about 4.
    if (i >= count) {
      // The table names a car the scene does not have: say so rather than fail the routine.
      engine::Log::Warning("TrafficHandler on '" + gameObject().name() + "': no trafficCars[" +
                           std::to_string(i) + "] for level " +
                           std::to_string(GameConstants::currentLevel));
      continue;
    }
    trafficCars[static_cast<std::size_t>(i)]->SetActive(false);
  }
}

}  // namespace game
