#pragma once
// Reads a component's fields from its JSON object in a template. The same reader runs twice: once
// when the template loads, to check every value (types, unknown fields, paths), and once per copy,
// to fill the fields and resolve references to that copy's own nodes.
//
//   r.Field("speed", c.speed);             // optional: a missing field keeps the C++ default
//   r.Required("damage", c.damage);        // missing is a load error
//   r.Ref("head", c.head);                 // Node*, Handle<Node>: "body/head" from the root
//   r.Ref("bow", c.bow);                   // Bow*, Handle<Bow>: first Bow on that node
//   r.Field("arrow", c.arrowPrefab);       // TemplatePtr: "templates/arrow"
//   r.Enum("side", c.side, {"Left", "Right"});
//
// A reader only reads fields: at load it runs on a scratch component that sits on no node.
#include <algorithm>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Node.h"

namespace kelvo {

class Template;
/// A loaded template, shared and cached by name.
using TemplatePtr = std::shared_ptr<const Template>;

/// Where a component's paths are looked up: the template being checked, or a built copy.
class FieldScope {
public:
    using ComponentTest = bool (*)(Component*);
    virtual ~FieldScope() = default;
    /// True while a template is checked at load: nothing is built and references stay empty.
    virtual bool Checking() const = 0;
    /// Checking: whether the template has a node at `path`.
    virtual bool HasNode(const std::string& path) const = 0;
    /// Checking: whether that node has a component passing `test` (of registered type
    /// `typeName`, if not empty).
    virtual bool HasComponent(const std::string& path, const std::string& typeName,
                              ComponentTest test) const = 0;
    /// Building: the copy's node at `path`, nullptr if there is none.
    virtual Node* NodeAt(const std::string& path) const = 0;
};

namespace detail {
template <class T>
struct IsContentRef {
    static constexpr bool value = std::is_same_v<T, Node*> || std::is_same_v<T, Handle<Node>> ||
                                  std::is_same_v<T, TemplatePtr>;
};
template <class T>
requires std::derived_from<T, Component>
struct IsContentRef<T*> {
    static constexpr bool value = true;
};
template <class T>
requires std::derived_from<T, Component>
struct IsContentRef<Handle<T>> {
    static constexpr bool value = true;
};
template <class T, class A>
struct IsContentRef<std::vector<T, A>> {
    static constexpr bool value = IsContentRef<T>::value;
};
}  // namespace detail

class FieldReader {
public:
    /// Reads `object` (at `pointer` of `file`); messages go to `errors`.
    FieldReader(const nlohmann::json& object, const std::string& file, const std::string& pointer,
                const FieldScope& scope, std::vector<std::string>& errors,
                const std::shared_ptr<const nlohmann::json>& doc);

    /// Reads an optional field; absent keeps the current value.
    template <class T>
    void Field(const char* name, T& value) {
        if (const nlohmann::json* v = Take(name, false)) ConvertField(*v, value, name);
    }
    /// Reads a field that must be there.
    template <class T>
    void Required(const char* name, T& value) {
        if (const nlohmann::json* v = Take(name, true)) ConvertField(*v, value, name);
    }
    /// Reads a reference to a node, a component or a template (null leaves it empty).
    template <class T>
    void Ref(const char* name, T& value) {
        static_assert(detail::IsContentRef<T>::value,
                      "Ref reads Node*, Handle<Node>, component pointers or handles, "
                      "TemplatePtr, or vectors of them");
        Field(name, value);
    }
    /// Reads a reference that must be there and must not be null.
    template <class T>
    void RequiredRef(const char* name, T& value) {
        static_assert(detail::IsContentRef<T>::value, "RequiredRef reads references only");
        const nlohmann::json* v = Take(name, true);
        if (!v) return;
        if (v->is_null())
            Fail(name, "a reference is required here, got null");
        else
            ConvertField(*v, value, name);
    }
    /// Reads an enum written as its number or as one of `names` (names[i] is value i).
    template <class E>
    void Enum(const char* name, E& value, std::initializer_list<const char*> names,
              bool required = false) {
        static_assert(std::is_enum_v<E>, "Enum reads enum fields");
        const nlohmann::json* v = Take(name, required);
        if (!v) return;
        int64_t index;
        if (EnumIndex(*v, names, Checking() ? PointerOf(name) : pointer_, index))
            value = static_cast<E>(index);
    }

    /// Lets this component's object carry fields the reader does not read.
    void AllowUnknownFields() { allowUnknown_ = true; }
    /// True if the component's object has field `name`.
    bool Has(const char* name) const;
    /// The raw value of a field the component reads itself (marks it read); nullptr if absent.
    const nlohmann::json* Raw(const char* name) { return Take(name, false); }
    /// Reports a bad value of field `name` (checking: a load error; building: a logged error).
    void Fail(const char* name, const std::string& message);
    /// True at load, when values are only checked.
    bool Checking() const { return scope_.Checking(); }
    /// The file being read, as messages name it ("content/...").
    const std::string& File() const { return file_; }
    /// JSON pointer of field `name` ("/components/0/speed").
    std::string PointerOf(const char* name) const;
    /// Loader use: reports the fields no reader asked for.
    void CheckUnknownFields(const std::string& typeName,
                            std::initializer_list<const char*> reserved);

    // Conversions of one value; `where` is its JSON pointer, used in messages.
    void Convert(const nlohmann::json& v, bool& out, const std::string& where);
    void Convert(const nlohmann::json& v, std::string& out, const std::string& where);
    void Convert(const nlohmann::json& v, double& out, const std::string& where);
    void Convert(const nlohmann::json& v, Vec2& out, const std::string& where);
    void Convert(const nlohmann::json& v, Vec3& out, const std::string& where);
    void Convert(const nlohmann::json& v, Color& out, const std::string& where);
    void Convert(const nlohmann::json& v, Node*& out, const std::string& where);
    void Convert(const nlohmann::json& v, Handle<Node>& out, const std::string& where);
    void Convert(const nlohmann::json& v, TemplatePtr& out, const std::string& where);

    template <class T>
    requires std::is_floating_point_v<T> &&
        (!std::is_same_v<T, double>)void Convert(const nlohmann::json& v, T& out,
                                                 const std::string& where) {
        double d;
        if (Number(v, where, d)) out = static_cast<T>(d);
    }
    template <class T>
    requires std::is_integral_v<T> &&
        (!std::is_same_v<T, bool>)void Convert(const nlohmann::json& v, T& out,
                                               const std::string& where) {
        int64_t i;
        constexpr auto max = std::numeric_limits<T>::max();
        constexpr int64_t hi = uint64_t(max) > uint64_t(INT64_MAX) ? INT64_MAX : int64_t(max);
        if (Integer(v, where, int64_t(std::numeric_limits<T>::min()), hi, i))
            out = static_cast<T>(i);
    }
    template <class E>
    requires std::is_enum_v<E>
    void Convert(const nlohmann::json& v, E& out, const std::string& where) {
        using U = std::underlying_type_t<E>;
        int64_t i;
        if (Integer(v, where, int64_t(std::numeric_limits<U>::min()),
                    int64_t(std::min<uint64_t>(uint64_t(std::numeric_limits<U>::max()), INT64_MAX)),
                    i))
            out = static_cast<E>(i);
    }
    template <class T>
    requires std::derived_from<T, Component>
    void Convert(const nlohmann::json& v, T*& out, const std::string& where) {
        Component* c = FindComponent(v, where, &IsA<T>);
        out = c ? dynamic_cast<T*>(c) : nullptr;
    }
    template <class T>
    requires std::derived_from<T, Component>
    void Convert(const nlohmann::json& v, Handle<T>& out, const std::string& where) {
        T* c = nullptr;
        Convert(v, c, where);
        out = Handle<T>(c);
    }
    template <class T, class A>
    void Convert(const nlohmann::json& v, std::vector<T, A>& out, const std::string& where) {
        if (!v.is_array()) {
            WrongKind(v, "an array", where);
            return;
        }
        std::vector<T, A> items;
        items.reserve(v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            T item{};
            std::string sub;  // element pointers only matter for load messages
            Convert(v[i], item, Checking() ? (sub = where + "/" + std::to_string(i)) : where);
            items.push_back(std::move(item));
        }
        out = std::move(items);
    }

private:
    template <class T>
    static bool IsA(Component* c) {
        return dynamic_cast<T*>(c) != nullptr;
    }

    const nlohmann::json* Take(const char* name, bool required);
    // Copies are built often and read values already checked at load, so they skip building
    // JSON pointers for messages: a rare error then names the component's place.
    template <class T>
    void ConvertField(const nlohmann::json& v, T& value, const char* name) {
        if (Checking())
            Convert(v, value, PointerOf(name));
        else
            Convert(v, value, pointer_);
    }
    /// `part`, when given, is one more pointer step added to `where` in a message.
    bool Number(const nlohmann::json& v, const std::string& where, double& out,
                const char* part = nullptr);
    bool Integer(const nlohmann::json& v, const std::string& where, int64_t lo, int64_t hi,
                 int64_t& out);
    bool EnumIndex(const nlohmann::json& v, std::initializer_list<const char*> names,
                   const std::string& where, int64_t& out);
    bool ParsePath(const nlohmann::json& v, const std::string& where, std::string& path,
                   std::string& typeName);
    Node* FindNode(const nlohmann::json& v, const std::string& where);
    Component* FindComponent(const nlohmann::json& v, const std::string& where,
                             FieldScope::ComponentTest test);
    void WrongKind(const nlohmann::json& v, const char* expected, const std::string& where);
    void Error(const std::string& where, const std::string& message);

    const nlohmann::json& object_;
    const std::string& file_;
    const std::string& pointer_;
    const FieldScope& scope_;
    std::vector<std::string>& errors_;
    const std::shared_ptr<const nlohmann::json>& doc_;
    std::vector<std::string> taken_;
    bool allowUnknown_ = false;
};

}  // namespace kelvo
