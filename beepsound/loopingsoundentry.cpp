// What the program looks up when it loads this library (panels/ondemandloopingsound.cpp).
#include <QString>
#include <QtGlobal>

#include "beepsound/qsoundloopingsound.h"

extern "C" Q_DECL_EXPORT LoopingSound* skarnelCreateLoopingSound(const QString& fileName)
{
    return new QSoundLoopingSound(fileName);
}
