#include <QAbstractItemModelTester>
#include <QDialog>
#include <QHeaderView>
#include <QJsonDocument>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyleOptionViewItem>
#include <QVBoxLayout>
#include <QtTest>

#include "framework/ipaddresswidget.h"
#include "framework/slavesettingmanager.h"
#include "framework/slavetabledelegate.h"
#include "framework/slavetablemodel.h"

namespace {

const QString kFirst = QStringLiteral("192168000010");
const QString kSecond = QStringLiteral("192168000011");
const QString kThird = QStringLiteral("192168000012");
const QString kFourth = QStringLiteral("192168000013");

QStringList verticalHeaders(const QAbstractItemModel& model)
{
    QStringList headers;
    for (int row = 0; row < model.rowCount(); ++row) {
        headers.append(model.headerData(row, Qt::Vertical).toString());
    }
    return headers;
}

QObject* tested(QAbstractItemModel* model)
{
    return new QAbstractItemModelTester(
        model, QAbstractItemModelTester::FailureReportingMode::QtTest, model);
}

QJsonObject object(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

}  // namespace

class TestSlaveSetting : public QObject
{
    Q_OBJECT

private slots:
    void rowsAndHeaders_data();
    void rowsAndHeaders();
    void cellData();
    void editing_data();
    void editing();
    void eraseColumnRelease_data();
    void eraseColumnRelease();
    void maximumCount_data();
    void maximumCount();
    void setLocalValue_data();
    void setLocalValue();
    void emptyListReadsTheDefault();
    void headerClickEditsAndCommits();
    void typedAddressIsTheOneAdded_data();
    void editorWholeAtLeastWidth();
    void leastWidthKeepsWithItsRows();
    void typedAddressIsTheOneAdded();
};

void TestSlaveSetting::rowsAndHeaders_data()
{
    QTest::addColumn<QStringList>("ips");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QStringList>("headers");

    QTest::newRow("empty") << QStringList{} << 3 << QStringList{"+"};
    QTest::newRow("two of three") << QStringList{kFirst, kSecond} << 3
                                  << QStringList{"1", "2", "+"};
    QTest::newRow("full") << QStringList{kFirst, kSecond, kThird} << 3
                          << QStringList{"1", "2", "3"};
    QTest::newRow("longer than the maximum")
        << QStringList{kFirst, kSecond, kThird} << 2 << QStringList{"1", "2"};
    QTest::newRow("maximum 0") << QStringList{kFirst} << 0 << QStringList{};
    QTest::newRow("negative maximum") << QStringList{kFirst} << -2 << QStringList{};
}

void TestSlaveSetting::rowsAndHeaders()
{
    QFETCH(QStringList, ips);
    QFETCH(int, maximum);
    QFETCH(QStringList, headers);

    SlaveTableModel model;
    tested(&model);
    model.setMaximumCount(maximum);
    model.setLocalIps(ips);
    QCOMPARE(model.maximumCount(), qMax(0, maximum));
    QCOMPARE(verticalHeaders(model), headers);
    QCOMPARE(model.columnCount(), 2);
    QCOMPARE(model.localIps(), ips);
}

void TestSlaveSetting::cellData()
{
    SlaveTableModel model;
    tested(&model);
    model.setLocalIps({kFirst});
    const QModelIndex address = model.index(0, SlaveTableModel::IPAddressColumn);
    const QModelIndex erase = model.index(0, SlaveTableModel::DeleteColumn);
    const QModelIndex add = model.index(1, SlaveTableModel::IPAddressColumn);

    QCOMPARE(address.data().toString(), QStringLiteral("192.168.0.10"));
    QCOMPARE(address.data(Qt::EditRole).toString(), kFirst);
    QCOMPARE(erase.data().toString(), QStringLiteral("D"));
    QCOMPARE(erase.data(Qt::ToolTipRole).toString(), QStringLiteral("Erase"));
    QCOMPARE(add.data().toString(), QString());
    QCOMPARE(add.data(Qt::EditRole).toString(), QString());
    QCOMPARE(model.index(1, SlaveTableModel::DeleteColumn).data().toString(), QString());
    QVERIFY(model.flags(address) & Qt::ItemIsEditable);
    QVERIFY(!(model.flags(erase) & Qt::ItemIsEditable));
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("IP address"));
}

void TestSlaveSetting::editing_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QStringList>("headers");

    QTest::newRow("append before the add row")
        << QStringList{kFirst} << 1 << kSecond << true << QStringList{kFirst, kSecond}
        << QStringList{"1", "2", "+"};
    QTest::newRow("append fills the list, add row turns into 3")
        << QStringList{kFirst, kSecond} << 2 << kThird << true
        << QStringList{kFirst, kSecond, kThird} << QStringList{"1", "2", "3"};
    QTest::newRow("empty text on the add row is refused")
        << QStringList{kFirst} << 1 << "" << false << QStringList{kFirst} << QStringList{"1", "+"};
    QTest::newRow("replace") << QStringList{kFirst, kSecond} << 0 << kThird << true
                             << QStringList{kThird, kSecond} << QStringList{"1", "2", "+"};
    QTest::newRow("empty text removes") << QStringList{kFirst, kSecond} << 0 << "" << true
                                        << QStringList{kSecond} << QStringList{"1", "+"};
    // Removing from a full list kept the row count, yet was announced as a removed row.
    QTest::newRow("removal from a full list")
        << QStringList{kFirst, kSecond, kThird} << 1 << "" << true << QStringList{kFirst, kThird}
        << QStringList{"1", "2", "+"};
    QTest::newRow("removal from an overlong list")
        << QStringList{kFirst, kSecond, kThird, kFourth} << 0 << "" << true
        << QStringList{kSecond, kThird, kFourth} << QStringList{"1", "2", "3"};
}

void TestSlaveSetting::editing()
{
    QFETCH(QStringList, before);
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(QStringList, after);
    QFETCH(QStringList, headers);

    SlaveTableModel model;
    tested(&model);
    model.setLocalIps(before);
    QSignalSpy state(&model, &SlaveTableModel::stateChanged);
    const QModelIndex index = model.index(row, SlaveTableModel::IPAddressColumn);
    QCOMPARE(model.setData(index, text, Qt::EditRole), accepted);
    QCOMPARE(model.localIps(), after);
    QCOMPARE(verticalHeaders(model), headers);
    QCOMPARE(state.isEmpty(), !accepted);
    QVERIFY(!model.setData(index, kFourth, Qt::DisplayRole));
}

void TestSlaveSetting::eraseColumnRelease_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("after");

    QTest::newRow("address row") << 0 << QStringList{kSecond};
    QTest::newRow("add row") << 2 << QStringList{kFirst, kSecond};
}

void TestSlaveSetting::eraseColumnRelease()
{
    QFETCH(int, row);
    QFETCH(QStringList, after);

    SlaveTableModel model;
    tested(&model);
    model.setLocalIps({kFirst, kSecond});
    SlaveTableDelegate delegate;
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    // Through the base, as the view calls it.
    static_cast<QAbstractItemDelegate&>(delegate).editorEvent(
        &release, &model, QStyleOptionViewItem(), model.index(row, SlaveTableModel::DeleteColumn));
    QCOMPARE(model.localIps(), after);
}

void TestSlaveSetting::maximumCount_data()
{
    QTest::addColumn<QByteArray>("values");
    QTest::addColumn<int>("maximum");

    QTest::newRow("two") << QByteArray(R"({"maxCount":2})") << 2;
    QTest::newRow("fraction") << QByteArray(R"({"maxCount":2.5})") << 0;
    QTest::newRow("negative") << QByteArray(R"({"maxCount":-1})") << 0;
    QTest::newRow("absent") << QByteArray(R"({})") << 3;
    // The table's height for two billion rows overflowed.
    QTest::newRow("huge") << QByteArray(R"({"maxCount":2000000000})") << 2000000000;
}

void TestSlaveSetting::maximumCount()
{
    QFETCH(QByteArray, values);
    QFETCH(int, maximum);

    QWidget host;
    auto* manager = new SlaveSettingManager(&host, nullptr);
    tested(manager->model());
    QSignalSpy changed(manager->model(), &SlaveTableModel::maximumCountChanged);
    manager->configure(QJsonDocument::fromJson(values).object(), QString());
    QCOMPARE(manager->model()->maximumCount(), maximum);
    QCOMPARE(changed.size(), maximum == 3 ? 0 : 1);
    QVERIFY(manager->model()->rowCount() >= 0);
    // Room for a few rows at least, the row that adds an address among them; a long list
    // scrolls: the table is made tall for a few rows at most.
    const SlaveTableView* view = manager->view();
    const int rowHeight = view->model()->rowCount() > 0
                              ? view->rowHeight(0)
                              : view->verticalHeader()->defaultSectionSize();
    QVERIFY(view->minimumSizeHint().height() >= 3 * rowHeight);
    QVERIFY(view->minimumSizeHint().height() <= 16 * rowHeight + 200);
}

void TestSlaveSetting::setLocalValue_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QStringList>("ips");
    QTest::addColumn<QString>("local");

    QTest::newRow("blanks and empty entries")
        << QVariant(QStringLiteral("  %1;;%2 ").arg(kFirst, kSecond))
        << QStringList{kFirst, kSecond} << kFirst + QLatin1Char(';') + kSecond;
    // A blank kept at the end of an entry was lost once the text was saved and read again.
    QTest::newRow("blanks around each entry")
        << QVariant(QStringLiteral("%1 ; \t%2 ; ;").arg(kFirst, kSecond))
        << QStringList{kFirst, kSecond} << kFirst + QLatin1Char(';') + kSecond;
    QTest::newRow("overlong list keeps every entry")
        << QVariant(QStringList{kFirst, kSecond, kThird, kFourth}.join(QLatin1Char(';')))
        << QStringList{kFirst, kSecond, kThird, kFourth}
        << QStringList{kFirst, kSecond, kThird, kFourth}.join(QLatin1Char(';'));
}

void TestSlaveSetting::setLocalValue()
{
    QFETCH(QVariant, value);
    QFETCH(QStringList, ips);
    QFETCH(QString, local);

    QWidget host;
    auto* manager = new SlaveSettingManager(&host, nullptr);
    tested(manager->model());
    manager->configure(object(R"({"maxCount":3})"), QString());
    QSignalSpy reports(manager, &WidgetManager::localValueChanged);
    manager->setLocalValue(value);
    QCOMPARE(manager->model()->localIps(), ips);
    QCOMPARE(manager->localValue().toString(), local);
    QVERIFY(!reports.isEmpty());
    QCOMPARE(manager->localText().count(QStringLiteral("<br />")), ips.size() - 1);

    reports.clear();
    manager->setLocalValue(manager->localValue());
    QVERIFY(reports.isEmpty());
}

void TestSlaveSetting::emptyListReadsTheDefault()
{
    QWidget host;
    auto* manager = new SlaveSettingManager(&host, nullptr);
    manager->configure(object(R"({"maxCount":3})"), 1);
    QCOMPARE(manager->localValue(), QVariant(1));
    QCOMPARE(manager->localText(), QString());
    QVERIFY(!manager->isModified());

    manager->setRemoteValue(kFirst + QLatin1Char(';') + kSecond);
    QCOMPARE(manager->remoteText(), QStringLiteral("192.168.0.10<br />192.168.0.11"));
}

void TestSlaveSetting::headerClickEditsAndCommits()
{
    QWidget host;
    auto* manager = new SlaveSettingManager(&host, nullptr);
    tested(manager->model());
    manager->configure(object(R"({"maxCount":3,"defaultAddress":"010000000001"})"), QString());
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    SlaveTableView* view = manager->view();
    emit view->verticalHeader()->sectionClicked(0);
    auto* editor = view->findChild<IpAddressWidget*>();
    QVERIFY(editor);
    QTRY_VERIFY(editor->isVisible());
    QCOMPARE(editor->address(), QStringLiteral("010000000001"));

    QSignalSpy reports(manager, &WidgetManager::localValueChanged);
    // The new row's address as it opened, taken with Enter.
    QTRY_VERIFY(editor->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(manager->model()->localIps(), QStringList{QStringLiteral("010000000001")});
    QVERIFY(!reports.isEmpty());
    QCOMPARE(reports.last().first().toString(), QStringLiteral("010000000001"));
    QCOMPARE(verticalHeaders(*manager->model()), (QStringList{"1", "+"}));
}

void TestSlaveSetting::typedAddressIsTheOneAdded_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("ending");
    QTest::addColumn<QStringList>("after");

    const QString typed = QStringLiteral("010001002030");
    // The keys used to reach the table behind the editor, which committed the default address
    // as a copy and edited row 1; then Tab left the editor after the first byte.
    QTest::newRow("new row, Tab between the bytes, Enter") << 1 << "10\t1\t2\t30"
                                                           << "Enter" << QStringList{kFirst, typed};
    QTest::newRow("new row, dots between the bytes, focus elsewhere")
        << 1 << "10.1.2.30"
        << "elsewhere" << QStringList{kFirst, typed};
    // Read while the editor is still open (a Write from the tool bar, a project saved).
    QTest::newRow("new row, edit still open") << 1 << "10.1.2.30"
                                              << "" << QStringList{kFirst, typed};
    QTest::newRow("new row, Escape") << 1 << "10.1.2.30"
                                     << "Escape" << QStringList{kFirst};
    QTest::newRow("new row, last byte back with Shift+Tab")
        << 1 << "10.1.2\t\b7"
        << "Enter" << QStringList{kFirst, QStringLiteral("010001007020")};
    QTest::newRow("address row, Escape") << 0 << "10.1"
                                         << "Escape" << QStringList{kFirst};
    // Left as it opened, a new row added a copy of the slave its default address names.
    QTest::newRow("new row, nothing typed, focus elsewhere") << 1 << ""
                                                             << "elsewhere" << QStringList{kFirst};
    QTest::newRow("new row, nothing typed, Enter")
        << 1 << ""
        << "Enter" << QStringList{kFirst, QStringLiteral("192168000020")};
    // A box took the focus and left the editor open without it: the keys typed after a click on
    // the row's number went to the table and changed another slave.
    QTest::newRow("new row, a box comes") << 1 << "10.1.2.30"
                                          << "box" << QStringList{kFirst, typed};
    QTest::newRow("address row, Enter") << 0 << "10.1"
                                        << "Enter" << QStringList{QStringLiteral("010001000010")};
}

// As a user adds or changes a slave: a click on the row's header opens the editor (a new row
// filled with the default address), the keys typed go byte by byte, and the list holds what the
// editor shows from the first key on; Escape gives the row back what it held.
void TestSlaveSetting::typedAddressIsTheOneAdded()
{
    QFETCH(int, row);
    QFETCH(QString, keys);
    QFETCH(QString, ending);
    QFETCH(QStringList, after);
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    auto* manager = new SlaveSettingManager(&host, nullptr);
    tested(manager->model());
    manager->configure(object(R"({"maxCount":3,"defaultAddress":"192168000020"})"), QString());
    manager->setLocalValue(kFirst);
    layout->addWidget(manager->widget());
    auto* elsewhere = new QLineEdit(&host);
    layout->addWidget(elsewhere);
    host.show();
    QVERIFY(QTest::qWaitForWindowActive(&host));

    SlaveTableView* view = manager->view();
    QHeaderView* rows = view->verticalHeader();
    QCOMPARE(rows->count(), 2);
    QTest::mouseClick(
        rows->viewport(), Qt::LeftButton, {},
        QPoint(rows->width() / 2, rows->sectionViewportPosition(row) + rows->sectionSize(row) / 2));
    auto* editor = view->findChild<IpAddressWidget*>();
    QVERIFY(editor);
    QTRY_VERIFY(editor->isVisible());
    QCOMPARE(editor->address(), row == 0 ? kFirst : QStringLiteral("192168000020"));
    QTRY_VERIFY(editor->isAncestorOf(QApplication::focusWidget()));

    // Each key to whatever has the focus then, as the keyboard sends it ("\b": Shift+Tab).
    for (const QChar key : keys) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY2(editor->isAncestorOf(focus), qPrintable(keys));
        if (key == QLatin1Char('\b')) {
            QTest::keyClick(focus, Qt::Key_Backtab, Qt::ShiftModifier);
        } else {
            QTest::keyClick(focus, key.toLatin1());
        }
    }
    if (ending == QLatin1String("Enter")) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    } else if (ending == QLatin1String("Escape")) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    } else if (ending == QLatin1String("elsewhere")) {
        elsewhere->setFocus(Qt::MouseFocusReason);
    } else if (ending == QLatin1String("box")) {
        QDialog box;
        box.setFocusPolicy(Qt::StrongFocus);
        box.show();
        box.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&box));
        box.close();
        host.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&host));
    }
    QTRY_COMPARE(manager->model()->localIps(), after);
    QCOMPARE(manager->localValue().toString(), after.join(QLatin1Char(';')));
    if (ending.isEmpty()) {
        QVERIFY(editor->isVisible());
    } else {
        QTRY_VERIFY(!view->findChild<IpAddressWidget*>() ||
                    !view->findChild<IpAddressWidget*>()->isVisible());
    }
    QCOMPARE(manager->model()->localIps(), after);
    if (ending == QLatin1String("box")) {
        // Back from the box, the row's number opens an editor that takes the keys.
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {},
                          QPoint(rows->width() / 2,
                                 rows->sectionViewportPosition(row) + rows->sectionSize(row) / 2));
        QTRY_VERIFY(view->findChild<IpAddressWidget*>() &&
                    view->findChild<IpAddressWidget*>()->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), '9');
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(manager->model()->localIps(),
                     (QStringList{kFirst, QStringLiteral("009001002030")}));
    }
}

// The table at the least width its page gives it: the editor opened on an address shows every
// byte whole. Narrower, it showed "19 . 16" for 192.168.0.20 in a narrow settings dock.
void TestSlaveSetting::editorWholeAtLeastWidth()
{
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    auto* manager = new SlaveSettingManager(&host, nullptr);
    manager->configure(object(R"({"maxCount":3,"defaultAddress":"192168000020"})"), QString());
    manager->setLocalValue(QStringLiteral("192168000200"));
    layout->addWidget(manager->widget());
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    host.resize(host.minimumSizeHint());
    QTRY_COMPARE(host.size(), host.minimumSizeHint());

    SlaveTableView* view = manager->view();
    QHeaderView* rows = view->verticalHeader();
    QTest::mouseClick(
        rows->viewport(), Qt::LeftButton, {},
        QPoint(rows->width() / 2, rows->sectionViewportPosition(0) + rows->sectionSize(0) / 2));
    auto* editor = view->findChild<IpAddressWidget*>();
    QVERIFY(editor);
    QTRY_VERIFY(editor->isVisible());
    QVERIFY2(editor->width() >= editor->sizeHint().width(),
             qPrintable(
                 QStringLiteral("%1 of %2").arg(editor->width()).arg(editor->sizeHint().width())));
    for (const QSpinBox* field : editor->findChildren<QSpinBox*>()) {
        QVERIFY2(
            field->width() >= field->sizeHint().width(),
            qPrintable(
                QStringLiteral("%1 of %2").arg(field->width()).arg(field->sizeHint().width())));
    }
}

// The table keeps its least width whichever rows it shows: it narrowed by the "+" row's label
// when the list was emptied, and the settings dock was laid out afresh under the user's pointer.
void TestSlaveSetting::leastWidthKeepsWithItsRows()
{
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    auto* manager = new SlaveSettingManager(&host, nullptr);
    manager->configure(object(R"({"maxCount":2,"defaultAddress":"192168000020"})"), QString());
    layout->addWidget(manager->widget());
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QList<int> widths;
    for (const QString& value : {kFirst + QLatin1Char(';') + kSecond, kFirst, QString(),
                                 kFirst + QLatin1Char(';') + kSecond}) {
        manager->setLocalValue(value);
        widths.append(manager->view()->minimumSizeHint().width());
    }
    QCOMPARE(widths, (QList<int>{widths.first(), widths.first(), widths.first(), widths.first()}));
}

QTEST_MAIN(TestSlaveSetting)
#include "tst_slavesetting.moc"
