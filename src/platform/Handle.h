#pragma once
// Generational handles: {index, generation}, zero is empty. A handle reads as empty once the
// object it named is gone, so "if it still exists" is a check of the handle.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kelvo {

class Object;

struct HandleId {
    uint32_t index = 0;
    uint32_t generation = 0;
    constexpr bool operator==(const HandleId&) const = default;
    constexpr bool IsEmpty() const { return index == 0; }
};

/// Slot table of every live Object. Lookups are O(1).
class ObjectRegistry {
public:
    static HandleId Register(Object* object);
    static void Unregister(HandleId id);
    /// Inline: every handle dereference comes here, thousands of times a step.
    static Object* Lookup(HandleId id) {
        if (id.index == 0 || id.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }
    static size_t LiveCount();

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    // Constant-initialised (empty until the first object), so safe to use from any static
    // constructor. Slot 0 stays empty: the zero handle names nothing.
    static inline std::vector<Slot> slots_;
    static inline std::vector<uint32_t> free_;
};

/// Weak reference to an Object of type T (T derives from Object).
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* object);  // NOLINT: handles are taken from pointers everywhere
    Handle(HandleId id) : id_(id) {}
    T* Get() const { return static_cast<T*>(ObjectRegistry::Lookup(id_)); }
    bool IsValid() const { return ObjectRegistry::Lookup(id_) != nullptr; }
    explicit operator bool() const { return IsValid(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    HandleId Id() const { return id_; }
    void Reset() { id_ = {}; }
    bool operator==(const Handle& o) const { return id_ == o.id_; }

private:
    HandleId id_;
};

}  // namespace kelvo
