#pragma once
// Fade: carries the alpha of one component of an entity (a sprite, a renderer's own material,
// a panel group, a UI image or text) to a target.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/anim/AlphaAccessor.h"
#include "game/anim/Modifier.h"

namespace Zindles {

class Fade : public ModifierOf<Fade, float> {
public:
    enum class Types { Sprite = 0, MaterialRenderer = 1, PanelGroup = 2, Image = 3, Text = 4 };

    // accessor rows: how each kind's alpha is read and written
    template <class G>
    static float ColorAlpha(const G& g) {
        return g.Color.a;
    }
    template <class G>
    static void SetColorAlpha(G& g, float a) {
        g.Color = g.Color.WithAlpha(a);
    }
    static float MaterialAlpha(const engine::RendererComponent& r) { return r.MaterialColor.a; }
    static void SetMaterialAlpha(engine::RendererComponent& r, float a) {
        r.MaterialColor = r.MaterialColor.WithAlpha(a);
    }
    static float PanelAlpha(const engine::PanelGroup& g) { return g.Alpha; }
    static void SetPanelAlpha(engine::PanelGroup& g, float a) { g.Alpha = a; }

    template <class C, float (*Read)(const C&), void (*Write)(C&, float)>
    using Row = AlphaAccessor::Row<C, Read, Write>;

    /// The kinds a fade can act on, tried in this order: a sprite renderer fades its own colour,
    /// any other renderer its material.
    using Accessors = AlphaAccessor::Table<
        Row<engine::SpriteRenderer, &ColorAlpha<engine::SpriteRenderer>,
            &SetColorAlpha<engine::SpriteRenderer>>,
        Row<engine::RendererComponent, &MaterialAlpha, &SetMaterialAlpha>,
        Row<engine::PanelGroup, &PanelAlpha, &SetPanelAlpha>,
        Row<engine::UiImage, &ColorAlpha<engine::UiImage>, &SetColorAlpha<engine::UiImage>>,
        Row<engine::UiText, &ColorAlpha<engine::UiText>, &SetColorAlpha<engine::UiText>>>;

    /// Fades the renderer's own material colour until told another kind.
    Fade(float target, float duration);
    static std::shared_ptr<Fade> To(float target, float duration);

    /// Picks the kind by name. A value outside the enumeration keeps the current kind and logs.
    std::shared_ptr<Fade> Using(Types type);
    /// Picks the kind by component type: the first accessor row it is or derives from.
    template <class T>
    std::shared_ptr<Fade> Using() {
        static_assert(Accessors::Supports<T>, "a fade cannot act on this kind of component");
        SelectKind<T>();
        return Self();
    }

    engine::Routine Routine(engine::Component& runner) override;
    void Now(engine::Component& runner) override;

private:
    using FindDel = engine::Component* (*)(engine::Entity&);

    template <class T>
    void SelectKind() {
        typeOverride = [](engine::Entity& e) -> engine::Component* { return e.GetComponent<T>(); };
        const AlphaAccessor pair = Accessors::For<T>();
        getAlpha = pair.Get;
        setAlpha = pair.Set;
    }
    engine::Component* FindFaded(engine::Component& runner) const;
    engine::Routine Run(MacroPtr keep, engine::Component& runner);

    AlphaAccessor::GetAlphaDel getAlpha = nullptr;
    AlphaAccessor::SetAlphaDel setAlpha = nullptr;
    FindDel typeOverride = nullptr;
};

}  // namespace Zindles
