/*
 * Rewrites the text just when the balance differs from the last one shown; enabling forgets that
 * value and redraws.
 */
#include "menus/CoinBalance.h"

#include <string>

#include "platform/ui/Text.h"
#include "state/Progress.h"

namespace game {

void CoinBalance::OnEnable() {
  shown_ = -1;
  LateUpdate();
}

void CoinBalance::LateUpdate() {
  const int coins = Progress::Coins();
  if (coins == shown_) return;
  shown_ = coins;
  text->text = std::to_string(coins);
}

}  // namespace game
