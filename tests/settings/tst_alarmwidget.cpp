// The alarm notification scheme table on its own, with the alarm types of
// the simulator's demo: rows from storage, edits kept until a save, the save
// order, the ten slots and what lies beyond them, the sound hot key, the
// value editors and a language change. Storage is AppConfigHelper's file.

#include "settings/alarmtypewidget.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/core/clientrequest.h"
#include "settings/alarmwidget.h"

#include "clientlib/config/appconfighelper.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/alarm/daxclientalarmmanager.h"
#include "tests/support/gallery.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QDir>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>

namespace {

// The tests and the tables they build share this one storage object, so whatever a test stores
// outlives it. init() puts the list back to the default scheme before the next one runs.
AppConfigHelper *config()
{
    return AppConfigHelper::instance();
}

// Builds an expected or stored scheme in one line. delayWidget isn't set here and keeps the value
// a new ConfigAlarm has, so scheme(205) also stands for a freshly added, reset row.
ConfigAlarm scheme(int code, int message = 0, int sound = 0, bool maximise = false, bool dialog = false)
{
    ConfigAlarm a;
    a.alarmTypeCode = code;
    a.flickerWidget = false;
    a.maxWidget = maximise;
    a.messageMode = message;
    a.openDialog = dialog;
    a.soundMode = sound;
    // The sound in force and the chosen sound are made equal, as shown() also does. A scheme built
    // here can therefore be compared directly with a row. Tests that need the two to differ set
    // configSoundMode afterwards.
    a.configSoundMode = sound;
    return a;
}

// Keeps the order of the stored list instead of sorting it, because the save tests check where
// deleted and re-added codes end up.
QList<int> storedCodes()
{
    QList<int> codes;
    for (const ConfigAlarm &a : config()->getConfigAlarmList())
        codes << a.alarmTypeCode;
    return codes;
}

// Widgets of the form, found inside the grid: the picker, also a child of
// the table, has a label of the same name.
template<typename W>
W *cell(const Alarmwidget &table, const QString &name)
{
    const QFrame *frame = table.findChild<QFrame *>(QStringLiteral("frame"));
    // The name is looked up together with the widget type. A missing widget ends the run in
    // qFatal, so callers can use the result without a null check.
    W *w = frame->findChild<W *>(name);
    if (!w)
        qFatal("no %s in the form", qPrintable(name));
    return w;
}

// Row 0 is the default row, row k scheme slot k.
QString rowName(const char *base, int row)
{
    // The suffix runs one ahead of the row, because the default row has the bare name. Row 1 gives
    // "checkBoxMaxWidget_2" and row 10 gives "checkBoxMaxWidget_11".
    return row == 0 ? QLatin1String(base) : QStringLiteral("%1_%2").arg(QLatin1String(base)).arg(row + 1);
}

// Names the widgets that the default row lacks, the remove button and the scheme title, so their
// numbering starts at slot 1 with the bare name. Slot 4 has "pushButtonSubScheme_4", while the
// value cells of that same row end in "_5" through rowName(). Mixing up the two helpers addresses
// the neighbouring row.
QString slotName(const char *base, int slot)
{
    return slot == 1 ? QLatin1String(base) : QStringLiteral("%1_%2").arg(QLatin1String(base)).arg(slot);
}

// What a row shows, as the scheme it would store.
ConfigAlarm shown(const Alarmwidget &table, int row, int code)
{
    ConfigAlarm a;
    a.alarmTypeCode = code;
    a.flickerWidget = cell<QCheckBox>(table, rowName("checkBoxFlickerWidget", row))->isChecked();
    a.maxWidget = cell<QCheckBox>(table, rowName("checkBoxMaxWidget", row))->isChecked();
    a.delayWidget = cell<QCheckBox>(table, rowName("checkBoxDelayWidget", row))->isChecked();
    a.openDialog = cell<QCheckBox>(table, rowName("checkBoxAlarmOpenDialog", row))->isChecked();
    a.messageMode = cell<QComboBox>(table, rowName("comboBoxAlarmMessage", row))->currentIndex();
    // The index in the box is the stored mode itself. A row shows one sound only, so both sound
    // fields take it.
    a.soundMode = a.configSoundMode = cell<QComboBox>(table, rowName("comboBoxAlarmSound", row))->currentIndex();
    return a;
}

// Goes by the remove button, which is hidden in a free slot. isHidden() reports the widget's own
// hidden state, so this also works on a table that was never shown, where isVisible() would be
// false for used slots too.
bool slotInUse(const Alarmwidget &table, int slot)
{
    return !cell<QPushButton>(table, slotName("pushButtonSubScheme", slot))->isHidden();
}

QString slotTitle(const Alarmwidget &table, int slot)
{
    return cell<QLabel>(table, slotName("labelScheme", slot))->text();
}

} // namespace

// The simulator session and the alarm type list are set up once and shared, while storage,
// language and current alarm type are reset before each test function and data row. Qt Test runs
// the slots in the order declared here, which is what keeps the skin test last.
class tst_Alarmwidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void storedDefaultKeptAndStoredOnce_data();
    void storedDefaultKeptAndStoredOnce();
    void reloadDropsUnsavedEdits();
    void saveDeletesFirstThenWritesAscendingCodes();
    void tenRowsThenRestoreDefault();
    void freedSlotTakesTheNextScheme();
    void schemesBeyondTheTenthStayStored();
    void soundHotKey_data();
    void soundHotKey();
    void valueEditorsOpenAndClose();
    void languageChangeKeepsSelections();
    void galleryWithTheSkin();

private:
    QString typeName(int code) const;
    // Adds a scheme row through the add button and the picker.
    void pick(Alarmwidget &table, int code);
    int areaHeight(const Alarmwidget &table) const;

    std::unique_ptr<SimFixture> m_fixture;
    // Filled once in initTestCase() and kept in the order received. pick() depends on that order
    // to work out positions in the picker.
    std::vector<TelvarAlarmType> m_types;
};

// The order matters: the environment comes first, then the simulator, then the sign-in, and only
// then the request for the alarm types. Eleven types are the minimum because the tests fill ten
// slots and need one scheme more. A failure here keeps the test functions from running.
void tst_Alarmwidget::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn(QStringLiteral("operator")));
    QVERIFY(DaxClientAlarmManager::instance()->getAlarmTypeList(m_types));
    QVERIFY(m_types.size() >= 11);
}

void tst_Alarmwidget::cleanupTestCase()
{
    m_fixture.reset();
}

// Undoes what an earlier test may have left behind, even one that stopped halfway: the Chinese
// language, stored schemes, or the current alarm type 201 set by soundHotKey(). Tests can thus
// rely on storage holding one default scheme.
void tst_Alarmwidget::init()
{
    AppTranslationHelper::instance()->changeAppTranslation(QLocale::English);
    QVERIFY(config()->setConfigAlarmList({ConfigAlarm()}));
    config()->setCurAlarmType(ConfigAlarm::kDefaultAlarmType);
}

// Translates at the time of the call, so the result matches a slot title only while the table
// shows the same language. An unknown code gives an empty string.
QString tst_Alarmwidget::typeName(int code) const
{
    for (const TelvarAlarmType &t : m_types) {
        if (t.get_alarm_type_code() == code)
            return AppTranslationHelper::getStringAfterTranslation(t.get_alarm_type_name());
    }
    return QString();
}

// Goes through the real button and picker, so a test covers the same path as a user. A failed
// QVERIFY in here returns from this helper only, not from the test that called it.
void tst_Alarmwidget::pick(Alarmwidget &table, int code)
{
    // The add button is pressed in a shown table: the picker opens inside it.
    if (!table.isVisible())
        table.show();
    // Closed until the add button opens it, although a child of the shown table.
    QVERIFY(table.findChild<AlarmTypeWidget *>() && table.findChild<AlarmTypeWidget *>()->isHidden());
    auto *add = cell<QPushButton>(table, QStringLiteral("pushButtonAddScheme"));
    QVERIFY(add->isEnabled());
    QTest::mouseClick(add, Qt::LeftButton);
    auto *picker = table.findChild<AlarmTypeWidget *>();
    QVERIFY(picker && picker->isVisible());
    // A child placed in the table's coordinates, 10 px inside the add
    // button's bottom right corner, wholly inside the table.
    QVERIFY(!picker->isWindow());
    // Repeats the placement rule: take the point inside the add button, then pull it back until
    // the picker fits. With a table 980 wide, a picker 300 wide and a point at x = 900, the picker
    // goes to 680. The outer qMax keeps the position from becoming negative.
    QPoint corner = add->mapTo(&table, QPoint(add->width() - 10, add->height() - 10));
    corner.setX(qMax(0, qMin(corner.x(), table.width() - picker->width())));
    corner.setY(qMax(0, qMin(corner.y(), table.height() - picker->height())));
    QCOMPARE(picker->pos(), corner);
    QVERIFY(table.rect().contains(picker->geometry()));
    // Every code the table shows is one the picker refuses.
    QVERIFY(picker->existingAlarmTypes().contains(ConfigAlarm::kDefaultAlarmType));
    // The picker asks the alarm type list on opening.
    QTRY_COMPARE(ClientRequest::pendingCount(picker), 0);
    // Finds the two combo box positions for the code. The flag is the type's group, and the index
    // counts the types of that group listed before it. With flags 1, 1, 2, 2 and the code in
    // fourth place, flag is 2 and index is 1.
    int flag = 0;
    int index = 0;
    for (const TelvarAlarmType &t : m_types) {
        if (t.get_alarm_type_code() == code)
            flag = t.get_type_flag();
    }
    for (const TelvarAlarmType &t : m_types) {
        if (t.get_alarm_type_code() == code)
            break;
        index += t.get_type_flag() == flag ? 1 : 0;
    }
    // A flag still at 0 means the code isn't among the loaded types, and flag - 1 would then
    // select nothing.
    QVERIFY(flag > 0);
    // Flags start at 1 and combo box positions at 0. The type has to be chosen before the subtype,
    // because the index counts only within the chosen group.
    picker->findChild<QComboBox *>(QStringLiteral("comboBoxAlarmType"))->setCurrentIndex(flag - 1);
    picker->findChild<QComboBox *>(QStringLiteral("comboBoxAlramSubType"))->setCurrentIndex(index);
    QTest::mouseClick(picker->findChild<QPushButton *>(QStringLiteral("pushButtonOK")), Qt::LeftButton);
    QVERIFY(picker->isHidden());
}

// Read from the layout of the form and usable before the table is shown. Tests compare it with an
// earlier reading, not with a fixed height.
int tst_Alarmwidget::areaHeight(const Alarmwidget &table) const
{
    return table.findChild<QScrollArea *>(QStringLiteral("scrollArea"))->height();
}

void tst_Alarmwidget::storedDefaultKeptAndStoredOnce_data()
{
    QTest::addColumn<bool>("firstStart");
    QTest::addColumn<ConfigAlarm>("stored");
    // A first start must show exactly a new ConfigAlarm. The other case uses values that are easy
    // to tell from it: message 1, sound 2, and the maximise and dialog boxes ticked.
    QTest::newRow("first start") << true << ConfigAlarm();
    QTest::newRow("edited default") << false << scheme(10000, 1, 2, true, true);
}

void tst_Alarmwidget::storedDefaultKeptAndStoredOnce()
{
    QFETCH(bool, firstStart);
    QFETCH(ConfigAlarm, stored);
    if (firstStart) {
        // init() has just written the file, so removing it must succeed. The reload then has to
        // create the default scheme and write it back, which the check for a non-empty file below
        // confirms.
        QVERIFY(QFile::remove(AppConfigHelper::getConfigFilePath()));
        config()->reload();
    } else {
        QVERIFY(config()->setConfigAlarm(stored));
    }
    // Read inside a lambda so that the file is closed again before the tables are opened.
    const QByteArray fileBefore = [] {
        QFile f(AppConfigHelper::getConfigFilePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    QVERIFY(!fileBefore.isEmpty());
    // Set up after the scheme was stored, so that it counts only changes caused by the tables.
    QSignalSpy changed(config(), &AppConfigHelper::signalAlarmConfigChanged);

    // Opened twice with a new table, since a default added on opening would only show up as a
    // duplicate the second time.
    for (int opening = 0; opening < 2; ++opening) {
        Alarmwidget table;
        table.reloadAlarmScheme();
        QCOMPARE(shown(table, 0, 10000), stored);
        for (int slot = 1; slot <= Alarmwidget::kSlotCount; ++slot)
            QVERIFY(!slotInUse(table, slot));
        QCOMPARE(cell<QLabel>(table, QStringLiteral("LabelAlarmSound"))->text(),
                 AppLanguageTr::translate(firstStart ? "TK_Ignore" : "TK_Buzzer"));
    }
    // The default is stored once: the tables neither rewrote nor doubled it.
    QCOMPARE(changed.count(), 0);
    QCOMPARE(config()->getConfigAlarmList(), QList<ConfigAlarm>{stored});
    QFile f(AppConfigHelper::getConfigFilePath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), fileBefore);
}

void tst_Alarmwidget::reloadDropsUnsavedEdits()
{
    // 201 is stored ahead of 101 on purpose: slots follow the stored order, not the codes, so 201
    // belongs in slot 1.
    const QList<ConfigAlarm> stored{scheme(10000, 1), scheme(201, 0, 1, true), scheme(101, 2, 2)};
    QVERIFY(config()->setConfigAlarmList(stored));
    QSignalSpy changed(config(), &AppConfigHelper::signalAlarmConfigChanged);
    Alarmwidget table;
    table.reloadAlarmScheme();
    QCOMPARE(slotTitle(table, 1), typeName(201));
    QCOMPARE(shown(table, 1, 201), stored.at(1));
    QCOMPARE(shown(table, 2, 101), stored.at(2));

    // Remove one, add another, edit the default: then the dialog closes unsaved.
    QTest::mouseClick(cell<QPushButton>(table, QStringLiteral("pushButtonSubScheme")), Qt::LeftButton);
    // Slot 1 has just been freed, so 205 goes there and not into slot 3. The title check below
    // relies on that.
    pick(table, 205);
    cell<QCheckBox>(table, QStringLiteral("checkBoxDelayWidget"))->setChecked(true);
    cell<QComboBox>(table, QStringLiteral("comboBoxAlarmSound"))->setCurrentIndex(2);
    QCOMPARE(slotTitle(table, 1), typeName(205));

    table.reloadAlarmScheme();
    QCOMPARE(changed.count(), 0);
    QCOMPARE(config()->getConfigAlarmList(), stored);
    QCOMPARE(slotTitle(table, 1), typeName(201));
    QCOMPARE(shown(table, 0, 10000), stored.at(0));
    QCOMPARE(shown(table, 1, 201), stored.at(1));
    QCOMPARE(shown(table, 2, 101), stored.at(2));
    QVERIFY(!slotInUse(table, 3));
    // Saving now deletes nothing: the removal went with the reload.
    table.saveAlarmScheme();
    QCOMPARE(config()->getConfigAlarmList(), stored);
}

void tst_Alarmwidget::saveDeletesFirstThenWritesAscendingCodes()
{
    // The sound in force is 0 here and the chosen one 2. In the next scheme they are 1 and 2. The
    // table shows the sound in force, and a save makes the choice equal to it.
    ConfigAlarm muted = scheme(205, 0, 0);
    muted.configSoundMode = 2; // the hot key switched its buzzer off
    ConfigAlarm speaking = scheme(101, 1, 1);
    speaking.configSoundMode = 2;
    QVERIFY(config()->setConfigAlarmList({ConfigAlarm(), muted, speaking}));
    Alarmwidget table;
    table.reloadAlarmScheme();

    QList<QList<int>> steps;
    // Takes a copy of the stored codes at every change signal, so the test sees the number and
    // order of the writes as well as the final list. With the table as context, the connection
    // ends when the table is destroyed.
    connect(config(), &AppConfigHelper::signalAlarmConfigChanged, &table, [&steps] { steps << storedCodes(); });

    QTest::mouseClick(cell<QPushButton>(table, QStringLiteral("pushButtonSubScheme")), Qt::LeftButton); // 205
    pick(table, 202); // into slot 1
    pick(table, 1);   // slot 3
    pick(table, 205); // removed and added again: slot 4
    QCOMPARE(slotTitle(table, 4), typeName(205));
    cell<QCheckBox>(table, QStringLiteral("checkBoxMaxWidget_5"))->setChecked(true);
    cell<QComboBox>(table, QStringLiteral("comboBoxAlarmSound_5"))->setCurrentIndex(2);
    QVERIFY(steps.isEmpty());

    table.saveAlarmScheme();
    // 205 is deleted first, then every row is written in ascending code:
    // 1 and 202 are new, 101 changed (its choice follows the sound in
    // force), 205 comes back last with the new row's values.
    const QList<QList<int>> expected{{10000, 101},
                                     {10000, 101, 1},
                                     {10000, 101, 1},
                                     {10000, 101, 1, 202},
                                     {10000, 101, 1, 202, 205}};
    // The third step equals the second because 101 is rewritten in its place. The default scheme
    // has the highest code but was not edited, so it causes no step of its own.
    QCOMPARE(steps, expected);
    for (const ConfigAlarm &a : config()->getConfigAlarmList())
        QCOMPARE(a.configSoundMode, a.soundMode);
    QCOMPARE(config()->curConfigAlarm(205), scheme(205, 0, 2, true));
    QCOMPARE(config()->curConfigAlarm(101), scheme(101, 1, 1));
    QCOMPARE(config()->curConfigAlarm(202), scheme(202));
    QCOMPARE(config()->curConfigAlarm(10000), ConfigAlarm());
}

void tst_Alarmwidget::tenRowsThenRestoreDefault()
{
    Alarmwidget table;
    table.reloadAlarmScheme();
    // Measured while only the default row is in use, as the base for the height checks below.
    const int initHeight = areaHeight(table);
    QSignalSpy heights(&table, &Alarmwidget::setAddHigth);
    auto *add = cell<QPushButton>(table, QStringLiteral("pushButtonAddScheme"));
    // Deliberately unsorted: slots are filled in the order of picking, so 206 takes slot 1
    // although its code is higher than the others.
    const QList<int> codes{206, 1, 101, 2, 102, 201, 202, 203, 204, 205};
    for (int i = 0; i < codes.size(); ++i) {
        pick(table, codes.at(i));
        // A failure inside pick() doesn't end this function, so the loop stops here instead of
        // going on with a picker in an unknown state.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(slotTitle(table, i + 1), typeName(codes.at(i)));
        // The button stays enabled through the ninth row. At i = 9 the tenth slot is taken and it
        // must be disabled.
        QCOMPARE(add->isEnabled(), i < codes.size() - 1);
    }
    QCOMPARE(heights.count(), 10);
    // The signal carries the change in height, not the total: one row height for an added row and
    // the same amount negative for a removed one.
    QCOMPARE(heights.last().first().toInt(), Alarmwidget::kRowHeight);
    QCOMPARE(areaHeight(table), initHeight + 10 * Alarmwidget::kRowHeight);
    // A new row starts reset.
    QCOMPARE(shown(table, 10, 205), scheme(205));
    QCOMPARE(cell<QLabel>(table, QStringLiteral("labelAlarmMessage_11"))->text(), AppLanguageTr::translate("TK_AlarmMessage"));

    QTest::mouseClick(cell<QPushButton>(table, QStringLiteral("pushButtonSubScheme_4")), Qt::LeftButton);
    QVERIFY(add->isEnabled());
    QCOMPARE(heights.last().first().toInt(), -Alarmwidget::kRowHeight);
    QCOMPARE(areaHeight(table), initHeight + 9 * Alarmwidget::kRowHeight);
    // Takes the slot just freed, which makes ten rows again and disables the button once more.
    pick(table, 301);
    QVERIFY(!add->isEnabled());

    table.saveAlarmScheme();
    // Ten scheme rows and the default.
    QCOMPARE(config()->getConfigAlarmList().size(), 11);
    cell<QCheckBox>(table, QStringLiteral("checkBoxFlickerWidget"))->setChecked(false);
    table.restoreDefaultScheme();
    QCOMPARE(config()->getConfigAlarmList(), QList<ConfigAlarm>{ConfigAlarm()});
    QVERIFY(add->isEnabled());
    QCOMPARE(areaHeight(table), initHeight);
    QCOMPARE(shown(table, 0, 10000), ConfigAlarm());
    for (int slot = 1; slot <= Alarmwidget::kSlotCount; ++slot) {
        QVERIFY(!slotInUse(table, slot));
        QVERIFY(cell<QLabel>(table, slotName("labelScheme", slot))->isHidden());
        QVERIFY(cell<QLabel>(table, rowName("LabelAlarmSound", slot))->isHidden());
    }
    QVERIFY(!cell<QLabel>(table, QStringLiteral("LabelAlarmSound"))->isHidden());
}

void tst_Alarmwidget::freedSlotTakesTheNextScheme()
{
    QVERIFY(config()->setConfigAlarmList({ConfigAlarm(), scheme(1), scheme(2, 1), scheme(101, 2), scheme(102),
                                          scheme(201, 0, 1)}));
    Alarmwidget table;
    table.reloadAlarmScheme();
    // Slot 3 holds 101. Slots 4 and 5 stay in use below the gap, so the next pick shows whether
    // the gap is filled or a sixth row is started.
    QTest::mouseClick(cell<QPushButton>(table, QStringLiteral("pushButtonSubScheme_3")), Qt::LeftButton);
    QVERIFY(!slotInUse(table, 3));
    QVERIFY(cell<QLabel>(table, QStringLiteral("labelScheme_3"))->isHidden());

    pick(table, 205);
    QVERIFY(slotInUse(table, 3));
    QCOMPARE(slotTitle(table, 3), typeName(205));
    QCOMPARE(shown(table, 3, 205), scheme(205));
    // The rows below stayed where they were.
    QCOMPARE(slotTitle(table, 4), typeName(102));
    QCOMPARE(shown(table, 5, 201), scheme(201, 0, 1));
    QVERIFY(!slotInUse(table, 6));

    table.saveAlarmScheme();
    // Slots and storage order differ: 205 sits in slot 3 on screen but is appended to the stored
    // list, while the schemes that stayed keep their order.
    QCOMPARE(storedCodes(), (QList<int>{10000, 1, 2, 102, 201, 205}));
}

void tst_Alarmwidget::schemesBeyondTheTenthStayStored()
{
    const QList<int> codes{1, 2, 101, 102, 201, 202, 203, 204, 205, 206, 301};
    QList<ConfigAlarm> stored{ConfigAlarm()};
    // Neighbouring schemes get different values, so a row showing its neighbour's scheme would be
    // noticed. Code 1 (i = 0) gets message 0, sound 1 and maximise. Code 301 (i = 10) gets message
    // 1, sound 2 and maximise.
    for (int i = 0; i < codes.size(); ++i)
        stored << scheme(codes.at(i), i % 3, (i + 1) % 3, i % 2 == 0, i % 2 == 1);
    QVERIFY(config()->setConfigAlarmList(stored));

    Alarmwidget table;
    table.reloadAlarmScheme();
    for (int slot = 1; slot <= Alarmwidget::kSlotCount; ++slot) {
        QCOMPARE(slotTitle(table, slot), typeName(codes.at(slot - 1)));
        // The stored list starts with the default, so slot k is at index k there but at k - 1 in
        // codes.
        QCOMPARE(shown(table, slot, codes.at(slot - 1)), stored.at(slot));
    }
    QVERIFY(!cell<QPushButton>(table, QStringLiteral("pushButtonAddScheme"))->isEnabled());

    // A save writes the rows and leaves the eleventh as it is.
    cell<QCheckBox>(table, QStringLiteral("checkBoxDelayWidget_2"))->setChecked(true);
    table.saveAlarmScheme();
    QList<ConfigAlarm> expected = stored;
    // The box with suffix "_2" belongs to row 1, hence index 1 and code 1.
    expected[1].delayWidget = true;
    QCOMPARE(config()->getConfigAlarmList(), expected);

    // Once a row is freed and saved, the next reload shows the eleventh.
    QTest::mouseClick(cell<QPushButton>(table, QStringLiteral("pushButtonSubScheme_2")), Qt::LeftButton);
    table.saveAlarmScheme();
    // On a remove button the suffix "_2" means slot 2, so this time index 2 goes, which is code 2.
    // The remaining nine rows leave the tenth slot to 301 after the reload.
    expected.removeAt(2);
    QCOMPARE(config()->getConfigAlarmList(), expected);
    table.reloadAlarmScheme();
    QCOMPARE(slotTitle(table, 10), typeName(301));
    QCOMPARE(shown(table, 10, 301), stored.last());

    // Restoring the default drops every stored scheme, rows or not.
    QVERIFY(config()->setConfigAlarm(scheme(302)));
    table.restoreDefaultScheme();
    QCOMPARE(config()->getConfigAlarmList(), QList<ConfigAlarm>{ConfigAlarm()});
}

void tst_Alarmwidget::soundHotKey_data()
{
    QTest::addColumn<int>("ownSound");     // -1: the latest alarm's type has no scheme
    QTest::addColumn<int>("defaultSound");
    QTest::addColumn<int>("target");
    // The scheme of the latest alarm's type decides if there is one, otherwise the default does. A
    // stored sound of 0 turns into 1 (speech), and 1 or 2 turns into 0. In this row the default is
    // 2, which would give 0, so the target 1 proves that the own scheme was used.
    QTest::newRow("own scheme silent") << 0 << 2 << 1;
    QTest::newRow("own scheme speech") << 1 << 0 << 0;
    QTest::newRow("own scheme buzzer") << 2 << 0 << 0;
    QTest::newRow("default silent") << -1 << 0 << 1;
    QTest::newRow("default buzzer") << -1 << 2 << 0;
}

void tst_Alarmwidget::soundHotKey()
{
    QFETCH(int, ownSound);
    QFETCH(int, defaultSound);
    QFETCH(int, target);
    // 202 takes slot 1 as a bystander, and 201 takes slot 2 only if it has a scheme. Their sound
    // boxes therefore end in "_2" and "_3".
    QList<ConfigAlarm> stored{scheme(10000, 0, defaultSound), scheme(202, 0, 2)};
    if (ownSound >= 0)
        stored << scheme(201, 1, ownSound);
    QVERIFY(config()->setConfigAlarmList(stored));
    config()->setCurAlarmType(201);
    Alarmwidget table;
    table.reloadAlarmScheme();
    auto *defaultSoundBox = cell<QComboBox>(table, QStringLiteral("comboBoxAlarmSound"));
    auto *ownSoundBox = cell<QComboBox>(table, QStringLiteral("comboBoxAlarmSound_3"));
    auto *otherSoundBox = cell<QComboBox>(table, QStringLiteral("comboBoxAlarmSound_2"));

    // Pressed twice: the target follows what is stored, which only a save changes.
    for (int press = 0; press < 2; ++press) {
        // Changes the boxes on screen only. A target worked out from the boxes would flip back on
        // the second press.
        table.switchCurAlarmSound();
        QCOMPARE(defaultSoundBox->currentIndex(), target);
        QCOMPARE(cell<QLabel>(table, QStringLiteral("LabelAlarmSound"))->text(), defaultSoundBox->currentText());
        // Without a scheme for 201 its slot is unused, and the box must stay at 0.
        QCOMPARE(ownSoundBox->currentIndex(), ownSound >= 0 ? target : 0);
        QCOMPARE(otherSoundBox->currentIndex(), 2);
        QCOMPARE(config()->getConfigAlarmList(), stored);
    }
    table.saveAlarmScheme();
    QCOMPARE(config()->curConfigAlarm(10000).soundMode, target);
    // Holds for the rows without a scheme for 201 as well: the lookup then has to give the default
    // scheme, which was saved with the target.
    QCOMPARE(config()->curConfigAlarm(201).soundMode, target);
}

void tst_Alarmwidget::valueEditorsOpenAndClose()
{
    // Fills the ten slots, each with message 1 and sound 2, so that editors can be tried in the
    // first and the last row.
    QList<ConfigAlarm> stored{ConfigAlarm()};
    for (int code : {1, 2, 101, 102, 201, 202, 203, 204, 205, 206})
        stored << scheme(code, 1, 2);
    QVERIFY(config()->setConfigAlarmList(stored));
    Alarmwidget table;
    table.reloadAlarmScheme();
    table.show();
    table.activateWindow();
    // Keyboard focus needs an active window. Without this wait the hasFocus() checks below could
    // time out.
    QVERIFY(QTest::qWaitForWindowActive(&table));
    // Frees slot 5, so the final loop can also check that closing the editors doesn't bring back
    // the labels of an unused row.
    QTest::mouseClick(cell<QPushButton>(table, QStringLiteral("pushButtonSubScheme_5")), Qt::LeftButton);

    auto *tenthLabel = cell<QLabel>(table, QStringLiteral("LabelAlarmSound_11"));
    auto *tenthBox = cell<QComboBox>(table, QStringLiteral("comboBoxAlarmSound_11"));
    QCOMPARE(tenthLabel->text(), AppLanguageTr::translate("TK_Buzzer"));
    QTest::mouseClick(tenthLabel, Qt::LeftButton);
    // A click on the label swaps it for the combo box, and closing swaps them back, so only one of
    // the two is visible at a time.
    QVERIFY(tenthBox->isVisible());
    QVERIFY(tenthLabel->isHidden());
    QTRY_VERIFY(tenthBox->hasFocus());

    // The default message cell opened next takes the focus and stays open.
    auto *defaultLabel = cell<QLabel>(table, QStringLiteral("labelAlarmMessage"));
    auto *defaultBox = cell<QComboBox>(table, QStringLiteral("comboBoxAlarmMessage"));
    QTest::mouseClick(defaultLabel, Qt::LeftButton);
    QTRY_VERIFY(defaultBox->hasFocus());
    // Closes the editors that don't have the focus. The sound box of the tenth row lost it to the
    // message box and goes, while the message box stays.
    table.closeValueEditors();
    QVERIFY(defaultBox->isVisible());
    QVERIFY(tenthBox->isHidden());
    QVERIFY(tenthLabel->isVisible());
    // Changed while the editor is open. The label has to show the new text once the editor closes.
    defaultBox->setCurrentIndex(2);

    // A press elsewhere closes every editor without focus.
    cell<QCheckBox>(table, QStringLiteral("checkBoxMaxWidget_3"))->setFocus();
    QTRY_VERIFY(!defaultBox->hasFocus());
    table.closeValueEditors();
    QVERIFY(defaultBox->isHidden());
    QVERIFY(defaultLabel->isVisible());
    QCOMPARE(defaultLabel->text(), AppLanguageTr::translate("TK_IgnoreAlarmMessages"));
    // Row 0 is the default row and row 5 the freed slot, where the label and the box must both be
    // hidden.
    for (int row = 0; row <= Alarmwidget::kSlotCount; ++row) {
        for (const char *box : {"comboBoxAlarmMessage", "comboBoxAlarmSound"})
            QVERIFY(cell<QComboBox>(table, rowName(box, row))->isHidden());
        for (const char *label : {"labelAlarmMessage", "LabelAlarmSound"})
            QCOMPARE(cell<QLabel>(table, rowName(label, row))->isVisible(), row != 5);
    }
}

void tst_Alarmwidget::languageChangeKeepsSelections()
{
    // The two schemes take slots 1 and 2, which leaves slots 3 to 10 unused for the hidden-row
    // checks below.
    QVERIFY(config()->setConfigAlarmList({scheme(10000, 2, 1), scheme(201, 1, 2), scheme(301)}));
    Alarmwidget table;
    table.reloadAlarmScheme();
    table.show();

    AppTranslationHelper::instance()->changeAppTranslation(QLocale::Chinese);
    QTRY_COMPARE(cell<QLabel>(table, QStringLiteral("labelDefault"))->text(), AppLanguageTr::translate("TK_Default"));
    // Makes sure that a Chinese text was really loaded. If the lookup still returned the English
    // word, the comparison above would pass without proving anything.
    QVERIFY(AppLanguageTr::translate("TK_Default") != QStringLiteral("Default"));
    QCOMPARE(cell<QLabel>(table, QStringLiteral("labelFlickerWidget"))->text(), AppLanguageTr::translate("TK_FlickerWidget"));
    QCOMPARE(table.findChild<QLabel *>(QStringLiteral("labelAlarmSetting"))->text(),
             AppLanguageTr::translate("TK_AlarmNotification"));
    QCOMPARE(slotTitle(table, 1), typeName(201));
    QCOMPARE(shown(table, 0, 10000), scheme(10000, 2, 1));
    QCOMPARE(shown(table, 1, 201), scheme(201, 1, 2));
    QCOMPARE(cell<QLabel>(table, QStringLiteral("labelAlarmMessage_2"))->text(), AppLanguageTr::translate("TK_AlarmQuantity"));
    QCOMPARE(cell<QLabel>(table, QStringLiteral("LabelAlarmSound_2"))->text(), AppLanguageTr::translate("TK_Buzzer"));
    // This box belongs to unused slot 3. Its entries must be translated too, or the next scheme
    // added there would offer the old language.
    QCOMPARE(cell<QComboBox>(table, QStringLiteral("comboBoxAlarmSound_4"))->itemText(1), AppLanguageTr::translate("TK_Speech"));
    // Retranslating must not make the widgets of unused rows appear.
    for (int slot = 3; slot <= Alarmwidget::kSlotCount; ++slot) {
        QVERIFY(cell<QLabel>(table, slotName("labelScheme", slot))->isHidden());
        QVERIFY(cell<QLabel>(table, rowName("labelAlarmMessage", slot))->isHidden());
        QVERIFY(cell<QCheckBox>(table, rowName("checkBoxFlickerWidget", slot))->isHidden());
    }
    AppTranslationHelper::instance()->changeAppTranslation(QLocale::English);
    QTRY_COMPARE(cell<QLabel>(table, QStringLiteral("labelDefault"))->text(), QStringLiteral("Default"));
}

// Last, since the skin stays applied: the table and its picker as PNG files
// under <build>/gallery/ to look at.
void tst_Alarmwidget::galleryWithTheSkin()
{
    AppStyleHelper::setStyle(0);
    QVERIFY(config()->setConfigAlarmList({ConfigAlarm(), scheme(201, 1, 1, true, true), scheme(401, 0, 2), scheme(601, 2)}));
    QWidget page;
    page.resize(1000, 420);
    // Owned by the page and destroyed with it. The picker is in turn a child of the table, so
    // neither is deleted here.
    auto *table = new Alarmwidget(&page);
    table->setObjectName(QStringLiteral("widgetAlarmSeting"));
    table->reloadAlarmScheme();
    table->resize(980, 400);
    // Has to come before the click. Nothing in this function calls show(), and the picker can only
    // be visible once the page around it is.
    QVERIFY(KelvaneTest::renderToGallery(&page, QStringLiteral("alarmwidget")));

    QTest::mouseClick(cell<QPushButton>(*table, QStringLiteral("pushButtonAddScheme")), Qt::LeftButton);
    auto *picker = table->findChild<AlarmTypeWidget *>();
    QVERIFY(picker->isVisible());
    picker->findChild<QComboBox *>(QStringLiteral("comboBoxAlarmType"))->setCurrentIndex(2);
    QVERIFY(KelvaneTest::renderToGallery(picker, QStringLiteral("alarmtypewidget")));

    AppTranslationHelper::instance()->changeAppTranslation(QLocale::Chinese);
    AppTranslationHelper::instance()->setFontTypeByLanguage(QLocale::Chinese);
    // Waits for the labels to change before rendering, so that the pictures don't show the old
    // language.
    QTRY_COMPARE(cell<QLabel>(*table, QStringLiteral("labelDefault"))->text(), AppLanguageTr::translate("TK_Default"));
    QVERIFY(KelvaneTest::renderToGallery(&page, QStringLiteral("alarmwidget-zh")));
    QVERIFY(KelvaneTest::renderToGallery(picker, QStringLiteral("alarmtypewidget-zh")));
    // Text and font are switched by separate calls, so both have to be set back.
    AppTranslationHelper::instance()->changeAppTranslation(QLocale::English);
    AppTranslationHelper::instance()->setFontTypeByLanguage(QLocale::English);
}

// Supplies main() with a QApplication, which the widgets need. The class is declared in this
// source file, so its moc output is included below.
QTEST_MAIN(tst_Alarmwidget)
#include "tst_alarmwidget.moc"
