#include "logs/dirnode.h"

#include <algorithm>

DirNode::DirNode(DirNode* parentNode, DirEntry* dirEntry, int entryIndex)
    : parent(parentNode)
    , entry(dirEntry)
    , index(entryIndex)
{}

DirNode* DirNode::findChild(const QString& name) const
{
    for (const auto& child : children) {
        if (child->entry->name == name) {
            return child.get();
        }
    }
    return nullptr;
}

DirNode* DirNode::addChild(DirEntry* dirEntry, int entryIndex)
{
    auto position = std::find_if(children.begin(), children.end(), [entryIndex](const auto& child) {
        return child->index > entryIndex;
    });
    auto inserted =
        children.insert(position, std::make_unique<DirNode>(this, dirEntry, entryIndex));
    return inserted->get();
}

void DirNode::shiftIndexes(int from)
{
    auto shift = [from](qint32& link) {
        if (link >= from) {
            ++link;
        }
    };
    shift(index);
    shift(entry->leftSibling);
    shift(entry->rightSibling);
    shift(entry->child);
    for (const auto& child : children) {
        child->shiftIndexes(from);
    }
}

void DirNode::relinkChildren()
{
    const int count = static_cast<int>(children.size());
    const int middle = count / 2;
    entry->child = count == 0 ? -1 : children[middle]->index;
    for (int k = 0; k < count; ++k) {
        DirEntry* e = children[k]->entry;
        e->leftSibling = (k >= 1 && k <= middle) ? children[k - 1]->index : -1;
        e->rightSibling = (k >= middle && k + 1 < count) ? children[k + 1]->index : -1;
    }
}
