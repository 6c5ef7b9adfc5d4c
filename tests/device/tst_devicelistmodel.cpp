// The device list's model alone, under QAbstractItemModelTester: rows of one
// page of devices, the refresh of their changing figures, lookups by id,
// and the texts of the state and related-server cells.

#include "clientlib/i18n/applanguagetr.h"
#include "device/models/devicelistmodel.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QtTest>

namespace {

TelvarDevice device(int id, const std::string &name, int state, const std::string &mac = std::string())
{
    TelvarDevice d;
    d.set_id(id);
    d.set_device_name(name);
    d.set_device_ip("10.0.0." + std::to_string(id));
    d.set_device_type_id(1);
    d.set_device_state(state);
    d.set_device_mac(mac);
    d.set_input_number(1);
    return d;
}

} // namespace

// Every test function, and every data row of the table-driven ones, gets its own model: Qt Test
// calls init() before and cleanup() after each of them. Rows, checks and sorting left by one test
// therefore can't reach the next.
class tst_DeviceListModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void pageOfDevices();
    void refreshTakesTheChangingFigures();
    void checkedRowsAndSorting();
    void stateTexts_data();
    void stateTexts();
    void relatedServerTexts_data();
    void relatedServerTexts();

private:
    // Neither object has a QObject parent, so cleanup() must delete both. init() overwrites the
    // pointers without looking at their old values.
    DeviceListModel *m_model = nullptr;
    QAbstractItemModelTester *m_tester = nullptr;
};

void tst_DeviceListModel::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_DeviceListModel::init()
{
    m_model = new DeviceListModel;
    // Columns and check boxes are set up before the tester is attached, so the tester starts from
    // a finished table and watches just what a test does to it.
    m_model->setColumns(DeviceListModel::tableColumns());
    m_model->setCheckable(true);
    // Every change below is checked against the model contract as it happens.
    m_tester = new QAbstractItemModelTester(m_model, QAbstractItemModelTester::FailureReportingMode::QtTest);
}

void tst_DeviceListModel::cleanup()
{
    // The tester listens to the model's signals and reads from it, so it has to go while the model
    // still exists.
    delete m_tester;
    delete m_model;
}

void tst_DeviceListModel::pageOfDevices()
{
    QCOMPARE(m_model->columnCount(), int(DeviceListModel::ColumnCount));
    QCOMPARE(m_model->rowCount(), 0);
    // The third page of ten: running numbers from 21.
    m_model->setDevices({device(7, "Gate", 1), device(3, "Yard", 0), device(12, "Hall", 4)}, 21, {});
    QCOMPARE(m_model->rowCount(), 3);
    // A row's key is the device id as text. The rows keep the order of the list handed over, 7, 3,
    // 12, and aren't sorted by id.
    const QStringList keys{m_model->keyOfRow(0), m_model->keyOfRow(1), m_model->keyOfRow(2)};
    QCOMPARE(keys, (QStringList{"7", "3", "12"}));
    QCOMPARE(m_model->data(m_model->index(0, DeviceListModel::ColumnNumber)).toString(), QStringLiteral("21"));
    // The running number is the page's first number plus the row: 21 + 2 = 23. It has nothing to
    // do with the id, which is 12 in this row.
    QCOMPARE(m_model->data(m_model->index(2, DeviceListModel::ColumnNumber)).toString(), QStringLiteral("23"));
    QCOMPARE(m_model->data(m_model->index(1, DeviceListModel::ColumnName)).toString(), QStringLiteral("Yard"));
    QCOMPARE(m_model->data(m_model->index(1, DeviceListModel::ColumnAddress)).toString(), QStringLiteral("10.0.0.3"));
    // The state cell hands out its markup under RichTextRole, and it must be the same markup the
    // static stateText() builds for that code.
    QCOMPARE(m_model->data(m_model->index(2, DeviceListModel::ColumnState), ZNTableModel::RichTextRole).toString(),
             DeviceListModel::stateText(4));
    // The key can be asked for in a column other than the first; row 1 answers with its device id,
    // 3.
    QCOMPARE(m_model->data(m_model->index(1, 3), ZNTableModel::KeyRole).toString(), QStringLiteral("3"));
    // Without the client's caches the names read as the page always showed them.
    QCOMPARE(m_model->data(m_model->index(0, DeviceListModel::ColumnType)).toString(), QStringLiteral("unknow"));
    QCOMPARE(m_model->data(m_model->index(0, DeviceListModel::ColumnProtocol)).toString(), QStringLiteral("UNKNOW"));

    QVERIFY(m_model->deviceById(3));
    QCOMPARE(m_model->deviceById(3)->get_device_name(), std::string("Yard"));
    // An id that isn't on the page gives a null result, so callers have to test it before they
    // dereference it.
    QVERIFY(!m_model->deviceById(99));

    // Replacing the page with an empty list has to clear the lookup by id along with the rows, or
    // id 3 would still lead to a device no longer shown.
    m_model->setDevices({}, 1, {});
    QCOMPARE(m_model->rowCount(), 0);
    QVERIFY(!m_model->deviceById(3));
}

void tst_DeviceListModel::refreshTakesTheChangingFigures()
{
    // The two devices differ in one point: the first already has a MAC, the second has none. This
    // is what separates "keep" from "fill" in the refresh below.
    m_model->setDevices({device(1, "A", 0, "aa:bb"), device(2, "B", 0)}, 1, {});
    // The spy is made after setDevices(), so what it counts comes from the refresh alone.
    QSignalSpy changed(m_model, &QAbstractItemModel::dataChanged);
    TelvarDevice a = device(1, "A renamed", 1, "cc:dd");
    a.set_input_number(16);
    TelvarDevice b = device(2, "B", 4, "ee:ff");
    b.set_device_model("NVR-16");
    // Device 9 isn't in the list. The refresh must pass over it and not append a row, which the
    // row count of 2 at the end confirms.
    m_model->refreshDevices({a, b, device(9, "elsewhere", 1)});
    QVERIFY(changed.count() > 0);
    // State and channels follow; a MAC or model already shown stays, an empty one is filled.
    QCOMPARE(m_model->data(m_model->index(0, DeviceListModel::ColumnState), ZNTableModel::RichTextRole).toString(),
             DeviceListModel::stateText(1));
    QCOMPARE(m_model->data(m_model->index(0, DeviceListModel::ColumnChannels)).toString(), QStringLiteral("16"));
    QCOMPARE(m_model->data(m_model->index(0, DeviceListModel::ColumnMac)).toString(), QStringLiteral("aa:bb"));
    // A name isn't one of the changing figures: "A renamed" came with the refresh, and the cell
    // still reads "A".
    QCOMPARE(m_model->data(m_model->index(0, DeviceListModel::ColumnName)).toString(), QStringLiteral("A"));
    QCOMPARE(m_model->data(m_model->index(1, DeviceListModel::ColumnMac)).toString(), QStringLiteral("ee:ff"));
    QCOMPARE(m_model->data(m_model->index(1, DeviceListModel::ColumnModel)).toString(), QStringLiteral("NVR-16"));
    // The records follow the cells.
    QCOMPARE(m_model->deviceById(1)->get_device_state(), 1);
    // deviceById() must agree with the table: the kept MAC stays "aa:bb" in the record too, and
    // the filled one below is "ee:ff".
    QCOMPARE(m_model->deviceById(1)->get_device_mac(), std::string("aa:bb"));
    QCOMPARE(m_model->deviceById(2)->get_device_mac(), std::string("ee:ff"));
    QCOMPARE(m_model->rowCount(), 2);
}

void tst_DeviceListModel::checkedRowsAndSorting()
{
    m_model->setDevices({device(5, "Bravo", 0), device(6, "Alpha", 1), device(7, "Charlie", 0)}, 1, {});
    // Row 2 is Charlie, id 7, at this moment. The check is set by row, but checkedKeys() reports
    // it by id.
    QVERIFY(m_model->setData(m_model->index(2, 0), Qt::Checked, Qt::CheckStateRole));
    m_model->sort(DeviceListModel::ColumnName, Qt::AscendingOrder);
    // Ascending by name the order is Alpha (6), Bravo (5), Charlie (7), so row 0 now holds id 6
    // where it held 5 before.
    QCOMPARE(m_model->keyOfRow(0), QStringLiteral("6"));
    QCOMPARE(m_model->checkedKeys(), QStringList{"7"});
    // Lookups and refreshes go by id, whatever the order of the rows.
    m_model->refreshDevices({device(7, "Charlie", 1)});
    // The row is looked up through its key after the sort, since a row number noted earlier may
    // belong to another device by now.
    QCOMPARE(m_model->data(m_model->index(m_model->rowOfKey("7"), DeviceListModel::ColumnState),
                           ZNTableModel::RichTextRole)
                     .toString(),
             DeviceListModel::stateText(1));
    QCOMPARE(m_model->deviceById(7)->get_device_state(), 1);
}

void tst_DeviceListModel::stateTexts_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("dot");
    QTest::newRow("online") << 1 << "TK_Online" << "dot_normal";
    QTest::newRow("offline 0") << 0 << "TK_Offline" << "dot_unrecord";
    QTest::newRow("offline 3") << 3 << "TK_Offline" << "dot_unrecord";
    QTest::newRow("authentication 4") << 4 << "TK_UserAuthFailed" << "dot_alarm";
    QTest::newRow("authentication 14") << 14 << "TK_UserAuthFailed" << "dot_alarm";
    QTest::newRow("not logged in") << 8 << "TK_UnLogin" << "dot_unrecord";
    // An empty key marks a state that has no text; stateTexts() then expects an empty string and
    // compares nothing else.
    QTest::newRow("unknown 9") << 9 << "" << "";
}

void tst_DeviceListModel::stateTexts()
{
    QFETCH(int, state);
    QFETCH(QString, key);
    QFETCH(QString, dot);
    const QString rich = DeviceListModel::stateText(state);
    if (key.isEmpty()) {
        QVERIFY(rich.isEmpty());
        return;
    }
    const QString text = AppLanguageTr::translate(key.toLatin1().constData());
    // With false as the second argument the text comes without image and markup.
    QCOMPARE(DeviceListModel::stateText(state, false), text);
    // The expected markup is put together from the data row: state 1 gives dot_normal.png followed
    // by the translation of TK_Online.
    QCOMPARE(rich, QStringLiteral("<html><img src=:/images/home/charts/deviceState/%1.png/><font size= \"3\">&nbsp;%2</font></html>")
                           .arg(dot, text));
}

void tst_DeviceListModel::relatedServerTexts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("mdu");
    QTest::addColumn<int>("iau");
    QTest::addColumn<QString>("expected"); // keys in braces are translated
    // A list of words: "Not supported" without the sentence's full stop.
    QTest::newRow("nothing, not an analysis type") << 1 << 0 << 0 << "IAU:Not supported, MDU:{TK_Auto}";
    QTest::newRow("nothing, analysis type") << 14 << 0 << 0 << "IAU:{TK_NotConfig}, MDU:{TK_Auto}";
    // The names are found by id, 2 for the analysis server and 4 for the media server, and the
    // analysis server comes first. With a name the prefixes "IAU:" and "MDU:" fall away.
    QTest::newRow("both servers named") << 14 << 4 << 2 << "Analysis Server 1, Media Distribution Server 1";
    QTest::newRow("unknown analysis server") << 14 << 0 << 99 << "IAU:{TK_NoIau}, MDU:{TK_Auto}";
    // Id 99 isn't among the names, and an unknown media server reads just like none at all. An
    // unknown analysis server on type 14 does have a text of its own, in the row above.
    QTest::newRow("unknown media server") << 1 << 99 << 0 << "IAU:Not supported, MDU:{TK_Auto}";
}

void tst_DeviceListModel::relatedServerTexts()
{
    QFETCH(int, type);
    QFETCH(int, mdu);
    QFETCH(int, iau);
    QFETCH(QString, expected);
    const QMap<int, QString> names{{2, QStringLiteral("Analysis Server 1")},
                                   {4, QStringLiteral("Media Distribution Server 1")}};
    TelvarDevice d;
    d.set_device_type_id(type);
    d.set_mdu_id(mdu);
    d.set_iau_id(iau);
    // The matches are taken from expected while the replacements go into this copy, so the search
    // isn't disturbed by texts of another length.
    QString text = expected;
    const QRegularExpression key(QStringLiteral("\\{(TK_\\w+)\\}"));
    for (auto m = key.globalMatch(expected); m.hasNext();) {
        const auto match = m.next();
        // captured(0) is the key with its braces and captured(1) the bare key.
        // "IAU:{TK_NotConfig}, MDU:{TK_Auto}" takes two rounds and ends up without braces.
        text.replace(match.captured(0), AppLanguageTr::translate(match.captured(1).toLatin1().constData()));
    }
    QCOMPARE(DeviceListModel::relatedServerText(d, names), text);
}

// The model needs no widgets, so the test runs on a QCoreApplication and works without a display.
QTEST_GUILESS_MAIN(tst_DeviceListModel)
#include "tst_devicelistmodel.moc"
