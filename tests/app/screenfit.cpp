#include "screenfit.h"

#include <QAbstractItemModel>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>
#include <QWidget>
#include <algorithm>

namespace {

// Rows this high are pictures (area previews), not lines of a table.
const int kPictureRowHeight = 64;
// Lines a table of text shows at least when it has that many; pictures are fewer.
const int kLeastRows = 5;
// Rows of room a table has at least, whatever it holds: fewer tell nothing, and an empty table
// that shows no row looks broken.
const int kLeastRoom = 3;

QString pathOf(const QWidget* widget)
{
    QStringList names;
    for (const QWidget* each = widget; each; each = each->parentWidget()) {
        const QString name = each->objectName();
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_"))) {
            names.prepend(name);
        } else if (each == widget) {
            names.prepend(QString::fromLatin1(each->metaObject()->className()));
        }
        if (each->isWindow()) {
            break;
        }
    }
    return names.join(QLatin1Char('/'));
}

// The text as drawn: rich text as its plain words, mnemonics without their marker.
QString shownText(QString text, bool rich)
{
    if (rich) {
        QTextDocument document;
        document.setHtml(text);
        return document.toPlainText();
    }
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

int widestLine(const QFontMetrics& metrics, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    return widest;
}

// The part of `widget` a user sees: its rectangle cut by every widget above it in its window,
// a scroll area's viewport among them.
QRect visiblePart(const QWidget* widget)
{
    QRect rect = widget->rect();
    QPoint offset;
    const QWidget* child = widget;
    for (const QWidget* parent = widget->parentWidget(); parent && !child->isWindow();
         parent = parent->parentWidget()) {
        offset += child->pos();
        rect &= parent->rect().translated(-offset);
        child = parent;
    }
    return rect;
}

// Whether `area` is the part of a dock that scrolls as a whole (its commands may stand beside
// it), not a page that scrolls within the dock.
bool scrollsDock(const QAbstractScrollArea* area)
{
    for (const QWidget* each = area->parentWidget(); each; each = each->parentWidget()) {
        if (qobject_cast<const QDockWidget*>(each)) {
            return area->parentWidget() == each ||
                   area->objectName() == each->objectName() + QLatin1String("Scroll");
        }
    }
    return false;
}

// Whether `widget` lies in a dock stacked behind another dock's tab: out of sight until the user
// chooses its tab. The window keeps the tab bars of stacks gone since aside, out of sight too.
bool behindTab(const QWidget* widget)
{
    if (qobject_cast<const QTabBar*>(widget) && widget->parentWidget() &&
        widget->parentWidget()->inherits("QMainWindow") &&
        !widget->geometry().intersects(widget->parentWidget()->rect())) {
        return true;
    }
    for (const QWidget* each = widget; each; each = each->parentWidget()) {
        if (const auto* dock = qobject_cast<const QDockWidget*>(each)) {
            return !dock->isFloating() && dock->parentWidget() &&
                   !dock->geometry().intersects(dock->parentWidget()->rect());
        }
    }
    return false;
}

// The scroll area whose viewport holds `widget`, if any.
const QAbstractScrollArea* scrolledBy(const QWidget* widget)
{
    for (const QWidget* each = widget; each && !each->isWindow(); each = each->parentWidget()) {
        const QWidget* parent = each->parentWidget();
        const auto* area =
            parent ? qobject_cast<const QAbstractScrollArea*>(parent->parentWidget()) : nullptr;
        if (area && area->viewport() == parent) {
            return area;
        }
    }
    return nullptr;
}

QString headerText(const QAbstractItemModel* model, int section, Qt::Orientation orientation,
                   int role)
{
    return model->headerData(section, orientation, role).toString();
}

class Finder
{
public:
    Finder(const QString& state, QStringList* faults)
        : m_state(state)
        , m_faults(faults)
    {}

    void fault(const QWidget* widget, const QString& what)
    {
        m_faults->append(QStringLiteral("%1: %2: %3").arg(m_state, pathOf(widget), what));
    }

    void cut(const QWidget* widget, const QString& text, int has, int needs)
    {
        fault(widget, QStringLiteral("\"%1\" has %2 px, needs %3").arg(text).arg(has).arg(needs));
    }

    void label(const QLabel* label)
    {
        if (!label->pixmap(Qt::ReturnByValue).isNull() || label->movie()) {
            return;
        }
        const bool rich =
            label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
        const QString text = shownText(label->text(), rich);
        if (text.trimmed().isEmpty()) {
            return;
        }
        if (label->wordWrap()) {
            const int needs = label->heightForWidth(label->width());
            if (needs > label->height() + 1) {
                fault(label, QStringLiteral("\"%1\" wrapped needs %2 px of height, has %3")
                                 .arg(text)
                                 .arg(needs)
                                 .arg(label->height()));
            }
            return;
        }
        const QFontMetrics metrics = label->fontMetrics();
        QRect room = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                    -label->margin(), -label->margin());
        int indent = label->indent();
        if (indent < 0 && label->frameWidth() > 0) {
            indent = metrics.horizontalAdvance(QLatin1Char('x')) / 2;
        }
        const int needs = widestLine(metrics, text) + std::max(indent, 0);
        if (needs > room.width() + 1) {
            cut(label, text, room.width(), needs);
        }
        const int lines = text.count(QLatin1Char('\n')) + 1;
        if (lines * metrics.height() > room.height() + 2) {
            fault(label, QStringLiteral("\"%1\" needs %2 px of height, has %3")
                             .arg(text)
                             .arg(lines * metrics.height())
                             .arg(room.height()));
        }
    }

    void button(const QAbstractButton* button)
    {
        const QString text = shownText(button->text(), false);
        if (text.isEmpty()) {
            return;
        }
        int needs = 0;
        if (const auto* tool = qobject_cast<const QToolButton*>(button)) {
            if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly ||
                (tool->toolButtonStyle() == Qt::ToolButtonFollowStyle &&
                 tool->style()->styleHint(QStyle::SH_ToolButtonStyle) == Qt::ToolButtonIconOnly &&
                 !tool->icon().isNull())) {
                return;
            }
            needs = tool->sizeHint().width();
        } else if (const auto* push = qobject_cast<const QPushButton*>(button)) {
            const QStyle* style = push->style();
            needs = push->fontMetrics().horizontalAdvance(text) +
                    2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, push) +
                    2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, push);
            if (!push->icon().isNull()) {
                needs += push->iconSize().width() + 4;
            }
            if (push->menu()) {
                needs += style->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, push);
            }
        } else {
            needs = button->sizeHint().width();
        }
        if (needs > button->width() + 1) {
            cut(button, text, button->width(), needs);
        }
    }

    void tabs(const QTabBar* bar)
    {
        const QFontMetrics metrics = bar->fontMetrics();
        const int space = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
        for (int i = 0; i < bar->count(); ++i) {
            if (!bar->isTabVisible(i)) {
                continue;
            }
            const QString text = shownText(bar->tabText(i), false);
            const QRect tab = bar->tabRect(i);
            if (tab.left() < 0 || tab.right() > bar->width()) {
                fault(bar, QStringLiteral("tab \"%1\" lies out of sight").arg(text));
                continue;
            }
            int needs = metrics.horizontalAdvance(text) + space;
            if (!bar->tabIcon(i).isNull()) {
                needs += bar->iconSize().width() + 4;
            }
            if (needs > tab.width() + 1) {
                cut(bar, QStringLiteral("tab ") + text, tab.width(), needs);
            }
        }
    }

    void header(const QHeaderView* header)
    {
        const QAbstractItemModel* model = header->model();
        if (!model) {
            return;
        }
        const Qt::Orientation orientation = header->orientation();
        const QFontMetrics metrics(header->font());
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        const int room = orientation == Qt::Horizontal ? header->viewport()->width()
                                                       : header->viewport()->height();
        for (int logical = 0; logical < header->count(); ++logical) {
            if (header->isSectionHidden(logical)) {
                continue;
            }
            const QString text = headerText(model, logical, orientation, Qt::DisplayRole);
            // A header that shows its text as a tool tip may be narrower than the text.
            if (text.isEmpty() ||
                !headerText(model, logical, orientation, Qt::ToolTipRole).isEmpty()) {
                continue;
            }
            int needs = widestLine(metrics, text) + 2 * margin;
            if (header->isSortIndicatorShown() && header->sortIndicatorSection() == logical) {
                needs += header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) +
                         margin;
            }
            int has =
                orientation == Qt::Horizontal ? header->sectionSize(logical) : header->width();
            // Where the table scrolls sideways, a column at its edge shows only its part in
            // view, and its title sits where the header aligns it; a column wholly out of view is
            // not cut, only scrolled away.
            if (orientation == Qt::Horizontal) {
                const int start = header->sectionViewportPosition(logical);
                if (start >= room || start + has <= 0) {
                    continue;
                }
                const QVariant aligned =
                    model->headerData(logical, orientation, Qt::TextAlignmentRole);
                const Qt::Alignment alignment =
                    aligned.isValid() ? Qt::Alignment(aligned.toInt()) : header->defaultAlignment();
                const int title = needs - 2 * margin;
                int left = start + margin;
                if (alignment & Qt::AlignHCenter) {
                    left = start + (has - title) / 2;
                } else if (alignment & Qt::AlignRight) {
                    left = start + has - margin - title;
                }
                if (has >= needs && (left < 0 || left + title > room)) {
                    cut(header, QStringLiteral("column ") + text,
                        std::min(left + title, room) - std::max(left, 0), title);
                    continue;
                }
            }
            if (needs > has + 1) {
                cut(header, QStringLiteral("column ") + text, has, needs);
            }
        }
    }

    void table(const QTableView* table)
    {
        const QAbstractItemModel* model = table->model();
        if (!model) {
            return;
        }
        const int rows = model->rowCount();
        const int rowHeight = std::max(
            1, rows > 0 ? table->rowHeight(0) : table->verticalHeader()->defaultSectionSize());
        const int least = rowHeight >= kPictureRowHeight
                              ? kLeastRoom
                              : std::max(kLeastRoom, std::min(kLeastRows, rows));
        const int shown = table->viewport()->height() / rowHeight;
        if (shown < least) {
            fault(table, QStringLiteral("has room for %1 of its %2 rows").arg(shown).arg(rows));
        }
    }

    // A button of a dock's tool row or of the window's own bars: in sight whole, where the user
    // finds it without scrolling. What a dock's page or a panel scrolls within itself is left
    // to that page.
    void inReach(const QWidget* widget)
    {
        const QAbstractScrollArea* area = scrolledBy(widget);
        if (area && !scrollsDock(area)) {
            return;
        }
        const QRect part = visiblePart(widget);
        if (part != widget->rect()) {
            QString text = widget->objectName();
            if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
                text = shownText(button->text(), false);
            }
            fault(widget, QStringLiteral("\"%1\" shows %2x%3 of %4x%5: out of reach")
                              .arg(text)
                              .arg(std::max(part.width(), 0))
                              .arg(std::max(part.height(), 0))
                              .arg(widget->width())
                              .arg(widget->height()));
        }
    }

    void groupBox(const QGroupBox* box)
    {
        if (box->title().isEmpty()) {
            return;
        }
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.lineWidth = 1;
        option.textAlignment = box->alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        if (box->isCheckable()) {
            option.subControls |= QStyle::SC_GroupBoxCheckBox;
        }
        if (box->isFlat()) {
            option.features |= QStyleOptionFrame::Flat;
        }
        // The style places the title, in its own font, where it draws it.
        const QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                         QStyle::SC_GroupBoxLabel, box);
        if (title.left() < 0 || title.right() > box->width()) {
            cut(box, QStringLiteral("title ") + shownText(box->title(), false), box->width(),
                title.width());
        }
    }

    void dock(const QDockWidget* dock)
    {
        if (dock->isFloating() || dock->titleBarWidget()) {
            return;
        }
        const QString text = dock->windowTitle();
        int right = dock->width();
        for (const QAbstractButton* button :
             dock->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (button->isVisible()) {
                right = std::min(right, button->x());
            }
        }
        const int margin =
            dock->style()->pixelMetric(QStyle::PM_DockWidgetTitleMargin, nullptr, dock);
        const int needs = dock->fontMetrics().horizontalAdvance(text) + 2 * margin;
        if (needs > right + 1) {
            cut(dock, QStringLiteral("title ") + text, right, needs);
        }
    }

    void placeholder(const QLineEdit* edit)
    {
        if (!edit->text().isEmpty() || edit->placeholderText().isEmpty()) {
            return;
        }
        const QMargins margins = edit->textMargins();
        const int frame = edit->hasFrame() ? edit->style()->pixelMetric(
                                                 QStyle::PM_DefaultFrameWidth, nullptr, edit)
                                           : 0;
        // QLineEdit keeps two pixels beside its text.
        const int has = edit->width() - 2 * frame - margins.left() - margins.right() - 4;
        const int needs = edit->fontMetrics().horizontalAdvance(edit->placeholderText());
        if (needs > has + 1) {
            cut(edit, QStringLiteral("placeholder ") + edit->placeholderText(), has, needs);
        }
    }

    void comboBox(const QComboBox* combo)
    {
        if (combo->isEditable() || combo->currentText().isEmpty()) {
            return;
        }
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = false;
        option.frame = combo->hasFrame();
        option.currentText = combo->currentText();
        option.subControls = QStyle::SC_All;
        const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                           QStyle::SC_ComboBoxEditField, combo);
        int needs = combo->fontMetrics().horizontalAdvance(combo->currentText()) + 2;
        if (!combo->itemIcon(combo->currentIndex()).isNull()) {
            needs += combo->iconSize().width() + 4;
        }
        if (needs > field.width() + 1) {
            cut(combo, combo->currentText(), field.width(), needs);
        }
    }

    void spinBox(const QAbstractSpinBox* spin)
    {
        const int needs = spin->minimumSizeHint().width();
        if (needs > spin->width() + 1) {
            cut(spin, spin->text(), spin->width(), needs);
        }
    }

    // A widget that reaches past a container that does not scroll is cut off there.
    void insideContainers(const QWidget* widget)
    {
        QRect rect = widget->rect();
        const QWidget* child = widget;
        for (const QWidget* parent = widget->parentWidget(); parent && !child->isWindow();
             parent = parent->parentWidget()) {
            rect.translate(child->pos());
            if (qobject_cast<const QAbstractScrollArea*>(parent->parentWidget()) &&
                parent ==
                    static_cast<const QAbstractScrollArea*>(parent->parentWidget())->viewport()) {
                return;
            }
            if (!parent->rect().contains(rect)) {
                const QRect inside = parent->rect().intersected(rect);
                // A pixel or two is a border drawn over, not a text cut.
                if (inside.width() < rect.width() - 2 || inside.height() < rect.height() - 2) {
                    fault(widget, QStringLiteral("reaches %1 px past %2")
                                      .arg(std::max(rect.width() - inside.width(),
                                                    rect.height() - inside.height()))
                                      .arg(pathOf(parent)));
                }
                return;
            }
            child = parent;
        }
    }

private:
    QString m_state;
    QStringList* m_faults;
};

void screen(const QWidget* window, Finder& finder)
{
    const QScreen* screen = window->screen();
    if (!screen) {
        return;
    }
    const QRect available = screen->availableGeometry();
    const QRect frame = window->frameGeometry();
    if (!available.contains(frame)) {
        finder.fault(window, QStringLiteral("%1x%2 at %3,%4 outside the screen's %5x%6")
                                 .arg(frame.width())
                                 .arg(frame.height())
                                 .arg(frame.x())
                                 .arg(frame.y())
                                 .arg(available.width())
                                 .arg(available.height()));
    }
}

}  // namespace

QStringList roomFaults(const QWidget* part, const QString& state, QStringList* shortTables)
{
    QStringList faults;
    Finder finder(state, &faults);
    QStringList tables;
    Finder tableFinder(state, shortTables ? &tables : &faults);
    for (const QWidget* each : part->findChildren<QWidget*>()) {
        if (!each->isVisible() || each->width() <= 0 || each->height() <= 0 || behindTab(each)) {
            continue;
        }
        if (const auto* table = qobject_cast<const QTableView*>(each)) {
            // A table on a page that scrolls within the dock (the regions beside the area
            // list) is shown by that page's own scrolling.
            const QAbstractScrollArea* page = scrolledBy(table);
            if (page && !scrollsDock(page)) {
                continue;
            }
            const int rows = table->model() ? table->model()->rowCount() : 0;
            const int rowHeight = std::max(
                1, rows > 0 ? table->rowHeight(0) : table->verticalHeader()->defaultSectionSize());
            const int shown = visiblePart(table->viewport()).height() / rowHeight;
            if (shown < kLeastRoom) {
                tableFinder.fault(table, QStringLiteral("shows %1 rows in sight").arg(shown));
            }
        } else if (const auto* bar = qobject_cast<const QScrollBar*>(each)) {
            if (bar->orientation() == Qt::Horizontal && bar->maximum() > bar->minimum()) {
                finder.fault(bar, QStringLiteral("scrolls sideways"));
            }
        } else if (const auto* box = qobject_cast<const QGroupBox*>(each)) {
            bool monitored = false;
            for (const QWidget* parent = box->parentWidget(); parent;
                 parent = parent->parentWidget()) {
                monitored = monitored || parent->inherits("InputOutputWidget");
            }
            if (monitored && visiblePart(box) != box->rect()) {
                finder.fault(box, QStringLiteral("\"%1\" shows %2x%3 of %4x%5")
                                      .arg(box->title())
                                      .arg(std::max(visiblePart(box).width(), 0))
                                      .arg(std::max(visiblePart(box).height(), 0))
                                      .arg(box->width())
                                      .arg(box->height()));
            }
        }
    }
    if (shortTables) {
        *shortTables << tables;
    }
    return faults;
}

QStringList screenFaults(const QWidget* window, const QString& state)
{
    QStringList faults;
    Finder finder(state, &faults);
    screen(window, finder);
    QList<const QWidget*> widgets;
    for (const QWidget* each : window->findChildren<QWidget*>()) {
        if (each->isVisible() && each->window() == window && each->width() > 0 &&
            each->height() > 0 && !behindTab(each)) {
            widgets.append(each);
        }
    }
    for (const QWidget* widget : qAsConst(widgets)) {
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            finder.label(label);
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            finder.button(button);
        } else if (const auto* bar = qobject_cast<const QTabBar*>(widget)) {
            finder.tabs(bar);
        } else if (const auto* header = qobject_cast<const QHeaderView*>(widget)) {
            finder.header(header);
        } else if (const auto* box = qobject_cast<const QGroupBox*>(widget)) {
            finder.groupBox(box);
        } else if (const auto* dock = qobject_cast<const QDockWidget*>(widget)) {
            finder.dock(dock);
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
            finder.placeholder(edit);
        } else if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
            finder.comboBox(combo);
        } else if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget)) {
            finder.spinBox(spin);
        } else {
            continue;
        }
        finder.insideContainers(widget);
    }
    for (const QWidget* widget : qAsConst(widgets)) {
        if (const auto* table = qobject_cast<const QTableView*>(widget)) {
            finder.table(table);
        } else if (qobject_cast<const QToolButton*>(widget) ||
                   qobject_cast<const QPushButton*>(widget) ||
                   qobject_cast<const QTabBar*>(widget)) {
            finder.inReach(widget);
        }
    }
    return faults;
}
