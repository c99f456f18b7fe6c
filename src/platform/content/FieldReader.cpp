/*
 * Turns the fields of one JSON object into C++ values. Each conversion checks the kind of the
 * value and reports a mismatch with its JSON pointer in a shared error list instead of throwing,
 * so one run can collect several errors. References work in two modes: while checking, a path is
 * tested against the template's scope and yields null; otherwise it is resolved to a node or
 * component of an actual copy. The check pass also notes which fields were taken, and the search
 * for unknown fields relies on that list, so it has to run after the fields have been read.
 */
#include "platform/content/FieldReader.h"

#include <algorithm>
#include <cmath>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Content.h"
#include "platform/content/Template.h"

namespace kelvo {

namespace {

bool HexDigit(char c, int& v) {
    if (c >= '0' && c <= '9')
        v = c - '0';
    else if (c >= 'a' && c <= 'f')
        v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        v = c - 'A' + 10;
    else
        return false;
    return true;
}

}  // namespace

FieldReader::FieldReader(const nlohmann::json& object, const std::string& file,
                         const std::string& pointer, const FieldScope& scope,
                         std::vector<std::string>& errors,
                         const std::shared_ptr<const nlohmann::json>& doc)
    : object_(object), file_(file), pointer_(pointer), scope_(scope), errors_(errors), doc_(doc) {}

std::string FieldReader::PointerOf(const char* name) const {
    return Content::Pointer(pointer_, name);
}

bool FieldReader::Has(const char* name) const {
    return object_.contains(name);
}

// Returns null for an absent field and reports it only when it is required. The result points into
// the JSON object, so it is good only as long as that object is.
const nlohmann::json* FieldReader::Take(const char* name, bool required) {
    auto it = object_.find(name);
    if (it == object_.end()) {
        if (required) Error(PointerOf(name), "missing required field");
        return nullptr;
    }
    // Noted before the value is converted, so a field of the wrong kind is not reported a second
    // time as unknown.
    if (Checking()) taken_.emplace_back(name);
    return &*it;
}

void FieldReader::Fail(const char* name, const std::string& message) {
    Error(PointerOf(name), message);
}

void FieldReader::Error(const std::string& where, const std::string& message) {
    errors_.push_back(Content::Where(file_, where, message));
}

void FieldReader::WrongKind(const nlohmann::json& v, const char* expected,
                            const std::string& where) {
    Error(where, std::string("expected ") + expected + ", got " + Content::KindOf(v));
}

void FieldReader::CheckUnknownFields(const std::string& typeName,
                                     std::initializer_list<const char*> reserved) {
    if (allowUnknown_ || !object_.is_object()) return;
    for (auto it = object_.begin(); it != object_.end(); ++it) {
        const std::string& key = it.key();
        if (std::find(taken_.begin(), taken_.end(), key) != taken_.end()) continue;
        // Reserved keys are accepted though they were not taken through this reader.
        if (std::any_of(reserved.begin(), reserved.end(), [&](const char* r) { return key == r; }))
            continue;
        Error(Content::Pointer(pointer_, key), "unknown field \"" + key + "\" for " + typeName);
    }
}

bool FieldReader::Number(const nlohmann::json& v, const std::string& where, double& out,
                         const char* part) {
    if (!v.is_number()) {
        // `part` names an element inside a vector or colour, so the message points at the element
        // itself: "/position" with part "1" becomes "/position/1".
        WrongKind(v, "a number", part ? where + "/" + part : where);
        return false;
    }
    out = v.get<double>();
    return true;
}

bool FieldReader::Integer(const nlohmann::json& v, const std::string& where, int64_t lo, int64_t hi,
                          int64_t& out) {
    if (!v.is_number()) {
        WrongKind(v, "a whole number", where);
        return false;
    }
    // A number written with a fraction or exponent passes if its value is whole: 3.0 gives 3,
    // while 2.5 is refused.
    if (v.is_number_float()) {
        double d = v.get<double>();
        if (std::floor(d) != d || d < double(lo) || d > double(hi)) {
            Error(where, "expected a whole number, got " + v.dump());
            return false;
        }
        out = int64_t(d);
        return true;
    }
    // Has to come before the signed read below: an unsigned value above INT64_MAX would turn
    // negative there and could slip past the range test.
    if (v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(INT64_MAX)) {
        Error(where, "number " + v.dump() + " is out of range");
        return false;
    }
    int64_t i = v.get<int64_t>();
    if (i < lo || i > hi) {
        Error(where, "number " + v.dump() + " is out of range " + std::to_string(lo) + ".." +
                         std::to_string(hi));
        return false;
    }
    out = i;
    return true;
}

// The result is the position in `names`, so the list must follow the numbering the caller expects.
// With the names "A" and "B", both "B" and the number 1 give 1, and the number 2 is out of range
// 0..1.
bool FieldReader::EnumIndex(const nlohmann::json& v, std::initializer_list<const char*> names,
                            const std::string& where, int64_t& out) {
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        int64_t i = 0;
        for (const char* n : names) {
            if (s == n) {
                out = i;
                return true;
            }
            ++i;
        }
        std::string list;
        for (const char* n : names) list += (list.empty() ? "" : ", ") + std::string(n);
        Error(where, "\"" + s + "\" is none of " + list);
        return false;
    }
    if (v.is_number()) return Integer(v, where, 0, int64_t(names.size()) - 1, out);
    WrongKind(v, "a name or a number", where);
    return false;
}

void FieldReader::Convert(const nlohmann::json& v, bool& out, const std::string& where) {
    if (!v.is_boolean()) return WrongKind(v, "a boolean", where);
    out = v.get<bool>();
}

void FieldReader::Convert(const nlohmann::json& v, std::string& out, const std::string& where) {
    if (!v.is_string()) return WrongKind(v, "a string", where);
    out = v.get_ref<const std::string&>();
}

void FieldReader::Convert(const nlohmann::json& v, double& out, const std::string& where) {
    // Read into a local first, so a value of the wrong kind leaves `out` with what it held before.
    double d;
    if (Number(v, where, d)) out = d;
}

void FieldReader::Convert(const nlohmann::json& v, Vec2& out, const std::string& where) {
    double x, y;
    if (v.is_array()) {
        if (v.size() != 2)
            return Error(where, "expected [x, y], got " + std::to_string(v.size()) + " numbers");
        // Both parts must be numbers before `out` is touched, so a vector is never half written.
        // The && stops at the first bad part, which is the one reported.
        if (Number(v[0], where, x, "0") && Number(v[1], where, y, "1")) out = {float(x), float(y)};
        return;
    }
    if (v.is_object()) {
        if (!v.contains("x") || !v.contains("y"))
            return Error(where, "expected {\"x\": .., \"y\": ..}");
        // Extra keys are refused rather than ignored: {"x": 1, "y": 2, "z": 3} is reported at the
        // pointer of "z".
        for (auto it = v.begin(); it != v.end(); ++it)
            if (it.key() != "x" && it.key() != "y")
                return Error(Content::Pointer(where, it.key()), "unknown part of a vector");
        if (Number(v["x"], where, x, "x") && Number(v["y"], where, y, "y"))
            out = {float(x), float(y)};
        return;
    }
    WrongKind(v, "[x, y]", where);
}

void FieldReader::Convert(const nlohmann::json& v, Vec3& out, const std::string& where) {
    // z starts at 0, so leaving it out sets it to 0 instead of keeping the old value: [3, 4] gives
    // (3, 4, 0).
    double x, y, z = 0;
    if (v.is_array()) {
        if (v.size() != 2 && v.size() != 3)
            return Error(where, "expected [x, y] or [x, y, z], got " + std::to_string(v.size()) +
                                    " numbers");
        if (Number(v[0], where, x, "0") && Number(v[1], where, y, "1") &&
            (v.size() == 2 || Number(v[2], where, z, "2")))
            out = {float(x), float(y), float(z)};
        return;
    }
    if (v.is_object()) {
        if (!v.contains("x") || !v.contains("y"))
            return Error(where, "expected {\"x\": .., \"y\": .., \"z\": ..}");
        for (auto it = v.begin(); it != v.end(); ++it)
            if (it.key() != "x" && it.key() != "y" && it.key() != "z")
                return Error(Content::Pointer(where, it.key()), "unknown part of a vector");
        if (Number(v["x"], where, x, "x") && Number(v["y"], where, y, "y") &&
            (!v.contains("z") || Number(v["z"], where, z, "z")))
            out = {float(x), float(y), float(z)};
        return;
    }
    WrongKind(v, "[x, y, z]", where);
}

void FieldReader::Convert(const nlohmann::json& v, Color& out, const std::string& where) {
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
            return Error(where,
                         "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + s + "\"");
        // Alpha stays 1 when the text gives only three parts.
        float parts[4] = {1, 1, 1, 1};
        // Digit pairs start at index 1, after the '#'. Seven characters give i = 0..2, nine give
        // 0..3. "#FF8000" becomes 255/255 = 1, 128/255 = about 0.502 and 0.
        for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
            int hi, lo;
            if (!HexDigit(s[1 + i * 2], hi) || !HexDigit(s[2 + i * 2], lo))
                return Error(where, "\"" + s + "\" is not a hexadecimal colour");
            parts[i] = float(hi * 16 + lo) / 255.0f;
        }
        out = {parts[0], parts[1], parts[2], parts[3]};
        return;
    }
    if (v.is_array()) {
        if (v.size() != 3 && v.size() != 4)
            return Error(where, "expected [r, g, b] or [r, g, b, a]");
        float parts[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < v.size(); ++i) {
            static const char* const kParts[] = {"0", "1", "2", "3"};
            double d;
            if (!Number(v[i], where, d, kParts[i])) return;
            // Colour parts are 0..1; catching 255 here saves a puzzled look at a white sprite.
            if (d < 0 || d > 1)
                return Error(where + "/" + kParts[i], "colour parts are 0..1, got " + v[i].dump());
            parts[i] = float(d);
        }
        out = {parts[0], parts[1], parts[2], parts[3]};
        return;
    }
    WrongKind(v, "a colour", where);
}

// A plain string leaves `typeName` untouched, and callers pass it in empty, which then stands for
// any type. The object form must have "path", may have "type", and is refused if it holds anything
// else.
bool FieldReader::ParsePath(const nlohmann::json& v, const std::string& where, std::string& path,
                            std::string& typeName) {
    if (v.is_string()) {
        path = v.get_ref<const std::string&>();
        return true;
    }
    if (v.is_object()) {
        auto p = v.find("path");
        if (p == v.end() || !p->is_string()) {
            Error(where, "expected {\"path\": \"a/b\", \"type\": \"Name\"}");
            return false;
        }
        path = p->get_ref<const std::string&>();
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (it.key() == "path") continue;
            if (it.key() != "type" || !it->is_string()) {
                Error(Content::Pointer(where, it.key()),
                      "a reference holds only \"path\" and \"type\"");
                return false;
            }
            typeName = it->get_ref<const std::string&>();
        }
        return true;
    }
    WrongKind(v, "a path", where);
    return false;
}

Node* FieldReader::FindNode(const nlohmann::json& v, const std::string& where) {
    // An explicit null is a valid way to say "no node", so it gives no error.
    if (v.is_null()) return nullptr;
    if (!v.is_string()) {
        WrongKind(v, "a path", where);
        return nullptr;
    }
    const std::string& path = v.get_ref<const std::string&>();
    if (Checking()) {
        if (!scope_.HasNode(path))
            Error(where, "path \"" + path + "\" names no node of the template");
        // Null even when the path is right: the check pass only validates and hands out no nodes.
        return nullptr;
    }
    Node* n = scope_.NodeAt(path);
    if (!n) Error(where, "path \"" + path + "\" names no node of this copy");
    return n;
}

Component* FieldReader::FindComponent(const nlohmann::json& v, const std::string& where,
                                      FieldScope::ComponentTest test) {
    if (v.is_null()) return nullptr;
    std::string path, typeName;
    if (!ParsePath(v, where, path, typeName)) return nullptr;
    // The tests run from the type name to the node to the component on it, and the else chain
    // reports just the first that fails, so one bad reference gives one error.
    if (Checking()) {
        if (!typeName.empty() && !ComponentRegistry::Find(typeName))
            Error(where, "unknown component type \"" + typeName + "\"");
        else if (!scope_.HasNode(path))
            Error(where, "path \"" + path + "\" names no node of the template");
        else if (!scope_.HasComponent(path, typeName, test))
            Error(where, "the node at \"" + path + "\" has no component of the " +
                             (typeName.empty() ? std::string("field's") : "\"" + typeName + "\"") +
                             " type");
        return nullptr;
    }
    Node* n = scope_.NodeAt(path);
    if (n)
        for (auto& c : n->Components())
            if ((typeName.empty() || c->typeName == typeName) && test(c.get())) return c.get();
    // Reached both when the node is absent and when none of its components fits.
    Error(where, "no matching component at \"" + path + "\" of this copy");
    return nullptr;
}

void FieldReader::Convert(const nlohmann::json& v, Node*& out, const std::string& where) {
    // Unlike the plain values, a node reference is assigned even on failure: a bad path leaves
    // null, not the earlier value.
    out = FindNode(v, where);
}

void FieldReader::Convert(const nlohmann::json& v, Handle<Node>& out, const std::string& where) {
    out = Handle<Node>(FindNode(v, where));
}

void FieldReader::Convert(const nlohmann::json& v, TemplatePtr& out, const std::string& where) {
    if (v.is_null()) {
        out.reset();
        return;
    }
    TemplatePtr t;
    if (v.is_string()) {
        t = Template::Load(v.get_ref<const std::string&>());
    } else if (v.is_object()) {
        // A template written in place has no file of its own, so it is given this file's name and
        // the pointer at which it stands.
        t = Template::Embedded(doc_, v, file_, where);
    } else {
        return WrongKind(v, "a template name", where);
    }
    // A template that is still loading is one that refers back to this one (a bow and its
    // arrow may name each other); it is checked by its own load.
    if (!t->Ok() && !t->IsLoading()) {
        // Quotes only the first error of the other template, which therefore must hold at least
        // one whenever it is neither Ok nor loading. `out` keeps its earlier value here.
        Error(where, "template \"" + t->Name() + "\" did not load (" + t->Errors().front() + ")");
        return;
    }
    out = std::move(t);
}

}  // namespace kelvo
