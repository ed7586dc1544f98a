#pragma once
// The pooled notices: the modal popup, the tutorial's notice and the floating text of combos.
namespace engine {
class Entity;
class Scene;
}  // namespace engine

namespace content {

/// Registers "Popup", "Info" and "FloatingText". Load the sprites first ("ui/panel", "ui/notice",
/// "ui/button").
void RegisterNoticeTemplates(engine::Scene& scene);

}  // namespace content
