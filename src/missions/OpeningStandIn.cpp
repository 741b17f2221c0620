/*
 * Waits for a configured time and then raises another mission's objective event, picked by name.
 * OnEnable launches the coroutine, which hands the name to RaiseObjectiveOf and logs an error if
 * it is not recognised. The events are static members, so no instance of the named mission has to
 * exist in the scene.
 */
#include "missions/OpeningStandIn.h"

#include "missions/AccidentHandler.h"
#include "missions/AmbulanceHandler.h"
#include "missions/BeatingInnocenthandler.h"
#include "missions/HiestHandler.h"
#include "missions/KidnapedSceneHandler.h"
#include "missions/PersonHitHandler.h"
#include "missions/PushPerson_RoofTop.h"
#include "missions/RobotBattleHandler.h"
#include "missions/RoofTopFireHandler.h"
#include "missions/TriosLevelHandler.h"
#include "missions/petrolPumpBlastHandler.h"

namespace game {

// Hooked to enabling, so switching the object on again starts another wait and another
// announcement.
void OpeningStandIn::OnEnable() { StartRoutine(Opening()); }

engine::Routine OpeningStandIn::Opening() {
  co_await engine::Seconds(seconds);
  if (!RaiseObjectiveOf(mission))
    engine::Log::Error("OpeningStandIn on '" + gameObject().name() + "': unknown mission '" +
                       mission + "'; no objective shown");
}

// Names must match exactly, including case: "petrolPumpBlastHandler" is found,
// "PetrolPumpBlastHandler" is not. A new mission needs its own branch here.
bool OpeningStandIn::RaiseObjectiveOf(const std::string& m) {
  if (m == "HiestHandler")
    HiestHandler::ShowLevelObjective.Raise();
  else if (m == "KidnapedSceneHandler")
    KidnapedSceneHandler::ShowLevelObjective.Raise();
  else if (m == "AccidentHandler")
    AccidentHandler::ShowLevelObjective.Raise();
  else if (m == "petrolPumpBlastHandler")
    petrolPumpBlastHandler::ShowLevelObjective.Raise();
  else if (m == "AmbulanceHandler")
    AmbulanceHandler::ShowLevelObjective.Raise();
  else if (m == "BeatingInnocenthandler")
    BeatingInnocenthandler::ShowLevelObjective.Raise();
  else if (m == "PushPerson_RoofTop")
    PushPerson_RoofTop::ShowLevelObjective.Raise();
  else if (m == "PersonHitHandler")
    PersonHitHandler::ShowLevelObjective.Raise();
  else if (m == "RoofTopFireHandler")
    RoofTopFireHandler::ShowLevelObjective.Raise();
  else if (m == "TriosLevelHandler")
    TriosLevelHandler::ShowLevelObjective.Raise();
  else if (m == "RobotBattleHandler")
    RobotBattleHandler::ShowLevelObjective.Raise();
  else
    return false;
  // True means only that the name was known, not that anything was listening to the event.
  return true;
}

}  // namespace game
