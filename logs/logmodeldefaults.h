#ifndef LOGMODELDEFAULTS_H
#define LOGMODELDEFAULTS_H

#include <QString>

/// Header values a scan log of a known sensor family may leave out; -1 where there is none.
struct LogModelDefaults
{
    int startStep = -1;
    int endStep = -1;
    int frontStep = -1;
    int totalSteps = -1;
    int minDistance = -1;
    int maxDistance = -1;
    int scanMsec = -1;
};

/// The defaults of the first family prefix that `model` contains.
LogModelDefaults logModelDefaults(const QString& model);

#endif
