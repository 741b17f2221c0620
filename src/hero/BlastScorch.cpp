/*
 * Start lays one ScorchMark of the set size at the blast's position.
 */
#include "hero/BlastScorch.h"

#include "hero/ScorchMark.h"

namespace game {

void BlastScorch::Start() { ScorchMark::Lay(transform().position(), size); }

}  // namespace game
