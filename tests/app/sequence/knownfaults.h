#ifndef KNOWNFAULTS_H
#define KNOWNFAULTS_H

#include <QString>

/// The faults the sequences find that are known and filed: a failure that matches one is
/// reported apart, with the name it was filed under, when sequences are let go on past them.
class KnownFaults
{
public:
    /// The name under which a failure's fault was filed; empty for a new fault.
    static QString filedAs(const QString& failure);
};

#endif
