#pragma once
// The skeletal data of the stick-man figure of the stores and result panels: the stick man of
// content/skeletons/stickman.json with its menu animations ("idle01", "attack", "update"), one
// skin per outfit ("set" and the outfit's id, "santa", and the plain "empty"), and for every bow
// a bow attachment on the "bow" slot and an arrow attachment on the "arrow" slot, named as
// WeaponAttachmentsFor names them. Outfits and bows are read from their templates in
// content/templates/outfits and content/templates/bows, so a new outfit or bow shows up on the
// figure without any change here.
#include <memory>
#include <string>
#include <utility>

#include "platform/skeleton/SkeletonData.h"

namespace kelvo {

class StickManFigureData {
public:
    static constexpr const char* kEmptySkin = "empty";
    static constexpr const char* kSantaSkin = "santa";
    static constexpr const char* kArrowSlot = "arrow";
    static constexpr const char* kBowSlot = "bow";

    /// The figure data, built on first use and again after content is reloaded.
    static std::shared_ptr<const SkeletonData> Get();
    /// Builds the figure data on a copy of `base` from the templates in the content folder.
    static std::shared_ptr<SkeletonData> Build(const SkeletonData& base);

    /// The skin an outfit id dresses the figure in: "santa" for a seasonal id naming Santa,
    /// "set" and the id for any other, "empty" for a number of 0 or less or no id at all.
    static std::string SkinNameFor(const std::string& idOutfit);
    /// The arrow and bow attachments of a bow id: "arrow/VIP" and "bowl/VIP" for the bonus bows
    /// (ids with "V"), the pine and reindeer pairs for the seasonal bows, else "arrow/" + id and
    /// "bowl/bow" + id.
    static std::pair<std::string, std::string> WeaponAttachmentsFor(const std::string& idBow);
};

}  // namespace kelvo
