#ifndef CONTENTSUPPORT_H
#define CONTENTSUPPORT_H

#include <QString>
#include <QStringList>

/// An object whose whole state can be given as text and taken back from it.
class ContentSupport
{
public:
    virtual ~ContentSupport() = default;

    virtual QString content() const = 0;
    /// Restores the state from `content`, leaving alone the entries whose keys are listed in
    /// `exceptions`.
    virtual void setContent(const QString& content, const QStringList& exceptions) = 0;
};

#endif
