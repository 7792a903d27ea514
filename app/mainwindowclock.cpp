// Setting the sensor's clock from the computer's when a connection is made.
#include <QDateTime>

#include "app/mainwindow.h"
#include "sensor/exchangesequence.h"
#include "sensor/measurementlocker.h"
#include "ui_mainwindow.h"

bool MainWindow::syncSensorClock()
{
    if (!device.isConnected() || !ui->actionTimeSync->isVisible() ||
        !applicationSettingsDialog.isSyncSensorTimeOnConnect()) {
        return false;
    }
    const ExchangeSequence sequence(&device, tr("Setting the sensor's clock"), true);
    MeasurementLocker locker(device.measurementWorker());
    bool switched = false;
    if (device.isProtectionState(false)) {
        switched = liftProtection();
        if (!switched) {
            // A request the sensor may have taken without answering is undone all the same.
            if (m_liftUnanswered) {
                restoreProtection();
            }
            return false;
        }
    } else {
        // A give-back still owed goes with this write's.
        switched = owesProtection();
    }
    // The computer's time as the write goes out, not before a slow sensor's lift.
    const QByteArray text =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd HH.mm.ss")).toLatin1();
    const bool result = device.setParameterValue(QByteArrayLiteral("system_date_time"), text,
                                                 KivParameter::USER_ACCESS_LEVEL);
    if (switched) {
        restoreProtection();
    }
    return result;
}
