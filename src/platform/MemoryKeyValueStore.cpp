/*
 * Keeps the values in a hash map; a write replaces the old value even when its kind differs.
 */
#include "platform/MemoryKeyValueStore.h"

namespace kelvo {

std::optional<StoredValue> MemoryKeyValueStore::Read(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void MemoryKeyValueStore::Write(const std::string& key, const StoredValue& value) {
    values_.insert_or_assign(key, value);
}

}  // namespace kelvo
