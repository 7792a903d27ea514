#ifndef FIRSTSHOWDOCKWIDGET_H
#define FIRSTSHOWDOCKWIDGET_H

#include <QDockWidget>
#include <functional>

/// A dock that finishes setting itself up only when it first shows: most docks of a window are
/// never opened in a session.
class FirstShowDockWidget : public QDockWidget
{
    Q_OBJECT

public:
    explicit FirstShowDockWidget(QWidget* parent = nullptr);

    /// Runs `prepare` once, before the dock first shows: before its window lays it out, so that
    /// the window gives it room for what `prepare` made of it.
    void setBeforeFirstShow(std::function<void(QDockWidget*)> prepare);

    void setVisible(bool visible) override;

protected:
    bool event(QEvent* event) override;

private:
    void prepareOnce();

    std::function<void(QDockWidget*)> m_prepare;
};

#endif
