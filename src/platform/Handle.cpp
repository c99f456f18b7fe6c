/*
 * Hands out and retires the slots behind handles. Unregister raises the slot's generation before
 * the index goes on the free list, so an id kept from the old object no longer matches once the
 * slot is reused.
 */
#include "platform/Handle.h"

namespace kelvo {

HandleId ObjectRegistry::Register(Object* object) {
    if (slots_.empty()) slots_.emplace_back();  // slot 0, never handed out
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = uint32_t(slots_.size());
        slots_.push_back({});
    }
    slots_[index].object = object;
    return {index, slots_[index].generation};
}

void ObjectRegistry::Unregister(HandleId id) {
    if (id.index == 0 || id.index >= slots_.size()) return;
    Slot& s = slots_[id.index];
    if (s.generation != id.generation) return;
    s.object = nullptr;
    ++s.generation;
    // After a wrap-around 0 is skipped, as empty handles carry it.
    if (s.generation == 0) s.generation = 1;
    free_.push_back(id.index);
}

size_t ObjectRegistry::LiveCount() {
    return slots_.empty() ? 0 : slots_.size() - 1 - free_.size();
}

}  // namespace kelvo
