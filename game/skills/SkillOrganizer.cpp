/*
 * Places a group's nodes in a pattern and joins each to its prerequisite. Layout collects the
 * nodes; the pattern's handler checks their number where it matters, has PrepareLines gather or
 * create the lines, then calls SetNode for each node. PrepareLines must come first, because
 * SetNode takes its lines in turn through the shared lineIndex. A prerequisite must be placed
 * before the nodes that need it, since the line is drawn from its current position.
 */
#include "game/skills/SkillOrganizer.h"

#include <functional>

#include "engine/core/Entity.h"
#include "engine/ui/UiRect.h"
#include "game/skills/LineUI.h"
#include "game/skills/SkillNode.h"

namespace {

engine::Vec2 PositionOf(const SkillNode& node) {
    const auto* rect = node.GetEntity().GetComponent<engine::UiRect>();
    return rect ? rect->AnchoredPosition() : engine::Vec2{};
}

/// Depth first under `entity`, skipping switched-off branches (the layout may run before the
/// menu is first shown, so "active" means switched on, not yet awake).
void CollectNodes(const engine::Entity& entity, std::vector<SkillNode*>& out) {
    for (engine::Entity* child : entity.Children()) {
        if (!child->ActiveSelf()) continue;
        // A disabled node is left out, yet its children are still searched.
        if (SkillNode* node = child->GetComponent<SkillNode>(); node && node->Enabled())
            out.push_back(node);
        CollectNodes(*child, out);
    }
}

}  // namespace

std::vector<SkillNode*> SkillOrganizer::Nodes() const {
    std::vector<SkillNode*> nodes;
    CollectNodes(GetEntity(), nodes);
    return nodes;
}

engine::Vec2 SkillOrganizer::At(float a, float b) const {
    return {StartingPoint.x + Offset.x * a, StartingPoint.y + Offset.y * b};
}

std::string SkillOrganizer::Layout() {
    const std::vector<SkillNode*> nodes = Nodes();
    switch (Formation) {
        case Pattern::Serial: return HandleSerial(nodes);
        case Pattern::Box5: return HandleBox(nodes);
        case Pattern::BranchedOdd: return HandleBranch(nodes);
        case Pattern::Star: return HandleStar(nodes);
    }
    // Reached only if Formation holds a value outside the four patterns.
    return "Formation out of range";
}

void SkillOrganizer::SetNode(SkillNode& node, engine::Vec2 pos, SkillNode* prerequisite) {
    if (auto* rect = node.GetEntity().GetComponent<engine::UiRect>()) rect->SetAnchoredPosition(pos);
    node.Prerequisite = prerequisite;
    // A root takes no line, so n nodes with one root use n - 1 lines.
    if (!prerequisite) return;
    const int index = lineIndex++;
    if (index < static_cast<int>(lines.size()))
        if (LineUI* line = lines[index].Get()) line->Set(PositionOf(*prerequisite), pos);
}

std::string SkillOrganizer::PrepareLines(int requiredCount) {
    lineIndex = 0;
    lines.clear();
    std::vector<LineUI*> found;
    GetEntity().GetComponentsInChildren<LineUI>(found, true);
    for (LineUI* line : found) lines.emplace_back(line);
    const int count = static_cast<int>(lines.size());
    // Surplus lines are reported, not removed: 6 found for 4 links gives "need to delete 2",
    // before any node has moved.
    if (count > requiredCount)
        return "You have too many lines, need to delete " + std::to_string(count - requiredCount);
    // Lines found are reused and only the shortfall is created: 2 found for 4 links makes 2 more.
    while (static_cast<int>(lines.size()) < requiredCount) {
        LineUI* line = LineUI::Create(EntityPtr());
        if (!line) return "No LineUI in the resources";
        lines.emplace_back(line);
    }
    return {};
}

std::string SkillOrganizer::HandleSerial(const std::vector<SkillNode*>& nodes) {
    const int n = static_cast<int>(nodes.size());
    // An empty group asks for 0 lines; -1 would make PrepareLines report a surplus.
    if (std::string failure = PrepareLines(n > 0 ? n - 1 : 0); !failure.empty()) return failure;
    for (int i = 0; i < n; ++i) {
        // A zigzag: odd nodes half a step along and one step up.
        const bool odd = i % 2 == 1;
        const float a = odd ? 0.5f : 0;
        const float b = odd ? 1.0f : 0;
        // The integer division moves each pair on by one step: node 3 gets a = 0.5 + 1 = 1.5 and b
        // = 1.
        SetNode(*nodes[i], At(a + static_cast<float>(i / 2), b), i > 0 ? nodes[i - 1] : nullptr);
    }
    return {};
}

std::string SkillOrganizer::HandleBox(const std::vector<SkillNode*>& nodes) {
    if (nodes.size() != 5) return "Box Pattern - Need 5 skills for this pattern";
    if (std::string failure = PrepareLines(4); !failure.empty()) return failure;
    // Two chains leave the centre: 0, 1, 2 on the side where a is 1, and 0, 3, 4 where a is -1.
    SetNode(*nodes[0], At(0, 0), nullptr);
    SetNode(*nodes[1], At(1, 1), nodes[0]);
    SetNode(*nodes[2], At(1, -1), nodes[1]);
    SetNode(*nodes[3], At(-1, -1), nodes[0]);
    SetNode(*nodes[4], At(-1, 1), nodes[3]);
    return {};
}

std::string SkillOrganizer::HandleBranch(const std::vector<SkillNode*>& nodes) {
    const int n = static_cast<int>(nodes.size());
    // Zero counts as even, so an empty group stops here and nodes[0] below exists.
    if (n % 2 == 0) return "Branch Pattern - Need an odd number of skills for this pattern";
    if (std::string failure = PrepareLines(n - 1); !failure.empty()) return failure;
    const int m = n / 2;
    SetNode(*nodes[0], At(0, 0), nullptr);
    // With 5 nodes m is 2: nodes 1 and 2 form a chain at b = 1, nodes 3 and 4 another at b = -1,
    // both starting from node 0.
    for (int k = 1; k <= m; ++k)
        SetNode(*nodes[k], At(static_cast<float>(k), 1), nodes[k - 1]);
    for (int k = 1; k <= m; ++k)
        SetNode(*nodes[m + k], At(static_cast<float>(k), -1), k == 1 ? nodes[0] : nodes[m + k - 1]);
    return {};
}

std::string SkillOrganizer::HandleStar(const std::vector<SkillNode*>& nodes) {
    const int n = static_cast<int>(nodes.size());
    if (n != 5 && n != 6) return "Star Pattern - Need 5-6 skills for this pattern";
    if (std::string failure = PrepareLines(n - 1); !failure.empty()) return failure;
    // One (a, b) pair per node, the centre first; with 5 nodes the last pair goes unused.
    static constexpr float Points[6][2] = {{0, 0}, {-1, 1}, {-1, -1}, {1, 1}, {1, -1}, {2, 0}};
    for (int i = 0; i < n; ++i)
        SetNode(*nodes[i], At(Points[i][0], Points[i][1]), i > 0 ? nodes[0] : nullptr);
    return {};
}
