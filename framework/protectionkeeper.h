#ifndef PROTECTIONKEEPER_H
#define PROTECTIONKEEPER_H

/// Keeps the record of the connected sensor's protection for the panels that lift it for an
/// operation of their own: a request to leave it that went out and was never answered counts
/// the sensor as possibly out of its protection, wherever it was sent from, until it is given
/// back. The window that shows the panels hands it down.
class ProtectionKeeper
{
public:
    /// Asks the sensor to leave its protection; true once it confirmed.
    virtual bool liftProtection() = 0;
    /// The sensor may be out of its protection: it left it, or took a request to leave it
    /// without answering.
    virtual bool mayBeUnprotected() = 0;
    /// Gives the sensor its protection back; true once it confirmed.
    virtual bool restoreProtection() = 0;
    /// A give-back failed while the window was in a mode that keeps the sensor protected, and
    /// the sensor may still be out of its protection: it is owed it until it confirms it.
    virtual bool owesProtection() = 0;

protected:
    ~ProtectionKeeper() = default;
};

#endif
