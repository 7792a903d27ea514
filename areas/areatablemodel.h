#ifndef AREATABLEMODEL_H
#define AREATABLEMODEL_H

#include <QSharedPointer>
#include <QVector>
#include <functional>

#include "areas/abstractareatablemodel.h"
#include "areas/areatableitem.h"
#include "framework/batchupdatesupport.h"

class AreaObject;
class AreaPreview;

/// The table of all areas: row r holds area r, as the edited and the sensor's copy. Settings
/// given to the table reach every copy of every row, also of rows created later.
class AreaTableModel : public AbstractAreaTableModel, public BatchUpdateSupport
{
    Q_OBJECT
    Q_PROPERTY(double rotationOffset READ rotationOffset WRITE setRotationOffset NOTIFY
                   rotationOffsetChanged)
    Q_PROPERTY(bool isMirrored READ isMirrored WRITE setMirrored NOTIFY isMirroredChanged)
    Q_PROPERTY(QString maxSections READ maxSections WRITE setMaxSections NOTIFY maxSectionsChanged)
    Q_PROPERTY(bool sectionsSupport READ sectionsSupport WRITE setSectionsSupport NOTIFY
                   sectionsSupportChanged)
    Q_PROPERTY(bool excludedSupport READ excludedSupport WRITE setExcludedSupport NOTIFY
                   excludedSupportChanged)

public:
    using Condition = AreaTableItem::Condition;

    explicit AreaTableModel(QObject* parent = nullptr);
    ~AreaTableModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool insertRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    bool moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                  const QModelIndex& destinationParent, int destinationChild) override;

    bool isAreaChanged(int row) const override;
    bool differsFromSensorCopy(int row) const override;
    bool hasAreaError(int row) const override;
    using AbstractAreaTableModel::localContent;
    using AbstractAreaTableModel::remoteContent;
    using AbstractAreaTableModel::setLocalContent;
    using AbstractAreaTableModel::setRemoteContent;
    QString localContent(int row) const override;
    QString remoteContent(int row) const override;
    void setLocalContent(int row, const QString& content) override;
    void setRemoteContent(int row, const QString& content) override;
    bool canUndo(int row) const override;
    bool canRedo(int row) const override;
    bool isAreaEditable(int row) const override;
    bool isAreaUnset(int row) const override;
    bool isAreaHidden(int row) const;

    QJsonArray parametersModel() const override { return m_parametersModel; }
    QJsonArray regionParametersModel() const override { return m_regionParametersModel; }
    bool localParameterGlobal() const override { return m_localParameterGlobal; }
    bool isFourAreaGrouping() const override { return false; }
    bool isRemoteRegionParametersGlobalCompatible() const override;
    bool isLocalRegionParametersGlobalCompatible() const override;
    QJsonArray regionColorModel() const override { return m_regionColorModel; }
    int regionCount() const override { return m_regionCount; }
    bool variableAreaMode() const override { return m_variableAreaMode; }
    AbstractRegionFactory* regionFactory() const override { return m_regionFactory; }
    void setAreaHidden(int index, bool state) override;
    bool rotateAll(double degrees) override;
    bool canRotateAll(double degrees) const override;

    double rotationOffset() const { return m_rotationOffset; }
    bool isMirrored() const { return m_mirrored; }
    QString maxSections() const { return m_maxSections; }
    bool sectionsSupport() const { return m_sectionsSupport; }
    bool excludedSupport() const { return m_excludedSupport; }
    QVector<int> outputDemoAreas() const { return m_outputDemoAreas; }

    QSharedPointer<AreaObject> localArea(int row) const;
    QSharedPointer<AreaObject> remoteArea(int row) const;
    QSharedPointer<AreaPreview> localPreview(int row) const;
    QSharedPointer<AreaPreview> remotePreview(int row) const;
    /// Calls `func` once per row in row order; it must not add or remove rows.
    void forEach(const std::function<void(AreaTableItem*)>& func) const;
    void forEachLocal(const std::function<void(AreaObject*)>& func) const;
    void forEachRemote(const std::function<void(AreaObject*)>& func) const;

public slots:
    void setRegionCount(int count) override;
    /// Makes `count` the table's region count, and gives it to the row, when it differs.
    void setRegionCount(int index, int count, AreaTableItem::AreaTypes type);
    void setRegionCount(int index, int count);
    void deleteLocalArea(int index) override;
    void deleteRemoteArea(int index) override;
    void undo(int index) override;
    void redo(int index) override;
    void setMaxUndoSize(int value) override;
    void setFieldOfView(const QPainterPath& field) override;
    void setMinRange(double range) override;
    void setMaxRange(double range) override;
    void setRangeResolution(double range) override;
    void setSupportsDetached(bool state) override;
    void cleanArea(int id) override;
    void cleanAreas() override;
    void resetAreas() override;
    void resetArea(int index) override;
    void setAreaId(int index, int id) override;
    void resetUndoState() override;
    void setParametersModel(const QJsonArray& model) override;
    void setRegionParametersModel(const QJsonArray& model) override;
    void setLocalParameterGlobal(bool state) override;
    void setVariableAreaMode(bool state) override;
    void setError(int index, bool state) override;
    void clearErrors() override;
    /// Marks a row the sensor was sent without a commit it confirmed: changed, whatever its two
    /// copies hold, until the caller says the sensor committed it.
    void setUncommitted(int index, bool state);
    void setRegionColorModel(const QJsonArray& model) override;
    void setRegionFactory(AbstractRegionFactory* factory) override;

    void setRotationOffset(double offset);
    void setMirrored(bool state);
    void setPreviewDisabledCondition(const Condition& func);
    void setPreviewDemoCondition(const Condition& func);
    void setMaxSections(const QString& sections);
    void setSectionsSupport(bool support);
    void setExcludedSupport(bool support);
    void setOutputDemoArea(const QVector<int>& demo);
    void setRegionLabel(const QString& text);
    void resetAreaHidden();
    void lockErrorState();
    void unlockErrorState();

signals:
    void rotationOffsetChanged(double offset);
    void isMirroredChanged(bool state);
    void maxSectionsChanged(const QString& maxSections);
    void sectionsSupportChanged(bool sectionsSupport);
    void excludedSupportChanged(bool excludedSupport);

protected:
    void updateStarted() override;
    void updateFinished() override;

private:
    using ItemPointer = QSharedPointer<AreaTableItem>;

    AreaTableItem* itemAt(int row) const;
    QSharedPointer<AreaTableItem> createItem(int id);
    void connectItem(AreaTableItem* item);
    /// The row of an item: its local copy's id, which the table keeps equal to its position.
    int rowOf(AreaTableItem* item) const;
    void renumber();
    void forEachItem(const std::function<void(AreaTableItem*)>& func);

    double m_rotationOffset = 0;
    bool m_mirrored = false;
    QJsonArray m_parametersModel;
    QJsonArray m_regionParametersModel;
    QJsonArray m_regionColorModel;
    bool m_localParameterGlobal = false;
    bool m_variableAreaMode = false;
    int m_regionCount = 0;
    QVector<ItemPointer> m_items;
    AbstractRegionFactory* m_regionFactory = nullptr;
    Condition m_previewDisabledCondition;
    Condition m_previewDemoCondition;
    QString m_maxSections;
    bool m_sectionsSupport = false;
    QString m_regionLabel;
    QVector<int> m_outputDemoAreas;
    bool m_excludedSupport = false;
};

#endif
