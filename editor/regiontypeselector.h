#ifndef REGIONTYPESELECTOR_H
#define REGIONTYPESELECTOR_H

#include <QPointer>
#include <QWidget>
#include <memory>

#include "areas/regionobject.h"

class QAbstractButton;
class QButtonGroup;

namespace Ui {
class RegionTypeSelector;
}

/// The shape buttons of a region view: only the kinds the region may take are enabled, the
/// region's own is checked, and a click gives the region that kind. Adds the rules for dependent
/// kinds: they need a master at the sensor (or detached dependents), and under a sectioned
/// master only Straight remains.
class RegionTypeSelector : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(
        bool detachedDependentActive READ detachedDependentActive WRITE setDetachedDependentActive)

public:
    explicit RegionTypeSelector(QWidget* parent = nullptr);
    ~RegionTypeSelector() override;

    void setRegion(RegionObject* region);
    RegionObject* region() const { return m_region; }
    bool detachedDependentActive() const { return m_detachedDependentActive; }

public slots:
    void setDetachedDependentActive(bool state);
    /// Shows the sectioned independent kinds in place of the single ones.
    void setSectionsMode(bool state);
    /// Shows the excluded kinds in place of the dependent ones.
    void setExcluded(bool state);

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void modeButtonClicked(int id);
    void updateRegionType();

private:
    /// The button of a kind, or null when the selector has none for it.
    QAbstractButton* button(RegionType::RegionTypeEnum type) const;
    bool dependentTypesAvailable() const;

    std::unique_ptr<Ui::RegionTypeSelector> m_form;
    QPointer<RegionObject> m_region;
    /// The master whose kind changes were connected, to be disconnected with the region.
    QPointer<RegionObject> m_master;
    QPointer<QButtonGroup> m_buttonGroup;
    bool m_detachedDependentActive = true;
    bool m_resettingRegion = false;
};

#endif
