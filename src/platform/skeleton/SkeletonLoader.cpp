/*
 * Turns a skeleton JSON document into SkeletonData, checking fields, types, ranges and names on
 * the way. Load reads the content file and hands the document to Parse, which runs a Parser over
 * it and turns a thrown error into a message. The Parser fills the data in a fixed order, bones,
 * slots, skins, animations, because later sections refer to earlier ones by name and are stored
 * with indices. Each helper carries a pointer string for the place it is reading, so a failure can
 * name that place. Parse reports failure with nullptr, while Load logs it and returns empty data.
 */
#include "platform/skeleton/SkeletonLoader.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <set>

#include "platform/Log.h"
#include "platform/content/Content.h"

namespace kelvo {

namespace {

using nlohmann::json;

// Not derived from std::exception, so Parse needs a separate catch for it. The message already
// includes the file and the place.
struct LoadError {
    std::string message;
};

// Walks one document; the first mistake ends the walk with a LoadError naming its place.
class Parser {
public:
    // Both arguments are kept as references and must outlive the parser; Parse uses it as a
    // temporary within one statement.
    Parser(const std::string& file, SkeletonData& out) : file_(file), out_(out) {}

    void Document(const json& doc) {
        if (!doc.is_object())
            Fail("", std::string("expected an object, found ") + Content::KindOf(doc));
        // "name" is allowed here but not read by the parser; Parse picks it up after the walk.
        Keys(doc, "", {"name", "bones", "slots", "skins", "animations"});
        // Bones are required and come first. Slots look up bones, skins look up slots, and
        // animations look up both, so moving a section up would make valid names fail as unknown.
        Bones(Member(doc, "", "bones"), "/bones");
        if (const json* slots = Find(doc, "slots")) Slots(*slots, "/slots");
        if (const json* skins = Find(doc, "skins")) Skins(*skins, "/skins");
        if (const json* anims = Find(doc, "animations")) Animations(*anims, "/animations");
    }

private:
    // Being noreturn, it can end a function that returns a value, as in ColorValue and Curve,
    // without a dummy return after it.
    [[noreturn]] void Fail(const std::string& pointer, const std::string& message) const {
        throw LoadError{Content::Where(file_, pointer, message)};
    }

    // The result points into the document and is nullptr when the key is absent. A key whose value
    // is JSON null is present and gives a non-null pointer, so callers that accept null have to
    // test for it.
    static const json* Find(const json& object, const char* key) {
        auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }

    const json& Member(const json& object, const std::string& pointer, const char* key) const {
        const json* value = Find(object, key);
        if (!value) Fail(pointer, std::string("\"") + key + "\" is missing");
        return *value;
    }

    // Refusing unknown fields makes a misspelling an error: "colour" on a slot stops the load,
    // where it would otherwise leave the slot white with no message.
    void Keys(const json& object, const std::string& pointer,
              std::initializer_list<const char*> allowed) const {
        for (auto it = object.begin(); it != object.end(); ++it) {
            bool known = false;
            for (const char* a : allowed) known = known || it.key() == a;
            if (!known)
                Fail(Content::Pointer(pointer, it.key()), "unknown field \"" + it.key() + "\"");
        }
    }

    void ExpectObject(const json& value, const std::string& pointer) const {
        if (!value.is_object())
            Fail(pointer, std::string("expected an object, found ") + Content::KindOf(value));
    }

    void ExpectArray(const json& value, const std::string& pointer) const {
        if (!value.is_array())
            Fail(pointer, std::string("expected an array, found ") + Content::KindOf(value));
    }

    // The fallback covers an absent field alone. A field that is present with the wrong type, null
    // included, fails.
    float Number(const json& object, const std::string& pointer, const char* key,
                 float fallback) const {
        const json* value = Find(object, key);
        if (!value) return fallback;
        return NumberValue(*value, Content::Pointer(pointer, key));
    }

    float NumberValue(const json& value, const std::string& pointer) const {
        if (!value.is_number())
            Fail(pointer, std::string("expected a number, found ") + Content::KindOf(value));
        const double v = value.get<double>();
        if (!std::isfinite(v)) Fail(pointer, "expected a finite number");
        return float(v);
    }

    // Takes JSON true and false and nothing else; 0, 1 and "true" are errors.
    bool Bool(const json& object, const std::string& pointer, const char* key,
              bool fallback) const {
        const json* value = Find(object, key);
        if (!value) return fallback;
        if (!value->is_boolean())
            Fail(Content::Pointer(pointer, key),
                 std::string("expected true or false, found ") + Content::KindOf(*value));
        return value->get<bool>();
    }

    std::string String(const json& value, const std::string& pointer) const {
        if (!value.is_string())
            Fail(pointer, std::string("expected a string, found ") + Content::KindOf(value));
        return value.get<std::string>();
    }

    /// A string, or "" for null (an attachment that shows nothing).
    std::string OptionalName(const json& object, const std::string& pointer,
                             const char* key) const {
        const json* value = Find(object, key);
        // An absent field and an explicit null give the same result here. AttachmentKeys needs to
        // tell them apart, so it checks for the field before calling.
        if (!value || value->is_null()) return "";
        return String(*value, Content::Pointer(pointer, key));
    }

    Vec2 Point(const json& value, const std::string& pointer) const {
        if (!value.is_array() || value.size() != 2)
            Fail(pointer, std::string("expected a point [x, y], found ") + Content::KindOf(value));
        // The size_t casts pick the index form of Pointer; a bare 0 is also a null pointer
        // constant and could match a string form.
        return {NumberValue(value[0], Content::Pointer(pointer, size_t(0))),
                NumberValue(value[1], Content::Pointer(pointer, size_t(1)))};
    }

    Vec2 PointField(const json& object, const std::string& pointer, const char* key,
                    Vec2 fallback) const {
        const json* value = Find(object, key);
        return value ? Point(*value, Content::Pointer(pointer, key)) : fallback;
    }

    // `least` is the smallest count the shape can use: 2 for a polyline, 3 for a polygon. The
    // points keep the order of the list.
    std::vector<Vec2> Points(const json& object, const std::string& pointer, size_t least) const {
        const std::string at = Content::Pointer(pointer, "points");
        const json& list = Member(object, pointer, "points");
        ExpectArray(list, at);
        if (list.size() < least) Fail(at, "needs at least " + std::to_string(least) + " points");
        std::vector<Vec2> out;
        for (size_t i = 0; i < list.size(); ++i)
            out.push_back(Point(list[i], Content::Pointer(at, i)));
        return out;
    }

    // Returns 0 to 15, or -1 for any other character. 'c' gives 'c' - 'a' + 10 = 12, and 'C' gives
    // the same.
    static int HexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    Color ColorValue(const json& value, const std::string& pointer) const {
        if (value.is_string()) {
            const std::string s = value.get<std::string>();
            // Seven characters are # with three pairs of digits, nine add an alpha pair. These odd
            // lengths also keep s[i + 1] inside the string in the loop below.
            if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
                // Alpha starts at 1, so a colour without an alpha pair is opaque.
                float parts[4] = {1, 1, 1, 1};
                bool ok = true;
                for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
                    const int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
                    // A bad digit clears ok and the loop goes on. The wrong number it leaves in
                    // parts is not used, since the return below needs ok and the failure after it
                    // quotes the whole string.
                    ok = ok && hi >= 0 && lo >= 0;
                    // "#FF8000" gives 255/255 = 1, 128/255 = about 0.502 and 0/255 = 0, with alpha
                    // left at 1.
                    parts[k] = float(hi * 16 + lo) / 255.0f;
                }
                if (ok) return {parts[0], parts[1], parts[2], parts[3]};
            }
            Fail(pointer, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + s + "\"");
        }
        if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
            float parts[4] = {1, 1, 1, 1};
            for (size_t i = 0; i < value.size(); ++i) {
                parts[i] = NumberValue(value[i], Content::Pointer(pointer, i));
                // The array form counts in 0..1 and not in 0..255, so [255, 0, 0] fails at its
                // first part.
                if (parts[i] < 0 || parts[i] > 1)
                    Fail(Content::Pointer(pointer, i), "colour parts lie in 0..1");
            }
            return {parts[0], parts[1], parts[2], parts[3]};
        }
        Fail(pointer, std::string("expected a colour, found ") + Content::KindOf(value));
    }

    Color ColorField(const json& object, const std::string& pointer, const char* key,
                     Color fallback) const {
        const json* value = Find(object, key);
        return value ? ColorValue(*value, Content::Pointer(pointer, key)) : fallback;
    }

    // `seen` belongs to one list, so a bone and a slot may share a name. Duplicates have to fail
    // because FindBone and FindSlot return the first match, and the second entry could not be
    // referred to.
    void UniqueName(std::set<std::string>& seen, const std::string& name,
                    const std::string& pointer) const {
        if (name.empty()) Fail(pointer, "the name is empty");
        if (!seen.insert(name).second) Fail(pointer, "the name \"" + name + "\" is used twice");
    }

    void Bones(const json& list, const std::string& pointer) {
        ExpectArray(list, pointer);
        if (list.empty()) Fail(pointer, "a skeleton needs at least one bone");
        std::set<std::string> seen;
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string at = Content::Pointer(pointer, i);
            const json& b = list[i];
            ExpectObject(b, at);
            Keys(b, at,
                 {"name", "parent", "x", "y", "rotation", "scale", "scaleX", "scaleY", "length"});
            BoneData bone;
            bone.name = String(Member(b, at, "name"), Content::Pointer(at, "name"));
            UniqueName(seen, bone.name, Content::Pointer(at, "name"));
            if (const json* parent = Find(b, "parent")) {
                const std::string parentAt = Content::Pointer(at, "parent");
                const std::string parentName = String(*parent, parentAt);
                // out_.bones holds just the bones read so far, as this one is added at the end of
                // the loop. A parent listed later, or the bone itself, is therefore not found.
                // That gives the parents-first order Skeleton::UpdateWorldTransforms depends on,
                // and it rules out cycles.
                bone.parent = out_.FindBone(parentName);
                if (bone.parent < 0)
                    Fail(parentAt, "no bone \"" + parentName + "\" is listed before this one");
            }
            bone.x = Number(b, at, "x", 0);
            bone.y = Number(b, at, "y", 0);
            bone.rotation = Number(b, at, "rotation", 0);
            // "scale" is the default for both axes and an axis field overrides it: scale 2 with
            // scaleY 3 gives scaleX 2 and scaleY 3.
            const float scale = Number(b, at, "scale", 1);
            bone.scaleX = Number(b, at, "scaleX", scale);
            bone.scaleY = Number(b, at, "scaleY", scale);
            bone.length = Number(b, at, "length", 0);
            out_.bones.push_back(std::move(bone));
        }
    }

    // Turns the -1 of FindBone into a load error, so the indices stored in slots and clips point
    // at real bones. SlotNamed does the same for slots.
    int BoneNamed(const std::string& name, const std::string& pointer) const {
        const int bone = out_.FindBone(name);
        if (bone < 0) Fail(pointer, "no bone is named \"" + name + "\"");
        return bone;
    }

    int SlotNamed(const std::string& name, const std::string& pointer) const {
        const int slot = out_.FindSlot(name);
        if (slot < 0) Fail(pointer, "no slot is named \"" + name + "\"");
        return slot;
    }

    // The order of the list is kept, and it is the order Skeleton::Draw goes through. Moving an
    // entry in the JSON changes what lies in front.
    void Slots(const json& list, const std::string& pointer) {
        ExpectArray(list, pointer);
        std::set<std::string> seen;
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string at = Content::Pointer(pointer, i);
            const json& s = list[i];
            ExpectObject(s, at);
            Keys(s, at, {"name", "bone", "attachment", "color"});
            SlotData slot;
            slot.name = String(Member(s, at, "name"), Content::Pointer(at, "name"));
            UniqueName(seen, slot.name, Content::Pointer(at, "name"));
            slot.bone = BoneNamed(String(Member(s, at, "bone"), Content::Pointer(at, "bone")),
                                  Content::Pointer(at, "bone"));
            // The name is not checked against the skins, which are read later. A name that no skin
            // has is accepted, and Skeleton::Draw skips that slot.
            slot.attachment = OptionalName(s, at, "attachment");
            slot.color = ColorField(s, at, "color", Color::White());
            out_.slots.push_back(std::move(slot));
        }
    }

    void Skins(const json& skins, const std::string& pointer) {
        ExpectObject(skins, pointer);
        for (auto skin = skins.begin(); skin != skins.end(); ++skin) {
            const std::string skinAt = Content::Pointer(pointer, skin.key());
            ExpectObject(skin.value(), skinAt);
            // The skin is made before its slots are read, so one with no slots still exists and
            // can be put on. The reference holds through the loop because AddSkin keeps each skin
            // in its own allocation.
            SkeletonSkin& target = out_.AddSkin(skin.key());
            for (auto slot = skin.value().begin(); slot != skin.value().end(); ++slot) {
                const std::string slotAt = Content::Pointer(skinAt, slot.key());
                const int slotIndex = SlotNamed(slot.key(), slotAt);
                ExpectObject(slot.value(), slotAt);
                for (auto att = slot.value().begin(); att != slot.value().end(); ++att) {
                    const std::string attAt = Content::Pointer(slotAt, att.key());
                    if (att.key().empty()) Fail(attAt, "an attachment needs a name");
                    // Attachments are filed under the slot's index, so the same attachment name
                    // can stand for a different picture on each slot.
                    target.SetAttachment(slotIndex, att.key(), Attachment(att.value(), attAt));
                }
            }
        }
    }

    // Reads the shapes alone and leaves the attachment's name empty; the caller passes the key to
    // SetAttachment. An empty list is accepted and gives a picture that draws nothing.
    SkeletonAttachment Attachment(const json& value, const std::string& pointer) const {
        ExpectObject(value, pointer);
        Keys(value, pointer, {"shapes"});
        const std::string at = Content::Pointer(pointer, "shapes");
        const json& list = Member(value, pointer, "shapes");
        ExpectArray(list, at);
        SkeletonAttachment attachment;
        for (size_t i = 0; i < list.size(); ++i) {
            AttachmentShape piece;
            // The flag comes back through a reference because it belongs to AttachmentShape and
            // not to the Shape being returned.
            piece.shape = ShapeValue(list[i], Content::Pointer(at, i), piece.tintBySkin);
            attachment.shapes.push_back(std::move(piece));
        }
        return attachment;
    }

    // The type is read first because it decides which fields are allowed, and each branch checks
    // its own list. A new shape type needs its branch, its Keys list and its defaults here. The
    // type, flag and colour are read before Keys runs, so a mistake in one of them is reported
    // ahead of an unknown field.
    Shape ShapeValue(const json& s, const std::string& at, bool& tintBySkin) const {
        ExpectObject(s, at);
        const std::string type = String(Member(s, at, "type"), Content::Pointer(at, "type"));
        tintBySkin = Bool(s, at, "tintBySkin", false);
        const Color color = ColorField(s, at, "color", Color::White());
        Shape shape;
        if (type == "line") {
            Keys(s, at,
                 {"type", "name", "color", "tintBySkin", "from", "to", "width", "roundCaps"});
            shape = Shape::Line(PointField(s, at, "from", {}), PointField(s, at, "to", {}),
                                Number(s, at, "width", 0.18f), color);
        } else if (type == "polyline") {
            Keys(s, at,
                 {"type", "name", "color", "tintBySkin", "points", "width", "closed", "roundCaps"});
            shape = Shape::Polyline(Points(s, at, 2), Number(s, at, "width", 0.18f), color,
                                    Bool(s, at, "closed", false));
        } else if (type == "circle") {
            Keys(s, at, {"type", "name", "color", "tintBySkin", "center", "radius"});
            shape = Shape::Circle(PointField(s, at, "center", {}), Number(s, at, "radius", 0.5f),
                                  color);
        } else if (type == "ring") {
            Keys(s, at, {"type", "name", "color", "tintBySkin", "center", "radius", "width"});
            shape = Shape::Ring(PointField(s, at, "center", {}), Number(s, at, "radius", 0.5f),
                                Number(s, at, "width", 0.1f), color);
        } else if (type == "arc") {
            Keys(s, at,
                 {"type", "name", "color", "tintBySkin", "center", "radius", "start", "end",
                  "width", "endWidth"});
            shape = Shape::Arc(PointField(s, at, "center", {}), Number(s, at, "radius", 0.5f),
                               Number(s, at, "start", 0), Number(s, at, "end", 180),
                               Number(s, at, "width", 0.1f), color, Number(s, at, "endWidth", -1));
        } else if (type == "polygon") {
            Keys(s, at, {"type", "name", "color", "tintBySkin", "points"});
            shape = Shape::Polygon(Points(s, at, 3), color);
        } else if (type == "roundedRect" || type == "roundedRectOutline") {
            // The two rectangle types share this list, which allows "width" for the outline. The
            // filled one has no line to give a width to, so it refuses the field separately below.
            Keys(
                s, at,
                {"type", "name", "color", "tintBySkin", "center", "size", "cornerRadius", "width"});
            const Vec2 size = PointField(s, at, "size", {1, 1});
            const float corner = Number(s, at, "cornerRadius", 0);
            if (type == "roundedRect") {
                if (Find(s, "width"))
                    Fail(Content::Pointer(at, "width"), "unknown field \"width\"");
                shape = Shape::RoundedRect(PointField(s, at, "center", {}), size, corner, color);
            } else {
                shape = Shape::RoundedRectOutline(PointField(s, at, "center", {}), size, corner,
                                                  Number(s, at, "width", 0.1f), color);
            }
        } else if (type == "gradientRect") {
            Keys(s, at, {"type", "name", "color", "tintBySkin", "center", "size", "color2"});
            // Without "color2" the second colour repeats the first.
            shape = Shape::GradientRect(PointField(s, at, "center", {}),
                                        PointField(s, at, "size", {1, 1}), color,
                                        ColorField(s, at, "color2", color));
        } else {
            Fail(Content::Pointer(at, "type"), "unknown shape type \"" + type + "\"");
        }
        // The name and caps are set after the branches because each branch assigns the whole shape
        // and would overwrite them.
        if (const json* name = Find(s, "name"))
            shape.name = String(*name, Content::Pointer(at, "name"));
        // Just the line and polyline lists allow "roundCaps", so the other types reach this point
        // without the field and get true.
        shape.roundCaps = Bool(s, at, "roundCaps", true);
        return shape;
    }

    // A curve is given as a name, as four Bezier numbers, or not at all, which means linear. An
    // explicit null is not the same as leaving it out and fails.
    KeyCurve Curve(const json& key, const std::string& at) const {
        const json* value = Find(key, "curve");
        if (!value) return KeyCurve::Linear();
        const std::string curveAt = Content::Pointer(at, "curve");
        if (value->is_string()) {
            KeyCurve curve;
            if (!KeyCurve::FromName(value->get<std::string>(), curve))
                Fail(curveAt, "unknown curve \"" + value->get<std::string>() + "\"");
            return curve;
        }
        if (value->is_array() && value->size() == 4) {
            float c[4];
            for (size_t i = 0; i < 4; ++i)
                c[i] = NumberValue((*value)[i], Content::Pointer(curveAt, i));
            // With both x values in 0..1 the curve does not turn back in time, so each moment has
            // one value. The y values are left free: a cy1 above 1 or a cy2 below 0 lets the
            // motion overshoot.
            if (c[0] < 0 || c[0] > 1 || c[2] < 0 || c[2] > 1)
                Fail(curveAt, "the control points' x values lie in 0..1");
            return KeyCurve::Bezier(c[0], c[1], c[2], c[3]);
        }
        Fail(curveAt, std::string("expected a curve name or [cx1, cy1, cx2, cy2], found ") +
                          Content::KindOf(*value));
    }

    // `previous` is the time of the key before, 0 for the first. Equal times pass, so 0, 0.5, 0.5
    // is accepted and 0.5, 0.2 is not. A missing time counts as 0, which fails once an earlier key
    // has a later time.
    float KeyTime(const json& key, const std::string& at, float previous) const {
        const float time = Number(key, at, "time", 0);
        if (time < 0) Fail(Content::Pointer(at, "time"), "times are not negative");
        if (time < previous) Fail(Content::Pointer(at, "time"), "keys are listed in time order");
        return time;
    }

    // `fields` name the values of each key; a missing one takes `fallback`.
    CurveTimeline Curves(const json& list, const std::string& pointer,
                         std::initializer_list<const char*> fields, float fallback) const {
        ExpectArray(list, pointer);
        CurveTimeline timeline;
        float previous = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string at = Content::Pointer(pointer, i);
            const json& k = list[i];
            ExpectObject(k, at);
            for (auto it = k.begin(); it != k.end(); ++it) {
                // "time" and "curve" belong to every key, while the value names vary with the
                // caller, so the check is written out here and does not go through Keys.
                bool known = it.key() == "time" || it.key() == "curve";
                for (const char* f : fields) known = known || it.key() == f;
                if (!known)
                    Fail(Content::Pointer(at, it.key()), "unknown field \"" + it.key() + "\"");
            }
            CurveKey key;
            // The time is stored in the key and also becomes the lower limit for the next one.
            key.time = previous = KeyTime(k, at, previous);
            size_t v = 0;
            // Values go in by the order of `fields`: for {"x", "y"}, x lands in values[0] and y in
            // values[1]. Reordering a caller's list would swap the channels.
            for (const char* f : fields) key.values[v++] = Number(k, at, f, fallback);
            key.curve = Curve(k, at);
            timeline.keys.push_back(key);
        }
        return timeline;
    }

    CurveTimeline ColorCurves(const json& list, const std::string& pointer) const {
        ExpectArray(list, pointer);
        CurveTimeline timeline;
        float previous = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string at = Content::Pointer(pointer, i);
            const json& k = list[i];
            ExpectObject(k, at);
            Keys(k, at, {"time", "color", "curve"});
            CurveKey key;
            key.time = previous = KeyTime(k, at, previous);
            // A colour key has to give its colour; there is no fallback as there is for the
            // numeric timelines. The parts go into values as r, g, b, a.
            const Color c = ColorValue(Member(k, at, "color"), Content::Pointer(at, "color"));
            key.values = {c.r, c.g, c.b, c.a};
            key.curve = Curve(k, at);
            timeline.keys.push_back(key);
        }
        return timeline;
    }

    std::vector<AttachmentKey> AttachmentKeys(const json& list, const std::string& pointer) const {
        ExpectArray(list, pointer);
        std::vector<AttachmentKey> keys;
        float previous = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string at = Content::Pointer(pointer, i);
            const json& k = list[i];
            ExpectObject(k, at);
            // No "curve" here: a name switches from one picture to another and has nothing in
            // between to ease.
            Keys(k, at, {"time", "name"});
            AttachmentKey key;
            key.time = previous = KeyTime(k, at, previous);
            // An omitted name is treated as a mistake, while null is the way to hide the slot from
            // this key on.
            if (!Find(k, "name")) Fail(at, "\"name\" is missing (null shows nothing)");
            key.attachment = OptionalName(k, at, "name");
            keys.push_back(std::move(key));
        }
        return keys;
    }

    void Animations(const json& anims, const std::string& pointer) {
        ExpectObject(anims, pointer);
        for (auto it = anims.begin(); it != anims.end(); ++it) {
            const std::string at = Content::Pointer(pointer, it.key());
            const json& a = it.value();
            ExpectObject(a, at);
            Keys(a, at, {"duration", "bones", "slots"});
            AnimationClip clip;
            // The clip takes its name from the key in the object. Since nlohmann::json sorts
            // object keys, clips are stored by name and not in the order of the file.
            clip.name = it.key();
            if (const json* bones = Find(a, "bones")) {
                const std::string bonesAt = Content::Pointer(at, "bones");
                ExpectObject(*bones, bonesAt);
                for (auto b = bones->begin(); b != bones->end(); ++b) {
                    const std::string boneAt = Content::Pointer(bonesAt, b.key());
                    BoneTimelines t;
                    // Names are turned into indices now, so a clip that names an unknown bone
                    // fails at load and not while it plays.
                    t.bone = BoneNamed(b.key(), boneAt);
                    ExpectObject(b.value(), boneAt);
                    Keys(b.value(), boneAt, {"rotate", "translate", "scale"});
                    // A key that leaves out "angle" holds 0; translate keys do the same for a
                    // missing "x" or "y".
                    if (const json* r = Find(b.value(), "rotate"))
                        t.rotate = Curves(*r, Content::Pointer(boneAt, "rotate"), {"angle"}, 0);
                    if (const json* tr = Find(b.value(), "translate"))
                        t.translate =
                            Curves(*tr, Content::Pointer(boneAt, "translate"), {"x", "y"}, 0);
                    // The fallback is 1 here because a scale of 0 would flatten the bone: a key
                    // with just "x": 2 holds (2, 1).
                    if (const json* sc = Find(b.value(), "scale"))
                        t.scale = Curves(*sc, Content::Pointer(boneAt, "scale"), {"x", "y"}, 1);
                    clip.bones.push_back(std::move(t));
                }
            }
            if (const json* slots = Find(a, "slots")) {
                const std::string slotsAt = Content::Pointer(at, "slots");
                ExpectObject(*slots, slotsAt);
                for (auto s = slots->begin(); s != slots->end(); ++s) {
                    const std::string slotAt = Content::Pointer(slotsAt, s.key());
                    SlotTimelines t;
                    t.slot = SlotNamed(s.key(), slotAt);
                    ExpectObject(s.value(), slotAt);
                    Keys(s.value(), slotAt, {"attachment", "color"});
                    if (const json* k = Find(s.value(), "attachment"))
                        t.attachment = AttachmentKeys(*k, Content::Pointer(slotAt, "attachment"));
                    if (const json* c = Find(s.value(), "color"))
                        t.color = ColorCurves(*c, Content::Pointer(slotAt, "color"));
                    clip.slots.push_back(std::move(t));
                }
            }
            // Taken after all timelines are in, since it depends on their keys. A "duration" field
            // then replaces it, longer or shorter: with the last key at 0.8 and a duration of 1,
            // the clip lasts 1, which leaves a pause at the end.
            clip.duration = clip.LastKeyTime();
            if (Find(a, "duration")) {
                clip.duration = Number(a, at, "duration", 0);
                if (clip.duration < 0)
                    Fail(Content::Pointer(at, "duration"), "a duration is not negative");
            }
            out_.animations.push_back(std::move(clip));
        }
    }

    const std::string& file_;
    SkeletonData& out_;
};

}  // namespace

// On success `error` is left as it was; on failure it holds the message and the partly filled data
// is dropped.
std::shared_ptr<SkeletonData> SkeletonLoader::Parse(const nlohmann::json& doc,
                                                    const std::string& file, std::string& error) {
    auto data = std::make_shared<SkeletonData>();
    try {
        Parser(file, *data).Document(doc);
    } catch (const LoadError& e) {
        error = e.message;
        return nullptr;
    } catch (const std::exception& e) {
        // Catches what the JSON library or the standard library throws. Those errors know no place
        // in the document, so the file name is put in front.
        error = file + ": " + e.what();
        return nullptr;
    }
    // The document is known to be an object by now, so find is fine to use. A "name" that is not a
    // string is passed over without an error.
    if (auto it = doc.find("name"); it != doc.end() && it->is_string())
        data->name = it->get<std::string>();
    return data;
}

// Both ways to fail, reading and parsing, leave `data` null and a message in `error`, and meet in
// the single block that logs it. The caller always gets an object.
std::shared_ptr<SkeletonData> SkeletonLoader::Load(const std::string& contentName,
                                                   const std::string& dataName) {
    ContentJson json = Content::ReadJson(contentName);
    std::string error = json.error;
    std::shared_ptr<SkeletonData> data;
    if (json) {
        std::string clean, ignored;
        // Only the normalized name is wanted, for messages; the result and the second output are
        // not looked at because the file has already been read under this name.
        Content::Normalize(contentName, clean, ignored);
        data = Parse(*json.doc, Content::DisplayName(clean), error);
    }
    if (!data) {
        Log::Error("skeleton \"", dataName, "\" not loaded: ", error);
        data = std::make_shared<SkeletonData>();
    }
    // Replaces the name from the document, so the data and its log lines carry the name it was
    // asked for by.
    data->name = dataName;
    return data;
}

}  // namespace kelvo
