#pragma once
// The 35 bows of the game in identifier order, read from content/bows.json. Ids 0 to 29 are the
// store bows; 30 and 31 the bonus bows, 32 and 33 the seasonal bows, 34 the mission reward bow.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kelvo {

/// What the game needs to know about one bow before it is drawn or fired.
struct BowInfo {
    int id = 0;
    std::string name;
    /// Name of the bow's attachment in the fighters' skeletal figures.
    std::string idAnim;
    /// Damage of one arrow at upgrade level 0.
    float damage = 1;
    // Arrow pattern; none set means one arrow per shot.
    bool isDoubleArrowDiscrete = false;
    bool isDoubleArrowTogether = false;
    bool isTrippleArrowDiscrete = false;
    bool isTrippleArrowTogether = false;
    // Special arrow; at most one is honoured when firing, tested in this order.
    bool isFireArrow = false;
    bool isIceArrow = false;
    bool isBombArrow = false;
};

class BowCatalogue {
public:
    static constexpr int kBowCount = 35;
    static constexpr int kStoreBowCount = 30;

    /// Reads the catalogue from a content file; always returns kBowCount bows. Every fault is
    /// logged with the file and the place in it, and a bow that cannot be read becomes a plain
    /// one-arrow bow, so a broken file never costs the player a bow id.
    static std::vector<BowInfo> Load(const std::string& contentName = "bows.json");
    /// The same from a parsed document; `file` names it in error lines.
    static std::vector<BowInfo> FromJson(const nlohmann::json& doc, const std::string& file);
    /// A plain one-arrow bow for an id whose entry is missing or broken.
    static BowInfo PlainBow(int id);
};

}  // namespace kelvo
