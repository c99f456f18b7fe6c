#pragma once
// Base of everything that can be destroyed: nodes and components. Each Object holds a slot in the
// registry, so handles to it go empty the moment it is deleted.
#include <string>

#include "platform/Handle.h"

namespace kelvo {

class Object {
public:
    Object() : id_(ObjectRegistry::Register(this)) {}
    virtual ~Object() { ObjectRegistry::Unregister(id_); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    HandleId GetHandleId() const { return id_; }
    /// True once Destroy was called; the object is deleted at the end of the frame.
    bool IsDestroyRequested() const { return destroyRequested_; }

protected:
    friend class Engine;
    bool destroyRequested_ = false;

private:
    HandleId id_;
};

template <class T>
Handle<T>::Handle(T* object) : id_(object ? static_cast<const Object*>(object)->GetHandleId() : HandleId{}) {}

}  // namespace kelvo
