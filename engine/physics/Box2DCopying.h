#pragma once
// Box2D bodies and fixtures made again in another world: the physics world built anew for a
// play, and the benchmarks' bare copy of the game's world, copy them the same way.
#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

namespace engine {

/// Everything that makes `b` what it is, its user data included, as a definition to make it
/// again from.
b2BodyDef BodyDefinitionOf(const b2Body& b);
/// The same fixture on another body, its shape copied by kind (a chain made anew from the old
/// one's points).
b2Fixture* CopyFixture(const b2Fixture& f, b2Body& into);

}  // namespace engine
