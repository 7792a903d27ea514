#ifndef AREAINPUTMAPTABLEMODEL_H
#define AREAINPUTMAPTABLEMODEL_H

#include <QAbstractTableModel>
#include <QColor>
#include <QPair>
#include <QPointer>
#include <QVector>

#include "areas/areatablemodel.h"
#include "storage/areainputmaptable.h"

/// The area input map as a table: per input number the area the edited (local) map selects and
/// the one the sensor's (remote) map selects. It has one entry per row of its area model and
/// goes back to the default map (input n selects area n) whenever that row count changes.
///
/// Entry 0 is fixed for the per-row operations and for editing in the table; only the
/// whole-map operations change it, and the whole-map tests include it.
class AreaInputMapTableModel : public QAbstractTableModel, public AreaInputMapTable
{
    Q_OBJECT
    Q_PROPERTY(int stateFieldWidth READ stateFieldWidth WRITE setStateFieldWidth NOTIFY
                   stateFieldWidthChanged)
    Q_PROPERTY(bool isDirty READ isDirty)
    Q_PROPERTY(bool isDefault READ isDefault)
    Q_PROPERTY(QColor dirtyColor READ dirtyColor WRITE setDirtyColor NOTIFY dirtyColorChanged)
    Q_PROPERTY(QColor cleanColor READ cleanColor WRITE setCleanColor NOTIFY cleanColorChanged)

public:
    enum Column
    {
        InputNumberColumn = 0,
        StateColumn = 1,
        AreaNumberColumn = 2,
        AreaImageColumn = 3,
        ColumnCount = 4
    };
    Q_ENUM(Column)

    explicit AreaInputMapTableModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    /// Takes any integer for a row's local area: the sensor judges the numbers when written.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    int count() const override { return m_maps.size(); }
    int localArea(int input) const override;
    int remoteArea(int input) const override;
    QVector<int> localMaps() const;

    bool isDirty() const;
    bool isDirty(int number) const;
    bool isDefault() const;
    bool isDefault(int number) const;
    QColor stateColor(int row) const;

    int stateFieldWidth() const { return m_stateFieldWidth; }
    QColor dirtyColor() const { return m_dirtyColor; }
    QColor cleanColor() const { return m_cleanColor; }
    AreaTableModel* areaModel() const { return m_areaModel; }
    /// Rebuilds the map to the default for the model's row count and takes its colours.
    void setAreaModel(AreaTableModel* model);

public slots:
    /// A vector of another length than the map is ignored, silently.
    void setLocalMaps(const QVector<int>& maps);
    void setRemoteMaps(const QVector<int>& maps);
    void setDefault();
    void setDefault(int number);
    /// Local takes remote.
    void reset();
    void reset(int number);
    /// Remote takes local.
    void clean();
    void clean(int number);
    /// Both sides become the input number.
    void init();
    void init(int number);
    void initialize();
    void setStateFieldWidth(int stateFieldWidth);
    void setDirtyColor(const QColor& dirtyColor);
    void setCleanColor(const QColor& cleanColor);

signals:
    void stateFieldWidthChanged(int stateFieldWidth);
    void dirtyColorChanged(const QColor& dirtyColor);
    void cleanColorChanged(const QColor& cleanColor);

private:
    using Entry = QPair<int, int>;

    void rebuild();
    void resetToAreas();
    void announceAll();
    void announceRow(int row);
    bool isPerRowNumber(int number) const { return number >= 1 && number < count(); }
    void followAreaPreviews(const QModelIndex&, const QModelIndex&, const QVector<int>& roles);
    template <typename Change>
    void changeAll(Change change);
    template <typename Change>
    void changeRow(int number, Change change);

    QPointer<AreaTableModel> m_areaModel;
    QVector<Entry> m_maps;
    int m_stateFieldWidth = 10;
    QColor m_dirtyColor{QStringLiteral("#8BC34A")};
    QColor m_cleanColor{Qt::white};
};

#endif
