#pragma once
// The rows a boss teleports between, as the wave archer's template gives them.
#include <vector>

#include "opponents/PostionEnemy.h"
#include "platform/content/FieldReader.h"

namespace kelvo {

/// The rows of the enemy side as the wave archer's template (Manager::enemyPrefab) gives them;
/// empty, with a logged error, when that template has none.
std::vector<PostionEnemy> EnemyTemplateRows();

/// Reads rows written as [{"minXAndY": [x, y], "maxXAndY": [x, y]}, ...] from field `field`.
void ReadBossRows(FieldReader& r, const char* field, std::vector<PostionEnemy>& rows);

}  // namespace kelvo
