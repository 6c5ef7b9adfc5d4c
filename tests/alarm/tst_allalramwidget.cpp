// The alarm search page against the simulator: opened from a map with two
// channels, the channel selector's limit and its organisations, the device
// name check, the widgets each class shows, the searches refused for want of
// a sub-type or a channel, the person types and a change of language.

#include "alarm/lists/alarmsearchwidget.h"
#include "alarm/allalramwidget.h"
#include "alarm/lists/comparealarm.h"
#include "alarm/lists/licenseplatealmretrieval.h"
#include "alarm/lists/maskalarm.h"
#include "alarm/models/alarmrowmodel.h"
#include "alarm/lists/overtemperaturealarm.h"
#include "alarmtesthelpers.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/widgets/zncheckboxcombobox.h"
#include "clientlib/widgets/zncomboboxwithtree.h"
#include "clientlib/core/datetimeformat.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/zntreeview.h"
#include "dm/devicerecords.h"
#include "sim/handlers/device/devicecollections.h"
#include "sim/store/simtable.h"
#include "tests/support/calendarpopup.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>
#include <memory>
#include <QtWidgets/QAction>
#include "clientlib/core/pluginmanage.h"
#include <QtCore/QScopeGuard>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QStyleOptionComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>

namespace {
// Cameras added to the demo so that the selector holds more than 100 nodes.
constexpr int kExtraCameras = 70;
} // namespace

namespace {
// Which condition searchRefused() clears before it presses the search button.
enum class Emptied { SubTypes, Channels };

// The time range of the last search of the class's list.
QString searchedRange(AllAlramWidget &page, int alarmClass)
{
    // Each class keeps its last condition in a list of its own. A class outside 1 to 7 gives an
    // empty string, which the callers read as "not searched yet".
    switch (alarmClass) {
    case 1: return page.serverList()->searchCondition().timeRange;
    case 2: return page.deviceList()->searchCondition().timeRange;
    case 3: return page.channelList()->searchCondition().timeRange;
    case 4: return page.compareList()->searchCondition().timeRange;
    case 5: return page.overTemperatureList()->searchCondition().timeRange;
    case 6: return page.plateList()->searchCondition().timeRange;
    case 7: return page.maskList()->searchCondition().timeRange;
    default: return QString();
    }
}
} // namespace

// Lets the enum be a column of searchRefused_data(). The macro has to stand at global scope, so it
// comes after the unnamed namespace has closed.
Q_DECLARE_METATYPE(Emptied)

class tst_AllAlramWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs these slots in the order declared, with initTestCase() first and
    // cleanupTestCase() last. A slot ending in _data fills the table for the test of the same
    // name, which then runs once for each row.
    void initTestCase();
    void cleanupTestCase();
    void openedFromAMapBeforeTheFirstShow();
    void channelSelectorLimit_data();
    void channelSelectorLimit();
    void longDeviceNameIsRefusedBeforeSearching();
    void widgetsOfEachClass_data();
    void widgetsOfEachClass();
    void processStatesShownWhole_data();
    void processStatesShownWhole();
    void conditionsShownWhole_data();
    void conditionsShownWhole();
    void searchRefused_data();
    void searchRefused();
    void personType_data();
    void personType();
    void plateListFollowsTheLibraryTheFilterShows();
    void languageChangeRetranslatesTheConditions();
    void rangeFromTheCalendarPlugin();

private:
    QString messageShown(QWidget *page) const;
    QVector<NODE> channelNodes(ZNTreeView *tree) const;

    // One simulator and one signed-in session serve the whole run. Each test makes its own page,
    // but a change to the store or the session stays for the tests after it.
    std::unique_ptr<SimFixture> m_fixture;
};

void tst_AllAlramWidget::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    // The cameras go into the store before signIn(), so a device list fetched by the session from
    // then on already holds them.
    m_fixture->sim().runTables([&](SimTables &store) {
        auto &devices = store.table<TelvarDevice>(simcollection::kDevice);
        auto &channels = store.table<TelvarChannel>(simcollection::kChannel);
        // The extra cameras are copies of the first device of type 1 and of one of its channels.
        // Both results are dereferenced unchecked, so the demo data must hold such a device with
        // at least one channel.
        const TelvarDevice model = *devices.findFirst([](const TelvarDevice &d) { return d.get_device_type_id() == 1; });
        const TelvarChannel modelChannel =
                *channels.findFirst([&](const TelvarChannel &c) { return c.get_device_id() == model.get_id(); });
        // One transaction covers the 70 devices and their 70 channels.
        store.transaction([&] {
            for (int i = 0; i < kExtraCameras; ++i) {
                TelvarDevice d = model;
                // The copy must not keep the model's id. The channel below reads d.get_id() after
                // the insert, so the device has to be inserted first and gets its new id there.
                d.id = telvar::kUnsetInt;
                // The uids are built from the counter to stay distinct: i = 0 gives "extra-cam-0"
                // and the channel "extra-cam-0_001".
                d.device_uid = QStringLiteral("extra-cam-%1").arg(i).toStdString();
                d.device_name = QStringLiteral("Extra %1").arg(i).toStdString();
                devices.insert(d);
                TelvarChannel c = modelChannel;
                c.id = telvar::kUnsetInt;
                c.device_id = d.get_id();
                c.channel_uid = d.device_uid + "_001";
                c.channel_name = d.device_name;
                channels.insert(c);
            }
        });
    });
    QVERIFY(m_fixture->signIn());
}

void tst_AllAlramWidget::cleanupTestCase()
{
    // Ends the simulator while the application object still exists, not when the test object is
    // destroyed.
    m_fixture.reset();
}

// Gives the text of the last message box found under the page, or an empty string when there is
// none, and schedules the boxes for deletion. Tests also call it just to drop messages that came
// up before the step they check.
QString tst_AllAlramWidget::messageShown(QWidget *page) const
{
    QString text;
    for (auto *box : page->findChildren<ZNMessageBoxFlowDownWidget *>()) {
        text = box->text();
        // The box goes only when control returns to the event loop; until then findChildren()
        // still finds it.
        box->deleteLater();
    }
    return text;
}

// Filters the tree's nodes down to the two types that stand for a channel, in the order the tree
// gives them. Organisations and other nodes are left out, so the size is a count of channels.
QVector<NODE> tst_AllAlramWidget::channelNodes(ZNTreeView *tree) const
{
    QVector<NODE> all, channels;
    tree->getAllItemData(all);
    for (const NODE &n : all) {
        if (n.type == NodeTypeChannel || n.type == NodeTypeCamera)
            channels << n;
    }
    return channels;
}

// Hands the page its parameters before it has ever been shown, then checks that the first search
// uses them: the class, exactly the two channels and the default time range.
void tst_AllAlramWidget::openedFromAMapBeforeTheFirstShow()
{
    AllAlramWidget page;
    QVector<NODE> nodes;
    DeviceTreeNodes::organizeDevicesNodes(nodes, SessionDevices::getCurUserDevices(),
                                          SessionDevices::getCurUserChannels());
    QVector<NODE> cameras;
    for (const NODE &n : nodes) {
        if (n.type == NodeTypeCamera || n.type == NodeTypeChannel)
            cameras << n;
    }
    // With more than two cameras at hand, a page that ignored the parameters and kept every
    // channel would not pass for one that took the two.
    QVERIFY(cameras.size() > 2);
    const int first = cameras.at(0).id, second = cameras.at(1).id;
    // "type" carries the alarm class, here 3 for channel alarms. Each channel goes in with its id
    // as both key and value.
    ParamMap params;
    params.insert(QStringLiteral("type"), QStringLiteral("3"));
    params.insert(QString::number(first), QString::number(first));
    params.insert(QString::number(second), QString::number(second));
    page.processSpecialParam(params);
    // Taken before the page is shown, as the reference for the end of the range it fills in.
    const QDateTime opened = QDateTime::currentDateTime();
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTRY_COMPARE(page.currentAlarmClass(), 3);
    // The range stays empty until the list has been given a search, so the condition is copied
    // only after this wait.
    QTRY_VERIFY(!page.channelList()->searchCondition().timeRange.isEmpty());
    const GeneralAlarmSearchCondition condition = page.channelList()->searchCondition();
    // Exactly the two channels, in the order of their ids as parameter keys.
    QStringList expected;
    for (const QString &key : params.keys()) {
        if (key != QLatin1String("type"))
            expected << QString::fromStdString(SessionDevices::getChannelById(key.toInt())->get_channel_uid());
    }
    QCOMPARE(condition.channelUidList, expected);
    // Counts ticks over the whole tree, organisations included, so a ticked parent would also
    // break the count of two.
    int ticked = 0;
    QVector<NODE> all;
    page.channelTree()->getAllItemData(all);
    for (const NODE &n : all)
        ticked += n.checked ? 1 : 0;
    QCOMPARE(ticked, 2);
    // From seven days ago at midnight to now.
    const QString format = DateTimeFormat::chosen(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // A range is one string, "start~end", with both times in the format the program has chosen.
    const QStringList range = condition.timeRange.split(QLatin1Char('~'));
    QCOMPARE(range.size(), 2);
    // Opened on the 10th at any hour, the range starts on the 3rd at 00:00:00.
    QCOMPARE(QDateTime::fromString(range.at(0), format), QDateTime(QDate::currentDate().addDays(-7), QTime(0, 0)));
    // The end is the moment the page filled the range in, a little after `opened`; five seconds
    // either way allow for a slow start.
    QVERIFY(qAbs(QDateTime::fromString(range.at(1), format).secsTo(opened)) <= 5);
    // Nobody picked a sub-type, yet the search must still name the alarm types it wants.
    QVERIFY(condition.alarmTypeList.size() > 0);
}

void tst_AllAlramWidget::channelSelectorLimit_data()
{
    QTest::addColumn<int>("ticked"); // -1: every node
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("uids");
    // 64 is the largest partial choice accepted. One more is refused, and the result list then
    // stays empty instead of holding the first 64.
    QTest::newRow("64 channels") << 64 << true << 64;
    QTest::newRow("65 channels") << 65 << false << 0;
    // Full selection is no partial choice: it passes although it exceeds 64 channels, and the
    // empty uid list stands for all channels.
    QTest::newRow("every node: all channels") << -1 << true << 0;
}

void tst_AllAlramWidget::channelSelectorLimit()
{
    QFETCH(int, ticked);
    QFETCH(bool, accepted);
    QFETCH(int, uids);
    AllAlramWidget page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    ZNTreeView *tree = page.channelTree();
    QVector<NODE> all;
    tree->getAllItemData(all);
    // The 65-channel row needs enough channels to tick, and "every node" must lie well above the
    // limit to prove that it is exempt. The failure text gives the number of nodes of any type.
    QVERIFY2(channelNodes(tree).size() >= 100, qPrintable(QString::number(all.size())));
    // For -1 the tree is left as the page shows it, so that row also relies on a new page starting
    // with every node ticked.
    if (ticked >= 0) {
        for (NODE &n : all)
            n.checked = false;
        // The untouched tree has ticks of its own; they are cleared first so that the count is
        // exactly the row's.
        tree->updateItemCheckData(all);
        QVector<NODE> chosen = channelNodes(tree).mid(0, ticked);
        // mid() returns fewer nodes without complaint when the tree is too short, which would turn
        // the 65 row into a smaller choice.
        QCOMPARE(chosen.size(), ticked);
        tree->setChecked(chosen);
    }
    // Drops messages from opening the page, so the last check reads only what the collecting call
    // shows.
    messageShown(&page);
    QStringList result;
    QCOMPARE(page.collectCheckedChannelUids(result), accepted);
    QCOMPARE(result.size(), uids);
    QCOMPARE(messageShown(&page), accepted ? QString() : AppLanguageTr::translate("TK_SelectTooMore"));
}

// Tries both sides of the limit: 21 characters are refused and 20 are searched for.
void tst_AllAlramWidget::longDeviceNameIsRefusedBeforeSearching()
{
    AllAlramWidget page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // The first search must be over before the clicks, or its condition could be mistaken for
    // theirs.
    QTRY_VERIFY(!page.deviceList()->searchCondition().timeRange.isEmpty());
    auto *name = page.findChild<QLineEdit *>(QStringLiteral("lineEditDevName"));
    name->setText(QString(21, QLatin1Char('a')));
    page.findChild<QPushButton *>(QStringLiteral("pushButtonSearch"))->click();
    // A refusal empties the field and explains itself in the placeholder, which is visible only
    // while the field has no text.
    QVERIFY(name->text().isEmpty());
    QVERIFY(!name->placeholderText().isEmpty());
    // The list's condition still has no name, so the refused click started no search with the 21
    // characters.
    QVERIFY(page.deviceList()->searchCondition().devName.isEmpty());
    name->setText(QString(20, QLatin1Char('a')));
    page.findChild<QPushButton *>(QStringLiteral("pushButtonSearch"))->click();
    // Compared without waiting: the condition has to be in place by the time click() returns.
    QCOMPARE(page.deviceList()->searchCondition().devName, QString(20, QLatin1Char('a')));
}

void tst_AllAlramWidget::widgetsOfEachClass_data()
{
    QTest::addColumn<int>("alarmClass");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("hidden");
    // The widgets that come and go with the class. Each row names the shown ones and rest()
    // derives the hidden ones, so a widget added here is checked in every row.
    const QStringList all{"comboBoxPerson", "comboBoxPlate", "lineEditDevName", "toolButton", "pushButtonExport"};
    auto rest = [&](const QStringList &shown) {
        QStringList hidden = all;
        for (const QString &s : shown)
            hidden.removeAll(s);
        return hidden;
    };
    QTest::newRow("server") << 1 << "pageServerAlarm" << QStringList{"lineEditDevName"} << rest({"lineEditDevName"});
    QTest::newRow("channel") << 3 << "pageChannelAlarm" << QStringList{"toolButton"} << rest({"toolButton"});
    QTest::newRow("comparison") << 4 << "pageCompareAlarm" << QStringList{"comboBoxPerson"} << rest({"comboBoxPerson"});
    // The only row that shows the export button.
    QTest::newRow("over-temperature") << 5 << "pageAlarmOverTemp" << QStringList{"toolButton", "pushButtonExport"}
                                      << rest({"toolButton", "pushButtonExport"});
    QTest::newRow("licence plate") << 6 << "pageLicensePlateAlarm" << QStringList{"comboBoxPlate"}
                                   << rest({"comboBoxPlate"});
    QTest::newRow("without mask") << 7 << "pageMaskAlarm" << QStringList{"toolButton"} << rest({"toolButton"});
}

void tst_AllAlramWidget::widgetsOfEachClass()
{
    QFETCH(int, alarmClass);
    QFETCH(QString, list);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, hidden);
    AllAlramWidget page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *classes = page.findChild<QComboBox *>(QStringLiteral("comboBoxAlramType"));
    auto *search = page.findChild<QPushButton *>(QStringLiteral("pushButtonSearch"));
    // A list may have left the button disabled; choosing a class enables it again.
    search->setEnabled(false);
    // The class box order: device, channel, server, over-temperature, comparison, mask, plate.
    QCOMPARE(classes->itemData(0).toInt(), 2);
    QCOMPARE(classes->itemData(1).toInt(), 3);
    QCOMPARE(classes->itemData(2).toInt(), 1);
    // Classes are found by their item data, never by position: class 1 sits at index 2, for
    // example.
    classes->setCurrentIndex(classes->findData(alarmClass));
    QCOMPARE(page.currentAlarmClass(), alarmClass);
    auto *stack = page.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    QCOMPARE(stack->currentWidget()->objectName(), list);
    // isVisible() also depends on the parents, so these checks mean something only once the window
    // has been exposed.
    for (const QString &name : shown)
        QVERIFY2(page.findChild<QWidget *>(name)->isVisible(), qPrintable(name));
    for (const QString &name : hidden)
        QVERIFY2(!page.findChild<QWidget *>(name)->isVisible(), qPrintable(name));
    // Choosing the class searched its list over the page's range, and the
    // button is enabled once that search ends.
    const QString range = page.findChild<QLineEdit *>(QStringLiteral("lineEditTime"))->text();
    // An empty range would equal that of a list never searched, and the wait below would pass at
    // once.
    QVERIFY(!range.isEmpty());
    QTRY_COMPARE(searchedRange(page, alarmClass), range);
    QTRY_VERIFY(search->isEnabled());
}


namespace {
// The search page made and shown at a window's width in a language, the
// program in English again when it goes.
struct ShownPage
{
    // The language is set before the page is made, so the page is built in it and not retranslated
    // afterwards.
    ShownPage(int language, int width)
    {
        AppTranslationHelper::instance()->changeAppTranslation(QLocale::Language(language));
        page.reset(new AllAlramWidget);
        page->resize(width, 800);
        page->show();
    }
    // The page goes first, so it does not have to follow the switch back to English. As a
    // destructor this also runs when a failed check returns early from the test.
    ~ShownPage()
    {
        page.reset();
        AppTranslationHelper::instance()->changeAppTranslation(QLocale::English);
    }
    std::unique_ptr<AllAlramWidget> page;
};

// The rows shared by the two layout tests. The language travels as an int and is cast back in
// ShownPage, so the enum needs no meta-type registration here.
void languagesAndWidths()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("width");
    QTest::newRow("English, 1920") << int(QLocale::English) << 1920;
    QTest::newRow("English, 1600") << int(QLocale::English) << 1600;
    QTest::newRow("English, 1366") << int(QLocale::English) << 1366;
    QTest::newRow("Chinese, 1366") << int(QLocale::Chinese) << 1366;
    QTest::newRow("English, 1280") << int(QLocale::English) << 1280;
    QTest::newRow("Chinese, 1280") << int(QLocale::Chinese) << 1280;
}
} // namespace

void tst_AllAlramWidget::processStatesShownWhole_data()
{
    languagesAndWidths();
}

void tst_AllAlramWidget::processStatesShownWhole()
{
    // Every state the box offers fits its field ("Untreated" showed "Untre").
    QFETCH(int, language);
    QFETCH(int, width);
    ShownPage shownPage(language, width);
    AllAlramWidget &page = *shownPage.page;
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *classes = page.findChild<QComboBox *>(QStringLiteral("comboBoxAlramType"));
    auto *status = page.findChild<QComboBox *>(QStringLiteral("comboBoxProStatus"));
    // One page runs through the classes, so a width left over from the class before would show up
    // as well.
    for (int alarmClass : {2, 3, 6}) {
        classes->setCurrentIndex(classes->findData(alarmClass));
        // Choosing a class can change the layout; it has to be applied before the field is
        // measured.
        QCoreApplication::processEvents();
        QStyleOptionComboBox option;
        // initFrom() copies what any widget has, such as rectangle and state. `editable` belongs
        // to the combo box option and must be set by hand.
        option.initFrom(status);
        option.editable = status->isEditable();
        // The style's edit field is the part left for text beside the arrow and the frame; the
        // box's full width would let a cut text pass.
        const QRect field = status->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                           QStyle::SC_ComboBoxEditField, status);
        // An empty box would pass the loop below without comparing anything.
        QVERIFY(status->count() > 1);
        for (int i = 0; i < status->count(); ++i) {
            // Both sides are in pixels, in the box's own font: a text of 60 px needs a field of at
            // least 60.
            const int text = status->fontMetrics().horizontalAdvance(status->itemText(i));
            QVERIFY2(text <= field.width(), qPrintable(QStringLiteral("class %1: %2 needs %3, field %4")
                                                               .arg(alarmClass)
                                                               .arg(status->itemText(i))
                                                               .arg(text)
                                                               .arg(field.width())));
        }
    }
}

void tst_AllAlramWidget::conditionsShownWhole_data()
{
    languagesAndWidths();
}

// For each class, measures the visible condition widgets and checks three things: they stay inside
// the page, labels and buttons are not cut, and no two overlap.
void tst_AllAlramWidget::conditionsShownWhole()
{
    // At a 1,280 px window the channel alarms' conditions and the buttons
    // did not fit one row: "Alarm type" and "Search" were cut and the
    // "Channels" label lay over the time.
    QFETCH(int, language);
    QFETCH(int, width);
    ShownPage shownPage(language, width);
    AllAlramWidget &page = *shownPage.page;
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *classes = page.findChild<QComboBox *>(QStringLiteral("comboBoxAlramType"));
    // Object names of the widgets that share the condition area. One that is missing fails the
    // test, while one that is hidden for the class is skipped.
    const QStringList names = {QStringLiteral("labelAlarmTyoe"), QStringLiteral("comboBoxAlramType"),
                               QStringLiteral("comboBoxAlramSubType"), QStringLiteral("labelProStatus"),
                               QStringLiteral("comboBoxProStatus"), QStringLiteral("labelTime"),
                               QStringLiteral("lineEditTime"), QStringLiteral("labelPersonGroup"),
                               QStringLiteral("comboBoxPerson"), QStringLiteral("labelLicensePlate"),
                               QStringLiteral("comboBoxPlate"), QStringLiteral("labelDevName"),
                               QStringLiteral("lineEditDevName"), QStringLiteral("labelChannel"),
                               QStringLiteral("pushButtonSearch"), QStringLiteral("pushButtonProcess"),
                               QStringLiteral("pushButtonExport")};
    for (int i = 0; i < classes->count(); ++i) {
        // Each class shows another set of widgets, so the geometry is taken anew. Handling one
        // layout request can post another for an outer or inner layout, hence the three rounds.
        classes->setCurrentIndex(i);
        // The page lays itself out as the event loop runs; this runs it now.
        for (int settle = 0; settle < 3; ++settle)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QString shown = classes->itemText(i);
        QVector<QPair<QString, QRect>> placed;
        for (const QString &name : names) {
            auto *w = page.findChild<QWidget *>(name);
            QVERIFY2(w, qPrintable(name));
            // A hidden widget keeps whatever geometry it last had, which would give false
            // overlaps.
            if (!w->isVisible())
                continue;
            // The widgets may have different parents, so their rectangles are brought into the
            // page's coordinates before they are compared.
            placed.append({name, QRect(w->mapTo(&page, QPoint(0, 0)), w->size())});
        }
        for (int a = 0; a < placed.size(); ++a) {
            auto *w = page.findChild<QWidget *>(placed[a].first);
            const QString what = shown + QStringLiteral(": ") + placed[a].first;
            // contains() wants the whole rectangle inside, so a widget that sticks out by one
            // pixel fails.
            QVERIFY2(page.rect().contains(placed[a].second), qPrintable(what + QStringLiteral(" leaves the page")));
            // A label's or a button's text is shown whole (the drop-downs'
            // items are checked apart, above).
            if (qobject_cast<QLabel *>(w) || qobject_cast<QPushButton *>(w))
                QVERIFY2(w->width() >= w->minimumSizeHint().width(), qPrintable(what + QStringLiteral(" is cut: %1 of %2 px").arg(w->width()).arg(w->minimumSizeHint().width())));
            // Starting at a + 1 looks at each pair once and never compares a widget with itself.
            // Touching edges pass: widgets 10 px wide at x = 0 and x = 10 share no pixel.
            for (int b = a + 1; b < placed.size(); ++b)
                QVERIFY2(!placed[a].second.intersects(placed[b].second),
                         qPrintable(what + QStringLiteral(" lies over ") + placed[b].first));
        }
    }
}

void tst_AllAlramWidget::searchRefused_data()
{
    // A refusal is told in one of two ways, a tip on the page for a missing sub-type or a
    // flow-down message for a missing channel. With both columns empty the search has to run.
    QTest::addColumn<int>("alarmClass");
    QTest::addColumn<Emptied>("emptied");
    QTest::addColumn<QString>("tip");     // the page's warning tip, "" for none
    QTest::addColumn<QString>("message"); // the flow-down message, "" for none
    QTest::newRow("device alarms without a sub-type") << 2 << Emptied::SubTypes << "TK_SubtypeEmpty" << "";
    QTest::newRow("channel alarms without a sub-type") << 3 << Emptied::SubTypes << "TK_SubtypeEmpty" << "";
    QTest::newRow("without mask, no sub-type") << 7 << Emptied::SubTypes << "TK_SubtypeEmpty" << "";
    QTest::newRow("channel alarms without a channel") << 3 << Emptied::Channels << "" << "TK_NoDevice";
    QTest::newRow("without mask, no channel") << 7 << Emptied::Channels << "" << "TK_NoDevice";
    // Person types, not alarm types, and no channel means every channel.
    QTest::newRow("over-temperature without a channel searches") << 5 << Emptied::Channels << "" << "";
}

void tst_AllAlramWidget::searchRefused()
{
    QFETCH(int, alarmClass);
    QFETCH(Emptied, emptied);
    QFETCH(QString, tip);
    QFETCH(QString, message);
    AllAlramWidget page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // The first search of the general lists, asked on show, answered.
    for (AlarmSearchWidget *list : page.findChildren<AlarmSearchWidget *>())
        QTRY_COMPARE(ClientRequest::pendingCount(list), 0);
    auto *classes = page.findChild<QComboBox *>(QStringLiteral("comboBoxAlramType"));
    classes->setCurrentIndex(classes->findData(alarmClass));
    QCOMPARE(page.currentAlarmClass(), alarmClass);
    // Choosing the class starts a search of its own. Once it has set the range, any later change
    // comes from the click under test.
    QTRY_VERIFY(!searchedRange(page, alarmClass).isEmpty());
    if (emptied == Emptied::SubTypes) {
        auto *subTypes = page.findChild<ZNCheckboxComboBox *>(QStringLiteral("comboBoxAlramSubType"));
        // Without items there would be nothing to untick and the case would prove nothing.
        QVERIFY(subTypes->count() > 0);
        for (int i = 0; i < subTypes->count(); ++i)
            subTypes->setItemChecked(i, false);
    } else {
        QVector<NODE> all;
        page.channelTree()->getAllItemData(all);
        for (NODE &n : all)
            n.checked = false;
        // The nodes in `all` are copies; the tree changes only when they are handed back.
        page.channelTree()->updateItemCheckData(all);
    }
    messageShown(&page);
    // A search that runs takes the new range; a refused one leaves the last.
    const QString before = searchedRange(page, alarmClass);
    // A fixed range in the past cannot equal the page's own default, so finding it in a condition
    // proves that the click searched.
    const QString range = QStringLiteral("2020-01-01 00:00:00~2020-01-02 00:00:00");
    page.findChild<QLineEdit *>(QStringLiteral("lineEditTime"))->setText(range);
    page.findChild<QPushButton *>(QStringLiteral("pushButtonSearch"))->click();
    const bool refused = !tip.isEmpty() || !message.isEmpty();
    if (refused) {
        // The old range is compared at once, right after the click; the branch for a search that
        // runs waits for the new one.
        QCOMPARE(searchedRange(page, alarmClass), before);
    } else {
        QTRY_COMPARE(searchedRange(page, alarmClass), range);
        // Reached only by the over-temperature row: nothing ticked goes out as an empty list,
        // which there means every channel.
        QVERIFY(page.overTemperatureList()->searchCondition().channelUidList.isEmpty());
    }
    // The label may not exist when no tip was given, so a missing label counts as no tip, the same
    // as a hidden one.
    auto *tipLabel = page.findChild<QLabel *>(QStringLiteral("labelBaseTips"));
    const bool tipShown = tipLabel && tipLabel->isVisible();
    QCOMPARE(tipShown ? tipLabel->text() : QString(), tip.isEmpty() ? QString() : AppLanguageTr::translate(tip));
    QCOMPARE(messageShown(&page), message.isEmpty() ? QString() : AppLanguageTr::translate(message));
}

// The codes are fixed values carried by the items, not their positions: 2 for all persons, 1 for
// persons in a group and 0 for strangers.
void tst_AllAlramWidget::personType_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("inGroup");
    // inGroup tells which selector goes with the type: the person group box when true, the channel
    // selector when false.
    QTest::newRow("all persons") << "TK_ALL" << 2 << false;
    QTest::newRow("persons in a group") << "TK_PersonInGroup" << 1 << true;
    QTest::newRow("strangers") << "TK_Stranger" << 0 << false;
}

void tst_AllAlramWidget::personType()
{
    QFETCH(QString, type);
    QFETCH(int, code);
    QFETCH(bool, inGroup);
    AllAlramWidget page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *classes = page.findChild<QComboBox *>(QStringLiteral("comboBoxAlramType"));
    classes->setCurrentIndex(classes->findData(5));
    QCOMPARE(page.currentAlarmClass(), 5);
    // Two channels chosen: they go with the search unless persons in a group are asked for.
    ZNTreeView *tree = page.channelTree();
    QVector<NODE> all;
    tree->getAllItemData(all);
    for (NODE &n : all)
        n.checked = false;
    tree->updateItemCheckData(all);
    // The ticks stay in the tree when its button is hidden, which is what the check of the
    // condition's channels relies on.
    const QVector<NODE> chosen = channelNodes(tree).mid(0, 2);
    QCOMPARE(chosen.size(), 2);
    tree->setChecked(chosen);
    auto *types = page.findChild<ZNCheckboxComboBox *>(QStringLiteral("comboBoxAlramSubType"));
    // The item is found by the text the operator sees, and its data is then compared with the code
    // sent in the search.
    const int index = types->findText(AppLanguageTr::translate(type));
    QVERIFY(index >= 0);
    QCOMPARE(types->itemData(index).toInt(), code);
    types->setCurrentIndex(index);
    // The group box and the channel selector replace each other, each together with its label.
    QCOMPARE(page.findChild<QWidget *>(QStringLiteral("comboBoxPerson"))->isVisible(), inGroup);
    QCOMPARE(page.findChild<QWidget *>(QStringLiteral("labelPersonGroup"))->isVisible(), inGroup);
    QCOMPARE(page.findChild<QWidget *>(QStringLiteral("toolButton"))->isVisible(), !inGroup);
    QCOMPARE(page.findChild<QWidget *>(QStringLiteral("labelChannel"))->isVisible(), !inGroup);
    const QString range = QStringLiteral("2020-01-01 00:00:00~2020-01-02 00:00:00");
    page.findChild<QLineEdit *>(QStringLiteral("lineEditTime"))->setText(range);
    page.findChild<QPushButton *>(QStringLiteral("pushButtonSearch"))->click();
    QTRY_COMPARE(page.overTemperatureList()->searchCondition().timeRange, range);
    const OverTempAlarmSearchCondition condition = page.overTemperatureList()->searchCondition();
    QCOMPARE(condition.personType, code);
    // For persons in a group the two ticked channels must not go along, or they would silently
    // narrow the result.
    QCOMPARE(condition.channelUidList.size(), inGroup ? 0 : 2);
    QCOMPARE(messageShown(&page), QString());
}

// The library box shows a library from the start; the first list, before
// anything is picked, is that library's, not a fixed default.
void tst_AllAlramWidget::plateListFollowsTheLibraryTheFilterShows()
{
    AllAlramWidget page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *classes = page.findChild<QComboBox *>(QStringLiteral("comboBoxAlramType"));
    classes->setCurrentIndex(classes->findData(6));
    // Lets the search started by choosing the class set its condition first, so that it cannot
    // overwrite the one from the click.
    QTRY_VERIFY(!page.plateList()->searchCondition().timeRange.isEmpty());
    // The last week: just after midnight today may have no plates yet.
    const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    const QDateTime now = QDateTime::currentDateTime();
    const QString week = now.addDays(-7).toString(format) + QLatin1Char('~') + now.toString(format);
    page.findChild<QLineEdit *>(QStringLiteral("lineEditTime"))->setText(week);
    page.findChild<QPushButton *>(QStringLiteral("pushButtonSearch"))->click();
    QTRY_COMPARE(page.plateList()->searchCondition().timeRange, week);
    auto *box = page.findChild<QComboBox *>(QStringLiteral("comboBoxPlate"));
    const QString shown = box->currentText();
    QVERIFY(!shown.isEmpty());
    int shownId = telvar::kUnsetInt;
    int otherId = telvar::kUnsetInt;
    QString otherName;
    // Looks up the id of the library whose name the box shows, and takes the first one with
    // another name for the second half. Matching by name needs library names that differ.
    for (const NODE &lib : DAXClientPersonLibManager::instance()->getLicensePlateTreeNodes()) {
        if (lib.name == shown) {
            shownId = lib.id;
        } else if (otherName.isEmpty()) {
            otherId = lib.id;
            otherName = lib.name;
        }
    }
    // Still unset means the box shows a text that is no library's name.
    QVERIFY2(shownId != telvar::kUnsetInt, qPrintable(shown));
    QVERIFY(!otherName.isEmpty());
    // Id and name are both compared, so a default id sent under the shown name would fail.
    QCOMPARE(page.plateList()->searchCondition().libraryId, shownId);
    QCOMPARE(page.plateList()->searchCondition().libraryName, shown);
    // The list holds only the shown library's plates.
    AlarmRowModel *rows = page.plateList()->rowModel();
    const int libraryColumn = 5;
    // The rows arrive after the request is answered, hence the longer wait. At least one is
    // needed, or the loop below would check nothing.
    QTRY_VERIFY_WITH_TIMEOUT(rows->rowCount() > 0, 10000);
    for (int row = 0; row < rows->rowCount(); ++row)
        QCOMPARE(rows->index(row, libraryColumn).data().toString(), shown);

    // Picking another library searches that one.
    ZNComboBoxWithTree *plateBox = qobject_cast<ZNComboBoxWithTree *>(box);
    // The box was found as a plain QComboBox; its tree is reachable only through the real class.
    QVERIFY(plateBox);
    ZNTreeView *tree = plateBox->treeView();
    // The search starts at the first top-level item and goes down the branches, so a library below
    // a parent node is found too. One hit is enough.
    const QModelIndexList other = tree->itemModel()->match(tree->itemModel()->index(0, 0), Qt::DisplayRole, otherName,
                                                            1, Qt::MatchExactly | Qt::MatchRecursive);
    QVERIFY(!other.isEmpty());
    // Moves only the tree's current item; showTreeCurrent() then brings it into the box, as the
    // next check confirms.
    tree->setCurrentIndex(other.first());
    plateBox->showTreeCurrent();
    QCOMPARE(box->currentText(), otherName);
    page.findChild<QPushButton *>(QStringLiteral("pushButtonSearch"))->click();
    QTRY_COMPARE(page.plateList()->searchCondition().libraryId, otherId);
}

void tst_AllAlramWidget::languageChangeRetranslatesTheConditions()
{
    AppTranslationHelper *languages = AppTranslationHelper::instance();
    // Puts English back even when a failed check returns early. It is declared before the page, so
    // the page is destroyed first and the guard runs after it.
    auto restore = qScopeGuard([&] { languages->changeAppTranslation(QLocale::English); });
    // Sets a known start, whatever language was active before this test.
    languages->changeAppTranslation(QLocale::English);
    AllAlramWidget page;
    // Opened from a map for two channels of class 3.
    QVector<NODE> nodes;
    DeviceTreeNodes::organizeDevicesNodes(nodes, SessionDevices::getCurUserDevices(),
                                          SessionDevices::getCurUserChannels());
    QVector<int> cameras;
    for (const NODE &n : nodes) {
        if (n.type == NodeTypeCamera || n.type == NodeTypeChannel)
            cameras << n.id;
    }
    QVERIFY(cameras.size() > 2);
    ParamMap params;
    // The same parameters a map passes: the class under "type" and each channel id as key and
    // value.
    params.insert(QStringLiteral("type"), QStringLiteral("3"));
    for (int id : cameras.mid(0, 2))
        params.insert(QString::number(id), QString::number(id));
    page.processSpecialParam(params);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTRY_COMPARE(page.currentAlarmClass(), 3);
    auto *classes = page.findChild<QComboBox *>(QStringLiteral("comboBoxAlramType"));
    auto *search = page.findChild<QPushButton *>(QStringLiteral("pushButtonSearch"));
    // Collects the visible texts in a fixed order: search button, type label, classes, then
    // process states. The lists taken in two languages can therefore be compared entry by entry.
    auto texts = [&] {
        QStringList out{search->text(), page.findChild<QLabel *>(QStringLiteral("labelAlarmTyoe"))->text()};
        for (int i = 0; i < classes->count(); ++i)
            out << classes->itemText(i);
        auto *status = page.findChild<QComboBox *>(QStringLiteral("comboBoxProStatus"));
        for (int i = 0; i < status->count(); ++i)
            out << status->itemText(i);
        return out;
    };
    auto ticked = [&] {
        QVector<NODE> all;
        page.channelTree()->getAllItemData(all);
        int count = 0;
        for (const NODE &n : all)
            count += n.checked ? 1 : 0;
        return count;
    };
    const QStringList english = texts();
    // Literal English texts, not translate(), so that keys left untranslated would be noticed
    // here.
    QCOMPARE(english.first(), QStringLiteral("Search"));
    QCOMPARE(classes->itemText(classes->findData(3)), QStringLiteral("Channel alarm"));
    QCOMPARE(ticked(), 2);

    languages->changeAppTranslation(QLocale::Chinese);
    // If both languages had the same text, the wait below would succeed before the page had
    // changed anything.
    QVERIFY(AppLanguageTr::translate("TK_Search") != QLatin1String("Search"));
    QTRY_COMPARE(search->text(), AppLanguageTr::translate("TK_Search"));
    QCOMPARE(classes->itemText(classes->findData(3)), AppLanguageTr::translate("TK_ChannelAlarm"));
    const QStringList chinese = texts();
    // Reloading the boxes must neither lose nor double an item; equal sizes also keep at(i) in
    // range below.
    QCOMPARE(chinese.size(), english.size());
    for (int i = 0; i < english.size(); ++i)
        QVERIFY2(chinese.at(i) != english.at(i), qPrintable(english.at(i)));
    // The map's class and channels come back with the reloaded conditions.
    QCOMPARE(page.currentAlarmClass(), 3);
    QCOMPARE(ticked(), 2);

    languages->changeAppTranslation(QLocale::English);
    // The complete list has to match the first one again, so nothing may stay Chinese or change
    // its place.
    QTRY_COMPARE(texts(), english);
    QCOMPARE(page.currentAlarmClass(), 3);
    QCOMPARE(ticked(), 2);
}

void tst_AllAlramWidget::rangeFromTheCalendarPlugin()
{
    // The program's plug-in folder holds the calendar plug-in; the page
    // takes its pop-up instead of the built-in picker.
    PluginManage::instance()->setWidgetPluginDir(QCoreApplication::applicationDirPath()
                                                 + QStringLiteral("/../../src/main/plugins"));
    // Made after the plug-in folder is set, so the page finds the folder in place whenever it asks
    // for the pop-up.
    AllAlramWidget page;
    page.resize(1500, 800);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *action = page.findChild<QAction *>(QStringLiteral("actionCalendar"));
    // The action is found by its object name; without this check a renamed one would be a null
    // pointer at trigger().
    QVERIFY(action);
    action->trigger();
    QWidget *popup = KelvaneTest::calendarPopupOf(&page);
    QVERIFY(popup);
    QTRY_VERIFY(popup->isVisible());
    // Start and end differ in day, hour and minute, so swapped ends or a lost time of day would
    // show in the text.
    const QDateTime start(QDate(2026, 10, 1), QTime(6, 0));
    const QDateTime end(QDate(2026, 10, 3), QTime(22, 15));
    QVERIFY(KelvaneTest::confirmCalendarRange(popup, start, end));
    // The pop-up has to be closed as soon as the range is confirmed; no wait is allowed for it.
    QVERIFY(!popup->isVisible());
    const QString text = page.findChild<QLineEdit *>(QStringLiteral("lineEditTime"))->text();
    const QString format = DateTimeFormat::chosen(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // With the pattern unchanged, the field reads "2026-10-01 06:00:00~2026-10-03 22:15:00".
    QCOMPARE(text, start.toString(format) + QLatin1Char('~') + end.toString(format));
}

// The pages are real windows, so this test needs the full widget application.
QTEST_MAIN(tst_AllAlramWidget)
#include "tst_allalramwidget.moc"
