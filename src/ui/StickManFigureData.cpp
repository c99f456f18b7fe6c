/*
 * Turns the stick man's skeleton into the menu figure by adding animation names, recoloured
 * weapons and outfit skins to a copy of it. Get caches the result and calls Build, which reads the
 * bow and outfit templates and turns their components and part colours into attachments.
 * WeaponAttachmentsFor and SkinNameFor are the shared key: the same functions name the entries
 * here and look them up when a figure is dressed, so a change to either rule reaches both sides.
 */
#include "ui/StickManFigureData.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string_view>
#include <system_error>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/content/Content.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "platform/skeleton/StickmanOutfits.h"

namespace kelvo {

namespace {

using nlohmann::json;

constexpr const char* kBaseSkeleton = "stickman";
constexpr const char* kBowFolder = "templates/bows";
constexpr const char* kOutfitFolder = "templates/outfits";

// The menu figure's animations are the stick man's own under the names the panels ask for.
constexpr std::pair<const char*, const char*> kAnimationNames[] = {
    {"idle01", "idle"}, {"attack", "shoot"}, {"update", "win"}};

constexpr Color kSilhouette = Color::Hex(0x1B1B1B);
constexpr Color kVipGold = Color::Hex(0xFFD23F);
constexpr Color kFireTip = Color::Hex(0xFF7A1A);
constexpr Color kFireFletching = Color::Hex(0xFFB347);
constexpr Color kIceTip = Color::Hex(0x7FE7FF);
constexpr Color kIceFletching = Color::Hex(0xC8F6FF);
constexpr Color kBombTip = Color::Hex(0x333333);
constexpr Color kBombFletching = Color::Hex(0xE63946);

bool Contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

// "#RRGGBB" or "#RRGGBBAA", as content writes colours.
bool ParseColor(const std::string& text, Color& out) {
    // Only strings made up entirely of a # and 6 or 8 hex digits pass, and out is written on
    // success alone.
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    uint32_t value = 0;
    auto [end, error] = std::from_chars(text.data() + 1, text.data() + text.size(), value, 16);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    if (text.size() == 7) {
        out = Color::Hex(value);
    } else {
        // The last two digits are alpha: "#11223380" gives colour 0x112233 and alpha 0x80 / 255,
        // about 0.5.
        out = Color::Hex(value >> 8, float(value & 0xFF) / 255.0f);
    }
    return true;
}

// The result points into the caller's document and is valid only as long as that document is held.
const json* FindComponent(const json& node, std::string_view type) {
    auto comps = node.find("components");
    if (comps == node.end() || !comps->is_array()) return nullptr;
    for (const json& c : *comps)
        if (c.is_object() && c.value("type", std::string()) == type) return &c;
    return nullptr;
}

// Searches depth first and returns the first match, so a name deep under one child wins over the
// same name on a later sibling. The node passed in is not itself tested.
const json* FindChild(const json& node, const std::string& name) {
    auto children = node.find("children");
    if (children == node.end() || !children->is_array()) return nullptr;
    for (const json& child : *children) {
        if (!child.is_object()) continue;
        if (child.value("name", std::string()) == name) return &child;
        if (const json* deeper = FindChild(child, name)) return deeper;
    }
    return nullptr;
}

// The colour a part of a template is drawn in: the first shape of its ShapeRenderer.
bool PartColor(const json& root, const std::string& part, Color& out) {
    // Each failed step returns false with out untouched, which is how a fallback colour set by the
    // caller survives.
    const json* node = FindChild(root, part);
    const json* shapes = node ? FindComponent(*node, "ShapeRenderer") : nullptr;
    if (!shapes) return false;
    auto list = shapes->find("shapes");
    if (list == shapes->end() || !list->is_array() || list->empty()) return false;
    const json& first = list->front();
    return first.is_object() && first.contains("color") && first["color"].is_string() &&
           ParseColor(first["color"].get<std::string>(), out);
}

std::string TextField(const json& object, const char* field) {
    auto it = object.find(field);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool BoolField(const json& object, const char* field) {
    auto it = object.find(field);
    return it != object.end() && it->is_boolean() && it->get<bool>();
}

// Every template document of a content folder, in file-name order.
std::vector<std::pair<std::string, std::shared_ptr<const json>>> ReadFolder(const char* folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(Content::PathOf(folder), ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            names.push_back(std::string(folder) + "/" + entry.path().filename().string());
    if (ec)
        Log::Error("the menu figure cannot list ", Content::DisplayName(folder), ": ",
                   ec.message());
    // Directory order is unspecified, and AddBows keeps the first of several bows with one name,
    // so sorting keeps the outcome the same on each machine.
    std::sort(names.begin(), names.end());
    std::vector<std::pair<std::string, std::shared_ptr<const json>>> docs;
    for (const std::string& name : names) {
        ContentJson read = Content::ReadJson(name);
        if (!read) {
            Log::Error("the menu figure skips ", read.error);
            continue;
        }
        if (read.doc->is_object()) docs.emplace_back(name, read.doc);
    }
    return docs;
}

// Copies attachments by value, so recolouring and additions leave the base skeleton, which
// SkeletonLibrary hands out, as it was.
std::shared_ptr<SkeletonData> CopyOf(const SkeletonData& base) {
    auto data = std::make_shared<SkeletonData>();
    data->name = base.name + " figure";
    data->bones = base.bones;
    data->slots = base.slots;
    data->animations = base.animations;
    for (const auto& skin : base.Skins()) {
        SkeletonSkin& copy = data->AddSkin(skin->name);
        for (const auto& [slot, byName] : skin->Attachments())
            for (const auto& [name, attachment] : byName)
                copy.SetAttachment(slot, name, *attachment);
    }
    return data;
}

void AddAnimationNames(SkeletonData& data) {
    for (const auto& [name, from] : kAnimationNames) {
        // A clip the skeleton already has under the menu name is kept; otherwise "idle01", for
        // example, becomes a renamed copy of "idle".
        if (data.FindAnimation(name)) continue;
        const AnimationClip* clip = data.FindAnimation(from);
        if (!clip) {
            Log::Error("the menu figure has no \"", from, "\" animation to play as \"", name, "\"");
            continue;
        }
        // Copied before push_back, which may move the clips and leave the pointer dangling.
        AnimationClip copy = *clip;
        copy.name = name;
        data.animations.push_back(std::move(copy));
    }
}

/// The default skin's picture on a slot (the plain bow, the plain arrow); nullptr if missing.
const SkeletonAttachment* DefaultPicture(const SkeletonData& data, const char* slot) {
    const SkeletonSkin* skin = data.DefaultSkin();
    const int index = data.FindSlot(slot);
    if (!skin || index < 0) return nullptr;
    auto byName = skin->Attachments().find(index);
    if (byName == skin->Attachments().end() || byName->second.empty()) return nullptr;
    // Prefers the picture the slot itself names and falls back to the first one stored for that
    // slot.
    auto own = byName->second.find(data.slots[size_t(index)].attachment);
    return own != byName->second.end() ? own->second.get() : byName->second.begin()->second.get();
}

// How a weapon differs from the plain one. A silhouette overrides the other settings, and AddBows
// sets at most one of the three arrow flags.
struct Weapon {
    Color bow = Color::Hex(0x8B5A2B);
    bool fire = false, ice = false, bomb = false, silhouette = false;
};

// The arc takes the bow's full colour and the other shapes go 35% towards black, so a channel of
// 1.0 becomes 0.65. Skin tinting is turned off so that an outfit's body colour does not replace
// these colours.
SkeletonAttachment BowPicture(const SkeletonAttachment& plain, const std::string& name,
                              const Weapon& w) {
    SkeletonAttachment bow = plain;
    bow.name = name;
    for (AttachmentShape& piece : bow.shapes) {
        piece.tintBySkin = false;
        if (w.silhouette)
            piece.shape.color = kSilhouette;
        else if (piece.shape.kind == Shape::Kind::Arc)
            piece.shape.color = w.bow;
        else
            piece.shape.color = Color::Lerp(w.bow, Color::Black(), 0.35f);
    }
    return bow;
}

// Polygons are told apart by order alone: the first counts as the tip, later ones as fletching.
// Other shapes, and all of them when no flag is set, keep the plain arrow's colours.
SkeletonAttachment ArrowPicture(const SkeletonAttachment& plain, const std::string& name,
                                const Weapon& w) {
    SkeletonAttachment arrow = plain;
    arrow.name = name;
    bool tip = true;
    for (AttachmentShape& piece : arrow.shapes) {
        piece.tintBySkin = false;
        if (w.silhouette) {
            piece.shape.color = kSilhouette;
            continue;
        }
        if (piece.shape.kind != Shape::Kind::Polygon) continue;
        const bool isTip = tip;
        tip = false;
        if (w.fire) piece.shape.color = isTip ? kFireTip : kFireFletching;
        if (w.ice) piece.shape.color = isTip ? kIceTip : kIceFletching;
        if (w.bomb) piece.shape.color = isTip ? kBombTip : kBombFletching;
    }
    return arrow;
}

// Both pictures are needed; if the skeleton lacks either, neither is added.
void AddWeapon(SkeletonData& data, const std::string& arrowName, const std::string& bowName,
               const Weapon& w) {
    const SkeletonAttachment* plainBow = DefaultPicture(data, StickManFigureData::kBowSlot);
    const SkeletonAttachment* plainArrow = DefaultPicture(data, StickManFigureData::kArrowSlot);
    if (!plainBow || !plainArrow) return;
    // Copies first: adding to the skin may move the pictures they are made from.
    SkeletonAttachment bow = BowPicture(*plainBow, bowName, w);
    SkeletonAttachment arrow = ArrowPicture(*plainArrow, arrowName, w);
    data.SetSkinAttachment("default", StickManFigureData::kBowSlot, bowName, std::move(bow));
    data.SetSkinAttachment("default", StickManFigureData::kArrowSlot, arrowName, std::move(arrow));
}

void AddBows(SkeletonData& data) {
    std::set<std::string> made;
    for (const auto& [file, doc] : ReadFolder(kBowFolder)) {
        const json* script = FindComponent(*doc, "BowScript");
        if (!script) continue;
        const std::string id = TextField(*script, "idAnim");
        if (id.empty()) {
            Log::Error("the menu figure skips ", Content::DisplayName(file),
                       ": its bow has no idAnim");
            continue;
        }
        auto [arrowName, bowName] = StickManFigureData::WeaponAttachmentsFor(id);
        // Different ids can share one picture name: "V1" and "V2" both give "bowl/VIP". The first
        // file in order sets its look.
        if (!made.insert(bowName).second) continue;
        Weapon w;
        // Must stay the same test as in WeaponAttachmentsFor, or the shared VIP picture could take
        // the colour of an ordinary bow's shaft.
        if (Contains(id, "V"))
            w.bow = kVipGold;
        else
            PartColor(*doc, "BowShaft", w.bow);
        // When several flags are set, fire wins over ice and ice over bomb.
        w.fire = BoolField(*script, "isFireArrow");
        w.ice = !w.fire && BoolField(*script, "isIceArrow");
        w.bomb = !w.fire && !w.ice && BoolField(*script, "isBombArrow");
        AddWeapon(data, arrowName, bowName, w);
    }
    // The locked opponents of the survival block show a bow in silhouette.
    Weapon locked;
    locked.silhouette = true;
    // Named directly, because WeaponAttachmentsFor would turn the id "blacked" into
    // "bowl/bowblacked".
    AddWeapon(data, "arrow/blacked", "bowl/blacked", locked);
}

// Which slot of the figure an outfit part is worn on, by its picture's name.
const char* SlotOfPart(const std::string& sprite) {
    static const std::pair<const char*, const char*> kParts[] = {
        {"helmet", "hat"}, {"hat", "hat"},   {"cap", "hat"},   {"nemes", "hat"}, {"horns", "hat"},
        {"crown", "hat"},  {"hood", "hood"}, {"cape", "cape"}, {"robe", "cape"}, {"coat", "cape"}};
    for (const auto& [name, slot] : kParts)
        if (sprite == name) return slot;
    return nullptr;
}

// Expects a name SlotOfPart knows; those without a shape of their own, such as "cap" or "horns",
// are drawn as a helmet.
SkeletonAttachment PieceFor(const std::string& sprite, Color color) {
    if (sprite == "crown") return StickmanOutfits::Crown(color);
    if (sprite == "hood") return StickmanOutfits::Hood(color);
    if (sprite == "cape" || sprite == "robe" || sprite == "coat")
        return StickmanOutfits::Cape(color);
    return StickmanOutfits::Helmet(color);
}

void AddOutfitSkin(SkeletonData& data, const std::string& skinName, Color body, const json& doc,
                   const json& controller) {
    // The outfit's body colour replaces the stick man's black on every limb.
    std::vector<std::tuple<int, std::string, SkeletonAttachment>> limbs;
    // Collects tinted copies first, so the walk over the default skin is finished before AddSkin
    // changes the data. Attachments with no skin-tinted shape are left out, which includes the
    // bows and arrows AddBows made.
    if (const SkeletonSkin* plain = data.DefaultSkin())
        for (const auto& [slot, byName] : plain->Attachments())
            for (const auto& [name, attachment] : byName) {
                SkeletonAttachment tinted = *attachment;
                bool changed = false;
                for (AttachmentShape& piece : tinted.shapes)
                    if (piece.tintBySkin) {
                        piece.shape.color = body;
                        piece.tintBySkin = false;
                        changed = true;
                    }
                if (changed) limbs.emplace_back(slot, name, std::move(tinted));
            }
    SkeletonSkin& skin = data.AddSkin(skinName);
    for (auto& [slot, name, tinted] : limbs) skin.SetAttachment(slot, name, std::move(tinted));

    auto parts = controller.find("outfitParts");
    if (parts == controller.end() || !parts->is_array()) return;
    std::set<std::string> worn;
    for (const json& part : *parts) {
        if (!part.is_object()) continue;
        const std::string sprite = TextField(part, "sprite");
        const char* slot = SlotOfPart(sprite);
        // Unknown sprites are passed over, and each slot takes one piece: with "helmet" listed
        // before "crown", both for the hat slot, the crown is dropped.
        if (!slot || !worn.insert(slot).second) continue;
        Color color = body;
        PartColor(doc, TextField(part, "bodyPart"), color);
        data.SetSkinAttachment(skinName, slot, slot, PieceFor(sprite, color));
    }
}

void AddOutfits(SkeletonData& data) {
    data.AddSkin(StickManFigureData::kEmptySkin);
    for (const auto& [file, doc] : ReadFolder(kOutfitFolder)) {
        const json* controller = FindComponent(*doc, "OufitController");
        if (!controller) continue;
        const std::string id = TextField(*controller, "idAnim");
        const std::string skinName = StickManFigureData::SkinNameFor(id);
        // Ids such as "0" map to the plain skin, which must stay bare, so they build nothing.
        if (id.empty() || skinName == StickManFigureData::kEmptySkin) continue;
        Color body = kSilhouette;
        if (!ParseColor(TextField(*controller, "skin"), body))
            Log::Error("the menu figure dresses outfit \"", id, "\" of ",
                       Content::DisplayName(file), " in black: its skin colour cannot be read");
        AddOutfitSkin(data, skinName, body, *doc, *controller);
    }
}

}  // namespace

// The underscore test comes first, so "santa_1" is "santa" and "0_1" is "set0_1". After it, an id
// becomes "empty" when it has no text or is a whole number of 0 or less, such as "-3". Text like
// "7a", or a number too large for long long, falls through and is kept after "set".
std::string StickManFigureData::SkinNameFor(const std::string& idOutfit) {
    if (Contains(idOutfit, "_")) return Contains(idOutfit, "santa") ? kSantaSkin : "set" + idOutfit;
    if (idOutfit.empty()) return kEmptySkin;
    long long number = 0;
    auto [end, error] = std::from_chars(idOutfit.data(), idOutfit.data() + idOutfit.size(), number);
    if (error == std::errc() && end == idOutfit.data() + idOutfit.size() && number <= 0)
        return kEmptySkin;
    return "set" + idOutfit;
}

// Matching is case-sensitive and in this order, so an id with both "V" and "pine" is a VIP bow. An
// ordinary id "12" gives "arrow/12" and "bowl/bow12".
std::pair<std::string, std::string> StickManFigureData::WeaponAttachmentsFor(
    const std::string& idBow) {
    if (Contains(idBow, "V")) return {"arrow/VIP", "bowl/VIP"};
    if (Contains(idBow, "pine")) return {"arrow/pine_arrow", "bowl/pine_bow"};
    if (Contains(idBow, "reindeer")) return {"arrow/reindeer_arrow", "bowl/reindeer_bow"};
    return {"arrow/" + idBow, "bowl/bow" + idBow};
}

std::shared_ptr<SkeletonData> StickManFigureData::Build(const SkeletonData& base) {
    std::shared_ptr<SkeletonData> data = CopyOf(base);
    if (data->IsEmpty()) return data;
    AddAnimationNames(*data);
    AddBows(*data);
    AddOutfits(*data);
    return data;
}

// Rebuilds when there is no result yet, when the library hands out another base, or when the
// content generation has moved on, as templates can change under the same base. A holder of an
// earlier result keeps it alive through its own shared pointer.
std::shared_ptr<const SkeletonData> StickManFigureData::Get() {
    struct Cache {
        // Weak, so the cache does not keep a replaced skeleton alive; once it expires, lock gives
        // null and the comparison fails.
        std::weak_ptr<SkeletonData> base;
        uint64_t generation = 0;
        std::shared_ptr<const SkeletonData> built;
    };
    static Cache cache;
    std::shared_ptr<SkeletonData> base = SkeletonLibrary::Get(kBaseSkeleton);
    if (!cache.built || cache.base.lock() != base || cache.generation != Content::Generation()) {
        cache.built = Build(*base);
        cache.base = base;
        cache.generation = Content::Generation();
    }
    return cache.built;
}

}  // namespace kelvo
