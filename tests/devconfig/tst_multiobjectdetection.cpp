// The detection tab without a server: ranges and labels per detection type,
// the ability's flags on the controls, numbered areas against plain regions,
// the no-area flag, schedules to "24-00", retranslation in place, and an
// area left keeping what was typed and drawn for it.

#include "clientlib/i18n/applanguagetr.h"
#include "devconfig/detection/aimulitobjectdetectionparamwidget.h"
#include "devconfig/detection/detectionrules.h"
#include "clientlib/widgets/scheduletimewidget.h"
#include "devconfig/kit/configvideowin.h"
#include "tests/devconfig/listpick.h"
#include "tests/support/testenvironment.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtTest/QtTest>

// Loads a detection record into the tab under a numeric kind, works its controls or the polygons
// on the video window, and compares the record that comes back. A new tab and video window are
// built before each test and each data row, so typed values and drawings don't carry over. Most
// tests change a few fields of a common starting record, pass it through loadChannel, which fixes
// the order of the setup calls, and read the outcome with getParam, where 0 means accepted and -1
// refused. The tab and the video window share the drawing: a load puts polygons on the window, and
// getParam takes them from there.
class tst_MultiObjectDetection : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void rangesAndLabelsByType_data();
    void rangesAndLabelsByType();
    void fixedFaceAbilityShowsItsControls();
    void plainRegionsForTypesWithoutAreaNumbers();
    void noAreaFlagAcceptsAnEmptyDrawing();
    void numberedAreaMissingIsRefusedAndEmptied();
    void leavingAnAreaKeepsItsEditsAndDrawing();
    void schedulesRoundTripToTheEndOfTheDay();
    void scheduleWindowSavedAsShownKeepsTheSchedule();
    void retranslationKeepsChoices();
    void hiddenMembersPassThrough();

private:
    // Finds a control by its object name and its class together. The result is null when either
    // doesn't match, and the tests use it mostly without a check, so renaming a control ends the
    // run with a crash rather than a failed comparison.
    template<class T>
    T *child(const char *name) const { return m_tab->findChild<T *>(QString::fromLatin1(name)); }
    void loadChannel(int kind, const ST_AIMultilObjectAbility &ability, const ST_AIMultilObjectParam &param);

    AIMulitObjectDetectionParamWidget *m_tab = nullptr;
    ConfigVideoWin *m_video = nullptr;
};

namespace {

// Gives three corners, not four, so the shape is a right-angled triangle: square(10, 10, 100)
// yields (10, 10), (110, 10) and (110, 110). Three points are enough for a polygon. No region id
// is set here.
ST_DetectRegion square(float x, float y, float size)
{
    ST_DetectRegion r;
    for (const auto &p : {std::make_pair(x, y), std::make_pair(x + size, y), std::make_pair(x + size, y + size)}) {
        ST_DetectPoint point;
        point.x = p.first;
        point.y = p.second;
        r.points.push_back(point);
    }
    return r;
}

// Switches on the listed flags through pointers, so a new flag must be added to this list to count
// as supported in the tests. The trace modes must keep 2, which record() selects and the
// retranslation test expects to find chosen.
ST_AIMultilObjectAbility fullAbility()
{
    ST_AIMultilObjectAbility a;
    for (quint8 *flag : {&a.supportFace, &a.supportUpbody, &a.supportFullbody, &a.supportPlate, &a.supportVehicle,
                         &a.supportPitch, &a.supportYaw, &a.supportTilt, &a.supportTraceModes, &a.supportShowArea,
                         &a.supportFaceMaxPixel, &a.supportFaceMinPixel, &a.supportFullbodyMaxPixel,
                         &a.supportFullbodyMinPixel, &a.supportPlateMaxPixel, &a.supportPlateMinPixel,
                         &a.supportVehicleMaxPixel, &a.supportVehicleMinPixel, &a.supportTargetAttribute,
                         &a.supportOsdOverlay})
        *flag = 1;
    a.snapshotModes = {0, 1};
    a.traceModes = {0, 1, 2};
    return a;
}

// A starting record in which each smallest size is below its largest. It has no regions, numbered
// areas or schedules, so a test that needs a drawing or a time range adds its own before loading.
ST_AIMultilObjectParam record()
{
    ST_AIMultilObjectParam p;
    p.faceEnable = true;
    p.yawDegree = 45;
    p.tiltDegree = 30;
    p.pitchDegree = 20;
    p.snapshotMode = 0;
    p.mattingInterval = 3;
    p.traceMode = 2;
    p.confidence = 60;
    p.faceMinPixel = 40;
    p.faceMaxPixel = 300;
    p.fullbodyMinPixel = 40;
    p.fullbodyMaxPixel = 600;
    p.plateMinPixel = 40;
    p.plateMaxPixel = 200;
    p.vehicleMinPixel = 60;
    p.vehicleMaxPixel = 800;
    p.mattingQuality = 80;
    return p;
}

} // namespace

void tst_MultiObjectDetection::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

// Qt Test calls this before each test function and again before each data row. The tab doesn't get
// the video window here; loadChannel hands it over.
void tst_MultiObjectDetection::init()
{
    m_video = new ConfigVideoWin;
    m_video->createDetectionTransparent(1);
    m_video->setDrawType(DrawType_Polygon);
    m_tab = new AIMulitObjectDetectionParamWidget;
}

// The tab goes first, while the video window it was given still exists. This runs after a failed
// test too, so nothing is left for the next one.
void tst_MultiObjectDetection::cleanup()
{
    delete m_tab;
    delete m_video;
}

// The order matters for the drawing: setParam puts the record's regions on the video window, so
// clearDraw has to come before it. Cleared afterwards, the window would be empty and getParam
// would find no polygon, which is how some tests below bring about a refusal.
void tst_MultiObjectDetection::loadChannel(int kind, const ST_AIMultilObjectAbility &ability,
                                           const ST_AIMultilObjectParam &param)
{
    m_tab->clearForm();
    m_tab->setAbility(kind);
    m_tab->setVideoWin(m_video);
    m_video->clearDraw(true);
    m_tab->setSnapshotModes(ability);
    m_tab->setParam(param);
}

// The last column tells whether the list of area numbers is shown for the kind. Among these rows
// it is for 14 and 1, and not for 13, 15 and 18.
void tst_MultiObjectDetection::rangesAndLabelsByType_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("lo");
    QTest::addColumn<int>("hi");
    QTest::addColumn<bool>("areaNumbers");
    QTest::newRow("13 face min") << 13 << "FaceRecognitionMinPixelEdit" << 30 << 300 << false;
    QTest::newRow("13 vehicle min") << 13 << "VehicleMinPixelEdit" << 30 << 800 << false;
    QTest::newRow("18 plate min") << 18 << "PlateMinPixelEdit" << 30 << 300 << false;
    QTest::newRow("14 face max") << 14 << "FaceRecognitionMaxPixelEdit" << 1 << 2000 << true;
    QTest::newRow("15 face min") << 15 << "FaceRecognitionMinPixelEdit" << 1 << 2000 << false;
    QTest::newRow("other types keep the defaults") << 1 << "VehicleMaxPixelEdit" << 1 << 2000 << true;
}

void tst_MultiObjectDetection::rangesAndLabelsByType()
{
    QFETCH(int, kind);
    QFETCH(QString, edit);
    QFETCH(int, lo);
    QFETCH(int, hi);
    QFETCH(bool, areaNumbers);
    // No record and no video window are given: the ranges, the labels and the area list have to
    // follow from the kind alone.
    m_tab->clearForm();
    m_tab->setAbility(kind);
    QCOMPARE(m_tab->pixelRange(edit), std::make_pair(lo, hi));
    QString label = edit;
    // An edit and its label share a name up to the ending, so "PlateMinPixelEdit" leads to
    // "PlateMinPixelText".
    label.replace(QStringLiteral("Edit"), QStringLiteral("Text"));
    // The name and its range apart: "Smallest face (1-2000)".
    QVERIFY2(child<QLabel>(label.toLatin1().constData())->text().endsWith(QStringLiteral(" (%1-%2)").arg(lo).arg(hi)),
             qPrintable(child<QLabel>(label.toLatin1().constData())->text()));
    // The tab isn't on screen in this test, so isVisible() would be false for each control.
    // isHidden() tells whether the control itself was hidden.
    QCOMPARE(!child<QComboBox>("AreaIDComboBox")->isHidden(), areaNumbers);
    // The edit refuses a value below its range and takes one inside.
    auto *e = child<QLineEdit>(edit.toLatin1().constData());
    // validate() takes the text and the cursor position by non-const reference, so both must be
    // named variables.
    int pos = 0;
    QString inside = QString::number(hi);
    QCOMPARE(e->validator()->validate(inside, pos), QValidator::Acceptable);
    // For a range from 30 the value tried is 20. Ranges from 1 are left out, as 1 - 10 would be a
    // negative number. The check is for "not Acceptable" because a validator may call a number
    // that is too small Intermediate while more digits could follow.
    if (lo > 1) {
        QString below = QString::number(lo - 10);
        QVERIFY(e->validator()->validate(below, pos) != QValidator::Acceptable);
    }
}

// The names are grouped by what this ability offers: the smallest face size without the largest,
// and the trace box without its list of modes. Each name is also the failure message, so a wrong
// control is known at once.
void tst_MultiObjectDetection::fixedFaceAbilityShowsItsControls()
{
    loadChannel(15, faceDetectFixedAbility(), record());
    for (const char *shown : {"UpbodyBox", "FullbodyBox", "YawDegreeEdit", "TiltDegreeEdit",
                              "FaceRecognitionMinPixelEdit", "TraceInfoBox"})
        QVERIFY2(!child<QWidget>(shown)->isHidden(), shown);
    for (const char *hidden : {"PlateBox", "VehicleBox", "PitchDegreeEdit", "FaceRecognitionMaxPixelEdit",
                               "ShowAreaBox", "TargetAttrBox", "ShowOSDBox", "TraceInfoComboBox"})
        QVERIFY2(child<QWidget>(hidden)->isHidden(), hidden);
    // "Highest" is not offered but a loaded 97 still shows.
    ST_AIMultilObjectParam p = record();
    p.mattingQuality = 97;
    p.regions = {square(10, 10, 100)};
    m_tab->setParam(p);
    // Read from the item's data, so the check doesn't depend on the item's place in the list or
    // its translated text.
    QCOMPARE(child<QComboBox>("ImageMattingQualityBox")->currentData().toInt(), 97);
}

// Under kind 13 polygons travel in the plain region list. One is loaded, a second is added on the
// video window, and getParam must return both while the numbered list stays empty.
void tst_MultiObjectDetection::plainRegionsForTypesWithoutAreaNumbers()
{
    ST_AIMultilObjectParam p = record();
    p.regions = {square(100, 100, 300)};
    loadChannel(13, fullAbility(), p);
    std::vector<QPolygonF> shown;
    m_video->getTargetArea(shown);
    QCOMPARE(shown.size(), size_t(1));
    // The x of 50.5 shows up any rounding to whole pixels between the window and the record. It
    // has an exact float value, so the comparison below needs no tolerance.
    shown.push_back(QPolygonF({QPointF(1, 2), QPointF(50.5, 2), QPointF(50, 60)}));
    m_video->setTargetArea(shown);
    ST_AIMultilObjectParam out;
    QCOMPARE(m_tab->getParam(out), 0);
    QCOMPARE(out.regions.size(), size_t(2));
    QCOMPARE(out.regions.back().points[1].x, 50.5f);
    // The last region was drawn, not loaded, so it has no id from a device and carries the value
    // that stands for unset.
    QCOMPARE(out.regions.back().regionId, -99999);
    QVERIFY(out.areaLimits.empty());
}

void tst_MultiObjectDetection::noAreaFlagAcceptsAnEmptyDrawing()
{
    ST_AIMultilObjectParam p = record();
    loadChannel(15, faceDetectFixedAbility(), p); // no regions: the device has none
    QVERIFY(m_tab->noAreaAllowed());
    ST_AIMultilObjectParam out;
    QCOMPARE(m_tab->getParam(out), 0);
    QVERIFY(out.regions.empty());
    // A device with regions must keep one drawn.
    p.regions = {square(5, 5, 50)};
    loadChannel(15, faceDetectFixedAbility(), p);
    // Removes what the load has just drawn. The record still had a region, so the same empty
    // drawing that passed above now gives -1.
    m_video->clearDraw(true);
    QCOMPARE(m_tab->getParam(out), -1);
}

// Kind 14 keeps a polygon and pixel limits for each area number. Area 3 is loaded, chosen and
// wiped, and getParam must refuse it but still fill in the record, with the polygon emptied and
// the limits kept.
void tst_MultiObjectDetection::numberedAreaMissingIsRefusedAndEmptied()
{
    ST_AIMultilObjectParam p = record();
    p.regions = {square(1, 1, 10)};
    ST_DetectAreaLimit three;
    three.areaId = 3;
    three.minPixel = 33;
    three.maxPixel = 333;
    three.region = square(300, 300, 100);
    p.areaLimits = {three};
    loadChannel(14, fullAbility(), p);
    m_tab->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_tab));
    auto *areas = child<QComboBox>("AreaIDComboBox");
    // The list starts at area 1, so area 3 is at index 2. The edit then shows 33, the area's own
    // limit, and not the 40 that record() holds for the whole channel.
    QVERIFY(DevConfigTest::pickListItem(areas, 2));
    QCOMPARE(child<QLineEdit>("FaceRecognitionMinPixelEdit")->text(), QStringLiteral("33"));
    std::vector<QPolygonF> shown;
    m_video->getTargetArea(shown);
    QCOMPARE(shown.size(), size_t(1));
    m_video->clearDraw(true);
    ST_AIMultilObjectParam out;
    QCOMPARE(m_tab->getParam(out), -1);
    // One entry comes back although the list offers lower numbers too: areas that were neither
    // loaded nor edited are not written.
    QCOMPARE(out.areaLimits.size(), size_t(1));
    QVERIFY(out.areaLimits.front().region.points.empty());
    QCOMPARE(out.areaLimits.front().minPixel, 33);
}

void tst_MultiObjectDetection::leavingAnAreaKeepsItsEditsAndDrawing()
{
    ST_AIMultilObjectParam p = record();
    // Nothing is loaded for any area, so what the areas hold later was typed or drawn in this
    // test.
    loadChannel(14, fullAbility(), p);
    m_tab->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_tab));
    auto *areas = child<QComboBox>("AreaIDComboBox");
    // Area 1: typed and drawn, then area 2 chosen and drawn.
    child<QLineEdit>("FaceRecognitionMinPixelEdit")->setText(QStringLiteral("70"));
    std::vector<QPolygonF> first = {QPolygonF({QPointF(10, 10), QPointF(200, 10), QPointF(200, 200)})};
    m_video->setTargetArea(first);
    QVERIFY(DevConfigTest::pickListItem(areas, 1));
    std::vector<QPolygonF> now;
    m_video->getTargetArea(now);
    // Choosing area 2 has to take the polygon of area 1 off the window, or it would be stored for
    // area 2 as well.
    QVERIFY(now.empty());
    child<QLineEdit>("FaceRecognitionMinPixelEdit")->setText(QStringLiteral("80"));
    std::vector<QPolygonF> second = {QPolygonF({QPointF(400, 10), QPointF(600, 10), QPointF(600, 200)})};
    m_video->setTargetArea(second);
    // Back to area 1: what was typed and drawn there is shown again.
    QVERIFY(DevConfigTest::pickListItem(areas, 0));
    QCOMPARE(child<QLineEdit>("FaceRecognitionMinPixelEdit")->text(), QStringLiteral("70"));
    m_video->getTargetArea(now);
    QCOMPARE(now, first);
    ST_AIMultilObjectParam out;
    QCOMPARE(m_tab->getParam(out), 0);
    // Area 1 is on screen and area 2 was left, yet both are returned, ordered by number. The
    // limits 70 and 80 and the x of 400 tell whether the values of the two areas were mixed up.
    QCOMPARE(out.areaLimits.size(), size_t(2));
    QCOMPARE(out.areaLimits[0].areaId, 1);
    QCOMPARE(out.areaLimits[0].minPixel, 70);
    QCOMPARE(out.areaLimits[1].areaId, 2);
    QCOMPARE(out.areaLimits[1].minPixel, 80);
    QCOMPARE(out.areaLimits[1].region.points[0].x, 400.0f);
}

void tst_MultiObjectDetection::schedulesRoundTripToTheEndOfTheDay()
{
    ST_DetectSchedule s;
    s.weekDay = 2;
    s.startTime = "08-05";
    s.endTime = "24-00";
    const QVector<ScheduleTime> times = detectionrules::convertSchedulesToTimeList({s});
    QCOMPARE(times.size(), 1);
    // Times count in seconds from midnight: "08-05" is 8 * 3600 + 5 * 60 = 29100. "24-00" becomes
    // 86400, one past the last second of the day, and must not wrap round to 0.
    QCOMPARE(times.front().getStartTime(), quint32(8 * 3600 + 5 * 60));
    QCOMPARE(times.front().getEndTime(), quint32(86400));
    const auto back = detectionrules::convertTimeListToSchedules(times);
    QVERIFY(back.front() == s);
    // Through the tab: loaded, kept, written back unchanged.
    ST_AIMultilObjectParam p = record();
    p.schedules = {s};
    p.regions = {square(1, 1, 10)};
    loadChannel(13, fullAbility(), p);
    ST_AIMultilObjectParam out;
    QCOMPARE(m_tab->getParam(out), 0);
    QVERIFY(out.schedules == p.schedules);
}

// The operator opens the schedule window and saves it as it shows the
// schedule: Sunday stays day 0 and a range to midnight "24-00".
void tst_MultiObjectDetection::scheduleWindowSavedAsShownKeepsTheSchedule()
{
    const auto segment = [](int day, const char *start, const char *end) {
        ST_DetectSchedule s;
        s.weekDay = day;
        s.startTime = start;
        s.endTime = end;
        return s;
    };
    ST_AIMultilObjectParam p = record();
    // Covers both ends of the week, days 0 and 6, and both ends of a day, "00-00" and "24-00". The
    // days ascend, and the loop at the end compares by index, so the window must also keep the
    // order.
    p.schedules = {segment(0, "08-00", "24-00"), segment(3, "00-00", "12-30"), segment(6, "20-00", "24-00")};
    p.regions = {square(1, 1, 10)};
    loadChannel(13, fullAbility(), p);
    m_tab->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_tab));
    auto *open = child<QPushButton>("BFTimeButton");
    QTest::mouseClick(open, Qt::LeftButton, Qt::NoModifier, open->rect().center());
    // Looked up after the click, so the test holds whether the window exists beforehand or is
    // created on opening. It must be a descendant of the tab to be found.
    auto *window = m_tab->findChild<ScheduleTimeWidget *>(QStringLiteral("detectionScheduleWindow"));
    QVERIFY(window);
    // Polls while events are processed, as the window need not be visible as soon as the click
    // returns.
    QTRY_VERIFY(window->isVisible());
    // The window names the days as the operator knows them.
    auto *firstDay = qobject_cast<QComboBox *>(window->table()->cellWidget(0, 0));
    QVERIFY(firstDay);
    QCOMPARE(firstDay->currentText(), AppLanguageTr::translate("TK_Sunday"));
    auto *save = window->findChild<QPushButton *>(QStringLiteral("saveScheduleButton"));
    QTest::mouseClick(save, Qt::LeftButton, Qt::NoModifier, save->rect().center());
    QTRY_VERIFY(!window->isVisible());
    ST_AIMultilObjectParam out;
    QCOMPARE(m_tab->getParam(out), 0);
    QCOMPARE(out.schedules.size(), p.schedules.size());
    // Compared field by field, so that a failure prints the day or time that differs.
    for (size_t i = 0; i < p.schedules.size(); ++i) {
        QCOMPARE(out.schedules[i].weekDay, p.schedules[i].weekDay);
        QCOMPARE(out.schedules[i].startTime, p.schedules[i].startTime);
        QCOMPARE(out.schedules[i].endTime, p.schedules[i].endTime);
    }
}

void tst_MultiObjectDetection::retranslationKeepsChoices()
{
    ST_AIMultilObjectParam p = record();
    p.regions = {square(1, 1, 10)};
    loadChannel(13, fullAbility(), p);
    auto *trace = child<QComboBox>("TraceInfoComboBox");
    QCOMPARE(trace->currentData().toInt(), 2);
    // Differs from the loaded 60: index 2 stands for 90, as the last check shows. Were the lists
    // refilled from the loaded record, this choice would be lost.
    child<QComboBox>("ConfidenceCoefficientBox")->setCurrentIndex(2);
    ST_AIMultilObjectParam before;
    QCOMPARE(m_tab->getParam(before), 0);
    QEvent change(QEvent::LanguageChange);
    // sendEvent delivers before it returns and doesn't take the event over, so an event on the
    // stack is fine. retranslateUi is then called directly too, so the choices must also survive
    // that call.
    QCoreApplication::sendEvent(m_tab, &change);
    m_tab->retranslateUi();
    QCOMPARE(trace->currentData().toInt(), 2);
    QCOMPARE(trace->currentText(), AppLanguageTr::translate("TK_Mode") + QStringLiteral("2"));
    ST_AIMultilObjectParam after;
    QCOMPARE(m_tab->getParam(after), 0);
    QVERIFY(after == before);
    QCOMPARE(after.confidence, 90);
}

// Kind 15 hides the pitch edit, so an unset pitch must neither be refused nor replaced, and the
// auxiliary values must come back as loaded. The yaw edit is shown for this kind, so the same
// unset value there makes verifyParam fail.
void tst_MultiObjectDetection::hiddenMembersPassThrough()
{
    ST_AIMultilObjectParam p = record();
    p.regions = {square(1, 1, 10)};
    p.pitchDegree = -99999;
    p.auxValue5 = 12;
    p.auxText = "device";
    ST_DetectAuxRecord aux;
    aux.value2 = 7;
    p.auxRecords = {aux};
    loadChannel(15, faceDetectFixedAbility(), p);
    ST_AIMultilObjectParam out;
    QCOMPARE(m_tab->getParam(out), 0);
    QCOMPARE(out.pitchDegree, -99999);
    QCOMPARE(out.auxValue5, 12);
    QVERIFY(out.auxRecords == p.auxRecords);
    // A visible member left unset fails the checks.
    p.yawDegree = -99999;
    m_tab->setParam(p);
    QVERIFY(!m_tab->verifyParam());
}

// Makes the application object and runs the tests. The include after it is needed because the
// class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(tst_MultiObjectDetection)
#include "tst_multiobjectdetection.moc"
