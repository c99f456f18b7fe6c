#pragma once
// One row of the leaderboard: rank, avatar, flag, name, level and (campaign only) best score.
// Names are shown as plain text, whatever tags a player typed into them.
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Picture.h"

namespace kelvo {

class Image;
class Node;
class PictureImage;
class Text;

/// A flag drawn from three stripes; the table of flags by country code is content.
struct FlagLook {
    bool vertical = false;
    std::vector<uint32_t> colors;  // three 0xRRGGBB, first stripe first
};

class ContentLeaderboardUI : public Component {
public:
    Handle<Text> txtRank;
    Handle<Text> txtName;
    Handle<Text> txtLevel;
    Handle<Text> txtScore;
    /// The medal disc behind the rank (gold, silver, bronze for the first three).
    Handle<Image> medal;
    /// The drawn default avatar, shown while the row has no picture, and the picture over it.
    Handle<Node> avatarDefault;
    Handle<PictureImage> avatarPicture;
    Handle<Node> flag;
    /// The flag's stripes: horizontal and vertical sets, three each.
    std::vector<Handle<Image>> stripesH;
    std::vector<Handle<Image>> stripesV;

    /// Writes the row; `index` is the rank shown. With a score the level text sits at height 21
    /// in its row, without it at 0.
    void SetInfo(int index, std::shared_ptr<const Picture> avt, const std::string& namePlayer,
                 int level, int score, const std::string& countryCode, bool isCampaign);

    /// Shows a picture on an avatar, or (for none, or one that is empty) the drawn default.
    static void ShowAvatar(const Handle<Node>& drawnDefault, const Handle<PictureImage>& shown,
                           std::shared_ptr<const Picture> picture);
    /// The look of a country's flag, or the default flag's.
    static FlagLook LookOf(const std::string& countryCode);
    /// The flag table: codes and their looks, "h:#RRGGBB:#RRGGBB:#RRGGBB" or "v:...".
    static void SetFlagTable(const std::vector<std::string>& codes,
                             const std::vector<std::string>& looks);
    /// The "Level: " caption of rows, in the player's language.
    static inline std::string levelCaption = "Level: ";
};

}  // namespace kelvo
