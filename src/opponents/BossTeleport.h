#pragma once
// The rows a boss teleports between, as the wave archer's template gives them.
#include <vector>

#include "opponents/PostionEnemy.h"
#include "platform/content/FieldReader.h"

namespace kelvo {

/// The rows of the enemy side as the wave archer's template (Manager::enemyPrefab) gives them;
/// empty, with a logged error, when that template has none.
std::vector<PostionEnemy> EnemyTemplateRows();

/// Where a teleporting boss lands on `row` (0 to 2 of at least three): anywhere across the back
/// row's span (mirrored when the player plays on the right), at the row's height. Draws once.
Vec2 TeleportLanding(const std::vector<PostionEnemy>& rows, int row);

/// The teleport flash (Manager's effect) shown and played where the boss vanishes.
void FlashTeleport(const Vec3& at);

/// Reads rows written as [{"minXAndY": [x, y], "maxXAndY": [x, y]}, ...] from field `field`.
void ReadBossRows(FieldReader& r, const char* field, std::vector<PostionEnemy>& rows);

}  // namespace kelvo
