#ifndef OPERATIONPROGRESS_H
#define OPERATIONPROGRESS_H

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

#include "framework/taskbarprogress.h"

class QMovie;

namespace Ui {
class OperationProgress;
}

/// The modal overlay of a long operation: sensor picture, transfer direction, percentage,
/// count and a Cancel button.
class OperationProgress : public QWidget
{
    Q_OBJECT

public:
    enum DirectionType
    {
        PC_TO_SENSOR = 0,
        SENSOR_TO_PC = 1,
        PC_TO_FILE = 2,
        FILE_TO_PC = 3
    };
    Q_ENUM(DirectionType)

    explicit OperationProgress(QWidget* parent = nullptr);
    ~OperationProgress() override;

    void setVisible(bool visible) override;

    /// Shows `text` as the header and the picture of `product`; removes the direction
    /// animation until the next `setDirection`.
    void setTitle(const QString& text, const QString& product);
    void setDirection(DirectionType direction);
    void setCancelEnabled(bool enabled);
    /// Without a Cancel at all, for a wait nothing may stop (a greyed one there looked like a
    /// Cancel the program withheld).
    void setCancelShown(bool shown);
    /// Starts a count at 0 of `maximum` (0 counts as 1) and enables Cancel.
    void setMaximum(quint64 maximum);
    /// An operation of unknown length: a busy bar, no count text; enables Cancel.
    void setBusy();
    void setValue(quint64 count);
    /// Percent (100 from the maximum on, otherwise rounded half away from zero) and the text
    /// "Processing... count/maximum".
    void updateProgress(quint64 count);

    void setSensorImages(const QHash<QString, QString>& images);
    /// The picture of `product`: its exact key, else the first key it starts with, else the
    /// unknown-sensor picture.
    QString sensorImage(const QString& product) const;

    quint64 maximum() const { return m_maximum; }

signals:
    void operationCanceled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void cancelButtonClicked();

private:
    /// The window the overlay is shown over: the modal window the operation runs in, else the
    /// active one, else the main window; null without one.
    QWidget* ownerWindow() const;
    /// Keeps the overlay above `owner` for as long as it is shown, with a window manager and
    /// without one.
    void keepAbove(QWidget* owner);

    std::unique_ptr<Ui::OperationProgress> ui;
    QPointer<QWidget> m_owner;
    quint64 m_maximum = 1;
    QMovie* m_sendingMovie = nullptr;
    QMovie* m_receivingMovie = nullptr;
    QHash<QString, QString> m_sensorImages;
    std::unique_ptr<TaskbarProgress> m_taskbarButton;
    /// Whether an operation has named the sensor whose picture is shown.
    bool m_sensorShown = false;
};

#endif
