#ifndef FILEAREAMANAGERDELEGATE_H
#define FILEAREAMANAGERDELEGATE_H

#include <QString>

/// How the project file manager asks the shell whether a read project fits the application and
/// the connected sensor, and lets it prepare the interface for the project. The three tests
/// show their own message when they refuse.
class FileAreaManagerDelegate
{
public:
    virtual ~FileAreaManagerDelegate() = default;

    virtual bool isSensorSupported(QString product) = 0;
    virtual bool isSensorActive(QString product) = 0;
    virtual bool isSensorAllowed(QString product) = 0;
    virtual void initInterfaceForProduct(QString product) = 0;
    virtual void initInterfaceForArea(bool perArea) = 0;
    virtual void fileLoaded(QString product) = 0;
    virtual void initInterfaceDetached(bool detached) = 0;
};

#endif
