#ifndef SENSORINFORMATION_H
#define SENSORINFORMATION_H

#include <QStringList>
#include <memory>

#include "framework/skarnelplugin.h"

namespace Ui {
class SensorInformation;
}

/// A window of its own with the connected sensor's picture, product name, serial number,
/// firmware version, status and SD card status, read again every time it is shown. It reports
/// through the panel base's own `error`, so that whoever listens to every panel hears it too.
class SensorInformation : public SkarnelPlugin
{
    Q_OBJECT

public:
    explicit SensorInformation(QWidget* parent = nullptr);
    ~SensorInformation() override;

    QString title() const override;
    void setVisible(bool visible) override;

public slots:
    /// Reads the sensor's information again (without a connection: shows the last product
    /// read and reports the missing connection) and fills every row and the picture.
    void updateUI();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showPicture(const QString& product);
    void setSdCardRowVisible(bool visible);
    /// Fills the value labels from `m_values`, a null entry as "Not Available".
    void showValues();

    std::unique_ptr<Ui::SensorInformation> m_form;
    /// Product name, serial number, firmware version, status and SD card status as last
    /// shown; empty until the window was first filled.
    QStringList m_values;
    /// Whether the window has been shown, with its stand-in picture or a sensor's.
    bool m_pictured = false;
};

#endif
