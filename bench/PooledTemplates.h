#pragma once
// The benchmarks that watch the pool's size per template find the templates the way a reader of
// the scene would: from the pooled instances in it (idle ones hang under the pool, active ones
// wherever play put them).
#include <algorithm>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "game/persistence/Cacher.h"
#include "game/persistence/MonoCache.h"

namespace bench {

/// Adds a row, made by `make(template)`, for each template first pooled since the last look;
/// rows name their template in `Tpl`. `caches` is room the search reuses.
template <class Row, class Make>
void FindNewPooledTemplates(engine::Scene& scene, std::vector<MonoCache*>& caches,
                            std::vector<Row>& rows, Make make) {
    caches.clear();
    for (engine::Entity* root : scene.Roots()) root->GetComponentsInChildren(caches, true);
    for (MonoCache* c : caches) {
        engine::Template* tpl = c->GetEntity().SourceTemplate();
        if (!tpl || !Cacher::Inst->InstancesOf(tpl)) continue;
        if (std::none_of(rows.begin(), rows.end(), [&](const Row& r) { return r.Tpl == tpl; }))
            rows.push_back(make(tpl));
    }
}

}  // namespace bench
