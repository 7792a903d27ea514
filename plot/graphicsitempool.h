#ifndef GRAPHICSITEMPOOL_H
#define GRAPHICSITEMPOOL_H

#include <QGraphicsItem>
#include <QVector>

/// Shows the first `count` items of a pool of children of `parent`, making the missing ones
/// with `make()` (kept for good), and gives item i its place with `place(item, i)`; the items
/// beyond `count` are hidden, never deleted, so that a live series does not make items anew.
template <typename Item, typename Make, typename Place>
void showPooledItems(QVector<Item*>* pool, QGraphicsItem* parent, int count, Make make, Place place)
{
    for (int i = 0; i < count; ++i) {
        Item* item;
        if (i < pool->size()) {
            item = pool->at(i);
            item->setVisible(true);
        } else {
            item = make();
            // A plain child: QGraphicsItemGroup::addToGroup would keep the new item where it
            // is in the scene by giving it the inverse of the parent's orientation.
            item->setParentItem(parent);
            pool->append(item);
        }
        place(item, i);
    }
    for (int i = count; i < pool->size(); ++i) {
        pool->at(i)->setVisible(false);
    }
}

#endif
