#ifndef DIRNODE_H
#define DIRNODE_H

#include <memory>
#include <vector>

#include "logs/direntry.h"

/// One entry of a compound file's directory tree, with its children in directory order.
struct DirNode
{
    DirNode(DirNode* parentNode, DirEntry* dirEntry, int entryIndex);

    /// The child of that exact name, or none.
    DirNode* findChild(const QString& name) const;
    /// Adds a child, keeping the children ordered by entry index.
    DirNode* addChild(DirEntry* dirEntry, int entryIndex);
    /// Shifts every index of this subtree, and every link in its entries, that is at or above
    /// the given index up by one.
    void shiftIndexes(int from);
    /// Links the children as the left chain below the middle child and the right chain above
    /// it, and makes the middle child this entry's child.
    void relinkChildren();

    DirNode* parent = nullptr;
    DirEntry* entry = nullptr;
    int index = 0;
    std::vector<std::unique_ptr<DirNode>> children;
};

#endif
