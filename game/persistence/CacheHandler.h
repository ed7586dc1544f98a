#pragma once
// CacheHandler: tells the pool when its pooled instance goes inactive or is destroyed.
#include "engine/core/Component.h"

class MonoCache;

class CacheHandler : public engine::Component {
public:
    /// The pooled component of this entity.
    MonoCache* Cachable = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};
