#pragma once
// A key-value store that lives only as long as the process: tests, the fallback when the disk
// fails, and the read mirror of the file store.
#include <string>
#include <unordered_map>

#include "platform/KeyValueStore.h"

namespace kelvo {

class MemoryKeyValueStore final : public KeyValueStore {
public:
    std::optional<StoredValue> Read(const std::string& key) const override;
    void Write(const std::string& key, const StoredValue& value) override;
    /// Number of keys held.
    size_t Size() const { return values_.size(); }

private:
    std::unordered_map<std::string, StoredValue> values_;
};

}  // namespace kelvo
