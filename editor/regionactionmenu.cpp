#include "editor/regionactionmenu.h"

#include <QEvent>
#include <QIcon>

#include "areas/regionobject.h"
#include "editor/editorresources.h"
#include "framework/lazyiconengine.h"

RegionActionMenu::RegionActionMenu(QWidget* parent)
    : QMenu(parent)
{
    initEditorResources();
    setSeparatorsCollapsible(true);
    // The area view puts the region's Visibility action above this one while the menu is open.
    addSeparator();
    addRegionAction(CopyAction, QStringLiteral(":/AreaViewWidget/copy.png"));
    addRegionAction(CutAction, QStringLiteral(":/AreaViewWidget/cut.png"));
    addRegionAction(PasteAction, QStringLiteral(":/AreaViewWidget/paste.png"));
    addSeparator();
    addRegionAction(DeleteAction, QStringLiteral(":/AreaViewWidget/delete.png"));
    addSeparator();
    addRegionAction(HorizontalFlipAction, QStringLiteral(":/AreaViewWidget/flip_h.png"));
    addRegionAction(VerticalFlipAction, QStringLiteral(":/AreaViewWidget/flip_v.png"));
    updateTexts();

    connect(action(CopyAction), &QAction::triggered, this, &RegionActionMenu::copyRegion);
    connect(action(CutAction), &QAction::triggered, this, &RegionActionMenu::cutRegion);
    connect(action(PasteAction), &QAction::triggered, this, &RegionActionMenu::pasteRegion);
    connect(action(DeleteAction), &QAction::triggered, this, &RegionActionMenu::deleteRegion);
    connect(action(HorizontalFlipAction), &QAction::triggered, this,
            [this] { flipRegion(Qt::Horizontal); });
    connect(action(VerticalFlipAction), &QAction::triggered, this,
            [this] { flipRegion(Qt::Vertical); });
}

void RegionActionMenu::addRegionAction(RegionAction id, const QString& icon)
{
    auto* regionAction = new QAction(LazyIconEngine::icon(icon), QString(), this);
    regionAction->setEnabled(false);
    addAction(regionAction);
    m_actions.insert(id, regionAction);
}

void RegionActionMenu::updateTexts()
{
    action(CopyAction)->setText(tr("Copy"));
    action(CopyAction)->setToolTip(tr("Copy the current Region"));
    action(CutAction)->setText(tr("Cut"));
    action(CutAction)->setToolTip(tr("Cut the current Region"));
    action(PasteAction)->setText(tr("Paste"));
    action(PasteAction)->setToolTip(tr("Paste into the current Region"));
    action(DeleteAction)->setText(tr("Delete"));
    action(DeleteAction)->setToolTip(tr("Delete the current Region"));
    action(HorizontalFlipAction)->setText(tr("Flip Horizontally"));
    action(HorizontalFlipAction)->setToolTip(tr("Flip Horizontally the current Region"));
    action(VerticalFlipAction)->setText(tr("Flip Vertically"));
    action(VerticalFlipAction)->setToolTip(tr("Flip Vertically the current Region"));
}

void RegionActionMenu::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        updateTexts();
    }
    QMenu::changeEvent(event);
}

void RegionActionMenu::updateActions()
{
    const bool valid = m_area && m_selectedIndex >= 0 && m_selectedIndex < m_area->size();
    for (RegionAction id :
         {CopyAction, CutAction, DeleteAction, HorizontalFlipAction, VerticalFlipAction}) {
        action(id)->setEnabled(valid);
    }
    action(PasteAction)->setEnabled(valid && !m_copyBuffer.isEmpty());
}

void RegionActionMenu::setSelectedIndex(int index)
{
    if (index == m_selectedIndex) {
        return;
    }
    m_selectedIndex = index;
    updateActions();
    emit selectedIndexChanged(index);
}

void RegionActionMenu::setArea(const QSharedPointer<AreaObject>& area)
{
    if (area == m_area) {
        return;
    }
    m_area = area;
    if (m_selectedIndex != -1) {
        m_selectedIndex = -1;
        updateActions();
        emit selectedIndexChanged(-1);
    }
    updateActions();
}

RegionObject* RegionActionMenu::selectedRegion() const
{
    if (!m_area || m_selectedIndex < 0 || m_selectedIndex >= m_area->size()) {
        return nullptr;
    }
    return qobject_cast<RegionObject*>(m_area->at(m_selectedIndex).data());
}

void RegionActionMenu::copyRegion()
{
    if (RegionObject* region = selectedRegion()) {
        m_copyBuffer = region->content();
        updateActions();
    }
}

void RegionActionMenu::cutRegion()
{
    RegionObject* region = selectedRegion();
    if (!region) {
        return;
    }
    m_copyBuffer = region->content();
    region->resetCenter();
    region->resetPoints();
    region->resetSections();
    updateActions();
}

void RegionActionMenu::pasteRegion()
{
    if (RegionObject* region = selectedRegion(); region && !m_copyBuffer.isEmpty()) {
        // The region keeps its place in the area whatever place the copy came from.
        region->setContent(m_copyBuffer, QStringList{QStringLiteral("Id")});
    }
}

void RegionActionMenu::deleteRegion()
{
    if (RegionObject* region = selectedRegion()) {
        region->resetCenter();
        region->resetPoints();
        region->resetSections();
    }
}

void RegionActionMenu::flipRegion(Qt::Orientation orientation)
{
    if (RegionObject* region = selectedRegion()) {
        if (orientation == Qt::Horizontal) {
            region->flipHorizontally();
        } else {
            region->flipVertically();
        }
    }
}
