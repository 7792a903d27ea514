#ifndef SCRIPTRUNTIME_H
#define SCRIPTRUNTIME_H

#include <QObject>
#include <QString>

/// Published to settings-page scripts as "runtime": rebooting the sensor and reading the
/// sensor's IP address text.
class ScriptRuntime : public QObject
{
    Q_OBJECT

public:
    explicit ScriptRuntime(QObject* parent = nullptr);

    /// "192168000010" (and anything after the twelfth character) gives "192.168.0.10"; fewer
    /// than 12 characters after trimming give an empty text.
    Q_INVOKABLE QString getIpFromSetting(const QString& value) const;
};

#endif
