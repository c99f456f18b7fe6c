#pragma once
// Component types that content can name. Each type registers a name and how it reads its fields:
//
//   // In Spinner.cpp, at namespace scope:
//   KELVO_REGISTER_COMPONENT(Spinner, "Spinner", [](FieldReader& r, Spinner& c) {
//       r.Field("speed", c.speed);
//       r.Ref("target", c.target);
//   });
//
// Game libraries are static libraries, and the linker leaves out an object file that nothing
// refers to, taking its registration with it. So each library also keeps one file that names its
// registered types and has a function that start-up calls; calling it pulls that file in, and
// the file's references pull in every named type's file:
//
//   // combat/CombatComponents.cpp
//   KELVO_LINK_COMPONENT(Spinner);
//   KELVO_LINK_COMPONENT(ArrowController);
//   void RegisterCombatComponents() {}  // start-up calls this once, before loading content
//
// Use the macro pair for game types. ComponentRegistry::Register<T>(name, reader) called from code
// does the same at the moment it runs (tests, types built by hand).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/Component.h"

namespace kelvo {

class FieldReader;

/// One registered component type: how to make it and how it reads its fields.
struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::function<void(FieldReader&, Component&)> read;
};

class ComponentRegistry {
public:
    /// Registers T under `name` with a reader `void(FieldReader&, T&)`. Registering the same name
    /// again with the same type replaces the reader; a different type keeps the first and logs.
    template <class T, class Reader>
    static bool Register(const std::string& name, Reader reader) {
        static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
        static_assert(std::is_default_constructible_v<T>,
                      "registered components need a default constructor");
        ComponentType entry;
        entry.name = name;
        entry.type = typeid(T);
        entry.create = [] { return std::unique_ptr<Component>(new T()); };
        entry.read = [reader](FieldReader& r, Component& c) { reader(r, static_cast<T&>(c)); };
        return Add(std::move(entry));
    }
    /// Registers T as a type without fields.
    template <class T>
    static bool Register(const std::string& name) {
        return Register<T>(name, [](FieldReader&, T&) {});
    }

    /// The type registered under `name`; nullptr if there is none. Entries never move.
    static const ComponentType* Find(const std::string& name);
    /// The registered name of a component's class; empty if it was never registered.
    static std::string NameOf(const Component& component);
    /// Every registered name, sorted.
    static std::vector<std::string> Names();

private:
    static bool Add(ComponentType entry);
    static std::map<std::string, ComponentType>& Table();
};

}  // namespace kelvo

/// Registers a component type at start-up from any .cpp, at namespace scope inside the type's
/// namespace. `Type` is a plain identifier (it also names the link anchor, so it is unique); the
/// reader may be left out for a type without fields.
#define KELVO_REGISTER_COMPONENT(Type, Name, ...)                        \
    extern "C" void kelvoComponentAnchor_##Type() {}                     \
    [[maybe_unused]] static const bool kelvoComponentRegistered_##Type = \
        ::kelvo::ComponentRegistry::Register<Type>(Name __VA_OPT__(, ) __VA_ARGS__)

/// At namespace scope in a library's registration file: keeps the file that registers `Type`
/// linked into every program that links this one.
#define KELVO_LINK_COMPONENT(Type)                                   \
    extern "C" void kelvoComponentAnchor_##Type();                   \
    [[maybe_unused]] static const bool kelvoComponentLinked_##Type = \
        (kelvoComponentAnchor_##Type(), true)
