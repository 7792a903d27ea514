// Built as a static plugin (see framework/CMakeLists.txt) and imported by the program's
// start-up: Qt asks the icon engine plugins for every picture file an icon is made from, before
// it reads the file itself. Kept in a source of its own: the plugin's entry points come from
// its meta-object code, which must be compiled with the static plugin's definition.
#include <QIconEnginePlugin>

#include "framework/lazyiconengine.h"

/// Makes the icons of PNG files lazy (LazyIconEngine).
class LazyIconPlugin : public QIconEnginePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QIconEngineFactoryInterface_iid FILE "lazyiconplugin.json")

public:
    QIconEngine* create(const QString& fileName) override
    {
        Q_UNUSED(fileName)
        // While a lazy icon decodes, its files go to Qt's own engine.
        return LazyIconEngine::decoding() ? nullptr : new LazyIconEngine;
    }
};

#include "lazyiconplugin.moc"
