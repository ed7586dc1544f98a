#pragma once
// SwarmLeader: what the swarm needs to know of the one it follows: where it is, which way it
// looks and where its sprite sits in the drawing order. In the game that is the hero; a
// stand-in can lead the swarm where no hero exists.
namespace engine {
class Entity;
}

class SwarmLeader {
public:
    virtual ~SwarmLeader() = default;

    /// The entity the swarm trails, circles and plays its sounds on; null while there is none.
    virtual engine::Entity* Body() const = 0;
    /// True while the leader looks to the right (the swarm then trails on its left).
    virtual bool FacingRight() const = 0;
    /// The sorting order of the leader's sprite; fireflies draw one step in front or behind.
    virtual int SortingOrder() const = 0;
};
