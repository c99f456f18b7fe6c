/*
 * Supplies what a boss needs to teleport: the rows, a landing point and the flash.
 * EnemyTemplateRows looks the rows up in the wave archer's template through RowsOf and turns the
 * JSON into values with ParseRows, which ReadBossRows shares for rows written in a component's own
 * field. TeleportLanding then picks a point from such a list.
 */
#include "opponents/BossTeleport.h"

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include <algorithm>

#include "game/GameController.h"
#include "game/Manager.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/render/ParticleSystem.h"
#include "platform/content/Template.h"
#include "platform/content/TemplateDesc.h"

namespace kelvo {

namespace {

constexpr const char* kRowsField = "postionEnemys";

// `out` is written only once both entries have proved to be numbers.
bool ReadPoint(const nlohmann::json& row, const char* key, Vec2& out) {
    auto it = row.find(key);
    if (it == row.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() ||
        !(*it)[1].is_number())
        return false;
    out = Vec2((*it)[0].get<float>(), (*it)[1].get<float>());
    return true;
}

// False when `v` is not an array of well-formed rows; `rows` is then left as it was.
bool ParseRows(const nlohmann::json& v, std::vector<PostionEnemy>& rows) {
    if (!v.is_array()) return false;
    std::vector<PostionEnemy> read;
    for (const nlohmann::json& row : v) {
        PostionEnemy p;
        if (!row.is_object() || !ReadPoint(row, "minXAndY", p.minXAndY) ||
            !ReadPoint(row, "maxXAndY", p.maxXAndY))
            return false;
        read.push_back(p);
    }
    rows = std::move(read);
    return true;
}

// The wave archer's rows on the template's root, or on the template it copies.
const nlohmann::json* RowsOf(const TemplateNodeDesc& desc) {
    // A template's own components are searched before the one it copies, so its own rows win. An
    // EnemyController without the field does not end the search.
    for (const TemplateComponentDesc& c : desc.components)
        if (c.type && c.type->name == "EnemyController" && c.object) {
            auto it = c.object->find(kRowsField);
            if (it != c.object->end()) return &*it;
        }
    if (desc.instanceOf && desc.instanceOf->Ok()) return RowsOf(desc.instanceOf->Desc());
    return nullptr;
}

}  // namespace

std::vector<PostionEnemy> EnemyTemplateRows() {
    std::vector<PostionEnemy> rows;
    Manager* m = Manager::instance;
    // The conditional yields a temporary, which this reference keeps alive until the function
    // returns.
    const TemplatePtr& enemy = m ? m->enemyPrefab : TemplatePtr();
    if (!enemy || !enemy->Ok()) {
        Log::Error("no wave archer template to take the enemy rows from");
        return rows;
    }
    const nlohmann::json* v = RowsOf(enemy->Desc());
    // A missing field and a malformed one end the same way, with an error and an empty list, so
    // callers must check the size.
    if (!v || !ParseRows(*v, rows))
        Log::Error("wave archer template \"", enemy->Name(), "\" has no readable ", kRowsField);
    return rows;
}

void ReadBossRows(FieldReader& r, const char* field, std::vector<PostionEnemy>& rows) {
    const nlohmann::json* v = r.Raw(field);
    // An absent field is no error and leaves `rows` unchanged.
    if (v && !ParseRows(*v, rows))
        r.Fail(field, "expected an array of rows with minXAndY and maxXAndY as [x, y]");
}

Vec2 TeleportLanding(const std::vector<PostionEnemy>& rows, int row) {
    float lo = rows[2].minXAndY.x, hi = rows[2].maxXAndY.x;
    GameController* gc = GameController::instance;
    if (gc && gc->control == 1) {
        lo = -lo;
        hi = -hi;
    }
    // Mirroring reverses the order of the ends: a span of 4 to 7 becomes -4 to -7, and min and max
    // restore it to -7 to -4.
    const float x = Random::Range(std::min(lo, hi), std::max(lo, hi));
    return Vec2(x, rows[size_t(row)].minXAndY.y);
}

void FlashTeleport(const Vec3& at) {
    Manager* m = Manager::instance;
    if (Node* flash = m ? m->effectTeleport.Get() : nullptr) {
        flash->transform.SetPosition(at);
        flash->SetActive(true);
        for (ParticleSystem* p : flash->GetComponentsInChildren<ParticleSystem>(true)) p->Play();
    }
}

}  // namespace kelvo
