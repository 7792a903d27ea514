#ifndef SENSORPROFILEMODEL_H
#define SENSORPROFILEMODEL_H

#include <QAbstractTableModel>
#include <QJsonObject>
#include <QVector>

/// The sensor profiles found beside the program, in their display order, as a five-column table;
/// answers which profile belongs to a product and which profiles a new project may use.
class SensorProfileModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum ParametersColumn
    {
        OrderColumn = 0,
        ProductColumn = 1,
        VersionColumn = 2,
        MinVersionColumn = 3,
        SupportedColumn = 4,
        LastColumn = 5
    };

    /// Loads the profiles of the "/plugins" folder of the application directory; `revision`
    /// is the program's revision, compared with each profile's "min_revision".
    explicit SensorProfileModel(const QString& revision, QObject* parent = nullptr);
    ~SensorProfileModel() override;

    /// The profiles of `directory` ("*.set" files whose object names a "product"), each with
    /// its "filename", ordered by "order", then "title"; equal ones keep file-name order.
    static QVector<QJsonObject> loadProfiles(const QString& directory);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    /// The first profile in table order for `product` (or `product` + "P" where the profile has
    /// "has_pnp"), skipping unsupported ones when `supportedOnly`; empty when none matches.
    QJsonObject profile(const QString& product, bool supportedOnly) const;

    /// The supported profiles that this revision may use, with "image" made an absolute path.
    QVector<QJsonObject> supportedProfiles() const;

private:
    int revisionNumber() const { return m_revision.toInt(); }

    QVector<QJsonObject> m_profiles;
    QString m_revision;
};

#endif
