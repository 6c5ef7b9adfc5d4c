// The face and plate strategy forms without a server: what a new, a
// stranger and a loaded form read back, the ports of cameras with more or
// fewer outputs, the duration and similarity fields, and the port cell.

#include "ai/live/speechconfigwidget.h"
#include "ai/strategy/cellwidget.h"
#include "ai/strategy/facecompareinfodlg.h"
#include "ai/strategy/licenseplateinfodlg.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/scheduletimewidget.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/znswitchcontrol.h"
#include "dm/linkagerecords.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QVBoxLayout>

namespace {

// The ids here are what the tests rely on: 3 is the library a stored strategy ticks, 2 the one
// taken by another tab, 1 the top node. Only the fields set below differ from NODE's defaults.
QVector<NODE> libraries()
{
    QVector<NODE> nodes;
    const struct { int id; const char *code; const char *name; } rows[] = {
            {1, "001", "All staff"}, {2, "001001", "Security"}, {3, "001002", "Visitors"}};
    for (const auto &r : rows) {
        NODE n;
        n.id = r.id;
        n.uid = QLatin1String(r.code);
        n.name = QLatin1String(r.name);
        // A code of three characters is a top node: "001" gives true, "001001" has six and gives
        // false, so the second and third rows are not top nodes.
        n.topLevel = n.uid.size() == 3;
        nodes.append(n);
    }
    return nodes;
}

// Row positions and ids differ on purpose of the checks: position 1 holds id 7, so a form that
// sent the combo box index instead of the strategy's id would read back 1 and fail.
std::vector<ST_MSGMailStrategy> mails()
{
    std::vector<ST_MSGMailStrategy> list;
    for (int id : {4, 7}) {
        ST_MSGMailStrategy m;
        m.strategy.id = id;
        m.strategy.strategy_name = id == 4 ? "Desk" : "Manager";
        list.push_back(m);
    }
    return list;
}

// One row of faceFormReads: the form gets the port count, then edit changes it, then check looks
// at what it reads back. edit may be empty, check may not, because it is called without a test. A
// failed QCOMPARE or QVERIFY inside either lambda leaves only that lambda; the failure is still
// recorded for the row.
struct FormCase
{
    int ports = 0;
    std::function<void(CompareStrategyTab &)> edit;
    std::function<void(const TelvarArchiveCompareParam &)> check;
};

// The schedule window's rows as shown: each row's day text and its end.
QStringList shownRows(ScheduleTimeWidget *window)
{
    // A missing table gives an empty list, and a cell without the expected editor gives an empty
    // part of its row's text, so a changed window layout shows up as a failed comparison in the
    // caller and not as a null access.
    QStringList rows;
    QTableWidget *table = window->findChild<QTableWidget *>(QStringLiteral("scheduleTable"));
    for (int row = 0; table && row < table->rowCount(); ++row) {
        const auto *day = qobject_cast<QComboBox *>(table->cellWidget(row, 0));
        const auto *end = qobject_cast<QTimeEdit *>(table->cellWidget(row, 2));
        // Day and end time are joined by one space, for example "Sunday 23:59" in English. The
        // start time in between is not part of the text.
        rows << (day ? day->currentText() : QString()) + QLatin1Char(' ')
                        + (end ? end->time().toString(QStringLiteral("HH:mm")) : QString());
    }
    return rows;
}

} // namespace

// QTest::addColumn and QFETCH carry the rows through the meta type system, which needs this
// declaration at global scope, outside the unnamed namespace, and a type that can be default
// constructed and copied.
Q_DECLARE_METATYPE(FormCase)

class tst_CompareStrategyTab : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { KelvaneTest::initTestEnvironment(); }

    // Qt Test calls a slot ending in _data first and then runs the slot of the same name once for
    // each row it added.
    void faceFormReads_data();
    void faceFormReads();
    void strangerForm();
    void storedFaceStrategy();
    void durationField();
    void plateFormReads_data();
    void plateFormReads();
    void portCell();
    void scheduleWindowKeepsSundayAndMidnight();
    void everyShownPortHasADuration_data();
    void everyShownPortHasADuration();
    void captionsShowTheirWholeText();
};

void tst_CompareStrategyTab::faceFormReads_data()
{
    // The column name has to be the variable name given to QFETCH in faceFormReads; the same holds
    // for the other data tables below.
    QTest::addColumn<FormCase>("c");
    // No edit at all: these are the values an untouched form sends. With zero ports both the bit
    // mask and the port list are empty.
    QTest::newRow("new form") << FormCase{0, {}, [](const TelvarArchiveCompareParam &p) {
        QCOMPARE(p.get_similarity(), 80.f);
        QCOMPARE(p.get_show_compare_info(), 1);
        QCOMPARE(p.get_recognition_type(), 1);
        QCOMPARE(p.get_io_port(), 0);
        QVERIFY(p.get_io_output_list().empty());
        // A new form is armed all week: seven items, day 0 to day 6 in order, each from "00-00" to
        // "24-00".
        QCOMPARE(p.get_schedule_list().size(), size_t(7));
        for (int day = 0; day < 7; ++day) {
            QCOMPARE(p.get_schedule_list()[size_t(day)].get_week_day(), day);
            QCOMPARE(p.get_schedule_list()[size_t(day)].get_start_time(), std::string("00-00"));
            QCOMPARE(p.get_schedule_list()[size_t(day)].get_end_time(), std::string("24-00"));
        }
        QCOMPARE(p.get_associated_cond(), 2);
        QCOMPARE(p.get_mail_temp_type(), 1);
        QCOMPARE(p.get_mask_linkage_cond(), 1);
        QCOMPARE(p.get_trigger_mail_alarm(), 0);
        QCOMPARE(p.get_mail_id(), 0);
        // The unset id goes with isNew being true; a loaded form gives back its stored id instead,
        // as storedFaceStrategy checks.
        QCOMPARE(p.get_id(), telvar::kUnsetInt);
    }};
    // Cells are counted from 1 but mask bits from 0, so the click on cell 3 sets bit 2 and the
    // mask reads 4. The list still has an entry for all four ports, with only the third enabled
    // and each at the default of 5000 ms.
    QTest::newRow("four ports, the third ticked") << FormCase{4, [](CompareStrategyTab &f) {
        QTest::mouseClick(f.cell(3), Qt::LeftButton);
    }, [](const TelvarArchiveCompareParam &p) {
        QCOMPARE(p.get_io_port(), 1 << 2);
        QCOMPARE(p.get_io_output_list().size(), size_t(4));
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(p.get_io_output_list()[size_t(i)].get_port(), i + 1);
            QCOMPARE(p.get_io_output_list()[size_t(i)].get_duration(), 5000);
            QCOMPARE(p.get_io_output_list()[size_t(i)].get_enable(), i == 2 ? 1 : 0);
        }
    }};
    // Cells 2 and 12 are ticked while sixteen ports show, then the count drops to 4. Only bit 1
    // may remain, a mask of 2; bit 11 of the hidden cell 12 must not be sent, and the list shrinks
    // to four entries.
    QTest::newRow("sixteen ports, then four: hidden ports switch nothing") << FormCase{16, [](CompareStrategyTab &f) {
        f.cell(2)->setChecked(true);
        f.cell(12)->setChecked(true);
        f.setIoPortCount(4);
        QVERIFY(f.cell(5)->isHidden());
    }, [](const TelvarArchiveCompareParam &p) {
        QCOMPARE(p.get_io_port(), 1 << 1);
        QCOMPARE(p.get_io_output_list().size(), size_t(4));
    }};
    // Sixteen is the largest count the form takes. A call with 17 is ignored as a whole and not
    // cut down to 16: the form keeps its three ports.
    QTest::newRow("above sixteen changes nothing") << FormCase{3, [](CompareStrategyTab &f) { f.setIoPortCount(17); },
                                                     [](const TelvarArchiveCompareParam &p) {
        QCOMPARE(p.get_io_output_list().size(), size_t(3));
    }};
    // The slider is set first and the text cleared after it, so at reading time the field is empty
    // while the slider stands at 64. An empty similarity therefore does not make the read fail,
    // unlike an empty duration in durationField.
    QTest::newRow("empty similarity reads as the slider") << FormCase{0, [](CompareStrategyTab &f) {
        f.findChild<QSlider *>(QStringLiteral("horizontalSlider"))->setValue(64);
        f.findChild<QLineEdit *>(QStringLiteral("lineEditSimilary"))->clear();
    }, [](const TelvarArchiveCompareParam &p) { QCOMPARE(p.get_similarity(), 64.f); }};
    // Covers the choices where a list position is not the value sent: mail position 1 goes out as
    // id 7, temperature position 1 as 3 and linkage position 2 as 3. The mask box is ticked
    // although the camera lacks that condition, and the value stays at 1, the same as in an
    // untouched form.
    QTest::newRow("mail, app push and conditions") << FormCase{0, [](CompareStrategyTab &f) {
        // The cast holds because faceFormReads builds a FaceCompareInfoDlg for every row; the
        // temperature and mask setters are called through that type.
        auto &face = static_cast<FaceCompareInfoDlg &>(f);
        face.setTemperatureEnabled(true);
        face.setMaskEnabled(false);
        // The mail list has to be filled before position 1 can be chosen below, since a combo box
        // without items has no such position.
        f.setMailStrategies(mails());
        f.findChild<QCheckBox *>(QStringLiteral("checkBoxMail_2"))->setChecked(true);
        f.findChild<QComboBox *>(QStringLiteral("comboBoxMail_2"))->setCurrentIndex(1);
        f.findChild<QCheckBox *>(QStringLiteral("checkBoxAppSubscribe"))->setChecked(true);
        f.findChild<QCheckBox *>(QStringLiteral("checkBoxTempSwitch"))->setChecked(true);
        f.findChild<QComboBox *>(QStringLiteral("comboBoxTempSwitch"))->setCurrentIndex(1);
        f.findChild<QCheckBox *>(QStringLiteral("checkBoxMaskSwitch"))->setChecked(true);
        f.findChild<QComboBox *>(QStringLiteral("comboBoxLinkageWay"))->setCurrentIndex(2);
    }, [](const TelvarArchiveCompareParam &p) {
        QCOMPARE(p.get_trigger_mail_alarm(), 1);
        QCOMPARE(p.get_mail_id(), 7);
        QCOMPARE(p.get_trigger_app_push(), 1);
        QCOMPARE(p.get_mail_temp_type(), 3);
        QCOMPARE(p.get_mask_linkage_cond(), 1); // the camera has no mask condition
        QCOMPARE(p.get_associated_cond(), 3);
    }};
}

void tst_CompareStrategyTab::faceFormReads()
{
    // The form gets its libraries and port count before it is shown and edited, so each edit
    // starts from the state its row describes.
    QFETCH(FormCase, c);
    FaceCompareInfoDlg form;
    form.setLibraries(libraries());
    form.setIoPortCount(c.ports);
    form.show();
    // Some rows send real mouse clicks, which need the form on screen with its cells laid out.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Rows without an edit hold an empty std::function, and calling that would throw
    // std::bad_function_call.
    if (c.edit)
        c.edit(form);
    TelvarArchiveCompareParam p;
    // Starts as the opposite of the expected answer, so the check below passes only if
    // getCompareParam really wrote the flag. The tests of loaded forms start it at true for the
    // same reason.
    bool isNew = false;
    QVERIFY(form.getCompareParam(isNew, p));
    QVERIFY(isNew);
    // The form does not name a camera itself: the group map stays empty even though it was given
    // libraries.
    QVERIFY(p.get_group_map().empty());
    c.check(p);
}

// In stranger mode the same alarm switch feeds another field: turned on, it sets
// trigger_stranger_alarm and leaves trigger_compare_alarm at 0. The show flags move in the same
// way, and recognition_type becomes 2 where an in-library form sends 1.
void tst_CompareStrategyTab::strangerForm()
{
    FaceCompareInfoDlg form;
    form.setLibraries(libraries());
    form.setStrangerStrategy(true);
    form.findChild<ZNSwitchControl *>(QStringLiteral("widgetTriggerAlm"))->setToggle(true);
    TelvarArchiveCompareParam p;
    bool isNew = false;
    QVERIFY(form.getCompareParam(isNew, p));
    QCOMPARE(p.get_recognition_type(), 2);
    QCOMPARE(p.get_show_stranger_info(), 1);
    QCOMPARE(p.get_trigger_stranger_alarm(), 1);
    QCOMPARE(p.get_show_compare_info(), 0);
    QCOMPARE(p.get_trigger_compare_alarm(), 0);
    // Before any other tab has a say, the stranger form shows all three libraries ticked and
    // fixed.
    QVector<NODE> nodes;
    form.getGroupNodes(nodes);
    QCOMPARE(nodes.size(), 3);
    for (const NODE &n : qAsConst(nodes)) {
        QVERIFY(!n.enabled);
        QVERIFY(n.checked);
    }
    // The editor's rule: groups of the in-library tabs fixed and ticked,
    // the others free.
    form.updateGroupStates(nodes, {2}, {});
    // Emptied so that the loop looks only at the states read after the update. Library 2, named as
    // taken, stays fixed, while 1 and 3 change from fixed to free.
    nodes.clear();
    form.getGroupNodes(nodes);
    for (const NODE &n : qAsConst(nodes))
        QCOMPARE(n.enabled, n.id != 2);
}

// Loads a stored strategy and reads it back untouched. Most values must survive, but some are
// normalised on the way: a zero duration, a similarity with a fraction, a linkage condition of 0
// and a temperature condition this camera does not have.
void tst_CompareStrategyTab::storedFaceStrategy()
{
    TelvarArchiveCompareParam stored;
    stored.id = 12;
    stored.strategy_type = 1;
    stored.similarity = 91.7f;
    stored.associated_cond = 0;
    stored.mail_temp_type = 2;
    stored.mail_id = 7;
    stored.trigger_mail_alarm = 1;
    // 0x5 is binary 101, ports 1 and 3, the same two ports the output entries below name. Ports 2
    // and 4 of the four outputs have no entry.
    stored.io_port = 0x5;
    stored.io_output_list = {CompareIOOutputItem(), CompareIOOutputItem()};
    stored.io_output_list[0].port = 1;
    stored.io_output_list[0].duration = 0;
    stored.io_output_list[1].port = 3;
    stored.io_output_list[1].duration = 750;
    // Maps a camera to the ids of its libraries; library 3 is the one that must come back ticked.
    stored.group_map = {{"cam#1", {3}}};
    CompareScheduleItem monday;
    monday.week_day = 1;
    monday.start_time = "08-30";
    monday.end_time = "17-00";
    stored.schedule_list = {monday};

    FaceCompareInfoDlg form;
    form.setLibraries(libraries());
    form.setMailStrategyList(mails());
    form.setIOOutputNum(4);
    form.setCompareParam(stored);
    QVERIFY(!form.isNewStrategy());
    QCOMPARE(form.getStrategyId(), 12);
    // The durations are looked up by port number, not by position in the stored list. The stored 0
    // of port 1 is replaced by the default 5000, while the 750 of port 3 is kept.
    QCOMPARE(form.portDurations().value(1), QStringLiteral("5000"));
    QCOMPARE(form.portDurations().value(3), QStringLiteral("750"));
    std::vector<int> checked;
    form.getCheckedGroupIds(checked);
    QCOMPARE(checked, std::vector<int>{3});

    TelvarArchiveCompareParam p;
    bool isNew = true;
    QVERIFY(form.getCompareParam(isNew, p));
    QVERIFY(!isNew);
    QCOMPARE(p.get_id(), 12);
    // The fraction is cut off, not rounded: 91.7 reads back as 91, where rounding would give 92.
    QCOMPARE(p.get_similarity(), 91.f);
    // A stored linkage condition of 0 comes back as 3, not as the 2 that a new form sends.
    QCOMPARE(p.get_associated_cond(), 3);
    QCOMPARE(p.get_mail_temp_type(), 1); // the camera has no temperature condition
    QCOMPARE(p.get_mail_id(), 7);
    QCOMPARE(p.get_io_port(), 0x5);
    // A stored schedule is taken as it is: the single Monday stays one item and is not filled up
    // to the seven days of a new form.
    QCOMPARE(p.get_schedule_list().size(), size_t(1));
    QCOMPARE(p.get_schedule_list()[0].get_start_time(), std::string("08-30"));
    QCOMPARE(p.get_schedule_list()[0].get_end_time(), std::string("17-00"));
}

void tst_CompareStrategyTab::durationField()
{
    FaceCompareInfoDlg form;
    form.setIoPortCount(2);
    auto *edit = form.findChild<QLineEdit *>(QStringLiteral("lineEditDuration"));
    // Not on screen but not hidden: still checked.
    edit->clear();
    TelvarArchiveCompareParam p;
    bool isNew = false;
    // An empty duration makes getCompareParam return false, so a caller has to look at its result
    // before using p.
    QVERIFY(!form.getCompareParam(isNew, p));
    // An edited duration goes to its port.
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Position 1 in the list is port 2, so the 750 typed next belongs to entry 1 of the output
    // list.
    form.findChild<QComboBox *>(QStringLiteral("comboBoxDuration"))->setCurrentIndex(1);
    edit->setText(QStringLiteral("750"));
    // setText does not emit editingFinished as Return or a loss of focus would, so the signal is
    // raised by name to make the form take the text over.
    QMetaObject::invokeMethod(edit, "editingFinished");
    QVERIFY(form.getCompareParam(isNew, p));
    QCOMPARE(p.get_io_output_list()[1].get_duration(), 750);
    // Port 1 was the chosen port when the field was emptied above; its 5000 shows that the empty
    // text was not stored as its duration.
    QCOMPARE(p.get_io_output_list()[0].get_duration(), 5000);
    // Without outputs the field is hidden and not checked.
    edit->clear();
    // The field is empty again, which made the first read fail. With no outputs the read succeeds,
    // and the output list is empty.
    form.setIoPortCount(0);
    QVERIFY(form.getCompareParam(isNew, p));
    QVERIFY(p.get_io_output_list().empty());
}

void tst_CompareStrategyTab::plateFormReads_data()
{
    QTest::addColumn<bool>("stranger");
    QTest::addColumn<int>("storedAlarm"); // 0 none stored, 1 compare alarm, 2 expired alarm
    QTest::addColumn<int>("compare");
    QTest::addColumn<int>("expired");
    QTest::addColumn<int>("strangerAlarm");
    // An untouched in-library plate form raises the expired alarm, not the compare alarm. At most
    // one of the three alarm columns is 1 in a row.
    QTest::newRow("new in-library") << false << 0 << 0 << 1 << 0;
    QTest::newRow("new not-in-library") << true << 0 << 0 << 0 << 1;
    QTest::newRow("stored identified alarm") << false << 1 << 1 << 0 << 0;
    QTest::newRow("stored expired alarm") << false << 2 << 0 << 1 << 0;
}

void tst_CompareStrategyTab::plateFormReads()
{
    QFETCH(bool, stranger);
    QFETCH(int, storedAlarm);
    QFETCH(int, compare);
    QFETCH(int, expired);
    QFETCH(int, strangerAlarm);
    LicensePlateInfoDlg form;
    form.setLibraries(libraries());
    form.setStrangerMode(stranger);
    // Zero means nothing is loaded and the form stays new. Otherwise the comparisons below turn 1
    // or 2 into exactly one alarm flag, and the alarm list must show position 1 for the compare
    // alarm and position 0 for the expired one.
    if (storedAlarm) {
        TelvarArchiveCompareParam stored;
        stored.id = 5;
        stored.show_compare_info = 1;
        stored.trigger_compare_alarm = storedAlarm == 1;
        stored.trigger_expired_alarm = storedAlarm == 2;
        stored.group_map = {{"lpr#1", {1}}};
        form.setCompareParam(stored);
        QCOMPARE(form.findChild<QComboBox *>(QStringLiteral("comboBoxAlm"))->currentIndex(), storedAlarm == 1 ? 1 : 0);
    }
    TelvarArchiveCompareParam p;
    bool isNew = false;
    QVERIFY(form.getCompareParam(isNew, p));
    QCOMPARE(isNew, storedAlarm == 0);
    QCOMPARE(p.get_strategy_type(), 3);
    QCOMPARE(p.get_similarity(), 80.f);
    QCOMPARE(p.get_recognition_type(), stranger ? 2 : 1);
    QCOMPARE(p.get_show_compare_info(), stranger ? 0 : 1);
    QCOMPARE(p.get_show_stranger_info(), stranger ? 1 : 0);
    QCOMPARE(p.get_trigger_compare_alarm(), compare);
    QCOMPARE(p.get_trigger_expired_alarm(), expired);
    QCOMPARE(p.get_trigger_stranger_alarm(), strangerAlarm);
    // The stored strategy has no schedule items and comes back with none; only a new form supplies
    // the whole week.
    QCOMPARE(p.get_schedule_list().size(), storedAlarm ? size_t(0) : size_t(7));
    QVector<NODE> nodes;
    // In stranger mode the libraries are fixed, in in-library mode they can be chosen, for new and
    // loaded forms alike.
    form.getAllLibNodes(nodes);
    for (const NODE &n : qAsConst(nodes))
        QCOMPARE(n.enabled, !stranger);
}

void tst_CompareStrategyTab::portCell()
{
    QWidget host;
    CellWidget cell(&host);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QVERIFY(!cell.isChecked());
    // The left and the right button both toggle the cell: this click ticks it and the right click
    // below unticks it.
    QTest::mouseClick(&cell, Qt::LeftButton);
    QVERIFY(cell.isChecked());
    // repaint() paints at once, while update() would wait for the event loop, so the colour read
    // next belongs to the new state.
    cell.repaint();
    QCOMPARE(cell.fillColor(), QColor(55, 121, 196));
    QTest::mouseClick(&cell, Qt::RightButton);
    QVERIFY(!cell.isChecked());
    cell.repaint();
    QCOMPARE(cell.fillColor(), QColor(89, 92, 102));
    // A hidden cell keeps its flag.
    cell.hide();
    // The flag can change while the cell is hidden. The row that goes from sixteen ports to four
    // checks that a hidden cell's tick does not reach the port mask.
    cell.setChecked(true);
    QVERIFY(cell.isChecked());
}


// The strategies count their days 0 Sunday to 6 Saturday and end a day at
// "24-00"; the schedule window counts 1 Monday to 7 Sunday. Opened and saved
// unchanged, the window gives back what it was shown: Sunday stays Sunday
// (not Monday, nor a day 7 the server refuses) and a whole day stays whole.
void tst_CompareStrategyTab::scheduleWindowKeepsSundayAndMidnight()
{
    const QString sunday = AppLanguageTr::translate("TK_Sunday");
    const QString saturday = AppLanguageTr::translate("TK_Saturday");

    // Sunday from "00-00" to "24-00" meets both conversions at once, day 0 to 7 and midnight to a
    // time the editor can show. The Saturday shift needs no change to its end and shows that
    // ordinary times pass through.
    CompareScheduleItem wholeSunday;
    wholeSunday.week_day = 0;
    wholeSunday.start_time = "00-00";
    wholeSunday.end_time = "24-00";
    CompareScheduleItem saturdayShift;
    saturdayShift.week_day = 6;
    saturdayShift.start_time = "08-30";
    saturdayShift.end_time = "17-00";
    TelvarArchiveCompareParam stored;
    stored.id = 3;
    stored.strategy_type = 1;
    stored.schedule_list = {wholeSunday, saturdayShift};

    FaceCompareInfoDlg form;
    form.setLibraries(libraries());
    form.setMailStrategyList(mails());
    form.setCompareParam(stored);
    form.show();
    auto *defence = form.findChild<QPushButton *>(QStringLiteral("pushButtonDefenceTime"));
    QVERIFY(defence);
    QTest::mouseClick(defence, Qt::LeftButton);
    ScheduleTimeWidget *window = form.findChild<ScheduleTimeWidget *>();
    QVERIFY(window);
    QTRY_VERIFY(window->isVisible());
    // QTime has no 24:00, so the window shows the end of a whole day as 23:59. The rows keep the
    // order of the stored list, Sunday first, although the window counts Sunday as its last day.
    QCOMPARE(shownRows(window), QStringList({sunday + QStringLiteral(" 23:59"), saturday + QStringLiteral(" 17:00")}));
    // Saved without touching a row, so any difference found below comes from the conversion to the
    // window and back.
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("saveScheduleButton")), Qt::LeftButton);

    TelvarArchiveCompareParam p;
    bool isNew = true;
    QVERIFY(form.getCompareParam(isNew, p));
    QCOMPARE(p.get_schedule_list().size(), size_t(2));
    QCOMPARE(p.get_schedule_list()[0].get_week_day(), 0);
    QCOMPARE(p.get_schedule_list()[0].get_start_time(), std::string("00-00"));
    // The 23:59 on screen must come back as "24-00"; kept as it is shown, the last minute of the
    // day would be lost.
    QCOMPARE(p.get_schedule_list()[0].get_end_time(), std::string("24-00"));
    QCOMPARE(p.get_schedule_list()[1].get_week_day(), 6);
    QCOMPARE(p.get_schedule_list()[1].get_end_time(), std::string("17-00"));

    // The voice strategy's editor goes through the same window.
    SpeechConfigWidget speech;
    ST_MSGVoiceBroadcastStrategy voice;
    voice.speech_content = "Welcome";
    StrategyTimeSegment segment;
    segment.week_day = 0;
    segment.start_time = "07-00";
    segment.end_time = "24-00";
    voice.timeSegments = {segment};
    speech.setStrategy(voice, 1);
    speech.show();
    QTest::mouseClick(speech.findChild<QPushButton *>(QStringLiteral("timePushButton")), Qt::LeftButton);
    // The voice widget hands out its schedule window through scheduleEditor(), which must not be
    // null once the button was clicked.
    QVERIFY(speech.scheduleEditor());
    QCOMPARE(shownRows(speech.scheduleEditor()), QStringList({sunday + QStringLiteral(" 23:59")}));
    QTest::mouseClick(speech.scheduleEditor()->findChild<QPushButton *>(QStringLiteral("saveScheduleButton")),
                      Qt::LeftButton);
    ST_MSGVoiceBroadcastStrategy out;
    QVERIFY(speech.getStrategy(out));
    QCOMPARE(out.get_timeSegments().size(), size_t(1));
    QCOMPARE(out.get_timeSegments()[0].get_week_day(), 0);
    QCOMPARE(out.get_timeSegments()[0].get_end_time(), std::string("24-00"));
}

// A plate form whose camera shows more outputs than its duration list
// holds: the camera the editor chose before had fewer, or the strategy was
// stored with fewer ports. Every shown port can be picked in the duration
// list and goes out with a time; the stored times stay.
void tst_CompareStrategyTab::everyShownPortHasADuration_data()
{
    QTest::addColumn<int>("before");   // the output count given first, -1 none
    QTest::addColumn<bool>("stored");  // a stored strategy of ports 1 to 4 (port 2: 750 ms) loaded next
    QTest::addColumn<int>("after");    // the output count given last, -1 none
    // Each row ends with eight shown ports but gets there by another order of calls: a count
    // raised from 4 to 8, four stored ports loaded over a count of 8, and four stored ports loaded
    // at a count of 0 that then becomes 8.
    QTest::newRow("another camera, more outputs") << 4 << false << 8;
    QTest::newRow("stored ports fewer than the camera's") << 8 << true << -1;
    QTest::newRow("stored before the camera's count came") << 0 << true << 8;
}

void tst_CompareStrategyTab::everyShownPortHasADuration()
{
    QFETCH(int, before);
    QFETCH(bool, stored);
    QFETCH(int, after);
    // In a window of its own, as in the editor's tabs: the line edit ends
    // its editing when the window goes, while the form still stands.
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    // Created with new because the window is its parent and deletes it; the reference below is
    // only a shorter way to reach it.
    auto *page = new LicensePlateInfoDlg(&window);
    layout->addWidget(page);
    LicensePlateInfoDlg &form = *page;
    form.setLibraries(libraries());
    if (before >= 0)
        form.setIoPortCount(before);
    if (stored) {
        TelvarArchiveCompareParam p;
        p.id = 5;
        p.show_compare_info = 1;
        p.group_map = {{"lpr#1", {1}}};
        // Ports 1 to 4 get entries, all switched off. Only port 2 has a time other than the
        // default, so the final check can tell a kept duration from one that was reset.
        for (int port = 1; port <= 4; ++port) {
            CompareIOOutputItem io;
            io.port = port;
            io.duration = port == 2 ? 750 : 5000;
            io.enable = 0;
            p.io_output_list.push_back(io);
        }
        form.setCompareParam(p);
    }
    if (after >= 0)
        form.setIoPortCount(after);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    auto *ports = form.findChild<QComboBox *>(QStringLiteral("comboBoxDuration"));
    auto *edit = form.findChild<QLineEdit *>(QStringLiteral("lineEditDuration"));
    QStringList shown;
    for (int i = 0; i < ports->count(); ++i)
        shown << ports->itemText(i);
    // The list has to offer all eight ports exactly once and in order, also when ports 5 to 8 were
    // not in the stored strategy.
    QCOMPARE(shown, QStringList({"1", "2", "3", "4", "5", "6", "7", "8"}));
    // The operator ticks output 6 and gives it 1200 ms.
    QTest::mouseClick(form.cell(6), Qt::LeftButton);
    ports->setCurrentIndex(ports->findText(QStringLiteral("6")));
    // Port 6 is in none of the stored entries, so the field must offer the default of 5000 and not
    // be empty or show the time of the port chosen before.
    QCOMPARE(edit->text(), QStringLiteral("5000"));
    edit->setFocus();
    // Selecting everything first makes the typed digits replace the 5000 and not join it. Return
    // then ends the editing, which hands 1200 to port 6.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, QStringLiteral("1200"));
    QTest::keyClick(edit, Qt::Key_Return);

    TelvarArchiveCompareParam p;
    bool isNew = true;
    QVERIFY(form.getCompareParam(isNew, p));
    QCOMPARE(p.get_io_port(), 1 << 5);
    QCOMPARE(p.get_io_output_list().size(), size_t(8));
    for (int i = 0; i < 8; ++i) {
        const CompareIOOutputItem &io = p.get_io_output_list()[size_t(i)];
        QCOMPARE(io.get_port(), i + 1);
        // Entry 5 is port 6 with the typed 1200, and entry 1 is port 2, which keeps 750 if a
        // strategy was loaded. The remaining ports go out with 5000, so none is sent without a
        // time.
        QCOMPARE(io.get_duration(), i == 5 ? 1200 : (stored && i == 1 ? 750 : 5000));
        QCOMPARE(io.get_enable(), i == 5 ? 1 : 0);
    }
}

// Supplies main() with the application object and runs the test slots. The moc file is included
// after it because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(tst_CompareStrategyTab)
#include "tst_comparestrategytab.moc"

// The captions of the library tree and of the armed schedule show their
// whole text in either language, however long a translation makes it.
void tst_CompareStrategyTab::captionsShowTheirWholeText()
{
    // English comes a second time so that the change back from Chinese is checked too. The forms
    // are created inside the loop, after the change, so they are built in the new language.
    for (const QLocale::Language language : {QLocale::English, QLocale::Chinese, QLocale::English}) {
        AppTranslationHelper::instance()->changeAppTranslation(language);
        FaceCompareInfoDlg face;
        LicensePlateInfoDlg plate;
        // The casts give both pointers the base type, because a braced list in a range loop must
        // have a single element type.
        for (CompareStrategyTab *form : {static_cast<CompareStrategyTab *>(&face), static_cast<CompareStrategyTab *>(&plate)}) {
            form->resize(900, 700);
            form->show();
            QVERIFY(QTest::qWaitForWindowExposed(form));
            // Makes sure the schedule caption is on screen, since the loop below skips hidden
            // labels and would otherwise pass over it in silence.
            QVERIFY(form->findChild<QLabel *>(QStringLiteral("labelDefenceTime"))->isVisible());
            for (QLabel *caption : form->findChildren<QLabel *>()) {
                // A label that wraps may be narrower than its text on one line, and hidden or
                // empty labels have nothing to cut off.
                if (!caption->isVisible() || caption->wordWrap() || caption->text().isEmpty())
                    continue;
                // Compares pixels: the label's width against the width its text needs in its own
                // font. On failure the message gives the caption and the width it had.
                QVERIFY2(caption->width() >= caption->fontMetrics().horizontalAdvance(caption->text()),
                         qPrintable(caption->text() + QLatin1Char(' ') + QString::number(caption->width())));
            }
        }
    }
}
