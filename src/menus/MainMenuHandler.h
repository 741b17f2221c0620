#pragma once
// The main menu: keeps the top banner up, starts the menu music and the version check, and
// offers play, rate us, more games, the privacy policy and, on the back key, the exit dialog.
#include "platform/core/Core.h"

namespace game {

class MainMenuHandler : public engine::Component {
 public:
  // An exit request is under way: the back key is ignored until the exit dialog is up. The key
  // counts when it goes down, not while it is held.
  bool once = false;
  engine::Ref<engine::SceneObject> levelSelection{"levelSelection"};
  engine::Ref<engine::SceneObject> rateUsDialogue{"rateUsDialogue"};
  engine::Ref<engine::SceneObject> ExitDialogue{"ExitDialogue"};
  engine::Ref<engine::SceneObject> UpdatePanel{"UpdatePanel"};
  // The privacy policy, read in the game; its page offers the address for the browser.
  engine::Ref<engine::SceneObject> privacyPolicyPage{"privacyPolicyPage"};

  // Scene bindings run when the menu first opens: the loading scene's medium rectangle is taken
  // off the menu, and the rate-us dialog gets its chance.
  bool hideMrecOnOpen = true;
  bool offerRateUsOnOpen = true;

  static constexpr float kExitDialogueDelay = 1.f;
  static constexpr float kLinkDelay = 0.3f;
  static constexpr float kVersionCheckDelay = 0.2f;

  void Awake() override;
  void Start() override;
  void Update() override;

  void PlayButtonClicked();
  void ShowRateUsDialogue();
  void MoreGames();
  void RateUs();
  void ExitYesPress();
  void ExitNoPress();
  void HideMrec();
  void PrivacyPolicy();
  void UpdateNow();

 private:
  engine::Routine EnableExitAd();
  engine::Routine MoreApps_Link();
  engine::Routine RateUS_Link();
  engine::Routine GetAppData();
  // The back key counts only while the menu itself is the screen on top (not under one of its
  // dialogs), and not when a dialog's own back button took it this frame.
  bool BackKeyForTheMenu() const;
};

}  // namespace game
