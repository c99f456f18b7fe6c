/*
 * Turns JSON component data into engine components, and loads the physics layers and sorting
 * layers from two settings files. Each reader function takes a FieldReader and a component, fills
 * the component's members from the JSON and reports bad values through the reader; shared readers
 * serve component families, and Nested handles objects inside a field. RegisterEngineComponents
 * ties these readers to type names in ComponentRegistry, so it has to run before the registry can
 * supply them. LoadEngineSettings fills one shared Settings object, which the layer lookups, the
 * renderer setup and the sorting layer check in ReadDrawable then read. Load the settings before
 * checking content, because an empty sorting layer list turns that check off.
 */
#include "platform/EngineComponents.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Content.h"
#include "platform/content/FieldReader.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/ui/BackControl.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace kelvo {

namespace {

using json = nlohmann::json;

// Both paths serve two purposes: they are passed to Content::ReadJson, and through
// Content::DisplayName they name the file in error messages.
constexpr const char* kPhysicsSettings = "settings/physics.json";
constexpr const char* kSortingSettings = "settings/sorting.json";

// Both members start empty, and empty means "no list from the game": ReadDrawable then skips its
// layer check and ApplySortingLayers leaves the renderer as it is.
struct Settings {
    // Kept in the order of the settings file, without duplicates and with "Default" among the
    // names; LoadSortingSettings stores a list only when all of that holds.
    std::vector<std::string> sortingLayers;
    // Maps a layer name to its number. The transparent std::less<> lets LayerFromName look up a
    // std::string_view without building a std::string first.
    std::map<std::string, int, std::less<>> layers;
};

// The function-local static is built on the first call, so the settings can be used from any
// start-up code without depending on the initialization order of globals.
Settings& GetSettings() {
    static Settings settings;
    return settings;
}

// ---- reading nested objects (shapes, bursts, ranges) ----

// Values inside a component field that is itself an object or a list of objects. Conversions go
// through the component's reader, so a bad value names its full JSON place; other mistakes are
// reported on the component field with the place inside it.
class Nested {
public:
    // Stores references to the reader and the JSON value and the bare field pointer, so all three
    // must outlive this object. The place `at` is either empty, for the field itself, or starts
    // with a slash, such as "/2" for the third item of a list.
    Nested(FieldReader& r, const json& object, const char* field, std::string at)
        : r_(r), object_(object), field_(field), at_(std::move(at)) {}

    // Call this before Get or Find: it reports the wrong kind once, and the caller can then drop
    // the whole item instead of reporting each key.
    bool IsObject() {
        if (object_.is_object()) return true;
        Fail(std::string("expected an object, got ") + Content::KindOf(object_));
        return false;
    }
    // A missing key leaves `out` untouched, so whatever the caller put there beforehand acts as
    // the default. The result says whether the key was present, not whether its value converted
    // well; conversion problems go to the reader.
    template <class T>
    bool Get(const char* key, T& out) {
        auto it = object_.find(key);
        if (it == object_.end()) return false;
        r_.Convert(*it, out, Where(key));
        return true;
    }
    // Gives the raw value without converting it, or null when the key is absent. The pointer
    // refers into the JSON document and is good only as long as that document is.
    const json* Find(const char* key) const {
        auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }
    // The message is filed under the component field with the inner place in front: for the third
    // shape it reads "/2: a shape needs a "type"". With an empty place the message stands alone.
    void Fail(const std::string& message) {
        r_.Fail(field_, (at_.empty() ? std::string() : at_ + ": ") + message);
    }
    /// Typing mistakes in a nested object show at load, as they do for component fields.
    void AllowOnly(std::initializer_list<const char*> keys) {
        // Skipped for copies, like the pointers in Where. The object test keeps a value of another
        // kind from being walked as if it had keys.
        if (!r_.Checking() || !object_.is_object()) return;
        for (auto it = object_.begin(); it != object_.end(); ++it)
            if (std::none_of(keys.begin(), keys.end(),
                             [&](const char* k) { return it.key() == k; }))
                Fail("unknown field \"" + it.key() + "\"");
    }

private:
    // Copies skip building pointers: their values were checked when the template loaded.
    std::string Where(const char* key) const {
        // An example of the full path: field "shapes", place "/2" and key "from" give the field's
        // own pointer followed by "/2/from".
        if (!r_.Checking()) return std::string();
        return r_.PointerOf(field_) + at_ + "/" + key;
    }

    FieldReader& r_;
    const json& object_;
    const char* field_;
    std::string at_;
};

// Builds the place of a list item as a JSON pointer step, so index 0 becomes "/0". Nested expects
// the leading slash.
std::string ItemPlace(size_t i) {
    return "/" + std::to_string(i);
}

// Reads one entry of "shapes". The shape is built in a local and moved to `out` only at the end,
// so a false return leaves `out` as it was. False means the entry is no object, has no type or has
// an unknown type; other mistakes are reported while the shape is still returned.
bool ReadShape(FieldReader& r, const json& value, size_t index, Shape& out) {
    Nested s(r, value, "shapes", ItemPlace(index));
    if (!s.IsObject()) return false;
    std::string type;
    if (!s.Get("type", type)) {
        s.Fail("a shape needs a \"type\"");
        return false;
    }
    Shape shape;
    // These four are read before the type is looked at because the kinds share them. Each branch
    // then lists its own allowed keys, so "roundCaps" on a circle is reported as unknown when
    // checking.
    s.Get("color", shape.color);
    s.Get("name", shape.name);
    s.Get("visible", shape.visible);
    s.Get("roundCaps", shape.roundCaps);
    if (type == "line") {
        // Each branch has its own list, so a new key must be added both here and as a Get call. A
        // key that is read but not listed would be reported as unknown at load.
        s.AllowOnly({"type", "name", "color", "visible", "roundCaps", "from", "to", "width"});
        // Both ends are locals, since a line has no "points" key of its own: they become the two
        // entries of shape.points, the same member the polyline and polygon fill directly.
        Vec2 from, to;
        s.Get("from", from);
        s.Get("to", to);
        shape.kind = Shape::Kind::Line;
        shape.points = {from, to};
        // The default has to be set before the Get, which overwrites it only if "width" is
        // present. A line without a width is therefore 0.18 wide.
        shape.width = 0.18f;
        s.Get("width", shape.width);
    } else if (type == "polyline") {
        s.AllowOnly({"type", "name", "color", "visible", "roundCaps", "points", "width", "closed"});
        shape.kind = Shape::Kind::Polyline;
        shape.width = 0.18f;
        s.Get("points", shape.points);
        s.Get("width", shape.width);
        s.Get("closed", shape.closed);
        // The count is tested after reading, so a missing "points" is caught here as well.
        if (shape.points.size() < 2) s.Fail("a polyline needs at least 2 points");
    } else if (type == "circle") {
        s.AllowOnly({"type", "name", "color", "visible", "center", "radius"});
        shape.kind = Shape::Kind::Circle;
        s.Get("center", shape.center);
        s.Get("radius", shape.radius);
    } else if (type == "ring") {
        s.AllowOnly({"type", "name", "color", "visible", "center", "radius", "width"});
        shape.kind = Shape::Kind::Ring;
        s.Get("center", shape.center);
        s.Get("radius", shape.radius);
        s.Get("width", shape.width);
    } else if (type == "arc") {
        s.AllowOnly({"type", "name", "color", "visible", "center", "radius", "start", "end",
                     "width", "endWidth"});
        shape.kind = Shape::Kind::Arc;
        // Replaces the default end angle for arcs before "end" is read. An arc that gives neither
        // angle runs from the Shape's default start to 180.
        shape.endAngle = 180;
        s.Get("center", shape.center);
        s.Get("radius", shape.radius);
        s.Get("start", shape.startAngle);
        s.Get("end", shape.endAngle);
        s.Get("width", shape.width);
        s.Get("endWidth", shape.endWidth);
    } else if (type == "polygon") {
        s.AllowOnly({"type", "name", "color", "visible", "points"});
        shape.kind = Shape::Kind::Polygon;
        s.Get("points", shape.points);
        if (shape.points.size() < 3) s.Fail("a polygon needs at least 3 points");
    } else if (type == "roundedRect" || type == "roundedRectOutline") {
        // Both rounded kinds share one branch and differ in their Kind and in whether "width" is
        // an allowed key.
        bool outline = type == "roundedRectOutline";
        if (outline)
            s.AllowOnly(
                {"type", "name", "color", "visible", "center", "size", "cornerRadius", "width"});
        else
            s.AllowOnly({"type", "name", "color", "visible", "center", "size", "cornerRadius"});
        shape.kind = outline ? Shape::Kind::RoundedRectOutline : Shape::Kind::RoundedRect;
        s.Get("center", shape.center);
        s.Get("size", shape.size);
        s.Get("cornerRadius", shape.cornerRadius);
        s.Get("width", shape.width);
    } else if (type == "gradientRect") {
        s.AllowOnly({"type", "name", "color", "visible", "center", "size", "color2"});
        shape.kind = Shape::Kind::GradientRect;
        // Has to follow the reading of "color" above: without a "color2" both ends get the same
        // color, so the rectangle comes out plain.
        shape.color2 = shape.color;
        s.Get("center", shape.center);
        s.Get("size", shape.size);
        s.Get("color2", shape.color2);
    } else {
        // The list in this message is written by hand; extend it together with the branches above
        // when a kind is added.
        s.Fail("unknown shape type \"" + type +
               "\" (line, polyline, circle, ring, arc, polygon, roundedRect, "
               "roundedRectOutline, gradientRect)");
        return false;
    }
    out = std::move(shape);
    return true;
}

// A present, well-formed list replaces the component's shapes as a whole; it is not merged with
// them. A missing field or a value that is no list leaves them alone, while an empty list clears
// them.
void ReadShapes(FieldReader& r, std::vector<Shape>& out) {
    const json* list = r.Raw("shapes");
    if (!list) return;
    if (!list->is_array()) {
        r.Fail("shapes", std::string("expected a list of shapes, got ") + Content::KindOf(*list));
        return;
    }
    std::vector<Shape> shapes;
    shapes.reserve(list->size());
    for (size_t i = 0; i < list->size(); ++i) {
        Shape shape;
        // A rejected entry is left out and the rest still load, so one pass reports the mistakes
        // of all entries. The index passed on is the place in the JSON, which can differ from the
        // place in `shapes` after a rejection.
        if (ReadShape(r, (*list)[i], i, shape)) shapes.push_back(std::move(shape));
    }
    out = std::move(shapes);
}

// A range is one number (min = max), [min, max] or {"min": .., "max": ..}.
void ReadRange(FieldReader& r, const char* name, FloatRange& out) {
    // A missing field returns here, so the component keeps its own range and the min/max test
    // below is not run on it.
    const json* v = r.Raw(name);
    if (!v) return;
    // The pointer is built only while checking; copies pass an empty string, for the same reason
    // as in Nested::Where.
    std::string where = r.Checking() ? r.PointerOf(name) : std::string();
    if (v->is_number()) {
        // A single number sets both ends: 5 gives {5, 5}, so the range has no spread.
        float f = out.min;
        r.Convert(*v, f, where);
        out = {f, f};
    } else if (v->is_array()) {
        // Vec2 serves as a ready-made two-number converter, with x carrying the min and y the max:
        // [1, 3] gives {1, 3}.
        Vec2 pair{out.min, out.max};
        r.Convert(*v, pair, where);
        out = {pair.x, pair.y};
    } else if (v->is_object()) {
        Nested n(r, *v, name, "");
        n.AllowOnly({"min", "max"});
        // Starts from the current range, so an object may give just one end. If the component
        // holds {1, 2}, then {"max": 4} gives {1, 4}.
        FloatRange range = out;
        n.Get("min", range.min);
        n.Get("max", range.max);
        out = range;
    } else {
        r.Fail(name, std::string("expected a number, [min, max] or {\"min\", \"max\"}, got ") +
                         Content::KindOf(*v));
        return;
    }
    // Tested on the merged result, so giving one end can trip it: {"min": 5} on a component
    // holding {1, 2} makes {5, 2} and is reported.
    if (out.min > out.max) r.Fail(name, "the range's min is above its max");
}

// Works like ReadShapes: the field replaces the whole list, and a missing or wrongly typed field
// keeps the old one. Entries that are no objects are reported and skipped.
void ReadBursts(FieldReader& r, std::vector<ParticleSystem::Burst>& out) {
    const json* list = r.Raw("bursts");
    if (!list) return;
    if (!list->is_array()) {
        r.Fail("bursts", std::string("expected a list of {\"time\", \"count\"}, got ") +
                             Content::KindOf(*list));
        return;
    }
    std::vector<ParticleSystem::Burst> bursts;
    for (size_t i = 0; i < list->size(); ++i) {
        Nested b(r, (*list)[i], "bursts", ItemPlace(i));
        if (!b.IsObject()) continue;
        b.AllowOnly({"time", "count"});
        // A fresh Burst for each entry, so a key that is left out takes the Burst default and not
        // the value of the entry before it.
        ParticleSystem::Burst burst;
        b.Get("time", burst.time);
        b.Get("count", burst.count);
        if (burst.count < 0) b.Fail("a burst cannot emit a negative count");
        bursts.push_back(burst);
    }
    out = std::move(bursts);
}

// Accepts one name, a list of names or a number from 0 to 7. The result is collected in a local
// and stored at the end, so a single bad name leaves the component's constraints unchanged.
void ReadConstraints(FieldReader& r, RigidbodyConstraints2D& out) {
    const json* v = r.Raw("constraints");
    if (!v) return;
    static const std::pair<const char*, RigidbodyConstraints2D> kNames[] = {
        {"None", RigidbodyConstraints2D::None},
        {"FreezePositionX", RigidbodyConstraints2D::FreezePositionX},
        {"FreezePositionY", RigidbodyConstraints2D::FreezePositionY},
        {"FreezePosition", RigidbodyConstraints2D::FreezePosition},
        {"FreezeRotation", RigidbodyConstraints2D::FreezeRotation},
        {"FreezeAll", RigidbodyConstraints2D::FreezeAll},
    };
    // Writes `c` only when it returns true, so callers must test the result before using the
    // value. Names match exactly, including case.
    auto byName = [&](const json& item, RigidbodyConstraints2D& c) {
        if (!item.is_string()) return false;
        for (const auto& [name, value] : kNames)
            if (item.get_ref<const std::string&>() == name) {
                c = value;
                return true;
            }
        return false;
    };
    const char* expected =
        "expected None, FreezePositionX, FreezePositionY, FreezePosition, FreezeRotation, "
        "FreezeAll, a list of them, or 0..7";
    RigidbodyConstraints2D result = RigidbodyConstraints2D::None;
    // The kind test comes first because get on a non-number throws. A value written as 3.0 is a
    // floating-point number in JSON terms, so it is not taken here and ends in the error below.
    if (v->is_number_integer() && v->get<int64_t>() >= 0 && v->get<int64_t>() <= 7) {
        result = RigidbodyConstraints2D(uint32_t(v->get<int64_t>()));
    } else if (v->is_string()) {
        if (!byName(*v, result)) return r.Fail("constraints", expected);
    } else if (v->is_array()) {
        for (const json& item : *v) {
            // Has no value until byName succeeds; the early return on failure keeps it from being
            // read before that.
            RigidbodyConstraints2D one;
            if (!byName(item, one)) return r.Fail("constraints", expected);
            // List entries add up: ["FreezePositionX", "FreezeRotation"] holds both constraints,
            // and an empty list ends as None.
            result = result | one;
        }
    } else {
        return r.Fail("constraints", expected);
    }
    out = result;
}

// Takes [min, max] or an object with "min" and "max". In the object form an end that is not given
// keeps the component's value; a plain number is not accepted, unlike in ReadRange.
void ReadLimits(FieldReader& r, JointAngleLimits2D& out) {
    const json* v = r.Raw("limits");
    if (!v) return;
    if (v->is_array()) {
        Vec2 pair{out.min, out.max};
        r.Convert(*v, pair, r.Checking() ? r.PointerOf("limits") : std::string());
        out = {pair.x, pair.y};
        return;
    }
    // Whatever is not a list lands here, and IsObject reports the kinds that are no object either.
    Nested n(r, *v, "limits", "");
    if (!n.IsObject()) return;
    n.AllowOnly({"min", "max"});
    n.Get("min", out.min);
    n.Get("max", out.max);
}

// Tells three cases apart: a missing field keeps the current value, null removes the color, and a
// color sets it.
void ReadSkinColor(FieldReader& r, std::optional<Color>& out) {
    const json* v = r.Raw("skinColor");
    if (!v) return;
    if (v->is_null()) {
        out.reset();
        return;
    }
    // Convert needs a Color to write into, and the optional may be empty, so white stands in as
    // the starting value.
    Color c = out.value_or(Color::White());
    r.Convert(*v, c, r.Checking() ? r.PointerOf("skinColor") : std::string());
    out = c;
}

// Follows the same three cases as ReadSkinColor, but the value is a clip name that has to be
// looked up in the library. The component's clip is assigned only when not checking.
void ReadClip(FieldReader& r, AudioSource& c) {
    std::string name;
    if (!r.Has("clip")) return;
    // Raw is dereferenced without a null test because Has has just confirmed the field.
    const json* v = r.Raw("clip");
    if (v->is_null()) {
        c.clip.reset();
        return;
    }
    r.Convert(*v, name, r.Checking() ? r.PointerOf("clip") : std::string());
    // An empty name keeps the clip the component already has; null is the way to remove one.
    if (name.empty()) return;
    // The clip is rendered on first use; checking only asks whether the library defines it.
    if (r.Checking()) {
        if (!AudioClipLibrary::Get().HasClip(name))
            r.Fail("clip", "no sound clip named \"" + name + "\"");
        return;
    }
    c.clip = AudioClipLibrary::Get().GetClip(name);
}

// ---- readers shared by families of components ----

void ReadDrawable(FieldReader& r, Drawable& c) {
    r.Field("sortingLayer", c.sortingLayer);
    r.Field("orderInLayer", c.orderInLayer);
    // Empty until LoadSortingSettings succeeds, and content checked before that gets no complaint
    // about its layer names.
    const std::vector<std::string>& layers = GetSettings().sortingLayers;
    // Unknown layers would quietly draw as "Default"; once the game's list is known, say so.
    if (r.Checking() && r.Has("sortingLayer") && !layers.empty() &&
        std::find(layers.begin(), layers.end(), c.sortingLayer) == layers.end())
        r.Fail("sortingLayer", "no sorting layer named \"" + c.sortingLayer + "\"");
}

void ReadCollider(FieldReader& r, Collider2D& c) {
    r.Field("isTrigger", c.isTrigger);
    r.Field("offset", c.offset);
    r.Field("density", c.density);
    r.Field("friction", c.friction);
    r.Field("bounciness", c.bounciness);
}

void ReadGraphic(FieldReader& r, Graphic& c) {
    r.Field("color", c.color);
    r.Field("raycastTarget", c.raycastTarget);
}

// The common part of Button, Toggle and InputField. targetGraphic goes through Ref, not Field,
// because it refers to another component instead of holding a plain value.
void ReadSelectable(FieldReader& r, Selectable& c) {
    r.Field("interactable", c.interactable);
    r.Ref("targetGraphic", c.targetGraphic);
    r.Field("normalColor", c.normalColor);
    r.Field("pressedColor", c.pressedColor);
    r.Field("disabledColor", c.disabledColor);
    r.Field("fadeDuration", c.fadeDuration);
    r.Field("scaleOnPress", c.scaleOnPress);
    r.Field("pressedScale", c.pressedScale);
    r.Field("pressScaleDuration", c.pressScaleDuration);
}

// Shared by TextRenderer and Text so both accept the same names. The names carry no enum values,
// so their order has to follow the effect enum; the same goes for the lists written inline in the
// Enum calls.
const std::initializer_list<const char*> kTextEffects = {"None", "Outline", "Shadow"};

// ---- the readers, one per type ----

void ReadRigidbody(FieldReader& r, Rigidbody2D& c) {
    r.Enum("bodyType", c.bodyType, {"Dynamic", "Kinematic", "Static"});
    r.Field("simulated", c.simulated);
    r.Field("gravityScale", c.gravityScale);
    r.Field("useAutoMass", c.useAutoMass);
    r.Field("mass", c.mass);
    r.Field("drag", c.drag);
    r.Field("angularDrag", c.angularDrag);
    ReadConstraints(r, c.constraints);
    r.Enum("collisionDetectionMode", c.collisionDetectionMode, {"Discrete", "Continuous"});
    // Tests the final value, whether it came from the JSON or from the component, and also when
    // useAutoMass is on.
    if (c.mass <= 0) r.Fail("mass", "a body's mass must be above 0");
}

void ReadBox(FieldReader& r, BoxCollider2D& c) {
    ReadCollider(r, c);
    r.Field("size", c.size);
}

void ReadCircle(FieldReader& r, CircleCollider2D& c) {
    ReadCollider(r, c);
    r.Field("radius", c.radius);
}

void ReadCapsule(FieldReader& r, CapsuleCollider2D& c) {
    ReadCollider(r, c);
    r.Field("size", c.size);
    r.Enum("direction", c.direction, {"Vertical", "Horizontal"});
}

void ReadPolygon(FieldReader& r, PolygonCollider2D& c) {
    ReadCollider(r, c);
    r.Field("points", c.points);
    // Only an outline given in the JSON is tested. A collider without "points" keeps its own
    // outline and passes.
    if (r.Has("points") && c.points.size() < 3) r.Fail("points", "an outline needs 3 points");
}

void ReadHinge(FieldReader& r, HingeJoint2D& c) {
    r.Ref("connectedBody", c.connectedBody);
    r.Field("anchor", c.anchor);
    r.Field("connectedAnchor", c.connectedAnchor);
    r.Field("autoConfigureConnectedAnchor", c.autoConfigureConnectedAnchor);
    r.Field("enableCollision", c.enableCollision);
    r.Field("useLimits", c.useLimits);
    ReadLimits(r, c.limits);
}

void ReadCamera(FieldReader& r, Camera& c) {
    r.Field("orthographicSize", c.orthographicSize);
    r.Field("backgroundColor", c.backgroundColor);
    // Zero is refused as well as negative sizes, and the test also covers a size the JSON did not
    // give.
    if (c.orthographicSize <= 0) r.Fail("orthographicSize", "must be above 0");
}

void ReadShapeRenderer(FieldReader& r, ShapeRenderer& c) {
    ReadDrawable(r, c);
    ReadShapes(r, c.shapes);
    r.Field("color", c.color);
    r.Field("alpha", c.alpha);
}

void ReadLine(FieldReader& r, LineRenderer& c) {
    ReadDrawable(r, c);
    r.Field("positions", c.positions);
    r.Field("useWorldSpace", c.useWorldSpace);
    r.Field("width", c.width);
    r.Field("color", c.color);
    r.Field("roundCaps", c.roundCaps);
}

void ReadTrail(FieldReader& r, TrailRenderer& c) {
    ReadDrawable(r, c);
    r.Field("time", c.time);
    r.Field("startWidth", c.startWidth);
    r.Field("endWidth", c.endWidth);
    r.Field("startColor", c.startColor);
    r.Field("endColor", c.endColor);
    r.Field("minVertexDistance", c.minVertexDistance);
    r.Field("emitting", c.emitting);
}

void ReadParticles(FieldReader& r, ParticleSystem& c) {
    ReadDrawable(r, c);
    r.Field("duration", c.duration);
    r.Field("looping", c.looping);
    r.Field("playOnAwake", c.playOnAwake);
    r.Field("emissionRate", c.emissionRate);
    // Bursts and the ranges below have their own readers because their JSON is nested or comes in
    // several forms; the other fields convert directly.
    ReadBursts(r, c.bursts);
    r.Field("maxParticles", c.maxParticles);
    ReadRange(r, "startLifetime", c.startLifetime);
    ReadRange(r, "startSpeed", c.startSpeed);
    ReadRange(r, "startSize", c.startSize);
    ReadRange(r, "startRotation", c.startRotation);
    ReadRange(r, "angularVelocity", c.angularVelocity);
    r.Field("direction", c.direction);
    r.Field("spread", c.spread);
    r.Field("emitRadius", c.emitRadius);
    r.Field("gravity", c.gravity);
    r.Field("drag", c.drag);
    r.Field("endSizeScale", c.endSizeScale);
    r.Field("startColor", c.startColor);
    r.Field("endColor", c.endColor);
    r.Field("tint", c.tint);
    r.Enum("shape", c.shape, {"Circle", "Square"});
    r.Field("worldSpace", c.worldSpace);
    r.Field("useUnscaledTime", c.useUnscaledTime);
    r.Enum("stopAction", c.stopAction, {"None", "Disable", "Destroy"});
    // The limits are tested once all fields are in. A duration of 0 is refused, while a
    // maxParticles of 0 is accepted.
    if (c.duration <= 0) r.Fail("duration", "an emission cycle must last more than 0 s");
    if (c.maxParticles < 0) r.Fail("maxParticles", "cannot be negative");
}

void ReadTextRenderer(FieldReader& r, TextRenderer& c) {
    ReadDrawable(r, c);
    r.Field("text", c.text);
    r.Field("fontSize", c.fontSize);
    r.Enum("weight", c.weight, {"Regular", "Bold"});
    r.Field("color", c.color);
    r.Enum("alignment", c.alignment, {"Left", "Center", "Right"});
    r.Enum("verticalAlignment", c.verticalAlignment, {"Top", "Middle", "Bottom"});
    r.Enum("effect", c.effect, kTextEffects);
    r.Field("effectColor", c.effectColor);
    r.Field("effectSize", c.effectSize);
    r.Field("richText", c.richText);
    r.Field("wrapWidth", c.wrapWidth);
    r.Field("lineSpacing", c.lineSpacing);
}

void ReadCanvas(FieldReader& r, Canvas& c) {
    ReadDrawable(r, c);
    r.Field("referenceResolution", c.referenceResolution);
    // Uses || so that one bad side is enough: 1080 by 0 is reported.
    if (c.referenceResolution.x <= 0 || c.referenceResolution.y <= 0)
        r.Fail("referenceResolution", "both sides must be above 0");
    r.Field("minimumWidth", c.minimumWidth);
    // Zero is a legal value here and means off, so only negative widths are reported.
    if (c.minimumWidth < 0) r.Fail("minimumWidth", "must be 0 (off) or above");
}

void ReadRectTransform(FieldReader& r, RectTransform& c) {
    r.Field("anchorMin", c.anchorMin);
    r.Field("anchorMax", c.anchorMax);
    r.Field("pivot", c.pivot);
    r.Field("anchoredPosition", c.anchoredPosition);
    r.Field("sizeDelta", c.sizeDelta);
}

void ReadImage(FieldReader& r, Image& c) {
    ReadGraphic(r, c);
    r.Enum("shape", c.shape, {"Rect", "RoundedRect", "Circle", "Polygon", "Gradient"});
    r.Field("cornerRadius", c.cornerRadius);
    r.Field("polygon", c.polygon);
    r.Field("gradientColor", c.gradientColor);
    r.Field("gradientHorizontal", c.gradientHorizontal);
    r.Field("outlineWidth", c.outlineWidth);
    r.Field("outlineColor", c.outlineColor);
    // "type" names the component itself, so the image's own type goes by another name.
    r.Enum("imageType", c.type, {"Simple", "Filled"});
    r.Enum("fillMethod", c.fillMethod, {"Horizontal", "Vertical", "Radial360"});
    r.Field("fillOrigin", c.fillOrigin);
    r.Field("fillClockwise", c.fillClockwise);
    r.Field("fillAmount", c.fillAmount);
    // Depends on the shape and the points together, so it has to come after both are read. Other
    // shapes may leave the polygon empty.
    if (c.shape == ImageShape::Polygon && c.polygon.size() < 3)
        r.Fail("polygon", "a Polygon image needs at least 3 points");
}

void ReadText(FieldReader& r, Text& c) {
    ReadGraphic(r, c);
    r.Field("text", c.text);
    r.Field("fontSize", c.fontSize);
    r.Field("bold", c.bold);
    r.Enum("alignment", c.alignment,
           {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight",
            "LowerLeft", "LowerCenter", "LowerRight"});
    r.Field("richText", c.richText);
    r.Enum("effect", c.effect, kTextEffects);
    r.Field("effectColor", c.effectColor);
    r.Field("effectSize", c.effectSize);
    r.Enum("horizontalOverflow", c.horizontalOverflow, {"Wrap", "Overflow"});
    r.Field("resizeTextForBestFit", c.resizeTextForBestFit);
    r.Field("resizeTextMinSize", c.resizeTextMinSize);
    r.Field("lineSpacing", c.lineSpacing);
}

void ReadButton(FieldReader& r, Button& c) {
    ReadSelectable(r, c);
}

void ReadBackControl(FieldReader& r, BackControl& c) {
    // The only field is a reference to the button, resolved through Ref like the other links
    // between components.
    r.Ref("button", c.button);
}

void ReadToggle(FieldReader& r, Toggle& c) {
    ReadSelectable(r, c);
    r.Field("isOn", c.isOn);
    r.Ref("graphic", c.graphic);
}

void ReadScrollRect(FieldReader& r, ScrollRect& c) {
    r.Ref("content", c.content);
    r.Ref("viewport", c.viewport);
    r.Field("horizontal", c.horizontal);
    r.Field("vertical", c.vertical);
    r.Enum("movementType", c.movementType, {"Unrestricted", "Elastic", "Clamped"});
    r.Field("elasticity", c.elasticity);
    r.Field("inertia", c.inertia);
    r.Field("decelerationRate", c.decelerationRate);
}

void ReadInputField(FieldReader& r, InputField& c) {
    ReadSelectable(r, c);
    r.Field("text", c.text);
    r.Field("characterLimit", c.characterLimit);
    // The text and the placeholder are shown by separate components, so this reader stores
    // references to them and not their settings.
    r.Ref("textComponent", c.textComponent);
    r.Ref("placeholder", c.placeholder);
    r.Field("caretColor", c.caretColor);
    r.Field("caretWidth", c.caretWidth);
    r.Field("caretBlinkRate", c.caretBlinkRate);
}

void ReadCanvasGroup(FieldReader& r, CanvasGroup& c) {
    r.Field("alpha", c.alpha);
    r.Field("blocksRaycasts", c.blocksRaycasts);
    r.Field("interactable", c.interactable);
    r.Field("ignoreParentGroups", c.ignoreParentGroups);
}

void ReadEventTrigger(FieldReader& r, EventTrigger& c) {
    r.Field("takesDrags", c.takesDrags);
}

void ReadAudioSource(FieldReader& r, AudioSource& c) {
    ReadClip(r, c);
    r.Field("volume", c.volume);
    r.Field("loop", c.loop);
    r.Field("playOnAwake", c.playOnAwake);
}

void ReadSkeletonAnimation(FieldReader& r, SkeletonAnimation& c) {
    ReadDrawable(r, c);
    r.Field("skeletonDataName", c.skeletonDataName);
    r.Field("initialSkinName", c.initialSkinName);
    r.Field("initialAnimation", c.initialAnimation);
    r.Field("initialLoop", c.initialLoop);
    r.Field("timeScale", c.timeScale);
    r.Field("useRealTime", c.useRealTime);
    r.Field("defaultMix", c.defaultMix);
    r.Field("color", c.color);
    ReadSkinColor(r, c.skinColor);
}

// ---- settings ----

bool LoadPhysicsSettings(Settings& settings) {
    ContentJson file = Content::ReadJson(kPhysicsSettings);
    if (!file) {
        Log::Error(file.error, "; physics layers keep the engine's defaults");
        return false;
    }
    const std::string shown = Content::DisplayName(kPhysicsSettings);
    const json& doc = *file.doc;
    // Captures `shown` by reference and puts the file name and the JSON pointer into each message.
    // It only logs; the caller must clear `ok` or return.
    auto bad = [&](const std::string& pointer, const std::string& message) {
        Log::Error(Content::Where(shown, pointer, message));
    };
    // The order matters: contains guards the lookup, because operator[] on a const JSON object
    // must not be used with a missing key.
    if (!doc.is_object() || !doc.contains("layers") || !doc["layers"].is_object()) {
        bad("", "expected {\"layers\": {\"Name\": number, ...}, \"collisions\": {...}}");
        return false;
    }
    bool ok = true;
    std::map<std::string, int, std::less<>> layers;
    // Numbers already taken, so that two names cannot share one. The JSON object iterates in key
    // order, so with {"Wall": 3, "Ball": 3} "Ball" keeps 3 and "Wall" is reported.
    std::set<int> used;
    for (auto it = doc["layers"].begin(); it != doc["layers"].end(); ++it) {
        const std::string at = Content::Pointer("/layers", it.key());
        if (!it->is_number_integer() || !LayerCollisionMatrix::IsValidLayer(it->get<int>())) {
            bad(at, "a layer is a whole number 0..31");
            ok = false;
        } else if (!used.insert(it->get<int>()).second) {
            bad(at, "layer " + std::to_string(it->get<int>()) + " has two names");
            ok = false;
        } else {
            layers[it.key()] = it->get<int>();
        }
    }
    // A separate pass over the top level, so a misspelled "collisions" is reported instead of
    // being silently ignored.
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "layers" && it.key() != "collisions") {
            bad("/" + it.key(), "unknown entry (expected \"layers\" and \"collisions\")");
            ok = false;
        }

    // A listed layer touches exactly the layers it names; layers nobody lists keep touching each
    // other. Both rows of a pair of listed layers must agree, so that editing one row cannot
    // quietly change another.
    std::map<int, std::set<int>> touches;
    if (auto rows = doc.find("collisions"); rows != doc.end()) {
        if (!rows->is_object()) {
            bad("/collisions", "expected {\"Layer\": [\"Other\", ...], ...}");
            ok = false;
        } else {
            for (auto it = rows->begin(); it != rows->end(); ++it) {
                const std::string at = Content::Pointer("/collisions", it.key());
                auto self = layers.find(it.key());
                if (self == layers.end()) {
                    bad(at, "no layer named \"" + it.key() + "\"");
                    ok = false;
                    continue;
                }
                // operator[] creates the row before the value is checked, so the layer counts as
                // listed even if its list turns out empty or malformed.
                std::set<int>& list = touches[self->second];
                if (!it->is_array()) {
                    bad(at, "expected a list of layer names");
                    ok = false;
                    continue;
                }
                for (size_t i = 0; i < it->size(); ++i) {
                    const json& other = (*it)[i];
                    // The string test guards the get, which would throw on another kind.
                    // Non-strings and unknown names both end up as layers.end() and share one
                    // message.
                    auto found =
                        other.is_string() ? layers.find(other.get<std::string>()) : layers.end();
                    if (found == layers.end()) {
                        bad(Content::Pointer(at, i), "expected the name of a layer");
                        ok = false;
                        continue;
                    }
                    list.insert(found->second);
                }
            }
        }
    }
    // Turns a number back into its name for messages by searching the map, which is fine for at
    // most 32 layers.
    auto nameOf = [&](int layer) {
        for (const auto& [name, number] : layers)
            if (number == layer) return name;
        return std::to_string(layer);
    };
    // With rows "A": ["B"] and "B": [], A names B but B does not name A, so this is reported at
    // B's row. If B has no row at all, there is nothing to disagree with. The contains test before
    // touches[b] also keeps the map from growing while it is being walked.
    for (const auto& [a, list] : touches)
        for (int b : list)
            if (touches.contains(b) && !touches[b].contains(a)) {
                bad("/collisions/" + nameOf(b), "\"" + nameOf(a) + "\" touches \"" + nameOf(b) +
                                                    "\" but \"" + nameOf(b) +
                                                    "\" does not list it");
                ok = false;
            }
    // The engine's rows form: from "everything touches everything", each row replaces what its
    // layer touches. A row also takes the layers that list this one, so the order of rows does
    // not matter even when a pair disagrees.
    json rows = json::object();
    // Say layer 3 lists 4, and 4 has an empty row. Row 3 becomes [4] from its own list, and row 4
    // becomes [3] because 3 lists it, so both rows say the same.
    for (auto& [a, list] : touches) {
        json row = json::array();
        for (int b = 0; b < LayerCollisionMatrix::kLayerCount; ++b)
            if (list.contains(b) || (touches.contains(b) && touches[b].contains(a)))
                row.push_back(b);
        rows[std::to_string(a)] = row;
    }
    // The call stands left of && on purpose: written the other way round, an earlier problem would
    // skip it and the valid rows would not be applied.
    ok = Physics2D::LoadLayerCollisionMatrix(json{{"layers", rows}}, shown) && ok;
    // Moved last, because nameOf and the lookups above still use the local map. The old names are
    // replaced as a whole, also when some entries were reported.
    settings.layers = std::move(layers);
    return ok;
}

// Unlike the physics settings this is all or nothing: the first problem returns false and the
// previous list stays in place.
bool LoadSortingSettings(Settings& settings) {
    ContentJson file = Content::ReadJson(kSortingSettings);
    if (!file) {
        Log::Error(file.error, "; sorting layers keep the engine's defaults");
        return false;
    }
    const std::string shown = Content::DisplayName(kSortingSettings);
    const json& doc = *file.doc;
    // The kind and key tests come before the lookup, and a null pointer stands for "not there", so
    // the next test can handle missing and wrong values with one message.
    const json* list =
        doc.is_object() && doc.contains("sortingLayers") ? &doc["sortingLayers"] : nullptr;
    // The size test allows no entry besides "sortingLayers", which also catches misspelled extra
    // keys.
    if (!list || !list->is_array() || doc.size() != 1) {
        Log::Error(
            Content::Where(shown, "", "expected {\"sortingLayers\": [\"Background\", ...]}"));
        return false;
    }
    std::vector<std::string> names;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& name = (*list)[i];
        std::string at = Content::Pointer("/sortingLayers", i);
        if (!name.is_string() || name.get_ref<const std::string&>().empty()) {
            Log::Error(Content::Where(shown, at, "expected a layer name"));
            return false;
        }
        // A linear search is enough for a short list and lets the names stay in file order, which
        // a set would lose.
        if (std::find(names.begin(), names.end(), name.get<std::string>()) != names.end()) {
            Log::Error(Content::Where(shown, at, "\"" + name.get<std::string>() + "\" twice"));
            return false;
        }
        names.push_back(name.get<std::string>());
    }
    // Drawables without a layer of their own use "Default"; the list must have it.
    if (std::find(names.begin(), names.end(), "Default") == names.end()) {
        Log::Error(Content::Where(shown, "/sortingLayers", "the list needs \"Default\""));
        return false;
    }
    settings.sortingLayers = std::move(names);
    return true;
}

}  // namespace

void RegisterEngineComponents() {
    // The lambda runs once, on the first call, and the language makes that safe across threads.
    // Later calls do nothing, so callers need not track whether registration has happened.
    static const bool registered = [] {
        ComponentRegistry::Register<Rigidbody2D>("Rigidbody2D", ReadRigidbody);
        ComponentRegistry::Register<BoxCollider2D>("BoxCollider2D", ReadBox);
        ComponentRegistry::Register<CircleCollider2D>("CircleCollider2D", ReadCircle);
        ComponentRegistry::Register<CapsuleCollider2D>("CapsuleCollider2D", ReadCapsule);
        ComponentRegistry::Register<PolygonCollider2D>("PolygonCollider2D", ReadPolygon);
        ComponentRegistry::Register<HingeJoint2D>("HingeJoint2D", ReadHinge);
        ComponentRegistry::Register<Camera>("Camera", ReadCamera);
        ComponentRegistry::Register<ShapeRenderer>("ShapeRenderer", ReadShapeRenderer);
        ComponentRegistry::Register<LineRenderer>("LineRenderer", ReadLine);
        ComponentRegistry::Register<TrailRenderer>("TrailRenderer", ReadTrail);
        ComponentRegistry::Register<ParticleSystem>("ParticleSystem", ReadParticles);
        ComponentRegistry::Register<TextRenderer>("TextRenderer", ReadTextRenderer);
        ComponentRegistry::Register<Canvas>("Canvas", ReadCanvas);
        ComponentRegistry::Register<RectTransform>("RectTransform", ReadRectTransform);
        ComponentRegistry::Register<Image>("Image", ReadImage);
        ComponentRegistry::Register<Text>("Text", ReadText);
        ComponentRegistry::Register<Button>("Button", ReadButton);
        ComponentRegistry::Register<Toggle>("Toggle", ReadToggle);
        ComponentRegistry::Register<BackControl>("BackControl", ReadBackControl);
        ComponentRegistry::Register<ScrollRect>("ScrollRect", ReadScrollRect);
        ComponentRegistry::Register<InputField>("InputField", ReadInputField);
        ComponentRegistry::Register<CanvasGroup>("CanvasGroup", ReadCanvasGroup);
        // Registered without a reader, since this component has no fields to read from JSON here.
        ComponentRegistry::Register<RectMask2D>("RectMask2D");
        ComponentRegistry::Register<EventTrigger>("EventTrigger", ReadEventTrigger);
        ComponentRegistry::Register<AudioSource>("AudioSource", ReadAudioSource);
        ComponentRegistry::Register<SkeletonAnimation>("SkeletonAnimation", ReadSkeletonAnimation);
        return true;
    }();
    (void)registered;
}

// Returns true only if both files loaded without a problem. A false result can still leave new
// settings in place, as each loader decides for itself what to keep.
bool LoadEngineSettings() {
    Settings& settings = GetSettings();
    // Both results are stored first and combined at the end. Calling the loaders inside the &&
    // would skip the sorting layers whenever the physics file has a problem.
    bool physicsOk = LoadPhysicsSettings(settings);
    bool sortingOk = LoadSortingSettings(settings);
    // The renderer may not exist yet, and then nothing is applied here; ApplySortingLayers is
    // public so the stored list can be handed over later.
    if (Renderer* renderer = Engine::Get().FindSystem<Renderer>()) ApplySortingLayers(*renderer);
    return physicsOk && sortingOk;
}

// With no list loaded the renderer keeps the layers it already has, instead of being given an
// empty list.
void ApplySortingLayers(Renderer& renderer) {
    const std::vector<std::string>& layers = GetSettings().sortingLayers;
    if (!layers.empty()) renderer.SetSortingLayers(layers);
}

// Returns a reference to the shared list, not a copy. A later successful LoadEngineSettings
// replaces its contents, so copy it if an old state is needed.
const std::vector<std::string>& GameSortingLayers() {
    return GetSettings().sortingLayers;
}

// Returns the layer's number, or -1 after logging an error. Test for -1 before using the result as
// a shift or an index. Until the physics settings are loaded, each name is unknown.
int LayerFromName(std::string_view name) {
    const auto& layers = GetSettings().layers;
    auto it = layers.find(name);
    if (it != layers.end()) return it->second;
    Log::Error("no physics layer named \"", name, "\" in ", Content::DisplayName(kPhysicsSettings));
    return -1;
}

// Builds a bit mask with one bit per layer: names that map to 3 and 5 give 8 + 32 = 40. Repeated
// names change nothing, and no names give 0.
uint32_t LayerMaskOf(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view name : names) {
        int layer = LayerFromName(name);
        // Unknown names return -1, which is no valid shift, so they are left out of the mask after
        // LayerFromName has logged them. The unsigned 1u lets layer 31 use the top bit without
        // signed overflow.
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

}  // namespace kelvo
