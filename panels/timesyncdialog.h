#ifndef TIMESYNCDIALOG_H
#define TIMESYNCDIALOG_H

#include "framework/skarnelplugin.h"

/// Shows and sets the sensor's clock.
class TimeSyncDialog : public SkarnelPlugin
{
    Q_OBJECT

public:
    explicit TimeSyncDialog(QWidget* parent = nullptr);

    QString title() const override;
};

#endif
