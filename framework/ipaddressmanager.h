#ifndef IPADDRESSMANAGER_H
#define IPADDRESSMANAGER_H

#include <QHash>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QStringList>

#include "framework/ipaddresswidget.h"
#include "framework/widgetmanager.h"

/// The "ipaddress" adapter: one setting holding a host address, its mask and a second host
/// address, 36 digits in the sensor's 12-digit form each.
class IpAddressManager : public WidgetManager
{
    Q_OBJECT

public:
    enum AddressLength
    {
        PartAddressLen = 12,
        TotalAddressLen = 36
    };
    Q_ENUM(AddressLength)

    IpAddressManager(QWidget* parent, DependencyResolver* resolver);
    ~IpAddressManager() override;

    QWidget* widget() const override;
    void configure(const QJsonObject& values, const QVariant& defaultValue) override;
    /// Reads the address titles per language and shows a 36-digit default.
    void configure(const QJsonArray& values, const QVariant& defaultValue) override;
    QVariant localValue() const override;
    /// One "title: address" line per address, joined for an HTML report.
    QString localText() const override;
    QString remoteText() const override;
    /// Ignores a value that is not 36 characters long.
    void setLocalValue(const QVariant& value) override;
    QString field() const override { return QString(); }

private slots:
    void setCurrentLanguage(QString language);

private:
    QString addressLines(const QStringList& addresses) const;

    QPointer<QWidget> m_container;
    QHash<QString, QStringList> m_titles;
    QList<QPointer<QLabel>> m_labels;
    QList<QPointer<IpAddressWidget>> m_editors;
};

#endif
