#include "framework/batchupdatesupport.h"

#include "framework/frameworklogging.h"

void BatchUpdateSupport::beginUpdate()
{
    if (m_updateDepth == 0) {
        updateStarted();
    }
    ++m_updateDepth;
}

void BatchUpdateSupport::endUpdate()
{
    --m_updateDepth;
    if (m_updateDepth == 0) {
        updateFinished();
    }
    if (m_updateDepth < 0) {
        m_updateDepth = 0;
        qCCritical(lcFramework) << "Signal leakage";
    }
}
