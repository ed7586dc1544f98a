#pragma once
// The settings panel, over the start menu: opened by the start page's gear ("Settings"), closed
// by its "Close", Escape or Back.
//
// Controls by entity name (what `F click NAME` presses): the switches "ClickDash" (hold to dash),
// "ReduceShake" and "Fullscreen" (a click flips one); the volumes' "MusicDown", "MusicUp",
// "SoundDown" and "SoundUp" (a tenth each); "Close". The switches also go by their labels.
class SettingsPanel;

namespace engine {
class Entity;
class Scene;
}  // namespace engine

namespace content {

/// Builds the panel under `canvas` (drawn over what was built there before) and returns it.
SettingsPanel* BuildSettingsPanel(engine::Scene& scene, engine::Entity* canvas);

}  // namespace content
