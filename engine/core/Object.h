#pragma once
// Objects that game code may hold on to without owning: entities, components, templates.
// A Handle reads as empty once its object has been destroyed ("if X still exists").
#include <memory>

namespace engine {

struct Lifetime {
    bool alive = true;
};

class Object {
public:
    Object() : life(std::make_shared<Lifetime>()), instanceId(++lastId) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life->alive = false; }

    const std::shared_ptr<Lifetime>& LifeBlock() const { return life; }
    /// A number unique to this object for the whole run.
    int InstanceId() const { return instanceId; }

private:
    std::shared_ptr<Lifetime> life;
    int instanceId;
    static inline int lastId = 0;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}  // NOLINT: an empty handle
    Handle(T* object) : ptr(object) {  // NOLINT: any live object converts
        if (object) life = object->LifeBlock();
    }
    template <class U>
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get())) {}  // NOLINT

    T* Get() const { return life && life->alive ? ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }
    void Reset() {
        ptr = nullptr;
        life.reset();
    }

private:
    T* ptr = nullptr;
    std::shared_ptr<Lifetime> life;
};

}  // namespace engine
