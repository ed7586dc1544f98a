#pragma once
// Objects that game code may hold on to without owning: entities, components, templates.
// A Handle reads as empty once its object has been destroyed ("if X still exists"), and also
// once its object has been renewed: a pooled enemy given back and handed out again is a new
// enemy for everyone who held the old one, though it lives at the same address.
#include <cstdint>
#include <memory>

namespace engine {

struct Lifetime {
    bool alive = true;
    std::uint32_t generation = 0;  // bumped by Renew()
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
    /// Counts renewals; handles taken before the last one read as empty.
    std::uint32_t Generation() const { return life->generation; }
    /// Every handle to this object taken so far reads as empty from now on.
    void Renew() { ++life->generation; }

private:
    std::shared_ptr<Lifetime> life;
    int instanceId;
    static inline int lastId = 0;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}          // NOLINT: an empty handle
    Handle(T* object) : ptr(object) {  // NOLINT: any live object converts
        if (object) {
            life = object->LifeBlock();
            generation = life->generation;
        }
    }
    template <class U>
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get())) {}  // NOLINT

    T* Get() const { return life && life->alive && life->generation == generation ? ptr : nullptr; }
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
    std::uint32_t generation = 0;
};

}  // namespace engine
