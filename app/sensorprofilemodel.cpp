#include "app/sensorprofilemodel.h"

#include <QBrush>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "app/applicationdirectory.h"
#include "app/applogging.h"
#include "app/configfile.h"

namespace {

const QString kProduct = QStringLiteral("product");
const QString kFilename = QStringLiteral("filename");
const QString kOrder = QStringLiteral("order");
const QString kTitle = QStringLiteral("title");
const QString kVersion = QStringLiteral("version");
const QString kMinRevision = QStringLiteral("min_revision");
const QString kSupported = QStringLiteral("supported");
const QString kHasPnp = QStringLiteral("has_pnp");
const QString kImage = QStringLiteral("image");

}  // namespace

SensorProfileModel::SensorProfileModel(const QString& revision, QObject* parent)
    : QAbstractTableModel(parent)
    , m_profiles(loadProfiles(applicationDirectory() + QStringLiteral("/plugins")))
    , m_revision(revision)
{}

SensorProfileModel::~SensorProfileModel() = default;

QVector<QJsonObject> SensorProfileModel::loadProfiles(const QString& directory)
{
    QFileInfoList files =
        QDir(directory).entryInfoList({QStringLiteral("*.") + kConfigFileSuffix}, QDir::Files);
    // Sorted by name first, so that profiles of equal order and title come in the same order on
    // every machine, whatever order the file system lists them in.
    std::sort(files.begin(), files.end(),
              [](const QFileInfo& a, const QFileInfo& b) { return a.fileName() < b.fileName(); });

    QVector<QJsonObject> profiles;
    for (const QFileInfo& file : qAsConst(files)) {
        QJsonObject profile = loadJsonFile(file.absoluteFilePath());
        if (!profile.contains(kProduct)) {
            continue;
        }
        profile.insert(kFilename, file.fileName());
        profiles.append(profile);
    }
    std::stable_sort(profiles.begin(), profiles.end(),
                     [](const QJsonObject& a, const QJsonObject& b) {
                         const int orderA = a.value(kOrder).toInt();
                         const int orderB = b.value(kOrder).toInt();
                         if (orderA != orderB) {
                             return orderA < orderB;
                         }
                         return a.value(kTitle).toString() < b.value(kTitle).toString();
                     });
    return profiles;
}

int SensorProfileModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_profiles.size();
}

int SensorProfileModel::columnCount(const QModelIndex&) const
{
    return LastColumn;
}

QVariant SensorProfileModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_profiles.size()) {
        return QVariant();
    }
    const QJsonObject& profile = m_profiles.at(index.row());
    switch (role) {
        case Qt::DisplayRole:
            switch (index.column()) {
                case OrderColumn:
                    return QString::number(profile.value(kOrder).toInt());
                case ProductColumn:
                    return profile.value(kTitle).toString();
                case VersionColumn:
                    return profile.value(kVersion).toString();
                case MinVersionColumn:
                    return profile.value(kMinRevision).toInt();
                case SupportedColumn:
                    return profile.value(kSupported).toBool() ? tr("Available") : tr("Import");
                default:
                    return QVariant();
            }
        case Qt::TextAlignmentRole:
            return int(Qt::AlignCenter);
        case Qt::BackgroundRole:
            if (profile.value(kMinRevision).toInt() > revisionNumber()) {
                return QBrush(Qt::yellow);
            }
            return QVariant();
        default:
            return QVariant();
    }
}

QVariant SensorProfileModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::TextAlignmentRole) {
        return int(Qt::AlignCenter);
    }
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) {
        return QVariant();
    }
    switch (section) {
        case OrderColumn:
            return tr("Order");
        case ProductColumn:
            return tr("Product");
        case VersionColumn:
            return tr("Version");
        case MinVersionColumn:
            return tr("Min Ver");
        case SupportedColumn:
            return tr("Supported");
        default:
            return QVariant();
    }
}

QJsonObject SensorProfileModel::profile(const QString& product, bool supportedOnly) const
{
    for (const QJsonObject& candidate : m_profiles) {
        if (supportedOnly && !candidate.value(kSupported).toBool()) {
            continue;
        }
        const QString name = candidate.value(kProduct).toString();
        if (product == name) {
            return candidate;
        }
        // Plug-and-play variants report the product name with a trailing "P".
        if (candidate.value(kHasPnp).toBool() && product == name + QLatin1Char('P')) {
            return candidate;
        }
    }
    return QJsonObject();
}

QVector<QJsonObject> SensorProfileModel::supportedProfiles() const
{
    const int revision = revisionNumber();
    const QString images = applicationDirectory() + QStringLiteral("/images/");
    QVector<QJsonObject> offered;
    for (const QJsonObject& profile : m_profiles) {
        if (profile.isEmpty()) {
            continue;
        }
        if (profile.value(kMinRevision).toInt() > revision) {
            qCCritical(lcApp) << "The sensor is not supported in this version:"
                              << profile.value(kFilename).toString() << revision;
            continue;
        }
        if (!profile.value(kSupported).toBool()) {
            continue;
        }
        QJsonObject copy = profile;
        const QString image = profile.value(kImage).toString();
        copy.insert(kImage, images + (image.isEmpty() ? QStringLiteral("unknown.png") : image));
        offered.append(copy);
    }
    return offered;
}
