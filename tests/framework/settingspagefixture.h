#ifndef SETTINGSPAGEFIXTURE_H
#define SETTINGSPAGEFIXTURE_H

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>

#include "framework/dependencyresolver.h"
#include "framework/settingscontainerwidget.h"
#include "support/scripteduserdialogs.h"

/// Answers a page's questions from tables: dependencies refused by their "parameter", the
/// parameters a sensor would support (all when empty) and the values it would hold.
class TableResolver : public DependencyResolver
{
public:
    bool checkDependency(const QJsonObject& block) override
    {
        const QString parameter = block.value(QStringLiteral("parameter")).toString();
        asked.append(parameter);
        return !refused.contains(parameter);
    }
    bool isParameterSupported(const QByteArray& name) override
    {
        return supported.isEmpty() || supported.contains(name);
    }
    QVariant readParameterValue(const QByteArray& name) override
    {
        reads.append(name);
        return sensorValues.value(name);
    }

    QSet<QString> refused;
    QSet<QByteArray> supported;
    QHash<QByteArray, QVariant> sensorValues;
    QStringList asked;
    QList<QByteArray> reads;
};

/// A settings page built into a host widget, with its message boxes answered by a script.
struct SettingsPage
{
    explicit SettingsPage(DependencyResolver* resolver = nullptr)
    {
        container.setTargetLayout(layout);
        container.setDialogs(&dialogs);
        container.setDependencyResolver(resolver);
        container.setLanguage(QStringLiteral("en"));
    }

    void build(const QByteArray& json)
    {
        container.setSettings(QJsonDocument::fromJson(json).array());
    }

    ParameterRecord* record(const QByteArray& name) const
    {
        return container.find([&name](ParameterRecord* r) { return r->name() == name; });
    }

    QList<QByteArray> names(const SettingsContainerWidget::Records& records) const
    {
        QList<QByteArray> list;
        for (const SettingsContainerWidget::Record& r : records) {
            list.append(r->name());
        }
        return list;
    }

    /// Whether the row would be on screen when the host is.
    bool shown(const QByteArray& name) const
    {
        ParameterRecord* r = record(name);
        return r && r->parameter() && r->parameter()->isVisibleTo(&host);
    }

    // The host goes last: the rows live in it, the container only keeps their records.
    QWidget host;
    QVBoxLayout* layout = new QVBoxLayout(&host);
    ScriptedUserDialogs dialogs;
    SettingsContainerWidget container;
};

inline QByteArray readProfile(const QString& file)
{
    QFile f(QStringLiteral(SKARNEL_PROFILES_DIR "/") + file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

#endif
