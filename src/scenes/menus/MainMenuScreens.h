#pragma once
// The main menu and everything it opens in the game scene: the exit, rate-us and update
// dialogs, the about-us and settings panels, and the loading-ads panel that leads into the
// level selection. Also the settings panel reachable from the pause dialog.
#include "platform/core/Core.h"
#include "scenes/menus/RobotSelectionBuilder.h"

namespace game::menus {

using game::GarageStage;

struct MainMenuParts {
  engine::SceneObject* mainMenu = nullptr;
  // The cover shown on the way to the level selection (GameManager's ssDetails): it takes the
  // loading scene's medium rectangle away after a while and opens the level selection.
  engine::SceneObject* loadingAdsPanel = nullptr;
};

// Everything under the game scene's canvas; levelSelection is the screen PLAY opens; the
// menu shows the robot selected last on the garage's stage.
MainMenuParts BuildMainMenuScreens(engine::SceneObject& canvas, engine::SceneObject& levelSelection,
                                   const GarageStage& garageStage);

// The city seen behind the main menu from a camera of its own, on while the menu is.
void AddMainMenuBackdrop(engine::SceneObject& mainMenu, engine::SceneObject& environment);

// A settings panel over the pause dialog, opened by a SETTINGS button added to the dialog's
// panel; its back button closes it and the level goes on.
void BuildPauseSettings(engine::SceneObject& hudRoot, engine::SceneObject& pausePanel);

}  // namespace game::menus
