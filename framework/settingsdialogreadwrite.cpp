// Reading the settings from the sensor and writing them to it; the page itself is in
// settingsdialog.cpp.
#include <QCoreApplication>
#include <QScopedValueRollback>

#include "framework/invalidparameter.h"
#include "framework/linkloss.h"
#include "framework/settingsdialog.h"
#include "sensor/exchangesequence.h"
#include "sensor/kivdevice.h"
#include "sensor/measurementlocker.h"
#include "sensor/valuefieldcodec.h"
#include "ui_settingsdialog.h"

QMessageBox::StandardButton SettingsDialog::askWarning(const QString& text,
                                                       const QString& informative,
                                                       QMessageBox::StandardButtons buttons,
                                                       QMessageBox::StandardButton defaultButton)
{
    return dialogs()->message(UserDialogs::Warning, nullptr, QCoreApplication::applicationName(),
                              text, informative, buttons, defaultButton);
}

namespace {

/// A numeric parameter shown as text (a text box, an address) is taken as the digits the sensor
/// sent: as a number it would lose its base and its leading zeros.
bool keepsFieldText(const QVariant& sample, int type)
{
    return sample.type() == QVariant::String && type != KivParameter::ASCII_STRING_TYPE &&
           type != KivParameter::UNKNOWN_TYPE;
}

}  // namespace

QVariant SettingsDialog::readRecordValue(ParameterRecord* record)
{
    if (!device) {
        return QVariant();
    }
    const QByteArray reply = device->getParameterValue(record->name(), kInvalidParameter,
                                                       KivParameter::USER_ACCESS_LEVEL);
    if (reply == kInvalidParameter) {
        return QVariant();
    }
    KivParameter* table = device->getParameters(false);
    const QVariant sample = record->localValue();
    const int type = table->type(record->name(), KivParameter::UNKNOWN_TYPE);
    QVariant value;
    if (keepsFieldText(sample, type)) {
        value = QString::fromLatin1(reply);
    } else if (sample.type() != QVariant::List || !table->has(record->name())) {
        value = table->decodeValue(record->name(), reply);
    } else {
        // A list (a min-max pair) comes as its fields one after the other, as it is written.
        int position = 0;
        value = decodeValueFields(reply, type, position, table->length(record->name()),
                                  sample.toList().size());
    }
    if (value.isValid()) {
        m_readFields.insert(record->name(), qMakePair(value, reply));
    }
    return value;
}

bool SettingsDialog::readRecord(ParameterRecord* record)
{
    if (!record->active()) {
        // A rule hides this setting for what the page holds now, but the sensor may hold it
        // all the same: the page that takes the sensor's values afterwards shows it again, and
        // must then show what the sensor holds, not the project's value (a master's slaves,
        // read while the page still held another role). Nothing is told of it either way.
        if (isParameterSupported(record->name())) {
            const QVariant value = readRecordValue(record);
            if (value.isValid()) {
                record->setRemoteValue(value);
            }
        }
        return true;
    }
    const QVariant value = readRecordValue(record);
    // Only an invalid value means unreadable: an empty text parameter reads as a null text.
    if (!value.isValid()) {
        m_unreadable.insert(record->name());
        return false;
    }
    m_unreadable.remove(record->name());
    record->setRemoteValue(value);
    return true;
}

QStringList SettingsDialog::readRecords(bool resetRead, const LinkLoss& loss, QStringList* read,
                                        QStringList* unread)
{
    QStringList unreadable;
    const SettingsContainerWidget::Records records = m_page->readOrder();
    for (int i = 0; i < records.size(); ++i) {
        const SettingsContainerWidget::Record& record = records.at(i);
        const QString name = QString::fromLatin1(record->name());
        const bool wasUnreadable = m_unreadable.contains(record->name());
        if (!readRecord(record.data())) {
            // A read the link or a cancel cut short says nothing of the setting itself.
            if (loss.happened()) {
                if (!wasUnreadable) {
                    m_unreadable.remove(record->name());
                }
                for (int j = i; j < records.size(); ++j) {
                    if (records.at(j)->active()) {
                        unread->append(labelOf(records.at(j).data()));
                    }
                }
                break;
            }
            unreadable.append(name);
        } else {
            // Named as the page shows them, as a stopped write names them.
            if (record->active()) {
                read->append(labelOf(record.data()));
            }
            if (resetRead) {
                record->reset();
            }
        }
        if (SettingField* field = record->parameter()) {
            field->setUnreadable(m_unreadable.contains(record->name()));
        }
    }
    return unreadable;
}

void SettingsDialog::reportUnreadable(const QStringList& names)
{
    if (names.isEmpty()) {
        return;
    }
    dialogs()->critical(
        this, QCoreApplication::applicationName(),
        tr("Sensor setting could not be read: %1.").arg(names.join(QStringLiteral(", "))));
}

void SettingsDialog::readRemoteValues()
{
    readValues(false);
}

void SettingsDialog::readAndResetValues()
{
    readValues(true);
}

void SettingsDialog::readValuesForTaking(const QVector<QVariant>& before)
{
    readValues(true, false, &before);
}

QVector<QVariant> SettingsDialog::localValues() const
{
    QVector<QVariant> values;
    m_page->forEach([&values](ParameterRecord* record) { values.append(record->localValue()); });
    return values;
}

void SettingsDialog::restoreLocalValues(const QVector<QVariant>& values)
{
    // A value given back sets off the page's rules, which may change a setting given back
    // before it: a second pass puts that one right again.
    for (int pass = 0; pass < 2; ++pass) {
        int index = 0;
        m_page->forEach([&values, &index](ParameterRecord* record) {
            if (index < values.size() && record->localValue() != values.at(index)) {
                record->setLocalValue(values.at(index));
            }
            ++index;
        });
    }
}

void SettingsDialog::readValues(bool reset, bool told, const QVector<QVariant>* before)
{
    if (!device) {
        return;
    }
    const ExchangeSequence sequence(device, tr("Reading the sensor settings"));
    MeasurementLocker locker(device->measurementWorker());
    const LinkLoss loss(device);
    QStringList read;
    QStringList unread;
    const QStringList unreadable = readRecords(reset, loss, &read, &unread);
    // A sensor that is gone has nothing more to say of each setting; what was read before it
    // went, and what not, is told.
    if (loss.happened()) {
        if (before) {
            restoreLocalValues(*before);
        }
        emit sensorValuesInDoubt();
        loss.report(dialogs(), this,
                    loss.stopped(tr("Reading the sensor settings")) + QLatin1Char('\n') +
                        tr("Read from the sensor: %1.").arg(LinkLoss::listText(read)) +
                        QLatin1Char('\n') + tr("Not read: %1.").arg(LinkLoss::listText(unread)) +
                        loss.laterParts());
        return;
    }
    emit sensorValuesRead(reset && told);
    reportUnreadable(unreadable);
}

void SettingsDialog::readButtonClicked()
{
    if (!isConnected()) {
        emit error(tr("Sensor not connected"), tr("User setting could not be read."));
        return;
    }
    if (isModified() &&
        askWarning(tr("The settings have been modified."),
                   tr("Do you want to discard your changes?"),
                   QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel) != QMessageBox::Ok) {
        return;
    }
    m_form->readButton->setEnabled(false);
    readAndResetValues();
    m_form->readButton->setEnabled(isConnected());
}

bool SettingsDialog::confirmLoadFromSensor()
{
    if (!isModified()) {
        return false;
    }
    return askWarning(tr("Your current project has changes."),
                      tr("Do you want to load all settings from the sensor anyway?"),
                      QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

void SettingsDialog::sensorCommunicationReady()
{
    if (m_writing) {
        return;
    }
    readRemoteValues();
    if (isVisible() && !confirmLoadFromSensor()) {
        return;
    }
    resetAll();
}

QByteArray SettingsDialog::fieldToWrite(ParameterRecord* record, const QVariant& value,
                                        bool* ok) const
{
    *ok = false;
    KivParameter* table = device ? device->getParameters(false) : nullptr;
    if (!table) {
        return QByteArray();
    }
    // Nobody changed it since it was read: the sensor gets back exactly what it sent, whatever
    // the editor made of it.
    const auto read = m_readFields.constFind(record->name());
    if (read != m_readFields.constEnd() && read->first == record->remoteValue() &&
        !record->different()) {
        *ok = true;
        return read->second;
    }
    const int type = table->type(record->name(), KivParameter::UNKNOWN_TYPE);
    const int length = table->length(record->name(), 0);
    QVariant number = value;
    if (keepsFieldText(value, type)) {
        // The digits of the parameter's own base, as the text box shows them.
        number = numberFromFieldText(value.toString().toLatin1(), type);
    }
    // A value wider than the sensor's field would be cut to its leading digits and the sensor
    // would hold another value than the page shows: it is not sent at all.
    if (!number.isValid() || !valueFitsField(number, type, length)) {
        return QByteArray();
    }
    *ok = true;
    return encodeValueField(number, type, length);
}

bool SettingsDialog::writeRecord(ParameterRecord* record)
{
    // Restored on every way out, and to the outer value when a change signalled from inside
    // the write starts another one.
    const QScopedValueRollback<bool> writing(m_writing, true);
    const QVariant value = record->localValue();
    bool fits = false;
    const QByteArray field = fieldToWrite(record, value, &fits);
    const bool ok =
        fits && device &&
        device->setParameterValue(record->name(), field, KivParameter::USER_ACCESS_LEVEL);
    if (ok) {
        m_readFields.insert(record->name(), qMakePair(value, field));
        record->setRemoteValue(value);
        m_page->onValueWritten(record, value);
    }
    return ok;
}

bool SettingsDialog::isWritable(ParameterRecord* record) const
{
    SettingField* field = record->parameter();
    return record->active() && !m_unreadable.contains(record->name()) &&
           !(field && field->isHeld());
}

bool SettingsDialog::hasWork(bool writeAll) const
{
    return m_page->any([this, writeAll](ParameterRecord* record) {
        return isWritable(record) && (writeAll || record->different());
    });
}

bool SettingsDialog::writeSettings(bool writeAll)
{
    if (!isConnected()) {
        // Nothing written is only a success when there was nothing to write.
        return !hasWork(writeAll);
    }
    const ExchangeSequence sequence(device, tr("Writing the sensor settings"), true);
    MeasurementLocker locker(device->measurementWorker());
    LinkLoss loss(device);
    const SettingsContainerWidget::Records list = m_page->writeOrder();
    const int n = list.size();
    // Cancel stops between two settings: the one under way is written whole.
    showProgress(tr("Writing sensor settings..."), OperationProgress::PC_TO_SENSOR, quint64(n),
                 true, true);
    // The page's own Cancel ends the run of exchanges as the window's does: the reply in flight
    // and the protection's give-back still come, but what hears of them (a state read tells
    // the whole window) may not ask the sensor for more.
    QObject cancelWatch;
    connect(&progressOverlay(), &OperationProgress::operationCanceled, &cancelWatch, [this] {
        if (device) {
            device->exchangeGate().cancelInnermost();
        }
    });
    bool result = true;
    bool protectionChanged = false;
    QStringList taken;
    // The setting the sensor refused (or that does not fit its field), which ends the write.
    ParameterRecord* refused = nullptr;
    int i = 0;
    for (; i < n; ++i) {
        QCoreApplication::processEvents();
        if (canceled) {
            loss.setCancelled();
        }
        if (!isConnected() || canceled) {
            result = false;
            break;
        }
        progressOverlay().setValue(quint64(i) + 1);
        ParameterRecord* record = list.at(i).data();
        if (isWritable(record) && (record->different() || writeAll)) {
            // A request to leave the protection that the sensor took without answering is
            // given back as one it confirmed; so is a give-back the window still owes, found
            // unpaid here.
            if (!canceled) {
                if (!device->isNoProtectionState(true)) {
                    protectionChanged = liftProtection() || mayBeUnprotected();
                } else if (!protectionChanged) {
                    protectionChanged = owesProtection();
                }
            }
            // A Cancel that came while the sensor answered the state read or left its
            // protection stops before the setting: nothing more is asked of the sensor but
            // its protection back.
            if (canceled) {
                loss.setCancelled();
                result = false;
                break;
            }
            result = writeRecord(record);
            if (result) {
                taken.append(labelOf(record));
            }
        }
        if (!result) {
            if (!loss.happened()) {
                refused = record;
            }
            break;
        }
    }
    // Pressed while an inner run of exchanges was under way, the Cancel ended that one only.
    if (canceled) {
        device->exchangeGate().cancelInnermost();
    }
    const auto reportStopped = [&](const QStringList& missing, const QString& protection) {
        hideProgress();
        loss.report(dialogs(), this,
                    loss.stopped(tr("Writing the sensor settings")) + '\n' +
                        tr("Taken by the sensor: %1.").arg(LinkLoss::listText(taken)) + '\n' +
                        tr("Not written: %1.").arg(LinkLoss::listText(missing)) + protection +
                        loss.laterParts());
    };
    // A cancel stops between two settings: the sensor holds what the page says it took. A lost
    // link leaves the setting under way in doubt.
    if (loss.happened() && !loss.cancelled()) {
        emit sensorValuesInDoubt();
    } else {
        emit sensorValuesWritten();
    }
    // The record the write stopped at and every one after it never reached the sensor.
    const auto notWritten = [&] {
        QStringList missing;
        for (int j = i; j < n; ++j) {
            ParameterRecord* record = list.at(j).data();
            if (isWritable(record) && (record->different() || writeAll)) {
                missing.append(labelOf(record));
            }
        }
        return missing;
    };
    if (refused) {
        reportRefused(refused, taken, notWritten(), protectionChanged, loss);
        return false;
    }
    if (!result && loss.happened()) {
        const QStringList missing = notWritten();
        // A sensor still there is not left out of its protection by a cancel. One that could
        // not be given it back is said to be without it, as the user would not guess.
        QString protection;
        if (protectionChanged && !(isConnected() && restoreProtection())) {
            protection = QLatin1Char('\n') + loss.protectionNotGivenBackText();
        }
        reportStopped(missing, protection);
        return false;
    }
    // Every setting taken, the sensor may still be left out of its protection: the user hears of
    // that rather than of a success.
    if (n > 0 && protectionChanged && device && !restoreProtection()) {
        hideProgress();
        loss.report(dialogs(), this,
                    tr("Taken by the sensor: %1.").arg(LinkLoss::listText(taken)) + '\n' +
                        loss.protectionNotGivenBackText() + loss.laterParts());
        return false;
    }
    if (canceled) {
        loss.setCancelled();
    }
    // A Cancel that came while the sensor answered the last setting or took its protection
    // back stopped none of the settings, but the parts of the request after them are not
    // done: they are named, as after a Cancel between two settings.
    if (result && loss.cancelled() && !loss.laterParts().isEmpty()) {
        reportStopped(QStringList(), QString());
        return result;
    }
    hideProgress();
    return result;
}

void SettingsDialog::reportRefused(ParameterRecord* refused, const QStringList& taken,
                                   const QStringList& missing, bool protectionChanged,
                                   const LinkLoss& loss)
{
    // The sensor gets its protection back, and the progress goes, before the user reads what
    // stopped: a box that stood over both left the sensor unprotected for as long as it stood.
    hideProgress();
    QString protection;
    if (protectionChanged && !(isConnected() && restoreProtection())) {
        protection = QLatin1Char('\n') + loss.protectionNotGivenBackText();
    }
    // The user reads the title beside the field; the key is what the sensor's documentation
    // and a support call go by.
    const QString key = QString::fromLatin1(refused->name());
    const QString title = labelOf(refused);
    const QString text =
        tr("Error while writing user's parameters: %1.")
            .arg(title == key ? key : QStringLiteral("%1 (%2)").arg(title, key)) +
        QLatin1Char('\n') + tr("Taken by the sensor: %1.").arg(LinkLoss::listText(taken)) +
        QLatin1Char('\n') + tr("Not written: %1.").arg(LinkLoss::listText(missing)) + protection;
    if (loss.happened()) {
        loss.report(dialogs(), this, text + loss.laterParts());
    } else {
        dialogs()->critical(this, QCoreApplication::applicationName(), text);
    }
}

QString SettingsDialog::labelOf(ParameterRecord* record)
{
    // The user knows a setting by the title the page shows beside it, in the page's language;
    // the key is all a setting without one has.
    const SettingField* field = record->parameter();
    const QString title = field ? field->title() : QString();
    return title.isEmpty() ? QString::fromLatin1(record->name()) : title;
}

void SettingsDialog::writeSettingsIfConnected()
{
    if (isConnected()) {
        writeSettings(false);
    }
}

void SettingsDialog::writeButtonClicked()
{
    auto* kiv = qobject_cast<KivDevice*>(device.data());
    if (kiv && kiv->isSimulationActive()) {
        if (askWarning(tr("The sensor is in simulation mode."),
                       tr("Do you want to stop the simulation mode and write the sensor "
                          "settings?"),
                       QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
            return;
        }
        emit simulationFinishRequest();
        // An end refused (asked for inside another exchange's wait, it is only owed) or failed
        // leaves the sensor simulating: settings written now would go to a sensor whose
        // outputs do not follow what it detects.
        kiv = qobject_cast<KivDevice*>(device.data());
        if (kiv && kiv->isSimulationActive()) {
            dialogs()->critical(this, QCoreApplication::applicationName(),
                                tr("Some user setting could not be written."));
            return;
        }
    }
    if (!isConnected()) {
        emit error(tr("Sensor not connected"), tr("User setting could not be written."));
        dialogs()->critical(this, QCoreApplication::applicationName(),
                            tr("Some user setting could not be written."));
        return;
    }
    bool writeAll = false;
    if (!isModified()) {
        if (askWarning(tr("No settings have been modified."),
                       tr("Do you want to write settings anyway?"),
                       QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
            return;
        }
        writeAll = true;
    }
    m_form->writeButton->setEnabled(false);
    if (writeSettings(writeAll)) {
        dialogs()->inform(this, QCoreApplication::applicationName(),
                          tr("The user's parameters are saved successfully."));
    }
    m_form->writeButton->setEnabled(isConnected());
}
