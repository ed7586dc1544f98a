/*
 * Checks that a Toggler subclass passes reads and writes on to the Toggle on its entity. A write
 * goes to the toggle, whose change event calls ValueChange, which announces it through OnChange.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Toggle.h"
#include "game/util/Toggler.h"

namespace {

struct Switch : Toggler<Switch> {
    int Reactions = 0;
    void ValueChange() override {
        // The base call comes first, so OnChange subscribers have run before the subclass counts
        // its reaction.
        Toggler<Switch>::ValueChange();
        ++Reactions;
    }
};

TEST(TogglerTest, ReadsWritesAndAnnouncesItsToggle) {
    engine::Scene scene;
    engine::Entity* e = scene.CreateEntity("switch", nullptr, false);
    auto* toggle = e->AddComponent<engine::Toggle>();
    auto* sw = e->AddComponent<Switch>();
    toggle->OnValueChanged.Subscribe([sw](bool) { sw->ValueChange(); });  // the scene's binding
    int changes = 0;
    sw->OnChange.Subscribe([&] { ++changes; });
    e->SetActive(true);
    EXPECT_EQ(Switch::Inst, sw);
    EXPECT_FALSE(sw->IsTrue()) << "before its first frame it has no toggle yet";
    scene.Frame(1.0 / 60);
    sw->SetIsTrue(true);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(sw->IsTrue());
    // Changed directly on the toggle, this is the second announcement after the one from
    // SetIsTrue.
    toggle->SetIsOn(false);
    EXPECT_FALSE(sw->IsTrue());
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(sw->Reactions, 2) << "the subclass reacts after the event";
}

}  // namespace
