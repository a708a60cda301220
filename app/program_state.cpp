/*
 * Chains the resets of the application, the intro and the keeper.
 */
#include "app/program_state.h"

#include "app/app_state.h"
#include "intro/intro_state.h"
#include "keeper/keeper_state.h"

namespace lm {

void ResetProgramState() {
  ResetAppState();
  ResetIntroState();
  ResetKeeperState();
}

}  // namespace lm
