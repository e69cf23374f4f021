/*
 * Fills the snapshot field by field into its own building vector; a field added to the struct but
 * not here keeps its default.
 */
#include "game/world/RegionBuildPlayer.h"

#include "game/player/Player.h"

RegionBuildPlayer RegionBuildPlayer::from(const Player& player) {
  RegionBuildPlayer snapshot;
  snapshot.x = player.x;
  snapshot.y = player.y;
  snapshot.lvlGroundCombination = player.lvlGroundCombination;
  snapshot.playerLevelsGameStartX = player.playerLevelsGameStartX;
  snapshot.playerLevelsGameStartY = player.playerLevelsGameStartY;
  snapshot.buildings = player.buildings.get();
  return snapshot;
}
