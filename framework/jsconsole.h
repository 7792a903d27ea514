#ifndef JSCONSOLE_H
#define JSCONSOLE_H

#include <QObject>
#include <QString>

/// Published to scripts as the global "console" so that they can write log lines.
class JSConsole : public QObject
{
    Q_OBJECT

public:
    explicit JSConsole(QObject* parent = nullptr);

public slots:
    void log(const QString& msg);
};

#endif
