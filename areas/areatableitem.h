#ifndef AREATABLEITEM_H
#define AREATABLEITEM_H

#include <QJsonArray>
#include <QPainterPath>
#include <QSharedPointer>
#include <QVector>
#include <functional>

#include "areas/abstractareatableitem.h"

class AreaObject;
class AreaPreview;

/// One row of the area table: the edited (local) and the sensor's (remote) copy of an area with
/// their previews, the row's error and hidden flags. Masked slots select the copies they touch.
class AreaTableItem : public AbstractAreaTableItem
{
    Q_OBJECT
    Q_PROPERTY(bool error READ error WRITE setError NOTIFY errorChanged)
    Q_PROPERTY(bool hidden READ isHidden WRITE setHidden NOTIFY hiddenChanged)

public:
    enum AreaType
    {
        LocalAreaType = 1,
        RemoteAreaType = 2,
        AllAreaType = 255
    };
    Q_DECLARE_FLAGS(AreaTypes, AreaType)
    Q_FLAG(AreaTypes)

    using Condition = std::function<bool(AreaObject*)>;

    AreaTableItem(QObject* parent, AbstractRegionFactory* factory);
    ~AreaTableItem() override;

    bool error() const { return m_error; }
    bool isErrorLocked() const { return m_errorLocked; }
    bool isHidden() const { return m_hidden; }
    /// The sensor was sent this row and never confirmed a commit of it: it may hold the row
    /// without putting it to use, whatever a read of it gives back.
    bool isUncommitted() const { return m_uncommitted; }
    /// The two copies' texts differ.
    bool isChanged() const;
    QSharedPointer<AreaObject> area(AreaType type) const;
    QSharedPointer<AreaPreview> preview(AreaType type) const;
    QString label(AreaType type) const;
    QString content(AreaType type) const;
    int id(AreaType type) const;
    bool isLaserOffOrOutputDemo(AreaType type) const;
    bool canRotate(double degrees, AreaType type) const;

public slots:
    void setMaxUndoSize(int value, AreaTypes mask = AllAreaType);
    void setFieldOfView(const QPainterPath& field, AreaTypes mask = AllAreaType);
    void setMaxRange(double range, AreaTypes mask = AllAreaType);
    void setMinRange(double range, AreaTypes mask = AllAreaType);
    void setSupportsDetached(bool state, AreaTypes mask = AllAreaType);
    void undo(AreaTypes mask = AllAreaType);
    void redo(AreaTypes mask = AllAreaType);
    /// Reads the text into each selected copy that differs from it; the copies keep their ids.
    void setContent(const QString& text, AreaTypes mask = AllAreaType);
    void reset(AreaTypes mask);
    void setRotationOffset(double offset, AreaTypes mask = AllAreaType);
    void setMirrored(bool state, AreaTypes mask = AllAreaType);
    void resetUndoOperation(AreaTypes mask = AllAreaType);
    void beginUpdate(AreaTypes mask = AllAreaType);
    void endUpdate(AreaTypes mask = AllAreaType);
    /// Only the local copy of an ordinary area is ever enabled.
    void setId(int index, AreaTypes mask = AllAreaType);
    void setRegionCount(int count, AreaTypes mask = AllAreaType);
    void setParametersModel(const QJsonArray& model, AreaTypes mask = AllAreaType);
    void setRegionParametersModel(const QJsonArray& model, AreaTypes mask = AllAreaType);
    void setParameterGlobal(bool state, AreaTypes mask = AllAreaType);
    void setRegionColorModel(const QJsonArray& model, AreaTypes mask = AllAreaType);
    void setRegionFactory(AbstractRegionFactory* factory, AreaTypes mask = AllAreaType);
    void setPreviewDisabledCondition(const Condition& func, AreaTypes mask = AllAreaType);
    void setPreviewDemoCondition(const Condition& func, AreaTypes mask = AllAreaType);
    void setMaxSections(const QString& maxSections, AreaTypes mask = AllAreaType);
    void setOutputDemoAreas(const QVector<int>& demo, AreaTypes mask = AllAreaType);
    void setSectionsSupport(bool support, AreaTypes mask = AllAreaType);
    void setRangeResolution(double range, AreaTypes mask = AllAreaType);
    void setExcludedSupport(bool support, AreaTypes mask = AllAreaType);
    void setRegionLabel(const QString& text, AreaTypes mask = AllAreaType);
    /// Turns the selected copies, or none when one of them may not turn (false).
    bool rotate(double degrees, AreaTypes mask = AllAreaType);

    /// The remote copy takes the local one: the area counts as written.
    void localToRemoteArea();
    /// The local copy returns to the remote one; both undo histories start again.
    void remoteToLocalArea();
    void setHidden(bool hidden);
    void setError(bool error);
    void setUncommitted(bool uncommitted);
    void lockErrorState() { m_errorLocked = true; }
    void unlockErrorState() { m_errorLocked = false; }

signals:
    void areaChanged(AreaTableItem::AreaType type);
    void undoStackChanged(AreaTableItem::AreaType type);
    void previewChanged(AreaTableItem::AreaType type);
    void errorChanged(bool error);
    void uncommittedChanged(bool uncommitted);
    void hiddenChanged(bool hidden);

private:
    enum class Order
    {
        LocalFirst,
        RemoteFirst
    };

    void forAreas(AreaTypes mask, Order order, const std::function<void(AreaObject*)>& func);
    void forPreviews(AreaTypes mask, Order order, const std::function<void(AreaPreview*)>& func);
    void onLocalAreaChanged();
    /// `to` takes `from`, keeping its own enabled and shared-parameter flags.
    static void copyArea(AreaObject* to, const AreaObject& from);

    QSharedPointer<AreaObject> m_localArea;
    QSharedPointer<AreaObject> m_remoteArea;
    // Declared after the areas: the previews go first when the row is destroyed.
    QSharedPointer<AreaPreview> m_localPreview;
    QSharedPointer<AreaPreview> m_remotePreview;
    bool m_error = false;
    bool m_errorLocked = false;
    bool m_hidden = false;
    bool m_uncommitted = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(AreaTableItem::AreaTypes)
Q_DECLARE_METATYPE(AreaTableItem::AreaType)

#endif
