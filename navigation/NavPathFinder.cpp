#include "navigation/NavPathFinder.h"

#include "navigation/Extensions.h"
#include "navigation/NavNode.h"
#include "platform/error.h"

#include <algorithm>
#include <limits>

bool NavPathFinder::allowToFind = true;

namespace {
constexpr int kNone = -1;
// A stack cell's stamp that matches no node: the order of the caller's own stack is unknown.
constexpr NavTimeStamp kOrderUnknown = std::numeric_limits<NavTimeStamp>::max();
constexpr std::uint64_t kNeverChecked = std::numeric_limits<std::uint64_t>::max();

std::uint64_t searchesStarted = 0;
std::uint64_t reachWalks = 0;
std::uint64_t stepsTaken = 0;
} // namespace

// One search, with every list question answered in constant time:
// - the path and forbidden lists are marks on the nodes, numbered by search so they need no
//   clearing; the path keeps its entries in order, removed ones left as gaps;
// - a log of the stamps given finds the nodes a backtrack abandons without scanning the path;
// - each branch point's stack is a chain of shared, never-changed cells, so copying it is
//   free while it is already in stamp order; a chain is checked again (and sorted if need be)
//   only after a node that lies in some chain has been stamped again.
// The one instance is reused, so its storage is allocated once and not for every search.
class NavPathFinder::Search {
public:
    // Starts a search from the given lists, forgetting the last one.
    void Begin(NavNode* target, NodeList& pathNodes, NodeList& forbidden, const NodeList& stack) {
        id_ = ++searchesStarted;
        target_ = target;
        forbidden_ = &forbidden;
        entries_.clear();
        pathSize_ = 0;
        absentOnPath_ = false;
        absentForbidden_ = false;
        log_.clear();
        cells_.clear();
        callerStack_ = kNone;
        restamps_ = 0;
        candidates_.clear();
        for (NavNode* node : pathNodes) {
            AddEntry(node, 0);
            if (node != nullptr && Marks(*node).pathCount == 1) {
                log_.push_back({node, node->TimeStamp()});
            }
        }
        std::stable_sort(log_.begin(), log_.end(),
                         [](const Stamped& a, const Stamped& b) { return a.stamp < b.stamp; });
        firstOwnEntry_ = entries_.size();
        for (NavNode* node : forbidden) {
            MarkForbidden(node);
        }
        for (NavNode* node : stack) {
            callerStack_ = AddCell(*node, kOrderUnknown, callerStack_, kNeverChecked);
        }
    }

    int& callerStack() { return callerStack_; }

    // Fn1: one step from `node`, working on the stack chain `stack`.
    NavNode* Step(NavNode* node, int& stack) {
        ++stepsTaken;
        if (pathSize_ == 0) {
            allowToFind = true;
        }
        if (node == target_) {
            if (!OnPath(node) && allowToFind) {
                AddToPath(node);
            }
            allowToFind = false;
            return node;
        }
        if (node == nullptr) {
            return nullptr;
        }
        if (!OnPath(node) && allowToFind) {
            AddToPath(node);
        }
        const std::size_t first = candidates_.size();
        CollectCandidates(*node);
        const std::size_t last = candidates_.size();
        int branchStack = kNone;
        int* working = &stack;
        if (last - first >= 2 && allowToFind) {
            Push(stack, *node);
            branchStack = InStampOrder(stack);
            working = &branchStack;
        }
        NavNode* result = nullptr;
        for (std::size_t i = first; i < last; ++i) {
            NavNode* candidate = candidates_[i];
            if (allowToFind) {
                AddToPath(candidate);
            }
            if (allowToFind) {
                result = Enter(candidate, *working);
            }
        }
        candidates_.resize(first);
        // A dead end: search the latest branch point again, without the branch just abandoned.
        if (result == nullptr && allowToFind && *working != kNone) {
            NavNode& branchPoint = Pop(*working);
            ForbidStampedAfter(branchPoint);
            return Step(&branchPoint, *working);
        }
        return allowToFind ? Step(result, *working) : nullptr;
    }

    // Fn2: the step into the neighbour `n`.
    NavNode* Enter(NavNode* n, int& stack) {
        if (n == nullptr) {
            return nullptr;
        }
        if (n == target_) {
            allowToFind = false;
        }
        return Step(n, stack);
    }

    // Writes the path, and the caller's stack if it gave one, back as lists.
    void WriteBack(NodeList& pathNodes, NodeList* stack) const {
        pathNodes.clear();
        for (const Entry& entry : entries_) {
            if (entry.onPath) {
                pathNodes.push_back(entry.node);
            }
        }
        if (stack != nullptr) {
            stack->clear();
            for (int cell = callerStack_; cell != kNone; cell = cells_[cell].below) {
                stack->push_back(cells_[cell].node);
            }
            std::reverse(stack->begin(), stack->end());
        }
    }

private:
    struct Entry {
        NavNode* node;
        NavTimeStamp added;
        int previousOfNode;
        bool onPath;
    };
    struct Stamped {
        NavNode* node;
        NavTimeStamp stamp;
    };
    struct Cell {
        NavNode* node;
        NavTimeStamp stamp;
        int below;
        // Restamp count at which this cell and every cell below held their nodes' stamps.
        std::uint64_t checkedAt;
    };

    NavNode::SearchMarks& Marks(NavNode& node) const {
        NavNode::SearchMarks& marks = node.searchMarks_;
        if (marks.search != id_) {
            marks = {};
            marks.search = id_;
        }
        return marks;
    }

    bool OnPath(NavNode* node) const {
        return node == nullptr ? absentOnPath_ : Marks(*node).pathCount > 0;
    }

    bool IsForbidden(NavNode* node) const {
        return node == nullptr ? absentForbidden_ : Marks(*node).forbidden;
    }

    // The neighbours in neither list. Absent ones count once: two would make a node that can
    // never be left a branch point, searched again for ever.
    void CollectCandidates(const NavNode& node) {
        bool absentTaken = false;
        for (NavNode* neighbour : node.nodes) {
            if (neighbour == nullptr && absentTaken) {
                continue;
            }
            if (!OnPath(neighbour) && !IsForbidden(neighbour)) {
                candidates_.push_back(neighbour);
                absentTaken = absentTaken || neighbour == nullptr;
            }
        }
    }

    NavTimeStamp Stamp(NavNode& node) {
        if (Marks(node).stackCells > 0) {
            ++restamps_;
        }
        const NavTimeStamp stamp = Extensions::Stamp(node);
        log_.push_back({&node, stamp});
        return stamp;
    }

    void AddToPath(NavNode* node) {
        if (node != nullptr) {
            AddEntry(node, Stamp(*node));
        }
    }

    void AddEntry(NavNode* node, NavTimeStamp added) {
        ++pathSize_;
        if (node == nullptr) {
            absentOnPath_ = true;
            entries_.push_back({node, added, kNone, true});
            return;
        }
        NavNode::SearchMarks& marks = Marks(*node);
        entries_.push_back({node, added, marks.lastPathEntry, true});
        marks.lastPathEntry = static_cast<int>(entries_.size() - 1);
        ++marks.pathCount;
    }

    void MarkForbidden(NavNode* node) {
        if (node == nullptr) {
            absentForbidden_ = true;
        } else {
            Marks(*node).forbidden = true;
        }
    }

    void Forbid(NavNode* node) {
        forbidden_->push_back(node);
        MarkForbidden(node);
    }

    // Backtrack: every path entry whose node was stamped after the branch point leaves the
    // path for the forbidden list, in path order.
    void ForbidStampedAfter(const NavNode& branchPoint) {
        if (pathSize_ == 0) {
            return;
        }
        const NavTimeStamp after = branchPoint.TimeStamp();
        // Entries added later form the path's tail; earlier entries of the same nodes lie
        // scattered before it.
        std::size_t tail = entries_.size();
        while (tail > firstOwnEntry_ && entries_[tail - 1].added > after) {
            --tail;
        }
        scattered_.clear();
        while (!log_.empty() && log_.back().stamp > after) {
            NavNode& node = *log_.back().node;
            const bool latest = node.TimeStamp() == log_.back().stamp;
            log_.pop_back();
            if (latest) {
                CollectEarlierEntries(node, tail);
            }
        }
        std::sort(scattered_.begin(), scattered_.end());
        for (const int index : scattered_) {
            RemoveEntry(entries_[index]);
        }
        for (std::size_t index = tail; index < entries_.size(); ++index) {
            if (entries_[index].onPath) {
                RemoveEntry(entries_[index]);
            }
        }
        entries_.resize(tail);
    }

    void CollectEarlierEntries(NavNode& node, std::size_t tail) {
        NavNode::SearchMarks& marks = Marks(node);
        for (int index = marks.lastPathEntry; index != kNone;
             index = entries_[index].previousOfNode) {
            if (static_cast<std::size_t>(index) < tail) {
                scattered_.push_back(index);
            }
        }
        marks.lastPathEntry = kNone;
    }

    void RemoveEntry(Entry& entry) {
        entry.onPath = false;
        --pathSize_;
        --Marks(*entry.node).pathCount;
        Forbid(entry.node);
    }

    int AddCell(NavNode& node, NavTimeStamp stamp, int below, std::uint64_t checkedAt) {
        ++Marks(node).stackCells;
        cells_.push_back({&node, stamp, below, checkedAt});
        return static_cast<int>(cells_.size() - 1);
    }

    bool Checked(int cell) const { return cell == kNone || cells_[cell].checkedAt == restamps_; }

    void Push(int& stack, NavNode& node) {
        const NavTimeStamp stamp = Stamp(node);
        stack = AddCell(node, stamp, stack, Checked(stack) ? restamps_ : kNeverChecked);
    }

    NavNode& Pop(int& stack) {
        NavNode& node = *cells_[stack].node;
        stack = cells_[stack].below;
        return node;
    }

    // The stack's entries sorted by stamp, oldest first (stable): the chain itself while every
    // cell still holds its node's stamp, else a sorted copy.
    int InStampOrder(int top) {
        int cell = top;
        while (!Checked(cell)) {
            if (cells_[cell].stamp != cells_[cell].node->TimeStamp()) {
                return SortedCopy(top);
            }
            cell = cells_[cell].below;
        }
        for (int walked = top; walked != cell; walked = cells_[walked].below) {
            cells_[walked].checkedAt = restamps_;
        }
        return top;
    }

    int SortedCopy(int top) {
        sorting_.clear();
        for (int cell = top; cell != kNone; cell = cells_[cell].below) {
            sorting_.push_back(cells_[cell].node);
        }
        std::reverse(sorting_.begin(), sorting_.end());
        std::stable_sort(sorting_.begin(), sorting_.end(), [](const NavNode* a, const NavNode* b) {
            return a->TimeStamp() < b->TimeStamp();
        });
        int copy = kNone;
        for (NavNode* node : sorting_) {
            copy = AddCell(*node, node->TimeStamp(), copy, restamps_);
        }
        return copy;
    }

    std::uint64_t id_ = 0;
    NavNode* target_ = nullptr;
    NodeList* forbidden_ = nullptr;
    std::vector<Entry> entries_;
    std::size_t firstOwnEntry_ = 0;
    std::size_t pathSize_ = 0;
    bool absentOnPath_ = false;
    bool absentForbidden_ = false;
    std::vector<Stamped> log_;
    std::vector<Cell> cells_;
    int callerStack_ = kNone;
    std::uint64_t restamps_ = 0;
    std::vector<NavNode*> candidates_;
    std::vector<int> scattered_;
    std::vector<NavNode*> sorting_;
};

// A breadth-first walk along the edges from `from`, ending where it meets `to`: linear in the
// nodes it passes, where a search for an unreachable target goes over them again after every
// backtrack.
bool NavPathFinder::Reaches(NavNode* from, const NavNode* to) {
    if (from == nullptr) {
        return false;
    }
    if (from == to) {
        return true;
    }
    static std::vector<NavNode*> frontier;
    frontier.clear();
    const std::uint64_t walk = ++reachWalks;
    from->reachWalk_ = walk;
    frontier.push_back(from);
    for (std::size_t next = 0; next < frontier.size(); ++next) {
        for (NavNode* neighbour : frontier[next]->nodes) {
            if (neighbour == to) {
                return true;
            }
            if (neighbour != nullptr && neighbour->reachWalk_ != walk) {
                neighbour->reachWalk_ = walk;
                frontier.push_back(neighbour);
            }
        }
    }
    return false;
}

NavPathFinder::NodeList NavPathFinder::FindPath(NavPath* /*path*/, NavNode* from, NavNode* to) {
    if (to != nullptr && !Reaches(from, to)) {
        allowToFind = true;
        return {};
    }
    NodeList pathNodes;
    Fn1(from, to, &pathNodes, nullptr, nullptr);
    return pathNodes;
}

NavNode* NavPathFinder::Fn1(NavNode* node, NavNode* targetNode, NodeList* pathNodes,
                            NodeList* forbidden, NodeList* stack) {
    NodeList ownPathNodes;
    NodeList ownForbidden;
    pathNodes = pathNodes != nullptr ? pathNodes : &ownPathNodes;
    if (pathNodes->empty()) {
        allowToFind = true;
    }
    if (targetNode == nullptr) {
        throw platform::GameError("path search without a target node");
    }
    static Search search;
    search.Begin(targetNode, *pathNodes, forbidden != nullptr ? *forbidden : ownForbidden,
                 stack != nullptr ? *stack : NodeList{});
    NavNode* result = search.Step(node, search.callerStack());
    search.WriteBack(*pathNodes, stack);
    return result;
}

NavNode* NavPathFinder::Fn2(NavNode* n, NavNode* targetNode, NodeList* pathNodes,
                            NodeList* forbidden, NodeList* stack) {
    if (n == nullptr) {
        return nullptr;
    }
    if (n == targetNode) {
        allowToFind = false;
    }
    return Fn1(n, targetNode, pathNodes, forbidden, stack);
}

NavPathFinder::NodeList NavPathFinder::InStampOrder(NodeList nodes) {
    std::stable_sort(nodes.begin(), nodes.end(), [](const NavNode* a, const NavNode* b) {
        return a->TimeStamp() < b->TimeStamp();
    });
    return nodes;
}

std::uint64_t NavPathFinder::Steps() {
    return stepsTaken;
}
