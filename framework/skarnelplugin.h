#ifndef SKARNELPLUGIN_H
#define SKARNELPLUGIN_H

#include <QHash>
#include <QIcon>
#include <QKeySequence>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

#include "framework/operationprogress.h"
#include "framework/protectionkeeper.h"
#include "framework/widgetuserdialogs.h"
#include "sensor/areasensor.h"

/// The base of every panel: a title, an optional icon and shortcut, its own progress overlay
/// (made when first shown: most panels never show one) with a cancel flag that long
/// operations poll, and the signals through which it reports.
class SkarnelPlugin : public QWidget
{
    Q_OBJECT

public:
    explicit SkarnelPlugin(QWidget* parent = nullptr);
    ~SkarnelPlugin() override;

    virtual QString title() const = 0;
    virtual QKeySequence shortcut() const;
    virtual QIcon icon() const;
    /// The device; null when none is set or it has been destroyed.
    virtual AreaSensor* sensor() const;
    /// Overrides store the device the same way and then do their own wiring.
    virtual void setSensor(AreaSensor* device);

    /// The picture path the overlay finds for a product name.
    QString sensorImage(const QString& product) const;

    /// Prepares the overlay for a new operation: header, sensor picture, direction, and a
    /// count of `maximum` steps (0: busy). Cancel ends up enabled either way; clears `canceled`.
    void showProgress(const QString& text, OperationProgress::DirectionType direction,
                      quint64 maximum, bool cancelEnabled, bool show);

    /// Where the panel's message boxes and file dialogs go; the desktop's own until set.
    UserDialogs* dialogs() const;
    /// Not owned; null returns to the desktop's own dialogs. Panels that own parts with
    /// message boxes of their own hand the same dialogs on.
    virtual void setDialogs(UserDialogs* dialogs);

    /// The overlay, made on first use.
    OperationProgress& progressOverlay();
    bool isCanceled() const { return canceled; }

    /// Lifts and gives back the sensor's protection for the panel's operations, so that a
    /// request to leave it that the sensor took without answering is counted where the window
    /// counts its own; without one, the panel asks the sensor itself. Not owned.
    void setProtectionKeeper(ProtectionKeeper* keeper) { m_keeper = keeper; }

public slots:
    virtual void setSensorImages(const QHash<QString, QString>& images);

signals:
    void error(const QString& header, const QString& message);
    void warning(const QString& header, const QString& message);
    void information(const QString& header, const QString& message);
    void performance(const QString& id, bool value);
    void performance(const QString& id, qlonglong value);
    void performance(const QString& id);
    void logRecord(const QString& message);

protected:
    /// A panel shown as a window of its own closes on Escape, as a dialog does.
    void keyPressEvent(QKeyEvent* event) override;

    /// Hides the overlay if it was ever made.
    void hideProgress();

    /// Asks the sensor to leave its protection for an operation of the panel; true once it
    /// confirmed.
    bool liftProtection();
    /// The sensor may be out of its protection: it left it, or took a request to leave it
    /// without answering (which only a keeper counts).
    bool mayBeUnprotected();
    /// Gives the sensor its protection back; true once it confirmed.
    bool restoreProtection();
    /// The sensor should hold its protection now, but a give-back failed and is still owed
    /// (which only a keeper counts): the next operation that lifts it gives it back.
    bool owesProtection();

    QPointer<AreaSensor> device;
    bool canceled = false;

private:
    /// The product name shown in the overlay; "---" without a device.
    QString productName() const;

    mutable WidgetUserDialogs m_desktopDialogs;
    UserDialogs* m_dialogs = nullptr;
    ProtectionKeeper* m_keeper = nullptr;
    std::unique_ptr<OperationProgress> m_progress;
    QHash<QString, QString> m_sensorImages;
};

#endif
