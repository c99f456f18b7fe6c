#pragma once
// A list of handlers a control calls when something happens to it (a click, a new value).
// A handler that throws is logged and skipped, so one faulty handler never stops the frame or
// the handlers after it; handlers may add or remove handlers while they run.
#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "platform/Log.h"

namespace kelvo {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    /// Adds a handler; returns an id for RemoveListener.
    int AddListener(Listener listener) {
        listeners_.push_back({++lastId_, std::move(listener)});
        return lastId_;
    }
    /// Removes the handler AddListener returned `id` for.
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    /// Handlers added and not removed.
    int ListenerCount() const { return int(listeners_.size()); }

    /// Calls every handler in the order they were added.
    void Invoke(Args... args) const {
        // A copy, so handlers that change the list do not pull it from under the loop.
        auto calls = listeners_;
        for (auto& entry : calls) {
            if (!entry.listener) continue;
            try {
                entry.listener(args...);
            } catch (const std::exception& e) {
                Log::Error("a UI handler failed: ", e.what());
            } catch (...) {
                Log::Error("a UI handler failed");
            }
        }
    }

private:
    struct Entry {
        int id;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    int lastId_ = 0;
};

}  // namespace kelvo
