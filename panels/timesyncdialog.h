#ifndef TIMESYNCDIALOG_H
#define TIMESYNCDIALOG_H

#include "framework/skarnelplugin.h"
#include "sensor/owedexchange.h"

class QSignalMapper;

namespace Ui {
class TimeSyncDialog;
}

/// Shows and sets the sensor's clock, and shows how far it is from the PC's.
///
/// Showing the panel reads the clock, but not from the show itself: an exchange waits for its
/// reply with the event loop running, and the window Qt is still showing could change under it
/// meanwhile. The show owes the read, which goes out from the event loop once no operation on
/// the sensor runs; a panel hidden before then reads nothing.
class TimeSyncDialog : public SkarnelPlugin
{
    Q_OBJECT

public:
    explicit TimeSyncDialog(QWidget* parent = nullptr);
    ~TimeSyncDialog() override;

    QString title() const override;
    void setSensor(AreaSensor* sensor) override;
    /// Whether an operation on the sensor runs now, beyond the sequences and exchanges the
    /// sensor's gate tells of; the read a showing owes waits until none runs.
    void setOperationRunning(const OwedExchange::OperationRunning& running);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private slots:
    void readButtonClicked();
    void writeButtonClicked();
    void syncButtonClicked();
    /// Yellow background for an edited value that differs from the sensor's, white otherwise.
    void settingChanged(int param);

private:
    /// Shows the lag between the PC clock and the sensor clock; a reply that is no clock
    /// reading leaves the last text.
    void updateTimeLag();
    void refreshHighlights();
    bool isModified() const;
    bool hasConnectedSensor() const;
    /// The read a showing owes, and the lag shown once more after it.
    void readForShowing();
    /// What a stopped write says of the clock: a write that went out unanswered may have been
    /// taken.
    static QString clockLeft(bool writeSent);
    /// The line a stopped write ends with about the protection it lifted, if any.
    static QString protectionOutcome(bool lifted, bool givenBack, const QString& notGivenBack);

    Ui::TimeSyncDialog* ui;
    QSignalMapper* m_signalMapper;
    OwedExchange m_showingRead;
};

#endif
