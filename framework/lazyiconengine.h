#ifndef LAZYICONENGINE_H
#define LAZYICONENGINE_H

#include <QIcon>
#include <QIconEngine>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>

/// An icon whose pictures are decoded when it is first drawn or measured, not when it is made.
/// The forms name dozens of picture files; Qt reads every one of them in full as the form is
/// built, most of them for menus, docks and dialogs that the first window does not show.
/// Until then the icon keeps what it was given; afterwards it is Qt's own pixmap icon.
class LazyIconEngine : public QIconEngine
{
public:
    LazyIconEngine() = default;
    LazyIconEngine(const LazyIconEngine& other);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override;
    void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode,
                 QIcon::State state) override;
    QString key() const override;
    QIconEngine* clone() const override;
    void virtual_hook(int id, void* data) override;

    /// The icon of a picture file as Qt makes it with the icon engine plugin imported: lazy for
    /// a PNG file. Made here without Qt's plugin look-up, which reads the meta-data of every
    /// plugin linked into the program again for each icon.
    static QIcon icon(const QString& fileName);

    /// True while an icon's pictures are being decoded: the icon engine plugin then leaves the
    /// files to Qt's own engine instead of making another lazy one.
    static bool decoding();

private:
    struct Source
    {
        QString fileName;
        QPixmap pixmap;
        QSize size;
        QIcon::Mode mode;
        QIcon::State state;
    };

    const QIcon& decoded();

    QList<Source> m_sources;
    bool m_decoded = false;
    QIcon m_icon;
};

#endif
