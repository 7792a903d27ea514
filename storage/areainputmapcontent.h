#ifndef AREAINPUTMAPCONTENT_H
#define AREAINPUTMAPCONTENT_H

#include <QObject>
#include <QPointer>

#include "framework/contentsupport.h"

class AreaInputMapTable;

/// What the project files need of the area input map panel: its map as text and the step
/// that makes the edited map count as written. The shell hands the panel in.
class AreaInputMapContent : public ContentSupport
{
public:
    /// The remote map takes the local map.
    virtual void cleanSettings() = 0;
    /// The local map takes the remote map: its changes are given up.
    virtual void resetSettings() {}
    /// The object whose destruction ends the panel's life, so that holders can notice it.
    virtual QObject* contentObject() = 0;
    /// Which area each input selects, for the reports; null when the panel has no map.
    virtual AreaInputMapTable* mapTableModel() { return nullptr; }
};

/// A borrowed area input map that reads as null once its object has been destroyed.
class AreaInputMapPointer
{
public:
    AreaInputMapPointer() = default;
    explicit AreaInputMapPointer(AreaInputMapContent* map)
        : m_map(map)
        , m_object(map ? map->contentObject() : nullptr)
    {}

    AreaInputMapContent* get() const { return m_object ? m_map : nullptr; }
    AreaInputMapContent* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    AreaInputMapContent* m_map = nullptr;
    QPointer<QObject> m_object;
};

#endif
