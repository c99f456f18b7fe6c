/*
 * Finds skeleton data by name, taking registered data first, then the cache, then the content
 * file. Repeated calls hand out the same object until it is replaced or cleared. A change of
 * content generation drops what was read from files and keeps registered data.
 */
#include "platform/skeleton/SkeletonLibrary.h"

#include "platform/content/Content.h"
#include "platform/skeleton/SkeletonLoader.h"

namespace kelvo {

SkeletonLibrary::State& SkeletonLibrary::GetState() {
    static State state;
    return state;
}

std::string SkeletonLibrary::ContentNameOf(const std::string& name) {
    const std::string ext = ".json";
    // The strict size test keeps a bare ".json" from counting as a path.
    if (name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0)
        return name;
    return "skeletons/" + name + ext;
}

std::shared_ptr<SkeletonData> SkeletonLibrary::Get(const std::string& name) {
    State& s = GetState();
    if (auto made = s.registered.find(name); made != s.registered.end()) return made->second;
    const uint64_t generation = Content::Generation();
    if (generation != s.contentGeneration) {
        // The content folder moved or was reloaded: what was read from it is stale.
        s.loaded.clear();
        s.contentGeneration = generation;
    }
    auto it = s.loaded.find(name);
    if (it != s.loaded.end()) return it->second;
    auto data = SkeletonLoader::Load(ContentNameOf(name), name);
    s.loaded[name] = data;
    return data;
}

void SkeletonLibrary::Register(const std::string& name, std::shared_ptr<SkeletonData> data) {
    // Null becomes empty data, so the name can be written below and Get has an object to return.
    if (!data) data = std::make_shared<SkeletonData>();
    data->name = name;
    GetState().registered[name] = std::move(data);
}

void SkeletonLibrary::Clear() {
    GetState().loaded.clear();
    GetState().registered.clear();
}

}  // namespace kelvo
