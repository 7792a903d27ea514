#include "framework/lazyiconengine.h"

#include "framework/pngpixmap.h"

namespace {

bool& decodingFlag()
{
    static bool flag = false;
    return flag;
}

// Qt's own engine would read the file through the reader that loads every image format plugin
// first; a PNG file of no given size it holds as the one picture the file has, read here.
void addFileTo(QIcon* icon, const QString& fileName, const QSize& size, QIcon::Mode mode,
               QIcon::State state)
{
    if (!size.isValid() && isPngFileName(fileName)) {
        const QPixmap picture = pngPixmap(fileName);
        if (!picture.isNull()) {
            icon->addPixmap(picture, mode, state);
        }
        return;
    }
    icon->addFile(fileName, size, mode, state);
}

}  // namespace

LazyIconEngine::LazyIconEngine(const LazyIconEngine& other)
    : QIconEngine(other)
    , m_sources(other.m_sources)
    , m_decoded(other.m_decoded)
    , m_icon(other.m_icon)
{}

QIcon LazyIconEngine::icon(const QString& fileName)
{
    // The plugin answers for this suffix alone.
    if (decoding() || !isPngFileName(fileName)) {
        return QIcon(fileName);
    }
    QIcon made(new LazyIconEngine);
    made.addFile(fileName);
    return made;
}

bool LazyIconEngine::decoding()
{
    return decodingFlag();
}

const QIcon& LazyIconEngine::decoded()
{
    if (!m_decoded) {
        m_decoded = true;
        // Qt's own engine reads the files now, exactly as it would have when they were added.
        decodingFlag() = true;
        for (const Source& source : qAsConst(m_sources)) {
            if (source.fileName.isEmpty()) {
                m_icon.addPixmap(source.pixmap, source.mode, source.state);
            } else {
                addFileTo(&m_icon, source.fileName, source.size, source.mode, source.state);
            }
        }
        decodingFlag() = false;
        m_sources.clear();
    }
    return m_icon;
}

void LazyIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                           QIcon::State state)
{
    decoded().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize LazyIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return decoded().actualSize(size, mode, state);
}

QPixmap LazyIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return decoded().pixmap(size, mode, state);
}

void LazyIconEngine::addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state)
{
    if (m_decoded) {
        m_icon.addPixmap(pixmap, mode, state);
    } else {
        m_sources.append({QString(), pixmap, QSize(), mode, state});
    }
}

void LazyIconEngine::addFile(const QString& fileName, const QSize& size, QIcon::Mode mode,
                             QIcon::State state)
{
    if (m_decoded) {
        decodingFlag() = true;
        addFileTo(&m_icon, fileName, size, mode, state);
        decodingFlag() = false;
    } else {
        m_sources.append({fileName, QPixmap(), size, mode, state});
    }
}

QString LazyIconEngine::key() const
{
    return QStringLiteral("LazyIconEngine");
}

QIconEngine* LazyIconEngine::clone() const
{
    return new LazyIconEngine(*this);
}

void LazyIconEngine::virtual_hook(int id, void* data)
{
    switch (id) {
        case QIconEngine::AvailableSizesHook: {
            auto* arg = static_cast<QIconEngine::AvailableSizesArgument*>(data);
            arg->sizes = decoded().availableSizes(arg->mode, arg->state);
            return;
        }
        default:
            QIconEngine::virtual_hook(id, data);
    }
}
