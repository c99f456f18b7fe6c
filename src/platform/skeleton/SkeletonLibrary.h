#pragma once
// Skeleton data shared by name: "stickman" is content/skeletons/stickman.json, loaded once and
// handed to every figure that names it. A file that fails to load gives an empty skeleton (and
// one error line), cached like a good one. Data made in code can be put in under any name.
#include <map>
#include <memory>
#include <string>

#include "platform/skeleton/SkeletonData.h"

namespace kelvo {

class SkeletonLibrary {
public:
    /// The data of that name, loaded on first use; never nullptr (empty data when the file is
    /// missing or broken). Outfits may add skins to it; every figure sees them.
    static std::shared_ptr<SkeletonData> Get(const std::string& name);
    /// Puts data made in code under a name (ahead of any file of that name); figures naming it
    /// get it from now on, until Clear.
    static void Register(const std::string& name, std::shared_ptr<SkeletonData> data);
    /// Forgets everything, so the next Get reads the files again (tests, content reloads).
    static void Clear();
    /// The content file a name is read from: "skeletons/NAME.json" (a name ending in ".json" is
    /// taken as a content path as it stands).
    static std::string ContentNameOf(const std::string& name);

private:
    struct State {
        std::map<std::string, std::shared_ptr<SkeletonData>> loaded;
        std::map<std::string, std::shared_ptr<SkeletonData>> registered;
        uint64_t contentGeneration = 0;
    };
    static State& GetState();
};

}  // namespace kelvo
