// A tree view in memory for map tree tests: nodes with text, item id, image, expanded state
// and children, plus the moves the map tree panel makes (dragging a node under another).
#pragma once

#include "TD_MapTree.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

class FakeMapTreeView : public TTavMapTreeView {
public:
    struct Node {
        std::string Text;
        int32_t ItemId = 0;
        int Image = 0;
        bool Expanded = false;
        Node* Parent = nullptr;
        std::vector<Node*> Children;
    };

    void ClearNodes() override
    {
        nodes_.clear();
        roots_.clear();
        Selected = nullptr;
        ++clears_;
    }
    TNode AddNode(TNode parent, const std::string& text, int32_t itemId, int imageIndex) override
    {
        nodes_.push_back(std::make_unique<Node>());
        Node* node = nodes_.back().get();
        node->Text = text;
        node->ItemId = itemId;
        node->Image = imageIndex;
        node->Parent = static_cast<Node*>(parent);
        (node->Parent ? node->Parent->Children : roots_).push_back(node);
        return node;
    }
    void ExpandNode(TNode node) override { static_cast<Node*>(node)->Expanded = true; }
    void SelectNode(TNode node) override { Selected = static_cast<Node*>(node); }
    int NodeCount() const override { return static_cast<int>(Order().size()); }
    TNode NodeAt(int index) const override { return Order().at(static_cast<size_t>(index)); }
    int32_t NodeItemId(TNode node) const override { return static_cast<Node*>(node)->ItemId; }
    TNode NodeParent(TNode node) const override { return static_cast<Node*>(node)->Parent; }
    int NodeLevel(TNode node) const override
    {
        int level = 0;
        for (Node* p = static_cast<Node*>(node)->Parent; p; p = p->Parent)
            ++level;
        return level;
    }
    bool NodeExpanded(TNode node) const override { return static_cast<Node*>(node)->Expanded; }

    Node* Find(int32_t itemId) const
    {
        for (Node* node : Order())
            if (node->ItemId == itemId)
                return node;
        return nullptr;
    }
    // Moves the node (with its children) to the end of target's children, as a drop does.
    void MoveUnder(Node* node, Node* target)
    {
        auto& from = node->Parent ? node->Parent->Children : roots_;
        from.erase(std::find(from.begin(), from.end(), node));
        node->Parent = target;
        target->Children.push_back(node);
    }
    // One line per node in view order: two blanks per level, the item id, the text and,
    // when set, "+" for expanded.
    std::string Outline() const
    {
        std::string out;
        for (Node* node : Order())
            out += std::string(static_cast<size_t>(NodeLevel(node)) * 2, ' ') + std::to_string(node->ItemId) +
                   " " + node->Text + (node->Expanded ? " +" : "") + "\n";
        return out;
    }
    int Clears() const { return clears_; }

    Node* Selected = nullptr;

private:
    std::vector<Node*> Order() const
    {
        std::vector<Node*> out;
        std::vector<Node*> stack(roots_.rbegin(), roots_.rend());
        while (!stack.empty()) {
            Node* node = stack.back();
            stack.pop_back();
            out.push_back(node);
            stack.insert(stack.end(), node->Children.rbegin(), node->Children.rend());
        }
        return out;
    }

    std::vector<std::unique_ptr<Node>> nodes_;
    std::vector<Node*> roots_;
    int clears_ = 0;
};
