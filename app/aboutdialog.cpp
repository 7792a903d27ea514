#include "app/aboutdialog.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLayout>
#include <QLocale>
#include <QScrollArea>
#include <QTextLayout>
#include <QtMath>

#include "framework/frameworkresources.h"
#include "resources/skarnelresources.h"
#include "ui_aboutdialog.h"

namespace {

const QString kSupportAddress = QStringLiteral("support@tavrin.example");
// The notes box shows this many lines at least; the rest scrolls.
const int kNotesLinesShown = 4;

/// Notes are written as a list: "-" lines become plain lines, "*" lines indented ones, blank
/// lines stay, and any other text is a remark for whoever edits the file, not shown.
QString releaseNotesText(const QString& notes)
{
    QString shown;
    const QStringList lines = notes.split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        QString line = raw.trimmed();
        if (line.isEmpty()) {
            shown += QLatin1Char('\n');
        }
        if (line.startsWith(QLatin1Char('-'))) {
            line.remove(0, 1);
            shown += line.trimmed() + QLatin1Char('\n');
        }
        // Deliberately not "else": a "-*" line shows once plain and once more indented.
        if (line.startsWith(QLatin1Char('*'))) {
            line.remove(0, 1);
            shown += QStringLiteral("    ") + line.trimmed() + QLatin1Char('\n');
        }
    }
    return shown;
}

/// How tall the first `count` lines of `text` are in `font`. A line of a script the font lacks is
/// drawn with a fallback font, taller than the font's own line spacing says: a Japanese line here
/// is a quarter taller than an English one.
int linesHeight(const QString& text, const QFont& font, int count)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    const int spacing = QFontMetrics(font).lineSpacing();
    int height = 0;
    for (int i = 0; i < count; ++i) {
        if (i >= lines.size() || lines.at(i).trimmed().isEmpty()) {
            height += spacing;
            continue;
        }
        QTextLayout layout(lines.at(i), font);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        height += qMax(spacing, qCeil(line.height()));
    }
    return height;
}

}  // namespace

AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::AboutDialog)
{
    initSkarnelResources();
    initFrameworkResources();
    m_ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    m_ui->pluginTableView->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    connect(m_ui->closeButton, &QToolButton::clicked, this, &QWidget::close);
    // Hidden first: its table's height is no part of the dialog's.
    m_ui->pluginsPanel->hide();
    updateText();
}

AboutDialog::~AboutDialog()
{
    delete m_ui;
}

void AboutDialog::setPluginsModel(QAbstractItemModel* model)
{
    m_ui->pluginTableView->setModel(model);
}

void AboutDialog::setRevision(const QString& revision)
{
    m_revision = revision;
    updateText();
}

void AboutDialog::setDate(const QString& date)
{
    m_date = date;
}

void AboutDialog::setReleaseNotes(const QJsonObject& notes)
{
    m_releaseNotes.clear();
    for (auto it = notes.constBegin(); it != notes.constEnd(); ++it) {
        m_releaseNotes.insert(it.key(), it.value().toString());
    }
    updateText();
}

void AboutDialog::updateText()
{
    const QString br = QStringLiteral("<br>");
    QString about;
    about += QCoreApplication::applicationName() + QLatin1Char(' ') + tr("by") + QLatin1Char(' ') +
             QCoreApplication::organizationName() + br;
    about += tr("Version") + QStringLiteral(": ") + QCoreApplication::applicationVersion() + br;
    about += tr("Revision") + QStringLiteral(": ") + m_revision + br;
    about += tr("Date") + QStringLiteral(": ") + m_date + br;
    about += tr("Report bugs to %1").arg(kSupportAddress) + br + br;
    // The credits stay in English whatever the interface language.
    about +=
        QStringLiteral("This software uses Qt library under the GNU LGPL version 2.1 license.") +
        br;
    about += QStringLiteral(
                 "Qt library is the product of the Qt company.\n"
                 "See <a href=\"https://www.qt.io/licensing/\">www.qt.io/licensing</a> for more "
                 "details.") +
             br + br;
    about += QStringLiteral(
        "Icons drawn by Tavrin, <a href=\"https://tavrin.example/icons\">tavrin.example</a>.");
    m_ui->aboutLabel->setTextFormat(Qt::RichText);
    m_ui->aboutLabel->setText(about);

    m_ui->releaseNotesLabel->setText(releaseNotesText(m_releaseNotes.value(m_language)));
    keepRoomForNotes();
}

// The box takes what the credits above leave of the dialog's height: with the taller lines of
// Japanese that was a line and a half. It keeps room for a few lines of the notes shown, and the
// dialog grows by what that takes: a few dozen pixels, well within a small screen.
void AboutDialog::keepRoomForNotes()
{
    const QLabel* notes = m_ui->releaseNotesLabel;
    const QMargins margins = m_ui->scrollAreaWidgetContents->layout()->contentsMargins();
    m_ui->scrollArea->setMinimumHeight(linesHeight(notes->text(), notes->font(), kNotesLinesShown) +
                                       margins.top() + margins.bottom() +
                                       2 * m_ui->scrollArea->frameWidth());
    // At once, shown or not: the window places the dialog by the size it has before it shows.
    // A new text invalidates the layout it sits in, not the dialog's inner ones that measured
    // it before: activating goes through all of them.
    layout()->invalidate();
    layout()->activate();
    growToShowAll();
}

// A wrapped text's height is no part of the least size the layout gives the dialog: taken from
// the credits, the room for the notes would cut them short instead.
void AboutDialog::growToShowAll()
{
    const int least = layout()->minimumHeightForWidth(width());
    if (height() < least) {
        resize(width(), least);
    }
}

// Whatever else changes a height (a font, a style) comes with a layout request, handled by the
// dialog's own layout first.
bool AboutDialog::event(QEvent* event)
{
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::LayoutRequest && isVisible()) {
        growToShowAll();
    }
    return handled;
}

void AboutDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_ui->retranslateUi(this);
        const QString name = QLocale().name();
        const int cut = name.lastIndexOf(QLatin1Char('_'));
        m_language = cut < 0 ? QString() : name.left(cut);
        updateText();
    }
    QDialog::changeEvent(event);
}
