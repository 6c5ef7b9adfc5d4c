// The week schedule editor (cells to ranges and back) and the dialog that
// holds it.

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/timegrid.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "common/nvrscheduletime.h"
#include "common/scheduletimedialog.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

using Ranges = QVector<ScheduleTime>;

// Wraps bare ranges in the parameter type that the editor and the dialog take, so that tests can
// write schedules as brace lists.
ScheduleTimeParam schedule(const Ranges &ranges)
{
    ScheduleTimeParam param;
    param.setScheduleTimeList(ranges);
    return param;
}

// Nine separate half hours on one day: one range over the limit.
Ranges nineRanges(int day)
{
    // Range i covers the even half hour 2i: i = 0 gives 0 to 1800, i = 1 gives 3600 to 5400, i = 8
    // gives 28800 to 30600. The empty half hour between neighbours keeps them from merging into
    // one run.
    Ranges ranges;
    for (int i = 0; i < 9; ++i)
        ranges << ScheduleTime(day, quint32(i * 2 * 1800), quint32((i * 2 + 1) * 1800));
    return ranges;
}

// Paints cells straight on the grid, as a user's marks would be, past the editor's schedule. A
// cell number is day * 48 + half hour: cell 100 is day 2, half hour 4, so it paints 7200 to 9000
// seconds.
void markCells(TimeGrid *grid, const QVector<int> &cells)
{
    for (int cell : cells)
        grid->DrawColor(cell / 48, cell % 48 * 1800, (cell % 48 + 1) * 1800);
}

// Reads the marks back in the same cell numbering that markCells takes, so the two can be compared
// directly.
QVector<int> marked(const TimeGrid *grid)
{
    QVector<int> cells;
    grid->getColoredCellVec(cells);
    return cells;
}

} // namespace

// Most tests here paint or set a schedule, read it back and compare. Days run from 0 for Sunday to
// 6 for Saturday, times are seconds from midnight, and one cell is 1800 seconds.
class tst_NVRScheduleTime : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void formAsDesigned();
    void cellsToRanges_data();
    void cellsToRanges();
    void rangesRoundTrip_data();
    void rangesRoundTrip();
    void nineRangesOnADayAreWrittenButRefused();
    void secondSetReplacesPaintAndMarks();
    void clearSlotRestoresTheKeptSchedule();
    void dayButtonsClearTheirRow_data();
    void dayButtonsClearTheirRow();
    void hoursStandOnTheGridLines();
    void daysStandOnTheirRows_data();
    void daysStandOnTheirRows();
    void dialogOkEmitsAfterClosing_data();
    void dialogOkEmitsAfterClosing();
    void dialogOtherExitsEmitNothingAndKeepMarks_data();
    void dialogOtherExitsEmitNothingAndKeepMarks();
};

void tst_NVRScheduleTime::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    // QSignalSpy keeps signal arguments as QVariant, so the type carried by sig_OkClicked has to
    // be registered before a test spies on it.
    qRegisterMetaType<ScheduleTimeParam>();
}

void tst_NVRScheduleTime::formAsDesigned()
{
    NVRScheduleTime editor;
    QCOMPARE(editor.objectName(), QStringLiteral("NVRScheduleTime"));
    QVERIFY(editor.grid());
    QCOMPARE(editor.grid()->parentWidget()->objectName(), QStringLiteral("GridWidget"));
    const QList<QLabel *> hours = editor.findChild<QWidget *>("TimeWidget")->findChildren<QLabel *>();
    // A day of 24 hours has 25 boundaries, so both 0 and 24 get a label.
    QCOMPARE(hours.size(), 25);
    QCOMPARE(hours.first()->text(), QStringLiteral("0"));
    QCOMPARE(hours.last()->text(), QStringLiteral("24"));
    // The label for 9 has one digit and the one for 10 has two, which is where the width changes.
    QCOMPARE(hours.at(9)->width(), 27);
    QCOMPARE(hours.at(10)->width(), 30);
    // One clear button for each of the seven days and one for the whole week.
    QCOMPARE(editor.findChild<QWidget *>("IconWidget")->findChildren<QPushButton *>().size(), 8);
    const QList<QLabel *> days = editor.findChild<QWidget *>("WeekWidget")->findChildren<QLabel *>();
    // The first label is an empty one, so the day names start at index 1, with TK_WeekSeven in
    // front and TK_WeekSix last.
    QCOMPARE(days.size(), 8);
    QVERIFY(days.at(0)->text().isEmpty());
    QCOMPARE(days.at(1)->text(), AppLanguageTr::translate("TK_WeekSeven"));
    QCOMPARE(days.at(7)->text(), AppLanguageTr::translate("TK_WeekSix"));

    ScheduleTimeDialog dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("ScheduleTimeDialog"));
    QCOMPARE(dialog.findChild<QLabel *>("label")->text(), AppLanguageTr::translate("TK_DefenceTime"));
    QCOMPARE(dialog.findChild<QPushButton *>("pushButtonOk")->text(), AppLanguageTr::translate("TK_OK"));
    QCOMPARE(dialog.findChild<QPushButton *>("pushButtonCancel")->text(), AppLanguageTr::translate("TK_Cancel"));
    QVERIFY(!dialog.findChild<QPushButton *>("pushButtonClose")->icon().isNull());
    // The dialog holds its editor under the object name "widget"; editor() has to return that same
    // object.
    QCOMPARE(dialog.findChild<NVRScheduleTime *>("widget"), dialog.editor());
}

void tst_NVRScheduleTime::cellsToRanges_data()
{
    QTest::addColumn<QVector<int>>("cells");
    QTest::addColumn<Ranges>("ranges");
    QTest::addColumn<bool>("ok");
    // Tuesday is day 2, so its cells are 96 to 143. A full row reads as one range ending at 86400,
    // not at 0 of the next day.
    QVector<int> tuesday;
    for (int s = 0; s < 48; ++s)
        tuesday << 2 * 48 + s;
    QVector<int> eight;
    QVector<int> nine;
    Ranges eightRanges;
    // Every other cell of day 4 from 192 on, so no two touch: 192, 194 and so on up to 208. The
    // ninth goes into the refused list only, which puts the two rows on either side of the limit.
    for (int i = 0; i < 9; ++i) {
        nine << 4 * 48 + i * 2;
        if (i < 8) {
            eight << 4 * 48 + i * 2;
            eightRanges << ScheduleTime(4, quint32(i * 3600), quint32(i * 3600 + 1800));
        }
    }
    QTest::newRow("empty grid") << QVector<int>{} << Ranges{} << true;
    QTest::newRow("Monday's first half hour") << QVector<int>{48} << Ranges{{1, 0, 1800}} << true;
    QTest::newRow("all of Tuesday") << tuesday << Ranges{{2, 0, 86400}} << true;
    // 335 is 6 * 48 + 47, the last half hour of the week: 47 * 1800 = 84600.
    QTest::newRow("Saturday's last cell") << QVector<int>{335} << Ranges{{6, 84600, 86400}} << true;
    // Cells 47 and 48 are neighbours by number but belong to Sunday 23:30 and Monday 0:00. A range
    // stays within its day, so the run is cut there.
    QTest::newRow("over midnight splits") << QVector<int>{47, 48} << Ranges{{0, 84600, 86400}, {1, 0, 1800}} << true;
    // Cells 3 and 4 join into 5400 to 9000; cell 5 is empty, so cell 6 starts a new range at
    // 10800.
    QTest::newRow("two runs of a day") << QVector<int>{3, 4, 6} << Ranges{{0, 5400, 9000}, {0, 10800, 12600}} << true;
    QTest::newRow("eight ranges a day") << eight << eightRanges << true;
    // The ranges are still expected in full here: going over the limit shows in the return value
    // and does not empty the list.
    QTest::newRow("nine ranges a day") << nine << nineRanges(4) << false;
}

void tst_NVRScheduleTime::cellsToRanges()
{
    QFETCH(QVector<int>, cells);
    QFETCH(Ranges, ranges);
    QFETCH(bool, ok);
    NVRScheduleTime editor;
    markCells(editor.grid(), cells);
    // Neither -1 nor 8 is a day number, and both have to give the same answer. Reading twice from
    // one editor also checks that a read leaves the marks in place.
    for (int unused : {-1, 8}) {
        ScheduleTimeParam param;
        QCOMPARE(editor.getScheduleTimeParam(param, unused), ok);
        QCOMPARE(param.getScheduleTimeList(), ranges);
    }
}

void tst_NVRScheduleTime::rangesRoundTrip_data()
{
    QTest::addColumn<Ranges>("set");
    QTest::addColumn<Ranges>("got");
    QTest::newRow("aligned ranges unchanged")
            << Ranges{{1, 30600, 63000}, {5, 0, 86400}} << Ranges{{1, 30600, 63000}, {5, 0, 86400}};
    // Ranges pass through cells and lose their borders there: 0 to 3600 marks 144 and 145, 3600 to
    // 7200 marks 146 and 147, and the run of four is read back as one range.
    QTest::newRow("adjacent ranges merge") << Ranges{{3, 0, 3600}, {3, 3600, 7200}} << Ranges{{3, 0, 7200}};
    QTest::newRow("overlapping ranges merge") << Ranges{{3, 0, 5400}, {3, 3600, 9000}} << Ranges{{3, 0, 9000}};
    // The result follows the grid, day by day and then by time, whatever order the ranges were
    // given in.
    QTest::newRow("ordered by day and start")
            << Ranges{{6, 3600, 7200}, {0, 7200, 9000}, {0, 0, 1800}}
            << Ranges{{0, 0, 1800}, {0, 7200, 9000}, {6, 3600, 7200}};
}

void tst_NVRScheduleTime::rangesRoundTrip()
{
    QFETCH(Ranges, set);
    QFETCH(Ranges, got);
    NVRScheduleTime editor;
    editor.setScheduleTimeParam(schedule(set));
    ScheduleTimeParam param;
    QVERIFY(editor.getScheduleTimeParam(param, -1));
    QCOMPARE(param.getScheduleTimeList(), got);
}

void tst_NVRScheduleTime::nineRangesOnADayAreWrittenButRefused()
{
    NVRScheduleTime editor;
    editor.setScheduleTimeParam(schedule(nineRanges(2)));
    ScheduleTimeParam param;
    QVERIFY(!editor.getScheduleTimeParam(param, 8));
    QCOMPARE(param.getScheduleTimeList(), nineRanges(2));
    // The kept schedule is what was read: clearSlot shows all nine again.
    editor.clearAllSelection();
    editor.clearSlot(false);
    // Each of the nine ranges is one half hour long, so nine marked cells mean that none was
    // dropped.
    QCOMPARE(marked(editor.grid()).size(), 9);
}

void tst_NVRScheduleTime::secondSetReplacesPaintAndMarks()
{
    NVRScheduleTime editor;
    editor.setScheduleTimeParam(schedule({{1, 0, 3600}}));
    // Cell 200 comes from the hand and cells 48 and 49 from the first schedule. After the second
    // set just 2 * 48 + 1 = 97 may remain, so both kinds of mark have to go.
    markCells(editor.grid(), {200});
    editor.setScheduleTimeParam(schedule({{2, 1800, 3600}}));
    QCOMPARE(marked(editor.grid()), QVector<int>{97});
}

void tst_NVRScheduleTime::clearSlotRestoresTheKeptSchedule()
{
    NVRScheduleTime editor;
    editor.setScheduleTimeParam(schedule({{1, 0, 3600}}));
    markCells(editor.grid(), {300, 301});
    // The hand-painted cells 300 and 301 were never read, so they are not in the kept schedule and
    // disappear. Both values of the flag are expected to bring back the same cells.
    editor.clearSlot(true);
    QCOMPARE(marked(editor.grid()), (QVector<int>{48, 49}));
    editor.clearAllSelection();
    QVERIFY(marked(editor.grid()).isEmpty());
    editor.clearSlot(false);
    QCOMPARE(marked(editor.grid()), (QVector<int>{48, 49}));
    // A read replaces the kept schedule.
    markCells(editor.grid(), {0});
    ScheduleTimeParam read;
    // This read makes the hand-painted cell 0 part of the kept schedule, which is why it comes
    // back below while 300 and 301 did not.
    editor.getScheduleTimeParam(read, -1);
    editor.clearAllSelection();
    editor.clearSlot(false);
    QCOMPARE(marked(editor.grid()), (QVector<int>{0, 48, 49}));
}

void tst_NVRScheduleTime::dayButtonsClearTheirRow_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("row");
    QTest::newRow("Sunday") << "pushButtonSun" << 0;
    QTest::newRow("Monday") << "pushButtonMon" << 1;
    QTest::newRow("Tuesday") << "pushButtonTue" << 2;
    QTest::newRow("Wednesday") << "pushButtonWed" << 3;
    QTest::newRow("Thursday") << "pushButtonThu" << 4;
    QTest::newRow("Friday") << "pushButtonFri" << 5;
    QTest::newRow("Saturday") << "pushButtonSat" << 6;
    // Row -1 stands for the whole week in the test that uses this table.
    QTest::newRow("clear all") << "pushButtonClearAll" << -1;
}

void tst_NVRScheduleTime::dayButtonsClearTheirRow()
{
    QFETCH(QString, button);
    QFETCH(int, row);
    NVRScheduleTime editor;
    Ranges week;
    // Each day gets its first two cells, so a button that clears too much or too little shows up
    // on some row.
    for (int day = 0; day < 7; ++day)
        week << ScheduleTime(day, 0, 3600);
    editor.setScheduleTimeParam(schedule(week));
    // The button asks first, naming the day; Cancel keeps every mark.
    editor.findChild<QPushButton *>(button)->click();
    auto *dialog = editor.findChild<ZNMessageDialog *>();
    QVERIFY(dialog);
    // The dialog may appear only after events have run, so visibility is polled for a while
    // instead of being checked once.
    QTRY_VERIFY(dialog->isVisible());
    // Rows count from 0 and the day labels from 1, so row 2 is labelDay3.
    const QString day = row < 0 ? QString() : editor.findChild<QLabel *>(QStringLiteral("labelDay%1").arg(row + 1))->text();
    QVERIFY2(row < 0 || dialog->text().contains(day), qPrintable(dialog->text()));
    dialog->findChild<QPushButton *>(QStringLiteral("pushButtonCancel"))->click();
    QVERIFY(!dialog->isVisible());
    for (int day = 0; day < 7; ++day)
        QVERIFY(editor.grid()->isMarked(day, 0));
    // Confirmed, it clears its row (or the week).
    editor.findChild<QPushButton *>(button)->click();
    // The pointer found on the first click is used again, so the editor has to keep one dialog and
    // show it anew. A dialog created for each click would fail here.
    QTRY_VERIFY(dialog->isVisible());
    dialog->findChild<QPushButton *>(QStringLiteral("pushButtonConfirm"))->click();
    for (int day = 0; day < 7; ++day) {
        const bool cleared = row < 0 || day == row;
        QCOMPARE(editor.grid()->isMarked(day, 0), !cleared);
        QCOMPARE(editor.grid()->isMarked(day, 1), !cleared);
    }
}

void tst_NVRScheduleTime::hoursStandOnTheGridLines()
{
    NVRScheduleTime editor;
    editor.resize(900, 260);
    editor.show();
    // Positions are settled only once the layout has run, so the window has to be on screen before
    // anything is measured.
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QWidget *header = editor.findChild<QLabel *>(QStringLiteral("labelHour0"))->parentWidget();
    const int width = header->width();
    QVERIFY(width > 500);
    // The grid below is as wide as the header.
    QCOMPARE(editor.grid()->width(), width);
    for (int h = 1; h < 24; ++h) {
        const QLabel *label = editor.findChild<QLabel *>(QStringLiteral("labelHour%1").arg(h));
        // Hour h belongs at h / 24 of the width: at 840 wide, hour 6 is centred on 210. One pixel
        // is allowed for rounding.
        QVERIFY(qAbs(label->geometry().center().x() - h * width / 24) <= 1);
    }
    // Hours 0 and 24 are left out of the loop because a label centred on an edge would be cut in
    // half. They sit flush with the left and right ends instead.
    QCOMPARE(editor.findChild<QLabel *>(QStringLiteral("labelHour0"))->x(), 0);
    QCOMPARE(editor.findChild<QLabel *>(QStringLiteral("labelHour24"))->geometry().right(), width - 1);
}

void tst_NVRScheduleTime::daysStandOnTheirRows_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("an access policy's grid") << QSize(840, 230);
    QTest::newRow("a tall grid") << QSize(900, 420);
    QTest::newRow("a short grid") << QSize(700, 170);
}

// Each day's name and clear button stand on the middle of its row of cells,
// the week's clear button on the hours' header: before, both columns were
// spread over the editor's whole height and drifted off the rows towards
// Saturday.
void tst_NVRScheduleTime::daysStandOnTheirRows()
{
    QFETCH(QSize, size);
    NVRScheduleTime editor;
    editor.resize(size);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    // Names, buttons and cells have different parents, so their own y values cannot be compared.
    // Mapping each middle to the editor gives them one origin.
    const auto middleY = [&editor](const QWidget *w) {
        return w->mapTo(&editor, QPoint(0, w->height() / 2)).y();
    };
    // Listed in row order, because the loop uses the day number as the index.
    const char *buttons[] = {"pushButtonSun", "pushButtonMon", "pushButtonTue", "pushButtonWed",
                             "pushButtonThu", "pushButtonFri", "pushButtonSat"};
    for (int day = 0; day < TimeGrid::kRows; ++day) {
        // cellRect is in grid coordinates, hence the mapping to the editor below. Cells of a row
        // share their height, so column 0 is enough.
        const QRect row = editor.grid()->cellRect(day, 0);
        const int rowMiddle = editor.grid()->mapTo(&editor, QPoint(0, row.top() + row.height() / 2)).y();
        const QLabel *name = editor.findChild<QLabel *>(QStringLiteral("labelDay%1").arg(day + 1));
        const QPushButton *clear = editor.findChild<QPushButton *>(QLatin1String(buttons[day]));
        QVERIFY2(qAbs(middleY(name) - rowMiddle) <= 1, qPrintable(name->text()));
        QVERIFY2(qAbs(middleY(clear) - rowMiddle) <= 1, buttons[day]);
        QVERIFY(name->isVisible() && clear->isVisible());
        // A name narrower than its size hint would be cut off, even when it stands on the right
        // row.
        QVERIFY(name->width() >= name->sizeHint().width());
    }
    const QWidget *header = editor.findChild<QLabel *>(QStringLiteral("labelHour0"))->parentWidget();
    QVERIFY(qAbs(middleY(editor.findChild<QPushButton *>(QStringLiteral("pushButtonClearAll"))) - middleY(header))
            <= 1);
}

void tst_NVRScheduleTime::dialogOkEmitsAfterClosing_data()
{
    QTest::addColumn<Ranges>("ranges");
    QTest::newRow("empty grid") << Ranges{};
    QTest::newRow("one range") << Ranges{{3, 28800, 61200}};
    // The editor refuses nine ranges, yet the test expects OK to close the dialog and emit all of
    // them.
    QTest::newRow("nine ranges on a day") << nineRanges(5);
}

void tst_NVRScheduleTime::dialogOkEmitsAfterClosing()
{
    QFETCH(Ranges, ranges);
    QWidget page;
    // The page owns the dialog and deletes it when the test function ends.
    auto *dialog = new ScheduleTimeDialog(&page);
    dialog->setScheduleTimeParam(schedule(ranges));
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // Starts as true so that a signal that never comes cannot pass for one sent after closing.
    bool visibleAtEmit = true;
    ScheduleTimeParam emitted;
    int emits = 0;
    connect(dialog, &ScheduleTimeDialog::sig_OkClicked, &page, [&](const ScheduleTimeParam &param) {
        visibleAtEmit = dialog->isVisible();
        emitted = param;
        ++emits;
    });
    dialog->findChild<QPushButton *>("pushButtonOk")->click();
    QCOMPARE(emits, 1);
    QVERIFY(!visibleAtEmit);
    QCOMPARE(emitted.getScheduleTimeList(), ranges);
    // The dialog's own getter has to agree with what was emitted, also after closing.
    QCOMPARE(dialog->getScheduleTimeParam().getScheduleTimeList(), ranges);
}

void tst_NVRScheduleTime::dialogOtherExitsEmitNothingAndKeepMarks_data()
{
    QTest::addColumn<QString>("exit");
    QTest::newRow("cancel") << "pushButtonCancel";
    QTest::newRow("close button") << "pushButtonClose";
    QTest::newRow("enter key") << "enter";
    QTest::newRow("escape key") << "escape";
}

void tst_NVRScheduleTime::dialogOtherExitsEmitNothingAndKeepMarks()
{
    QFETCH(QString, exit);
    QWidget page;
    auto *dialog = new ScheduleTimeDialog(&page);
    dialog->setScheduleTimeParam(schedule({{1, 0, 1800}}));
    QSignalSpy ok(dialog, &ScheduleTimeDialog::sig_OkClicked);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // A mark made after the schedule was set, to tell later whether leaving the dialog undid it.
    markCells(dialog->editor()->grid(), {100});
    // The two key rows call the shortcut methods directly, without sending key events. The other
    // rows hold the object name of the button to click.
    if (exit == QLatin1String("enter"))
        dialog->shortcutEnter();
    else if (exit == QLatin1String("escape"))
        dialog->shortcutClose();
    else
        dialog->findChild<QPushButton *>(exit)->click();
    QVERIFY(!dialog->isVisible());
    QVERIFY(ok.isEmpty());
    dialog->show();
    // Cell 48 is from the schedule and cell 100 from the hand. Both are still there when the
    // dialog is shown again, so leaving without OK does not restore the earlier schedule.
    QCOMPARE(marked(dialog->editor()->grid()), (QVector<int>{48, 100}));
}

QTEST_MAIN(tst_NVRScheduleTime)
#include "tst_nvrscheduletime.moc"
