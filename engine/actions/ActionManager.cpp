/*
 * Holds one entry per target node with the actions running on it, and steps them in the order the
 * entries were made. The managed_ flag of an action ties the methods together: addAction sets it,
 * the removing methods clear it, and update() reads it to skip an action dropped earlier in the
 * same frame. An action that finishes gets stop() before it is removed; one dropped early gets
 * only abandon(). An entry goes away with its last action, and its paused state with it.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/nodes/Node.h"

namespace engine {

void ActionManager::addAction(Ptr<Action> action, Node* target, bool paused) {
    if (!action || !target) return;
    if (action->managed_) {
        log("runAction: the action is already running (tag %d); clone it to run it twice", action->tag());
        return;
    }
    auto it = entries_.find(target);
    // The paused argument counts only when the target has no entry yet; an existing entry keeps
    // its own state.
    if (it == entries_.end()) {
        Entry e;
        e.target = target;
        e.paused = paused;
        e.order = nextOrder_++;
        it = entries_.emplace(target, std::move(e)).first;
    }
    action->managed_ = true;
    Action* raw = action.get();
    it->second.actions.push_back(std::move(action));
    raw->startWithTarget(target);
}

// The caller holds its own Ptr to the action, so that erase does not destroy it while the list is
// being changed.
void ActionManager::detach(Entry& e, size_t index) {
    e.actions[index]->managed_ = false;
    e.actions[index]->abandon();
    e.actions.erase(e.actions.begin() + static_cast<long>(index));
}

void ActionManager::dropIfEmpty(const Node* target) {
    auto it = entries_.find(target);
    if (it != entries_.end() && it->second.actions.empty()) entries_.erase(it);
}

void ActionManager::removeAction(Action* action) {
    if (!action || !action->managed_) return;
    // Looked up by originalTarget because update() calls stop() first, which sets target to null.
    const Node* target = action->originalTarget();
    auto it = entries_.find(target);
    if (it == entries_.end()) return;
    auto& list = it->second.actions;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == action) {
            Ptr<Action> keep = list[i];
            detach(it->second, i);
            dropIfEmpty(target);
            return;
        }
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    auto it = entries_.find(target);
    if (it == entries_.end()) return;
    auto actions = std::move(it->second.actions);
    // The entry is gone before abandon() runs, so nothing called from there can change the list
    // being walked.
    entries_.erase(it);
    for (auto& a : actions) {
        a->managed_ = false;
        a->abandon();
    }
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    auto it = entries_.find(target);
    if (it == entries_.end()) return;
    auto& list = it->second.actions;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->tag() == tag) {
            Ptr<Action> keep = list[i];
            detach(it->second, i);
            break;
        }
    dropIfEmpty(target);
}

void ActionManager::removeAllActionsByTag(int tag, const Node* target) {
    auto it = entries_.find(target);
    if (it == entries_.end()) return;
    auto& list = it->second.actions;
    // From the back, so an erase does not shift the actions still to be checked.
    for (size_t i = list.size(); i-- > 0;)
        if (list[i]->tag() == tag) {
            Ptr<Action> keep = list[i];
            detach(it->second, i);
        }
    dropIfEmpty(target);
}

void ActionManager::removeAll() {
    auto all = std::move(entries_);
    entries_.clear();
    for (auto& [t, e] : all)
        for (auto& a : e.actions) {
            a->managed_ = false;
            a->abandon();
        }
}

Action* ActionManager::actionByTag(int tag, const Node* target) const {
    auto it = entries_.find(target);
    if (it == entries_.end()) return nullptr;
    for (auto& a : it->second.actions)
        if (a->tag() == tag) return a.get();
    return nullptr;
}

size_t ActionManager::runningActionCount(const Node* target) const {
    auto it = entries_.find(target);
    return it == entries_.end() ? 0 : it->second.actions.size();
}

void ActionManager::pauseTarget(const Node* target) {
    auto it = entries_.find(target);
    if (it != entries_.end()) it->second.paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    auto it = entries_.find(target);
    if (it != entries_.end()) it->second.paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    auto it = entries_.find(target);
    return it != entries_.end() && it->second.paused;
}

void ActionManager::update(float dt) {
    // Scratch lists kept as members for their storage (a steady frame allocates
    // nothing); update never runs inside itself.
    std::vector<Item>& order = order_;
    order.clear();
    // A snapshot: a target first added during this update waits for the next one.
    for (auto& [t, e] : entries_) order.push_back({t, e.order});
    std::sort(order.begin(), order.end(), [](const Item& a, const Item& b) { return a.order < b.order; });

    for (auto& item : order) {
        auto it = entries_.find(item.target);
        // The order number tells a new entry from an old one under the same key: if entry 4 was
        // dropped and made again as 9 during this update, it is skipped until the next.
        if (it == entries_.end() || it->second.paused || it->second.order != item.order) continue;
        // Keep the node alive while its actions run: a callback may remove it.
        Ptr<Node> keepTarget(it->second.target);
        std::vector<Ptr<Action>>& actions = actionsNow_;
        // The copy keeps the actions alive and the loop valid while a step adds or removes some;
        // one added to this target here gets its first step in the next update.
        actions.assign(it->second.actions.begin(), it->second.actions.end());
        for (auto& a : actions) {
            if (!a->managed_) continue;
            // Looked up again before each step, since the one before may have removed or paused
            // the entry.
            auto now = entries_.find(item.target);
            if (now == entries_.end() || now->second.paused) break;
            a->step(dt);
            if (a->managed_ && a->isDone()) {
                a->stop();
                removeAction(a.get());
            }
        }
    }
    actionsNow_.clear();  // actions die with their targets, not with this scratch list
}

}  // namespace engine
