#pragma once
// SkillOrganizer: lays out one group of the skill tree. The group's active nodes (depth first)
// are placed in one of four patterns from StartingPoint in steps of Offset; each node is given
// the node it needs, and a line joins the two.
//
// Layout() returns the reason it failed ("Box Pattern - Need 5 skills for this pattern"), or
// an empty text; a failure stops it where it stands.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class LineUI;
class SkillNode;

class SkillOrganizer : public engine::Component {
public:
    enum class Pattern { Serial = 0, Box5 = 1, BranchedOdd = 2, Star = 3 };

    Pattern Formation = Pattern::Serial;
    /// Where the group's first node goes (anchored position in the group).
    engine::Vec2 StartingPoint;
    /// The step between nodes, per axis.
    engine::Vec2 Offset{100, 100};

    /// Lays the group out in its pattern.
    std::string Layout();

    /// The group's active nodes in hierarchy order.
    std::vector<SkillNode*> Nodes() const;
    const std::vector<engine::Handle<LineUI>>& Lines() const { return lines; }

    // the steps of a layout
    void SetNode(SkillNode& node, engine::Vec2 pos, SkillNode* prerequisite);
    std::string PrepareLines(int requiredCount);
    std::string HandleSerial(const std::vector<SkillNode*>& nodes);
    std::string HandleBox(const std::vector<SkillNode*>& nodes);
    std::string HandleBranch(const std::vector<SkillNode*>& nodes);
    std::string HandleStar(const std::vector<SkillNode*>& nodes);

private:
    /// StartingPoint + Offset × (a, b), per axis.
    engine::Vec2 At(float a, float b) const;

    int lineIndex = 0;
    std::vector<engine::Handle<LineUI>> lines;
};
