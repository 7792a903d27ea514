#ifndef METHODSTRATEGY_H
#define METHODSTRATEGY_H

#include <QIcon>
#include <QString>

class QWidget;

/// What a method chooser needs of the strategies it offers: a key for the start-up
/// configuration, a translated title and a settings page.
class MethodStrategy
{
public:
    virtual ~MethodStrategy() = default;

    virtual QIcon icon() const { return QIcon(); }
    /// Plain text, never translated: the start-up configuration names methods by it.
    virtual QString key() const = 0;
    virtual QString title() const = 0;
    virtual QWidget* page() = 0;
};

#endif
