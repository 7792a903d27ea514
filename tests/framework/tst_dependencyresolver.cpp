#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include "framework/dependencyresolver.h"

namespace {

// Holds a block when its "ok" member is true; remembers which blocks it was asked about.
class Resolver : public DependencyResolver
{
public:
    bool checkDependency(const QJsonObject& block) override
    {
        asked.append(block.value(QStringLiteral("id")).toInt());
        return block.value(QStringLiteral("ok")).toBool();
    }
    bool isParameterSupported(const QByteArray&) override { return true; }
    QVariant readParameterValue(const QByteArray&) override { return QVariant(); }

    QList<int> asked;
};

}  // namespace

class TestDependencyResolver : public QObject
{
    Q_OBJECT

private slots:
    void checkDependencies_data();
    void checkDependencies();
};

void TestDependencyResolver::checkDependencies_data()
{
    QTest::addColumn<QByteArray>("owner");
    QTest::addColumn<bool>("holds");
    QTest::addColumn<QList<int>>("asked");

    QTest::newRow("no dependency") << QByteArray(R"({"name":"a"})") << true << QList<int>{};
    QTest::newRow("empty array") << QByteArray(R"({"dependency":[]})") << true << QList<int>{};
    QTest::newRow("object that holds")
        << QByteArray(R"({"dependency":{"id":1,"ok":true}})") << true << QList<int>{1};
    QTest::newRow("object that fails")
        << QByteArray(R"({"dependency":{"id":1,"ok":false}})") << false << QList<int>{1};
    QTest::newRow("array where both hold")
        << QByteArray(R"({"dependency":[{"id":1,"ok":true},{"id":2,"ok":true}]})") << true
        << QList<int>{1, 2};
    QTest::newRow("array stops at the first failure")
        << QByteArray(R"({"dependency":[{"id":1,"ok":false},{"id":2,"ok":true}]})") << false
        << QList<int>{1};
    QTest::newRow("array skips non-objects")
        << QByteArray(R"({"dependency":[false,3,{"id":2,"ok":true}]})") << true << QList<int>{2};
    QTest::newRow("false") << QByteArray(R"({"dependency":false})") << false << QList<int>{};
    QTest::newRow("true") << QByteArray(R"({"dependency":true})") << true << QList<int>{};
    QTest::newRow("number") << QByteArray(R"({"dependency":0})") << true << QList<int>{};
    QTest::newRow("text") << QByteArray(R"({"dependency":"no"})") << true << QList<int>{};
    QTest::newRow("null") << QByteArray(R"({"dependency":null})") << true << QList<int>{};
}

void TestDependencyResolver::checkDependencies()
{
    QFETCH(QByteArray, owner);
    QFETCH(bool, holds);
    QFETCH(QList<int>, asked);

    Resolver resolver;
    QCOMPARE(resolver.checkDependencies(QJsonDocument::fromJson(owner).object()), holds);
    QCOMPARE(resolver.asked, asked);
}

QTEST_GUILESS_MAIN(TestDependencyResolver)
#include "tst_dependencyresolver.moc"
