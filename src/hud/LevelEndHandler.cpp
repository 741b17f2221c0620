/*
 * Each button of the end dialogs runs a similar sequence: it restores the time scale, hides the
 * medium rectangle, asks for an ad, lets go of the fighter and raises an event for others to act
 * on. GameConstants is set before that event, since it carries the choice over to what comes next.
 * WATCH takes a longer path: WatchVideo polls for a video, the video's callback returns through
 * VideoClosed, and only a full watch goes on to VideoCompleted, which finishes as NextClicked
 * does.
 */
#include "hud/LevelEndHandler.h"

#include "ads/AdManager.h"
#include "audio/SoundManager.h"
#include "menus/GameManager.h"
#include "platform/core/SafeCall.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "state/GameConstants.h"
#include "state/Progress.h"

namespace game {

namespace {

void ClickSound() {
  if (SoundManager* s = SoundManager::instance.get()) s->PlayButtonClickSound();
}

}  // namespace

void LevelEndHandler::NextClicked() {
  GameConstants::PlayLevel = true;
  GameConstants::TakeToSs = true;
  ClickSound();
  Hidemrec();
  if (AdManager* ads = AdManager::Find()) ads->ShowInterstitial();
  ReleaseFighter(true);
  engine::Time::SetTimeScale(1.f);
  // The level number moves on before the event, so listeners already see the new one.
  GameConstants::currentLevel = Progress::NextLevel(GameConstants::currentLevel);
  OnNextPressed.Raise();
}

void LevelEndHandler::HomeClicked() {
  // PlayLevel stays false: the reloaded scene opens the main menu.
  engine::Time::SetTimeScale(1.f);
  ClickSound();
  Hidemrec();
  if (AdManager* ads = AdManager::Find()) ads->ShowRewardedVideo();
  ReleaseFighter(true);
  OnRestartPressed.Raise();
}

void LevelEndHandler::RestartClicked() {
  GameConstants::PlayLevel = true;
  engine::Time::SetTimeScale(1.f);
  ReleaseFighter(false);
  ClickSound();
  Hidemrec();
  if (AdManager* ads = AdManager::Find()) ads->ShowRewardedVideo();
  OnRestartPressed.Raise();
}

void LevelEndHandler::WatchVideoClicked() {
  ClickSound();
  // watching_ stays set until the video closes or the search gives up, so a second press in
  // between only clicks.
  if (watching_) return;
  watching_ = true;
  SetWatchable(false);
  // Stops a pending ShowOfferAgainLater, which would otherwise enable the button again while this
  // video loads or plays.
  StopAllRoutines();
  StartRoutine(WatchVideo());
}

engine::Routine LevelEndHandler::WatchVideo() {
  // A video may still be loading (the one shown as the dialog opened has just been used up).
  engine::Ref<LevelEndHandler> self(*this);
  // Tries at 0, 0.25 and so on up to 4 seconds: 17 tries with 16 waits between them, counted in
  // real time whatever the time scale.
  for (float waited = 0.f;; waited += 0.25f) {
    AdManager* ads = AdManager::Find();
    // The callback holds a Ref, not a bare pointer, because the dialog may be gone when the video
    // closes.
    const bool shown = ads && ads->WatchRewardedVideo([self](bool watched) {
      if (LevelEndHandler* h = self.get())
        engine::SafeCall(*h, "VideoClosed", [h, watched] { h->VideoClosed(watched); });
      else
        engine::Log::Warning("LevelEndHandler: the video closed after its dialog went away");
    });
    if (shown) {
      Say(kPlayingText);
      co_return;
    }
    if (!ads || waited >= kVideoWaitSeconds) break;
    if (waited == 0.f) Say(kLoadingText);
    co_await engine::SecondsRealtime(0.25f);
  }
  watching_ = false;
  Say(kNoVideoText);
  StartRoutine(ShowOfferAgainLater());
}

void LevelEndHandler::VideoClosed(bool watchedToTheEnd) {
  watching_ = false;
  if (watchedToTheEnd) {
    VideoCompleted();
    return;
  }
  Say(kClosedEarlyText);
  StartRoutine(ShowOfferAgainLater());
}

engine::Routine LevelEndHandler::ShowOfferAgainLater() {
  co_await engine::SecondsRealtime(kMessageSeconds);
  Say(offerText_);
  SetWatchable(true);
}

void LevelEndHandler::Say(const std::string& text) {
  engine::Text* line = videoMessage.get();
  if (!line) return;
  // The first message saves the line's own text, so ShowOfferAgainLater can put it back.
  if (offerText_.empty()) offerText_ = line->text;
  line->text = text;
}

void LevelEndHandler::SetWatchable(bool on) {
  if (engine::Button* b = watchButton.get()) b->interactable = on;
}

void LevelEndHandler::VideoCompleted() {
  // The unlock needs the level just played; NextClicked then changes currentLevel.
  Progress::UnlockByVideo(GameConstants::currentLevel);
  NextClicked();
}

void LevelEndHandler::Hidemrec() {
  if (AdManager* ads = AdManager::Find()) ads->HideMrecView();
}

void LevelEndHandler::ReleaseFighter(bool destroy) {
  // Leaving must never stick on the router: without one there is no fighter to let go.
  GameManager* router = GameManager::instance.get();
  if (!router) {
    engine::Log::Warning("LevelEndHandler: no GameManager, the fighter is left as it is");
    return;
  }
  if (!destroy) {
    router->punchingCharacter = nullptr;
    return;
  }
  if (engine::SceneObject* fighter = router->punchingCharacter.get())
    engine::Scene::Destroy(*fighter);
}

}  // namespace game
