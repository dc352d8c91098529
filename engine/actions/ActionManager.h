#pragma once
// Runs actions on their target nodes, one step per frame. Actions are
// removed with their target (Node's destructor and cleanup) and may be added
// or removed from inside a running action.
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

class ActionManager {
public:
    void addAction(Ptr<Action> action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(const Node* target);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsByTag(int tag, const Node* target);
    void removeAll();
    Action* actionByTag(int tag, const Node* target) const;
    size_t runningActionCount(const Node* target) const;

    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Entry {
        Node* target = nullptr;
        std::vector<Ptr<Action>> actions;
        bool paused = false;
        uint64_t order = 0;
    };
    void detach(Entry& e, size_t index);
    void dropIfEmpty(const Node* target);

    struct Item {
        const Node* target;
        uint64_t order;
    };
    std::unordered_map<const Node*, Entry> entries_;
    std::vector<Item> order_;               // scratch of update()
    std::vector<Ptr<Action>> actionsNow_;   // scratch of update()
    uint64_t nextOrder_ = 0;
};

}  // namespace engine
