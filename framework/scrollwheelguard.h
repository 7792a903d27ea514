#ifndef SCROLLWHEELGUARD_H
#define SCROLLWHEELGUARD_H

#include <QObject>

class QWidget;

/// Keeps the mouse wheel from changing combo and spin boxes that sit in a scrolling panel
/// unless the user has put the keyboard focus on them: the wheel scrolls the panel past them.
/// Installed once on the application, it sees every such box the program makes.
class ScrollWheelGuard : public QObject
{
    Q_OBJECT

public:
    explicit ScrollWheelGuard(QObject* parent = nullptr);

    bool eventFilter(QObject* watched, QEvent* event) override;

    /// A combo or spin box inside a scroll area's viewport.
    static bool isGuarded(const QWidget* widget);
};

#endif
