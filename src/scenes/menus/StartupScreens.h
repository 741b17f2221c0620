#pragma once
#include <string>
// What the start-up, consent and loading scenes show.
#include "platform/core/Core.h"

namespace game {
class ConsentScreen;
}

namespace game::menus {

// The title and a progress bar over the splash's wait.
void BuildSplashScreen(float seconds);
// The consent text with accept, decline and privacy-policy buttons bound to the screen.
void BuildConsentScreen(ConsentScreen& consent);
// The loading cover while the game scene loads.
void BuildLoadingCover();
// The same, as the title card of the level being entered.
void BuildLoadingCover(int level, const std::string& levelName, const std::string& tip);

}  // namespace game::menus
