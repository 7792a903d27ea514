#ifndef LINEEDITMANAGER_H
#define LINEEDITMANAGER_H

#include <QLineEdit>

/// A line edit that also signals when it loses the keyboard focus.
class LineEditManager : public QLineEdit
{
    Q_OBJECT

public:
    explicit LineEditManager(QWidget* parent = nullptr);

signals:
    void focusOut();

protected:
    void focusOutEvent(QFocusEvent* event) override;
};

#endif
