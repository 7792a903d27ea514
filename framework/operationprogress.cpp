#include "framework/operationprogress.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMovie>
#include <QPixmap>
#include <QTimer>
#include <QWindow>
#include <cmath>

#include "framework/frameworkresources.h"
#include "framework/pngpixmap.h"
#include "framework/sensorimage.h"
#include "ui_operationprogress.h"

OperationProgress::OperationProgress(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    initFrameworkResources();
    ui = std::make_unique<Ui::OperationProgress>();
    m_sendingMovie =
        new QMovie(QStringLiteral(":/OperationProgress/sending.gif"), QByteArray(), this);
    m_receivingMovie =
        new QMovie(QStringLiteral(":/OperationProgress/receiving.gif"), QByteArray(), this);
    ui->setupUi(this);
    setWindowModality(Qt::ApplicationModal);
    // Only ever over the window whose operation it shows: a main window that closed while it
    // was still up left the program running without a window, its link to the sensor held.
    setAttribute(Qt::WA_QuitOnClose, false);

    m_taskbarButton = TaskbarProgress::create();
    m_taskbarButton->attach(this);

    // Every panel has an overlay of its own, hidden nearly always: its animation runs from the
    // moment an operation gives it a direction until the overlay is hidden again, each frame
    // decoded once.
    m_sendingMovie->setCacheMode(QMovie::CacheAll);
    m_receivingMovie->setCacheMode(QMovie::CacheAll);
    connect(ui->cancelButton, &QToolButton::clicked, this, &OperationProgress::cancelButtonClicked);
    setWindowTitle(QCoreApplication::applicationName());
    ui->progress->setRange(0, 100);
    m_taskbarButton->setRange(0, 100);
    ui->label->clear();
    ui->detailLabel->clear();
    m_maximum = 1;
}

OperationProgress::~OperationProgress() = default;

void OperationProgress::setTitle(const QString& text, const QString& product)
{
    ui->label->setText(text);
    QPixmap picture(sensorImage(product));
    if (!picture.isNull()) {
        picture = picture.scaledToHeight(128, Qt::SmoothTransformation);
    }
    ui->sensorIcon->setPixmap(picture);
    m_sensorShown = true;
    ui->operation->clear();
}

void OperationProgress::setDirection(DirectionType direction)
{
    switch (direction) {
        case PC_TO_SENSOR:
        case PC_TO_FILE:
            ui->operation->setMovie(m_sendingMovie);
            m_sendingMovie->start();
            break;
        case SENSOR_TO_PC:
        case FILE_TO_PC:
            ui->operation->setMovie(m_receivingMovie);
            m_receivingMovie->start();
            break;
    }
    m_taskbarButton->resume();
}

void OperationProgress::setCancelEnabled(bool enabled)
{
    ui->cancelButton->setEnabled(enabled);
}

void OperationProgress::setCancelShown(bool shown)
{
    ui->cancelButton->setVisible(shown);
}

void OperationProgress::setMaximum(quint64 maximum)
{
    m_maximum = maximum == 0 ? 1 : maximum;
    ui->progress->setRange(0, 100);
    m_taskbarButton->setRange(0, 100);
    updateProgress(0);
    ui->cancelButton->setEnabled(true);
}

void OperationProgress::setBusy()
{
    ui->progress->setRange(0, 0);
    m_taskbarButton->setRange(0, 0);
    ui->detailLabel->clear();
    ui->cancelButton->setEnabled(true);
}

void OperationProgress::setValue(quint64 count)
{
    updateProgress(count);
}

void OperationProgress::updateProgress(quint64 count)
{
    int percent = 100;
    if (count < m_maximum) {
        const double share = static_cast<double>(count) / static_cast<double>(m_maximum);
        percent = static_cast<int>(std::llround(share * 100.0));
    }
    ui->progress->setValue(percent);
    m_taskbarButton->setValue(percent);
    ui->detailLabel->setText(tr("Processing... %1/%2").arg(count).arg(m_maximum));
}

void OperationProgress::setSensorImages(const QHash<QString, QString>& images)
{
    m_sensorImages = images;
}

QString OperationProgress::sensorImage(const QString& product) const
{
    return ::sensorImage(m_sensorImages, product);
}

void OperationProgress::cancelButtonClicked()
{
    ui->cancelButton->setEnabled(false);
    emit operationCanceled();
}

void OperationProgress::closeEvent(QCloseEvent* event)
{
    // Closing the window is a cancel request; without a cancel to give, the window stays.
    if (!ui->cancelButton->isEnabled()) {
        event->ignore();
        return;
    }
    ui->cancelButton->setEnabled(false);
    emit operationCanceled();
    event->accept();
}

void OperationProgress::keyPressEvent(QKeyEvent* event)
{
    // Escape is the Cancel button, as in a dialog; without a cancel to give it does nothing.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (ui->cancelButton->isEnabled() && ui->cancelButton->isVisibleTo(this)) {
            cancelButtonClicked();
        }
        return;
    }
    QWidget::keyPressEvent(event);
}

// The pictures are decoded as the overlay is first shown, before it is measured: every panel
// has an overlay, most are never shown, and the window's polish reaches them all.
void OperationProgress::setVisible(bool visible)
{
    if (visible && ui->label_3->pixmap(Qt::ReturnByValue).isNull()) {
        ui->label_3->setPixmap(pngPixmap(QStringLiteral(":/icons/desktop.png")));
        if (!m_sensorShown) {
            ui->sensorIcon->setPixmap(QPixmap(QStringLiteral(":/OperationProgress/unknown")));
        }
    }
    const bool showing = visible && !isVisible();
    if (showing) {
        keepAbove(ownerWindow());
    }
    QWidget::setVisible(visible);
    // Mapped again, a window keeps its old place among the others: without a window manager
    // to raise it, an overlay made before the window it is shown over stayed behind that one.
    if (showing) {
        raise();
    }
}

QWidget* OperationProgress::ownerWindow() const
{
    // The modal window the operation runs in (a panel of its own, such as the log extraction)
    // before the window that was active, before the main window.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != this && modal->isVisible()) {
        return modal->window();
    }
    QWidget* active = QApplication::activeWindow();
    if (active && active != this) {
        return active;
    }
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (QWidget* top : tops) {
        if (top != this && top->isVisible() && qobject_cast<QMainWindow*>(top)) {
            return top;
        }
    }
    return nullptr;
}

void OperationProgress::keepAbove(QWidget* owner)
{
    if (owner == m_owner) {
        return;
    }
    if (m_owner) {
        m_owner->removeEventFilter(this);
    }
    m_owner = owner;
    if (!owner) {
        return;
    }
    owner->installEventFilter(this);
    // A window manager keeps a window above the one it is transient for.
    winId();
    if (windowHandle() && owner->windowHandle()) {
        windowHandle()->setTransientParent(owner->windowHandle());
    }
}

bool OperationProgress::eventFilter(QObject* watched, QEvent* event)
{
    // The window it belongs to brought to the front (shown, raised, activated) while the
    // overlay is up: the overlay goes back above it, where the user looks for its Cancel.
    if (watched == m_owner && isVisible()) {
        const QEvent::Type type = event->type();
        if (type == QEvent::Show || type == QEvent::ZOrderChange ||
            type == QEvent::WindowActivate) {
            QTimer::singleShot(0, this, [this] {
                if (isVisible()) {
                    raise();
                }
            });
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The overlay has no parent window, so the window system would put it at a corner of the
// screen, over the menu bar: it comes up centred over the window the operation runs for.
void OperationProgress::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    const QWidget* over = QApplication::activeWindow();
    // A link lost while the user works in another program starts the reconnect with no window
    // of ours active: the overlay then comes up over the main window all the same.
    const QWidgetList tops = over ? QWidgetList() : QApplication::topLevelWidgets();
    for (const QWidget* top : tops) {
        if (top != this && top->isVisible() && qobject_cast<const QMainWindow*>(top)) {
            over = top;
            break;
        }
    }
    if (over && over != this && !event->spontaneous()) {
        // The frame is known once the overlay is shown, and it is the frame that is moved.
        QRect place = frameGeometry();
        place.moveCenter(over->frameGeometry().center());
        move(place.topLeft());
    }
    m_taskbarButton->attach(this);
    if (QMovie* movie = ui->operation->movie()) {
        movie->start();
    }
}

void OperationProgress::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_sendingMovie->stop();
    m_receivingMovie->stop();
}

void OperationProgress::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        updateProgress(0);
    }
}
