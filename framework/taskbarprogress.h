#ifndef TASKBARPROGRESS_H
#define TASKBARPROGRESS_H

#include <QObject>
#include <QString>
#include <memory>

class QIcon;
class QWidget;

/// A window's taskbar button, where the desktop has one: its progress indicator, an overlay
/// icon, and Play and Stop buttons under its thumbnail.
class TaskbarProgress : public QObject
{
    Q_OBJECT

public:
    enum ThumbnailButton
    {
        PlayButton,
        StopButton
    };
    Q_ENUM(ThumbnailButton)

    using QObject::QObject;

    /// Ties the indicator to `window`'s native window (again after every show).
    virtual void attach(QWidget* window) = 0;
    virtual void setRange(int minimum, int maximum) = 0;
    virtual void setValue(int value) = 0;
    virtual void resume() = 0;

    /// The small picture over the button, with a text for screen readers.
    virtual void setOverlayIcon(const QIcon& icon, const QString& description) = 0;
    /// A shown indicator of unknown length (range 0 to 0).
    virtual void setBusy() = 0;
    virtual void setProgressVisible(bool visible) = 0;
    /// Both buttons are disabled until enabled here.
    virtual void setThumbnailButtonEnabled(ThumbnailButton button, bool enabled) = 0;

    /// The indicator of this desktop; one that does nothing where there is none.
    static std::unique_ptr<TaskbarProgress> create();

signals:
    void thumbnailButtonClicked(TaskbarProgress::ThumbnailButton button);
};

#endif
