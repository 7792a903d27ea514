#ifndef ABSTRACTAREATABLEMODEL_H
#define ABSTRACTAREATABLEMODEL_H

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QJsonArray>
#include <QPainterPath>

class AbstractRegionFactory;

/// The area table as the views see it (columns, roles, colours, sizes), with the copy buffer, the
/// area list text and the dragging of areas, built on per-row operations of the deriving table.
class AbstractAreaTableModel : public QAbstractTableModel
{
    Q_OBJECT
    Q_PROPERTY(QColor errorColor READ errorColor WRITE setErrorColor NOTIFY errorColorChanged)
    Q_PROPERTY(QColor dirtyColor READ dirtyColor WRITE setDirtyColor NOTIFY dirtyColorChanged)
    Q_PROPERTY(QColor cleanColor READ cleanColor WRITE setCleanColor NOTIFY cleanColorChanged)
    Q_PROPERTY(QFont labelFieldFont READ labelFieldFont WRITE setLabelFieldFont NOTIFY
                   labelFieldFontChanged)
    Q_PROPERTY(int stateFieldWidth READ stateFieldWidth WRITE setStateFieldWidth NOTIFY
                   stateFieldWidthChanged)
    Q_PROPERTY(int previewFieldWidth READ previewFieldWidth WRITE setPreviewFieldWidth NOTIFY
                   previewFieldWidthChanged)

public:
    enum Column
    {
        LabelColumn = 0,
        StateColumn = 1,
        PreviewColumn = 2,
        ColumnCount = 3
    };
    Q_ENUM(Column)
    enum Role
    {
        LocalPreviewRole = Qt::UserRole + 1,
        RemotePreviewRole,
        OrientationRole
    };
    Q_ENUM(Role)

    static const char* const kMimeType;

    explicit AbstractAreaTableModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }

    virtual bool isAreaChanged(int row) const = 0;
    // Differs from the sensor's copy, whether or not the sensor takes the area: what Reset
    // takes back, where isAreaChanged names only what a write could still carry.
    virtual bool differsFromSensorCopy(int row) const { return isAreaChanged(row); }
    bool anyDiffersFromSensorCopy() const;
    virtual bool hasAreaError(int row) const = 0;
    virtual QColor errorColor() const { return m_errorColor; }
    virtual QColor dirtyColor() const { return m_dirtyColor; }
    virtual QColor cleanColor() const { return m_cleanColor; }
    virtual bool isCopyBufferEmpty() const { return m_copyBuffer.isEmpty(); }
    virtual bool areAllLocalAreasUnset() const;
    virtual bool hasChangedAreas() const;

    virtual int maxUndoSize() const { return m_maxUndoSize; }
    virtual QPainterPath fieldOfView() const { return m_fieldOfView; }
    virtual double minRange() const { return m_minRange; }
    virtual double maxRange() const { return m_maxRange; }
    virtual double rangeResolution() const { return m_rangeResolution; }
    virtual bool supportsDetached() const { return m_supportsDetached; }

    /// The area list text: the area texts of every row, separated by a blank line.
    virtual QString localContent() const;
    virtual QString remoteContent() const;
    virtual QString localContent(int row) const = 0;
    virtual QString remoteContent(int row) const = 0;
    virtual void setLocalContent(int row, const QString& content) = 0;
    virtual void setRemoteContent(int row, const QString& content) = 0;

    virtual bool canUndo(int row) const = 0;
    virtual bool canRedo(int row) const = 0;
    /// Neither the laser-off area nor an output-demo area.
    virtual bool isAreaEditable(int row) const = 0;
    virtual bool isAreaUnset(int row) const = 0;
    virtual QFont labelFieldFont() const { return m_labelFieldFont; }
    int stateFieldWidth() const { return m_stateFieldWidth; }
    int previewFieldWidth() const { return m_previewFieldWidth; }
    QString areaSeparator() const { return m_areaSeparator; }

    virtual QJsonArray parametersModel() const = 0;
    virtual QJsonArray regionParametersModel() const = 0;
    virtual bool localParameterGlobal() const = 0;
    virtual bool isFourAreaGrouping() const = 0;
    virtual bool isRemoteRegionParametersGlobalCompatible() const = 0;
    virtual bool isLocalRegionParametersGlobalCompatible() const = 0;
    virtual QJsonArray regionColorModel() const = 0;
    virtual int regionCount() const = 0;
    virtual bool variableAreaMode() const = 0;
    virtual AbstractRegionFactory* regionFactory() const = 0;
    virtual void setAreaHidden(int index, bool state) = 0;
    /// Turns every local copy, or none when one of them may not turn (false).
    virtual bool rotateAll(double degrees) = 0;
    virtual bool canRotateAll(double degrees) const = 0;

public slots:
    /// Rows are added or taken at the end; every row then carries its number again.
    virtual void setItemCount(int count);
    virtual void setRegionCount(int count) = 0;
    virtual void setErrorColor(const QColor& color);
    virtual void setDirtyColor(const QColor& color);
    virtual void setCleanColor(const QColor& color);
    virtual void copyArea(int index);
    virtual void cutArea(int index);
    virtual void pasteArea(int index);
    /// Pastes into every row that can be edited.
    virtual void pasteAllAreas();
    virtual void deleteLocalArea(int index) = 0;
    virtual void deleteRemoteArea(int index) = 0;
    virtual void deleteLocalAreas();
    virtual void deleteRemoteAreas();
    virtual void resetCopyBuffer();
    virtual void undo(int index) = 0;
    virtual void redo(int index) = 0;
    virtual void setMaxUndoSize(int value);
    virtual void setFieldOfView(const QPainterPath& field);
    virtual void setMinRange(double range);
    virtual void setMaxRange(double range);
    virtual void setRangeResolution(double range);
    virtual void setSupportsDetached(bool state);
    virtual void setLocalContent(const QString& content);
    virtual void setRemoteContent(const QString& content);
    virtual void cleanArea(int id) = 0;
    virtual void cleanAreas() = 0;
    virtual void resetAreas() = 0;
    virtual void resetArea(int index) = 0;
    virtual void setAreaId(int index, int id) = 0;
    virtual void setLabelFieldFont(const QFont& font);
    virtual void setStateFieldWidth(int value);
    virtual void setPreviewFieldWidth(int value);
    virtual void resetUndoState() = 0;
    virtual void setParametersModel(const QJsonArray& model) = 0;
    virtual void setRegionParametersModel(const QJsonArray& model) = 0;
    virtual void setLocalParameterGlobal(bool state) = 0;
    virtual void setVariableAreaMode(bool state) = 0;
    virtual void setError(int index, bool state) = 0;
    virtual void clearErrors() = 0;
    virtual void setRegionColorModel(const QJsonArray& model) = 0;
    virtual void setRegionFactory(AbstractRegionFactory* factory) = 0;

signals:
    void dirtyColorChanged(const QColor& arg);
    void cleanColorChanged(const QColor& arg);
    /// The actions offered for the rows in this range may have changed.
    void actionStateChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void labelFieldFontChanged(const QFont& font);
    void stateFieldWidthChanged(int value);
    void previewFieldWidthChanged(int previewFieldWidth);
    void errorColorChanged(const QColor& errorColor);
    void AreaChanged();
    void rowHiddenStateChanged(int row, bool state);

protected:
    bool isRowValid(int row) const { return row >= 0 && row < rowCount(); }
    /// One actionStateChanged over every row.
    void announceAllRows();
    void announceRow(int row);
    void announceColumn(int column, const QVector<int>& roles);
    /// dataChanged, followed by AreaChanged unless only the pictures changed.
    void announceData(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                      const QVector<int>& roles);
    void announceCell(int row, int column, const QVector<int>& roles)
    {
        announceData(index(row, column), index(row, column), roles);
    }
    QSize labelSizeHint() const;

private slots:
    void recoverRemoteArea();

private:
    QColor m_errorColor{QStringLiteral("#F44336")};
    QColor m_dirtyColor{QStringLiteral("#8BC34A")};
    QColor m_cleanColor{Qt::white};
    QString m_copyBuffer;
    int m_maxUndoSize = 50;
    QPainterPath m_fieldOfView;
    double m_maxRange = 0;
    double m_minRange = 0;
    bool m_supportsDetached = false;
    double m_rangeResolution = 1.0;
    QString m_areaSeparator{QStringLiteral("\n\n")};
    int m_stateFieldWidth = 10;
    QFont m_labelFieldFont{QStringLiteral("Arial"), 12};
    int m_previewFieldWidth = 100;
    QString m_remoteSnapshot;
};

#endif
