// How records and messages are registered: every message class of every area
// is known by name to a program that includes no messages header (as the
// wire needs: the class name arrives from the peer), and a record's fields
// keep declaration order, parent fields first.

#include "dm/telvarregister.h"
#include "message/telvarmessage.h"

#include <QtCore/QCborMap>
#include <QtCore/QCborValue>
#include <QtCore/QDirIterator>
#include <QtCore/QRegularExpression>
#include <QtTest/QtTest>

namespace {

class OrderBase : public TelvarData
{
    TELVAR_RECORD(OrderBase, TelvarData)
    TELVAR_FIELD(int, zeta, 0)
    TELVAR_FIELD(std::string, alpha)
};

class OrderDerived : public OrderBase
{
    TELVAR_RECORD(OrderDerived, OrderBase)
    TELVAR_FIELD(int, mid, 0)
    // Declared after mid, sorted before it by name: order is declaration order.
    TELVAR_FIELD(std::vector<int>, beta)
};

// No fields of its own: exactly the parent's.
class OrderLeaf : public OrderDerived
{
    TELVAR_RECORD(OrderLeaf, OrderDerived)
};

} // namespace

TELVAR_REGISTER_RECORDS(OrderBase, OrderDerived, OrderLeaf)

class tst_TelvarRegistration : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyDeclaredMessageIsKnownByName_data();
    void everyDeclaredMessageIsKnownByName();
    void recordsAreNoMessages_data();
    void recordsAreNoMessages();
    void fieldsInDeclarationOrderParentsFirst();
};

// Class names as the messages headers declare them: TELVAR_MESSAGE(Name, ...)
// lines, names pasted from stems (Telvar##Stem##RequestMessage with one
// X(Stem) line per stem in the same header), and the names handed to a
// header's own declaring macro (#define M(Class) ... TELVAR_MESSAGE(Class, ...)).
void tst_TelvarRegistration::everyDeclaredMessageIsKnownByName_data()
{
    QTest::addColumn<QString>("className");
    const QRegularExpression plain(QStringLiteral(R"(TELVAR_MESSAGE\((\w+),)"));
    const QRegularExpression pasted(QStringLiteral(R"(TELVAR_MESSAGE\((\w*)##Stem##(\w*),)"));
    const QRegularExpression stem(QStringLiteral(R"(^\s*X\((\w+)\))"), QRegularExpression::MultilineOption);
    const QRegularExpression declaringMacro(
            QStringLiteral(R"(#define\s+(\w+)\((\w+)\)[^\n]*\\\n(?:[^\n]*\\\n)*?\s*TELVAR_MESSAGE\(\2,)"));
    QDirIterator it(QStringLiteral(KELVANE_SOURCE_DIR "/platform/message"), {QStringLiteral("*messages.h")});
    int files = 0;
    while (it.hasNext()) {
        QFile file(it.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        ++files;
        QStringList macroParameters;
        for (auto m = declaringMacro.globalMatch(text); m.hasNext();) {
            const auto match = m.next();
            macroParameters << match.captured(2);
            const QRegularExpression use(QStringLiteral(R"(^%1\((\w+)\))").arg(match.captured(1)),
                                         QRegularExpression::MultilineOption);
            for (auto u = use.globalMatch(text); u.hasNext();) {
                const QString name = u.next().captured(1);
                QTest::newRow(qPrintable(name)) << name;
            }
        }
        for (auto m = plain.globalMatch(text); m.hasNext();) {
            const QString name = m.next().captured(1);
            if (!macroParameters.contains(name))
                QTest::newRow(qPrintable(name)) << name;
        }
        for (auto m = pasted.globalMatch(text); m.hasNext();) {
            const auto match = m.next();
            for (auto s = stem.globalMatch(text); s.hasNext();) {
                const QString name = match.captured(1) + s.next().captured(1) + match.captured(2);
                QTest::newRow(qPrintable(name)) << name;
            }
        }
    }
    QVERIFY2(files >= 10, "the messages headers were not found");
}

void tst_TelvarRegistration::everyDeclaredMessageIsKnownByName()
{
    QFETCH(QString, className);
    const QByteArray name = className.toLatin1();
    TelvarMessageRegistry &registry = TelvarMessageRegistry::instance();
    QVERIFY2(registry.contains(name), "missing from its area's TELVAR_REGISTER_MESSAGES");
    std::unique_ptr<TelvarMessage> message = registry.create(name);
    QVERIFY(message);
    QCOMPARE(message->getClassName(), className);

    // The table works without the class's header: a decode of its own
    // encoding gives an equal message, every declared field read back.
    const QByteArray cbor = message->toCbor();
    std::unique_ptr<TelvarMessage> again = registry.create(name);
    QVERIFY(again->fromCbor(cbor));
    QVERIFY(again->unknownFields().isEmpty());
    QVERIFY(*again == *message);
    QCOMPARE(QCborValue::fromCbor(cbor).toMap().size(), qsizetype(message->fieldTable().fields().size()));
}

void tst_TelvarRegistration::recordsAreNoMessages_data()
{
    QTest::addColumn<QByteArray>("className");
    QTest::newRow("record of dm") << QByteArray("TelvarDevice");
    QTest::newRow("record in a messages header") << QByteArray("TelvarOperationLog");
    QTest::newRow("base of pasted messages") << QByteArray("TelvarStatisticsRangeRequest");
    QTest::newRow("message base") << QByteArray("TelvarResponseMessage");
    QTest::newRow("record of a test") << QByteArray("OrderDerived");
}

void tst_TelvarRegistration::recordsAreNoMessages()
{
    QFETCH(QByteArray, className);
    QVERIFY(!TelvarMessageRegistry::instance().contains(className));
    QVERIFY(!TelvarMessageRegistry::instance().create(className));
}

void tst_TelvarRegistration::fieldsInDeclarationOrderParentsFirst()
{
    const QStringList expected{QStringLiteral("zeta"), QStringLiteral("alpha"), QStringLiteral("mid"),
                               QStringLiteral("beta")};
    QStringList names;
    for (const telvar::FieldInfo *f : OrderLeaf::staticFieldTable().fields())
        names << QString::fromLatin1(f->name());
    QCOMPARE(names, expected);
    QVERIFY(OrderDerived::staticFieldTable().fields() == OrderLeaf::staticFieldTable().fields());
    QCOMPARE(int(OrderBase::staticFieldTable().fields().size()), 2);
    QCOMPARE(OrderLeaf().getClassName(), QStringLiteral("OrderLeaf"));

    // The wire carries them in the same order.
    OrderLeaf leaf;
    leaf.set_beta({1, 2});
    QStringList keys;
    const QCborMap map = QCborValue::fromCbor(leaf.toCbor()).toMap();
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        keys << it.key().toString();
    QCOMPARE(keys, expected);
}

QTEST_GUILESS_MAIN(tst_TelvarRegistration)
#include "tst_telvarregistration.moc"
