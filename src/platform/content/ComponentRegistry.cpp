#include "platform/content/ComponentRegistry.h"

#include "platform/Log.h"

namespace kelvo {

std::map<std::string, ComponentType>& ComponentRegistry::Table() {
    // Built on first use: registrations run from static initialisers in any order.
    static auto* table = new std::map<std::string, ComponentType>();
    return *table;
}

bool ComponentRegistry::Add(ComponentType entry) {
    auto& table = Table();
    auto it = table.find(entry.name);
    if (it == table.end()) {
        std::string name = entry.name;
        table.emplace(std::move(name), std::move(entry));
        return true;
    }
    if (it->second.type != entry.type) {
        Log::Error("component type \"", entry.name, "\" is already registered for another class; ",
                   "the first registration stays");
        return false;
    }
    // Same class again (a registration function run twice): keep the entry where it is, since
    // loaded templates point at it.
    it->second.create = std::move(entry.create);
    it->second.read = std::move(entry.read);
    return true;
}

const ComponentType* ComponentRegistry::Find(const std::string& name) {
    auto& table = Table();
    auto it = table.find(name);
    return it == table.end() ? nullptr : &it->second;
}

std::string ComponentRegistry::NameOf(const Component& component) {
    std::type_index type = typeid(component);
    for (auto& [name, entry] : Table())
        if (entry.type == type) return name;
    return {};
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    for (auto& [name, entry] : Table()) names.push_back(name);
    return names;
}

}  // namespace kelvo
