#include "editor/controlstable.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QSaveFile>
#include <QSignalBlocker>

#include "editor/editorlogging.h"
#include "editor/editorresources.h"
#include "editor/spinboxdelegate.h"
#include "editor/tabletext.h"
#include "framework/lazyiconengine.h"
#include "framework/tableroom.h"

namespace {

constexpr int kLeastRows = 5;

}  // namespace

ControlsTable::ControlsTable(QWidget* parent)
    : QTableView(parent)
    , m_delegate(new SpinBoxDelegate(this))
    , m_copyAction(new QAction(this))
    , m_pasteAction(new QAction(this))
    , m_importAction(new QAction(this))
    , m_exportAction(new QAction(this))
{
    initEditorResources();
    const struct
    {
        QAction* action;
        const char* name;
        const char* icon;
        void (ControlsTable::*slot)();
    } entries[] = {
        {m_copyAction, "copyAction", ":/ControlsTable/copy.png", &ControlsTable::copy},
        {m_pasteAction, "pasteAction", ":/ControlsTable/paste.png", &ControlsTable::paste},
        {m_importAction, "importAction", ":/ControlsTable/import.png", &ControlsTable::load},
        {m_exportAction, "exportAction", ":/ControlsTable/export.png", &ControlsTable::save},
    };
    for (const auto& entry : entries) {
        entry.action->setObjectName(QLatin1String(entry.name));
        entry.action->setIcon(LazyIconEngine::icon(QLatin1String(entry.icon)));
        connect(entry.action, &QAction::triggered, this, entry.slot);
    }
    retranslate();

    setItemDelegate(m_delegate);
    setStyleSheet(QStringLiteral("QTableView::item{ selection-background-color: #6495ED}"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &ControlsTable::showMenu);
    // The row that the plot's handle belongs to stays marked while the user works on the plot.
    QPalette colours = palette();
    colours.setColor(QPalette::Inactive, QPalette::Highlight,
                     colours.color(QPalette::Active, QPalette::Highlight));
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     colours.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(colours);
    verticalHeader()->hide();
    // Room for five points (a rectangle's four and one more) beneath the titles: the region's
    // panel scrolls rather than squeeze the table to a row or two.
    keepRoomForRows(this, kLeastRows);
}

void ControlsTable::retranslate()
{
    m_copyAction->setText(tr("Copy"));
    m_pasteAction->setText(tr("Paste"));
    m_importAction->setText(tr("Import"));
    m_exportAction->setText(tr("Export"));
}

void ControlsTable::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
    QTableView::changeEvent(event);
}

void ControlsTable::setModel(QAbstractItemModel* model)
{
    auto* controls = qobject_cast<ControlsTableModel*>(model);
    if (model == QTableView::model() && controls == m_model) {
        return;
    }
    if (m_model) {
        disconnect(m_model, nullptr, this, nullptr);
    }
    m_model = controls;
    QTableView::setModel(model);
    if (m_model) {
        connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this,
                &ControlsTable::saveCurrentRow);
        connect(m_model, &QAbstractItemModel::modelReset, this, &ControlsTable::restoreCurrentRow);
        if (m_region) {
            m_model->setRegion(m_region);
        }
    }
    fitColumns();
}

void ControlsTable::setRegion(AbstractRegionObject* region)
{
    if (region == m_region) {
        return;
    }
    if (m_region) {
        disconnect(m_region, nullptr, m_delegate, nullptr);
    }
    m_region = region;
    if (m_region) {
        connect(m_region, &AbstractRegionObject::minRangeChanged, m_delegate,
                &SpinBoxDelegate::setMinimum);
        connect(m_region, &AbstractRegionObject::maxRangeChanged, m_delegate,
                &SpinBoxDelegate::setMaximum);
        m_delegate->setMinimum(m_region->minRange());
        m_delegate->setMaximum(m_region->maxRange());
    }
    if (m_model) {
        m_model->setRegion(region);
    }
}

void ControlsTable::setCoordinateType(ControlsTableModel::CoordinateType coordinateType)
{
    if (m_model) {
        m_model->setCoordinateType(coordinateType);
    }
    m_delegate->setCoordinateType(coordinateType);
}

void ControlsTable::setRotation(double rotation)
{
    if (m_model) {
        m_model->setRotation(rotation);
    }
}

void ControlsTable::setFlipped(bool flipped)
{
    if (m_model) {
        m_model->setFlipped(flipped);
    }
}

QString ControlsTable::text() const
{
    return m_model ? tableText(*m_model) : QString();
}

void ControlsTable::copy()
{
    if (m_model) {
        QGuiApplication::clipboard()->setText(text());
    }
}

void ControlsTable::paste()
{
    replaceContent(QGuiApplication::clipboard()->text());
}

void ControlsTable::replaceContent(const QString& text)
{
    if (!m_model || !m_model->region()) {
        return;
    }
    if (m_pointLimitSource) {
        m_model->setPointLimit(m_pointLimitSource());
    }
    // The whole text is checked before the region changes: a table cut short, or filled with
    // zeros where the text held something else, would pass for what the user pasted.
    const int limit = m_model->rowLimit();
    const TableTextValues read = readTableText(text, limit);
    switch (read.outcome) {
        case TableTextValues::TooLong:
            refuseTooLong();
            return;
        case TableTextValues::NotTwoNumbers:
            refuse(tr("Line %1 is not a pair of numbers separated by a comma, a tab or blanks: "
                      "the table is unchanged.")
                       .arg(read.badLine));
            return;
        case TableTextValues::TooManyRows:
            refuseRows(limit, read.rowCount);
            return;
        case TableTextValues::Read:
            break;
    }
    if (read.rows.isEmpty()) {
        return;
    }
    const ControlsTableModel::Replacement done = m_model->replaceControls(read.rows);
    if (done.tooManyPoints) {
        refuse(tr("A polygon takes at most %1 points besides its centre, the text holds %2: the "
                  "table is unchanged.")
                   .arg(done.limit)
                   .arg(done.points));
        return;
    }
    if (!done.fits) {
        refuseRows(done.limit, read.rows.size());
        return;
    }
    reportChanges(done, read.lines);
}

void ControlsTable::refuse(const QString& message)
{
    dialogs()->critical(window(), QCoreApplication::applicationName(), message);
}

void ControlsTable::refuseTooLong()
{
    refuse(tr("The text is longer than %1 characters, more than any coordinate table: the table "
              "is unchanged.")
               .arg(kMaxTableTextLength));
}

void ControlsTable::refuseRows(int limit, int rows)
{
    refuse(tr("This table takes at most %1 rows, the text holds %2: the table is unchanged.")
               .arg(limit)
               .arg(rows));
}

void ControlsTable::reportChanges(const ControlsTableModel::Replacement& done,
                                  const QVector<int>& lines)
{
    // A few lines are named each; a text of thousands of such lines is summed up.
    constexpr int kNamedLines = 10;
    QStringList sentences;
    int unnamed = 0;
    const auto name = [&](const QVector<int>& rows, const auto& sentence) {
        for (const int row : rows) {
            if (sentences.size() < kNamedLines) {
                sentences.append(sentence(lines.value(row)));
            } else {
                ++unnamed;
            }
        }
    };
    const int range = qRound(m_model->region()->maxRange());
    name(done.heldRows, [&](int line) {
        return tr("Line %1 lies beyond the region's range of %2 mm: its point was held at the "
                  "edge of the range.")
            .arg(line)
            .arg(range);
    });
    name(done.centreRows, [&](int line) {
        return tr("Line %1 falls on the region's centre, which the polygon holds as its last "
                  "row: it adds no point.")
            .arg(line);
    });
    name(done.droppedRows, [&](int line) {
        return tr("Line %1 adds no section: it lies beyond the region's outline.").arg(line);
    });
    if (done.sectionsMoved > 0) {
        // Said first: it concerns the whole region, not a line of the text.
        sentences.prepend(tr("The region's sections were fitted to its new outline: %1 of its %2 "
                             "section boundaries moved.")
                              .arg(done.sectionsMoved)
                              .arg(done.sectionsBefore));
    }
    if (sentences.isEmpty()) {
        return;
    }
    if (unnamed > 0) {
        sentences.append(tr("And %1 more lines like these.").arg(unnamed));
    }
    dialogs()->warn(window(), QCoreApplication::applicationName(),
                    tr("The table was replaced, with changes:") + QLatin1Char('\n') +
                        sentences.join(QLatin1Char('\n')));
}

void ControlsTable::load()
{
    if (!m_model) {
        return;
    }
    const QString name =
        dialogs()->openFileName(window(), tr("Open File"), QString(), tr("csv File(*.csv)"));
    if (name.isEmpty()) {
        return;
    }
    // A named pipe or a device is no table: opening a pipe would hold the window until something
    // wrote to it.
    if (!QFileInfo(name).isFile()) {
        qCWarning(lcEditor) << "Cannot read the coordinate table" << name << "- not a file";
        return;
    }
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcEditor) << "Cannot read the coordinate table" << name << file.errorString();
        return;
    }
    // No more than a table may hold is read, however large the file.
    const QByteArray bytes = file.read(qint64(kMaxTableTextLength) + 1);
    file.close();
    if (bytes.size() > kMaxTableTextLength) {
        refuseTooLong();
        return;
    }
    // With its size: a NUL byte must read as the line it stands in, not end the text.
    QString text = QString::fromUtf8(bytes.constData(), bytes.size());
    // Excel writes this mark before the first line of a CSV file saved as UTF-8.
    if (text.startsWith(QChar(0xFEFF))) {
        text.remove(0, 1);
    }
    replaceContent(text);
}

void ControlsTable::save()
{
    if (!m_model) {
        return;
    }
    const QString name =
        dialogs()->saveFileName(window(), tr("Save File"), QString(), tr("csv File(*.csv)"));
    if (name.isEmpty()) {
        return;
    }
    // The table goes to a temporary file beside the target, which replaces the target only when
    // every byte was written: a full disk must not leave a cut table in place of the user's file.
    const QByteArray bytes = text().toLatin1();
    QSaveFile file(name);
    if (file.open(QIODevice::WriteOnly)) {
        // The flush is checked here: a write cut short while the file is closed would otherwise
        // still be committed.
        if (file.write(bytes) != bytes.size() || !file.flush()) {
            file.cancelWriting();
        }
        if (file.commit()) {
            return;
        }
    }
    qCWarning(lcEditor) << "Cannot write the coordinate table" << name << file.errorString();
    dialogs()->critical(window(), QCoreApplication::applicationName(),
                        tr("The table could not be exported to \"%1\": %2")
                            .arg(QDir::toNativeSeparators(name), file.errorString()));
}

void ControlsTable::showMenu(const QPoint& position)
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("controlsTableMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(m_copyAction);
    menu->addAction(m_pasteAction);
    menu->addSeparator();
    menu->addAction(m_importAction);
    menu->addAction(m_exportAction);
    menu->popup(viewport()->mapToGlobal(position));
}

void ControlsTable::keyPressEvent(QKeyEvent* event)
{
    QTableView::keyPressEvent(event);
    if (!m_model || (!currentIndex().isValid() && !m_model->region())) {
        return;
    }
    const int row = currentIndex().row();
    switch (event->key()) {
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
            if (row >= 0) {
                m_model->removeControl(row);
            }
            event->accept();
            break;
        case Qt::Key_F2:
            // A dependent region's first coordinate may be fixed; then there is nothing to edit.
            if (row >= 0 && m_model->flags(m_model->index(row, ControlsTableModel::FirstColumn)) &
                                Qt::ItemIsEditable) {
                edit(m_model->index(row, ControlsTableModel::FirstColumn));
            }
            event->accept();
            break;
        default:
            break;
    }
}

void ControlsTable::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // Taken first: a receiver that selects a row (the region view does) moves the current index,
    // and the index referred to here is freed with the old one.
    const int row = current.row();
    const int column = current.column();
    emit cellActivated(row, column);
    emit rawSelected(row);
}

void ControlsTable::rowsInserted(const QModelIndex& parent, int first, int last)
{
    QTableView::rowsInserted(parent, first, last);
    emit rowsInserted(first, last);
}

void ControlsTable::saveCurrentRow()
{
    m_savedRow = currentIndex().row();
}

void ControlsTable::restoreCurrentRow()
{
    fitColumns();
    // A drag on the plot resets the table at every step; the row being dragged stays current
    // without telling the region view that the user picked it again.
    const QSignalBlocker blocker(this);
    if (m_model) {
        setCurrentIndex(m_model->index(m_savedRow, ControlsTableModel::LabelColumn));
    }
}

// The stretched columns take whatever width the region's page has; the table asks only for what
// its titles and points need. Qt's default width held the edition dock wider than its other
// contents need, and that width came out of the plot beside it.
QSize ControlsTable::sizeHint() const
{
    QSize hint = QTableView::sizeHint();
    hint.setWidth(tableWidthForColumns(this));
    return hint;
}

void ControlsTable::fitColumns()
{
    QHeaderView* header = horizontalHeader();
    const int columns = model() ? model()->columnCount() : 0;
    for (int column = 1; column < columns; ++column) {
        header->setSectionResizeMode(column, QHeaderView::Stretch);
    }
    if (columns == 0) {
        return;
    }
    // Measured in the font the table is shown in, which its style may still change.
    ensurePolished();
    // The labels are row numbers and a "+" at the first or last row, so the widest is among the
    // first two and the last two. Asking every row instead would measure a thousand labels of a
    // taught outline at each step of a drag.
    int width = header->sectionSizeHint(ControlsTableModel::LabelColumn);
    const int rows = model()->rowCount();
    for (const int row : {0, 1, rows - 2, rows - 1}) {
        if (row >= 0) {
            const QModelIndex label = model()->index(row, ControlsTableModel::LabelColumn);
            width = qMax(width, sizeHintForIndex(label).width() + (showGrid() ? 1 : 0));
        }
    }
    header->resizeSection(ControlsTableModel::LabelColumn, width);
}
