// The attribute search page against the demo simulator: a search with
// conditions shows cards, a card's detail and big picture with its box, an
// empty search, and exports without and with pictures (one server refusing,
// one slow, the notice throttle), read back with openpyxl.

#include "ai/fielded/formexportset.h"
#include "ai/fielded/formfieldedbigimagewidget.h"
#include "ai/fielded/formpersonfielded.h"
#include "clientlib/i18n/applanguagetr.h"
#include "dm/devicerecords.h"
#include "message/orgamessages.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/widgets/piclab.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntreeview.h"
#include "message/snapfieldedmessages.h"
#include "sim/handlers/snap.h"
#include "sim/simfaults.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <memory>

// Runs a search page and its export dialog against a simulated server, using real clicks and the
// signals that report each result. One signed-in simulator serves the whole run, while every test
// gets a new page, so conditions and cards do not carry over. Most tests check the channels,
// search, and then look at the cards or open the export dialog. Simulator faults and push pace are
// shared state outside the page, and are put back after each test. Exported workbooks go to a
// temporary folder and are read back by a separate program.
class tst_PersonFielded : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void noChannelSendsNothing();
    void treeFollowsDeviceNotices();
    void searchShowsCardsAndDetail();
    void pageBarStaysUsableUnderItsNote();
    void conditionsNarrowTheSearch();
    void emptySearchSaysNoRecords();
    void exports_data();
    void exports();
    void everyServerRefusing();
    void throttleStopsAndStartsTheServers();
    void timeoutWithNothingCollected();

private:
    // The mode is 0, 1 or 2, for no pictures, small ones or big ones; null comes back if the
    // dialog does not appear in time.
    FormExportSet *openExport(const QString &path, int mode);
    void checkAllChannels();
    bool search(int *total = nullptr);
    QJsonArray readBack(const QString &path);

    // Must outlive m_page, which talks to it, so cleanupTestCase drops the page first.
    std::unique_ptr<SimFixture> m_fixture;
    std::unique_ptr<FormPersonFielded> m_page;
    QTemporaryDir m_dir;
};

void tst_PersonFielded::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    // A failed check in initTestCase makes Qt Test skip all the test slots, so none of them has to
    // test for a missing session.
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
    QVERIFY(m_dir.isValid());
}

void tst_PersonFielded::cleanupTestCase()
{
    m_page.reset();
    simsnap::setFieldedPushPace(20);
    m_fixture.reset();
}

void tst_PersonFielded::init()
{
    m_page.reset(new FormPersonFielded);
    m_page->resize(1600, 900);
    m_page->show();
    // The tests ask isVisible and click by position, which need a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
}

void tst_PersonFielded::cleanup()
{
    // A fault may have uses left when its test ends, such as the ten refusals of
    // everyServerRefusing; left in place they would hit the next test's search.
    m_fixture->sim().clearFaults();
    simsnap::setFieldedPushPace(20);
    m_page.reset();
}

void tst_PersonFielded::checkAllChannels()
{
    auto *tree = m_page->findChild<ZNTreeView *>(QStringLiteral("treeViewDevice"));
    QVERIFY(tree);
    QVector<NODE> all;
    tree->getAllItemData(all);
    // The flags are set in the fetched list, and setChecked then hands the whole list back to the
    // tree.
    for (NODE &n : all)
        n.checked = true;
    tree->setChecked(all);
    QVERIFY(!tree->getItemDataChecked().isEmpty());
    // A month back, so that the whole demo is searched.
    auto *begin = m_page->findChild<QDateTimeEdit *>(QStringLiteral("dateTimeEditBegin"));
    begin->setDateTime(QDateTime::currentDateTime().addDays(-27));
}

// Clicks the query button and waits up to 30 seconds for the search to end. On a timeout it
// returns false and leaves total as it was; otherwise the signal's first argument is the number
// found.
bool tst_PersonFielded::search(int *total)
{
    QSignalSpy ended(m_page.get(), &FormPersonFielded::searchEnded);
    QTest::mouseClick(m_page->findChild<QPushButton *>(QStringLiteral("pushButtonQuery")), Qt::LeftButton);
    // wait counts only signals that arrive while it runs, so searchEnded has to come after the
    // click has returned.
    if (!ended.wait(30000))
        return false;
    if (total)
        *total = ended.first().at(0).toInt();
    return true;
}

void tst_PersonFielded::noChannelSendsNothing()
{
    // Made before the click, so that the count of 0 at the end also covers a search ending during
    // the click.
    QSignalSpy ended(m_page.get(), &FormPersonFielded::searchEnded);
    QTest::mouseClick(m_page->findChild<QPushButton *>(QStringLiteral("pushButtonQuery")), Qt::LeftButton);
    // Refused with a tip once the analysis servers are known; the
    // conditions are usable again and nothing was searched.
    QTRY_VERIFY(m_page->findChild<QLabel *>(QStringLiteral("labelBaseTips"), Qt::FindDirectChildrenOnly));
    // Only a direct child of the page is meant; a label of the same name deeper down would not do.
    const auto *tip = m_page->findChild<QLabel *>(QStringLiteral("labelBaseTips"), Qt::FindDirectChildrenOnly);
    QTRY_VERIFY(tip->isVisible());
    // Text keys begin with TK_, so a tip starting that way would be a key that found no
    // translation.
    QVERIFY(!tip->text().isEmpty() && !tip->text().startsWith(QLatin1String("TK_")));
    QVERIFY(m_page->findChild<QPushButton *>(QStringLiteral("pushButtonQuery"))->isEnabled());
    QVERIFY(!m_page->isSearching());
    QCOMPARE(ended.size(), 0);
}

void tst_PersonFielded::treeFollowsDeviceNotices()
{
    auto *tree = m_page->findChild<ZNTreeView *>(QStringLiteral("treeViewDevice"));
    // Reads the tree afresh on each call and wants id and name to match together, so another entry
    // that has just one of them does not count.
    const auto channelShown = [tree](int channelId) {
        QVector<NODE> all;
        tree->getAllItemData(all);
        for (const NODE &n : all)
            if (n.id == channelId && n.name == QStringLiteral("Library Entrance"))
                return true;
        return false;
    };
    const TelvarChannel *channel = nullptr;
    {
        QVector<NODE> all;
        tree->getAllItemData(all);
        for (const NODE &n : all) {
            if (n.name == QStringLiteral("Library Entrance"))
                channel = SessionDevices::getChannelById(n.id);
        }
    }
    QVERIFY(channel);
    // The id, the device and its channels are copied before the delete notice, because afterwards
    // the session no longer finds the device. The add notice is then built from these copies.
    const int channelId = channel->get_id();
    QVERIFY(channelShown(channelId));
    const TelvarDevice device = *SessionDevices::getDevicesById(channel->get_device_id());
    std::vector<TelvarChannel> channels;
    SessionDevices::getChannelsByDeviceId(device.get_id(), channels);
    QSignalSpy changed(SessionDevices::notices(), &SessionDeviceNotices::signalDeviceInfoChanged);
    // Deleted: its channel leaves the tree.
    TelvarDeviceChangeNotifyMessage gone;
    gone.set_operator_type(TelvarOperatorDelete);
    gone.set_device(device);
    QCOMPARE(m_fixture->sim().notify(gone), 1);
    QVERIFY(changed.wait(3000));
    QVERIFY(!SessionDevices::getDevicesById(device.get_id()));
    QVERIFY(!channelShown(channelId));
    // Added again: back in the tree.
    TelvarDeviceChangeNotifyMessage back;
    back.set_operator_type(TelvarOperatorAdd);
    back.set_device(device);
    back.set_channels(channels);
    QCOMPARE(m_fixture->sim().notify(back), 1);
    // This wait needs a new signal; the one from the delete, though still in the spy, does not
    // satisfy it.
    QVERIFY(changed.wait(3000));
    QVERIFY(SessionDevices::getDevicesById(device.get_id()));
    QVERIFY(channelShown(channelId));
}

void tst_PersonFielded::searchShowsCardsAndDetail()
{
    checkAllChannels();
    int total = 0;
    QVERIFY(search(&total));
    // More than 50 are needed so that the limit of 50 cards on a page is really put to the test.
    QVERIFY2(total > 50, qPrintable(QString::number(total)));
    // One page of cards: unique faces, latest first.
    const QList<Piclab *> cards = m_page->findChildren<Piclab *>(QStringLiteral("fieldedCard"));
    QVERIFY(!cards.isEmpty() && cards.size() <= 50);
    QCOMPARE(m_page->cardCount(), cards.size());
    // Latest first, and no face twice.
    QSet<QString> faces;
    for (int i = 0; i < cards.size(); ++i) {
        // Neighbours are compared as the card gives its time, and equal times are allowed, since
        // faces may share a moment.
        if (i > 0)
            QVERIFY2(cards.at(i - 1)->getPicTime() >= cards.at(i)->getPicTime(), qPrintable(cards.at(i)->getPicTime()));
        QVERIFY(!cards.at(i)->thirdInfo().isEmpty());
        faces.insert(cards.at(i)->getPicurl());
    }
    // The set drops duplicates: 50 cards with one picture address repeated would leave 49 faces
    // and fail here.
    QCOMPARE(faces.size(), cards.size());
    QVERIFY(m_page->findChild<QPushButton *>(QStringLiteral("pushButtonExport"))->isEnabled());
    // A card's detail: its scene and its values.
    QSignalSpy shown(m_page.get(), &FormPersonFielded::detailShown);
    QTest::mouseClick(cards.first(), Qt::LeftButton);
    QVERIFY(shown.wait(10000));
    QVERIFY(m_page->findChild<QLabel *>(QStringLiteral("labelBigPixmap"))->pixmap());
    QVERIFY(m_page->findChild<QLabel *>(QStringLiteral("labelSimilarityValue"))->text().endsWith(QLatin1Char('%')));
    QVERIFY(!m_page->findChild<QLabel *>(QStringLiteral("labelSizeValue"))->text().isEmpty());
    // As plain text, a value holding markup characters is shown as it is and not laid out as rich
    // text.
    QCOMPARE(m_page->findChild<QLabel *>(QStringLiteral("labelDeviceIP"))->textFormat(), Qt::PlainText);
    // The big picture: the face's own button and its red box.
    QTest::mouseClick(m_page->findChild<QPushButton *>(QStringLiteral("m_picBrowserBtn")), Qt::LeftButton);
    FormFieldedBigImageWidget *big = m_page->bigImageWidget();
    QVERIFY(big);
    // The spy can be made only once the widget is in hand, so faceShown must still be to come when
    // the click returns.
    QSignalSpy face(big, &FormFieldedBigImageWidget::faceShown);
    QVERIFY(face.wait(10000));
    QCOMPARE(big->faceButtonCount(), 1);
    // The box may be drawn a little after the face is reported, so this is tried again for a
    // while.
    QTRY_VERIFY(!big->drawnBox().isEmpty());
    QVERIFY(!big->findChild<QLabel *>(QStringLiteral("labelSnapTimeContext"))->text().isEmpty());
    QTest::mouseClick(big->findChild<QPushButton *>(QStringLiteral("pushButtonClose")), Qt::LeftButton);
    // Closing has to clear the texts, or the next picture opened would start with the old one's
    // time.
    QVERIFY(big->findChild<QLabel *>(QStringLiteral("labelSnapTimeContext"))->text().isEmpty());
}

void tst_PersonFielded::pageBarStaysUsableUnderItsNote()
{
    checkAllChannels();
    int total = 0;
    QVERIFY(search(&total));
    // With 50 cards to a page, more than 50 results give a second page, without which the next
    // button would have nothing to ask for.
    QVERIFY2(total > 50, qPrintable(QString::number(total)));
    auto *bar = m_page->findChild<QWidget *>(QStringLiteral("widgetPageTool"));
    auto *note = bar->findChild<QLabel *>(QStringLiteral("m_maxNumLabel"));
    QVERIFY(note && note->isVisible());
    // Whole, or cut with the whole text as its tool tip where the room is short.
    const QString full = AppLanguageTr::translate("TK_MaxNum6000");
    QVERIFY(!note->text().isEmpty());
    QVERIFY2(note->text() == full || note->toolTip() == full, qPrintable(note->text()));
    // The note lies beside the bar's controls and totals, over none of them.
    for (QWidget *w : bar->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (w != note && w->isVisible())
            QVERIFY2(!note->geometry().intersects(w->geometry()), qPrintable(w->objectName()));
    // The next page, clicked where the window shows it, asks the second page.
    auto *next = bar->findChild<QPushButton *>(QStringLiteral("pushButtonNext"));
    QVERIFY(next && next->isEnabled());
    QSignalSpy ended(m_page.get(), &FormPersonFielded::searchEnded);
    // The page is the top-level window, so its coordinates are those of the window handle clicked
    // below. Sending the click to the window lets Qt find the widget at that point; a label lying
    // over the button would take it and the search would never start.
    const QPoint at = next->mapTo(m_page.get(), next->rect().center());
    QTest::mouseClick(m_page->windowHandle(), Qt::LeftButton, {}, at);
    QVERIFY(ended.wait(30000));
    auto *pager = qobject_cast<ZNPageToolView *>(bar);
    QVERIFY(pager);
    // The pager counts from 0, so the second page is 1 and the sum is 2.
    QCOMPARE(pager->getCurPageNum() + 1, 2);
    QVERIFY(!m_page->findChildren<Piclab *>(QStringLiteral("fieldedCard")).isEmpty());
}

void tst_PersonFielded::conditionsNarrowTheSearch()
{
    checkAllChannels();
    int all = 0;
    QVERIFY(search(&all));
    // Ticking the width box without typing any numbers sends its preset range, checked below as
    // 100 to 500.
    m_page->findChild<QCheckBox *>(QStringLiteral("checkBoxPixWidth"))->setChecked(true);
    m_page->findChild<QCheckBox *>(QStringLiteral("checkBoxMask"))->setChecked(true);
    m_page->findChild<QRadioButton *>(QStringLiteral("radioButtonNotWearMask"))->setChecked(true);
    int some = 0;
    QVERIFY(search(&some));
    // Both limits matter: 0 would mean the conditions shut out everything, and an equal count that
    // they were not applied.
    QVERIFY2(some > 0 && some < all, qPrintable(QStringLiteral("%1 of %2").arg(some).arg(all)));
    const ST_MSGQueryCategoricalPropertyFaceReq &q = m_page->lastQuery();
    QCOMPARE(q.get_faceWidthMin(), 100);
    QCOMPARE(q.get_faceWidthMax(), 500);
    QCOMPARE(q.get_maskState(), 2);
    // A condition left alone must go out as the unset value, not as 0, which could be read as a
    // real lower limit.
    QCOMPARE(q.get_similarityMin(), int(telvar::kUnsetInt));
}

void tst_PersonFielded::emptySearchSaysNoRecords()
{
    checkAllChannels();
    // Nobody is both unregistered and a stranger.
    m_page->findChild<QCheckBox *>(QStringLiteral("checkBoxStranger"))->setChecked(false);
    m_page->findChild<QCheckBox *>(QStringLiteral("checkBoxRegistrar"))->setChecked(false);
    // Starts at -1, so that the 0 below can only have come from the search.
    int total = -1;
    QVERIFY(search(&total));
    QCOMPARE(total, 0);
    QCOMPARE(m_page->cardCount(), 0);
    QVERIFY(!m_page->findChild<QPushButton *>(QStringLiteral("pushButtonExport"))->isEnabled());
}

// Reads the workbook's active sheet with Python and openpyxl, which must be installed for
// /usr/bin/python3. The result is an array of rows with the heading at index 0; every cell is a
// string and an empty one is "". Failing to start, running over 60 seconds or exiting with an
// error gives an empty array, which the callers' row counts then catch.
QJsonArray tst_PersonFielded::readBack(const QString &path)
{
    QProcess p;
    // The path is passed as an argument of its own, so blanks or quotes in it need no escaping.
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral(R"PY(
import sys, json, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
print(json.dumps([["" if c.value is None else str(c.value) for c in row] for row in ws.iter_rows()]))
)PY"), path});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(p.readAllStandardOutput()).array();
}

void tst_PersonFielded::exports_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("refuseOne");
    QTest::newRow("no pictures") << 0 << false;
    QTest::newRow("face pictures, one server refusing") << 1 << true;
}

void tst_PersonFielded::exports()
{
    QFETCH(int, mode);
    QFETCH(bool, refuseOne);
    // Has to come before the begin is set to two days back, since it sets the begin itself, to 27
    // days back.
    checkAllChannels();
    // A shorter range keeps the export quick.
    m_page->findChild<QDateTimeEdit *>(QStringLiteral("dateTimeEditBegin"))
            ->setDateTime(QDateTime::currentDateTime().addDays(-2));
    QVERIFY(search());
    if (refuseOne) {
        SimFault f;
        // The part after the @ names one server, so the other still answers; everyServerRefusing
        // leaves it out to reach them all.
        f.op = QByteArrayLiteral("TelvarQueryCategoricalPropertyFaceRequestMessage@iau-2");
        f.kind = SimFault::ErrorCode;
        f.value = -8;
        f.count = 1;
        // Injected after the page's own search, so that only what the export sends can meet the
        // single refusal.
        m_fixture->sim().injectFault(f);
    }
    // The other server is slow.
    simsnap::setFieldedPushPace(30);
    // The ending is left off on purpose, to see the dialog add it; each mode gets its own folder,
    // run0 or run1.
    const QString path = m_dir.filePath(QStringLiteral("run%1/export").arg(mode));
    FormExportSet *dialog = openExport(path, mode);
    QVERIFY(dialog);
    QSignalSpy finished(dialog, &FormExportSet::exportFinished);
    QSignalSpy tips(dialog, &FormExportSet::setExportTipsSignal);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonOK")), Qt::LeftButton);
    QVERIFY(finished.wait(90000));
    // One server refusing does not fail the export as long as the other delivers.
    QVERIFY(finished.first().at(0).toBool());
    // The second argument of the tip tells the outcome: 1 here for success, 3 when every server
    // refuses and 2 when time runs out.
    QCOMPARE(tips.last().at(1).toInt(), 1);
    // ".xlsx" was added; the rows read back, every server's results in.
    const QJsonArray rows = readBack(path + QStringLiteral(".xlsx"));
    QVERIFY(rows.size() > 1);
    // Pictures add one column at the end: 12 columns without them, 13 with, the picture being at
    // index 12.
    QCOMPARE(rows.at(0).toArray().size(), mode == 0 ? 12 : 13);
    // The mask column says what the search's cards say.
    QCOMPARE(rows.at(0).toArray().at(11).toString(), AppLanguageTr::translate("TK_IsWearMask"));
    const QStringList maskTexts{AppLanguageTr::translate("TK_DevYes"), AppLanguageTr::translate("TK_DevNo"),
                                AppLanguageTr::translate("TK_Undetected")};
    for (int i = 1; i < rows.size(); ++i)
        QVERIFY2(maskTexts.contains(rows.at(i).toArray().at(11).toString()), qPrintable(QString::number(i)));
    if (mode == 1) {
        // Pictures are named relative to the workbook, under "pic/" beside it.
        int pictures = 0;
        // The path lacks its ending here, but only the folder is taken from it, so that makes no
        // difference.
        const QDir folder = QFileInfo(path).absoluteDir();
        for (int i = 1; i < rows.size(); ++i) {
            const QString picture = rows.at(i).toArray().at(12).toString();
            // A failed download is a valid cell, marked by its text; the count below still wants
            // at least one picture on disk.
            if (picture == AppLanguageTr::translate("TK_DownloadFailed"))
                continue;
            QVERIFY2(picture.startsWith(QStringLiteral("pic/")), qPrintable(picture));
            QVERIFY2(QFileInfo::exists(folder.filePath(picture)), qPrintable(picture));
            ++pictures;
        }
        QVERIFY(pictures > 0);
    }
}

void tst_PersonFielded::everyServerRefusing()
{
    checkAllChannels();
    QVERIFY(search());
    SimFault f;
    f.op = QByteArrayLiteral("TelvarQueryCategoricalPropertyFaceRequestMessage");
    f.kind = SimFault::ErrorCode;
    f.value = -8;
    // Ten uses leave a refusal for every request even if several are sent; cleanup clears what is
    // left over.
    f.count = 10;
    m_fixture->sim().injectFault(f);
    const QString path = m_dir.filePath(QStringLiteral("refused.xlsx"));
    FormExportSet *dialog = openExport(path, 0);
    QVERIFY(dialog);
    QSignalSpy finished(dialog, &FormExportSet::exportFinished);
    QSignalSpy tips(dialog, &FormExportSet::setExportTipsSignal);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonOK")), Qt::LeftButton);
    QVERIFY(finished.wait(30000));
    QVERIFY(!finished.first().at(0).toBool());
    QCOMPARE(tips.last().at(1).toInt(), 3);
    // With no results at all, no workbook may be left behind, not even an empty one.
    QVERIFY(!QFileInfo::exists(path));
}

// Clicks the export button, waits up to 5 seconds for the dialog and makes it ready, leaving the
// OK click to the caller. That gap is where the tests attach their spies and set the timeout or
// throttle. It needs a search with results first, as the export button is disabled after an empty
// one.
FormExportSet *tst_PersonFielded::openExport(const QString &path, int mode)
{
    QTest::mouseClick(m_page->findChild<QPushButton *>(QStringLiteral("pushButtonExport")), Qt::LeftButton);
    if (!QTest::qWaitFor([this] { return m_page->exportDialog() && m_page->exportDialog()->isVisible(); }, 5000))
        return nullptr;
    FormExportSet *dialog = m_page->exportDialog();
    // The folder is made here because the tests name ones that do not exist yet, such as run1 or
    // throttle.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Answers in place of a file dialog, which would wait for a user. The path is captured by
    // value because the function is called after openExport has returned.
    dialog->setPathChooser([path](const QString &) { return path; });
    static const char *const radios[] = {"radioButtonNoPixmap", "radioButtonSmallPixmap", "radioButtonBigPixmap"};
    // The mode is used as an index without a check, so it must stay within 0 to 2 and follow the
    // order of this array.
    dialog->findChild<QRadioButton *>(QLatin1String(radios[mode]))->click();
    return dialog;
}

void tst_PersonFielded::throttleStopsAndStartsTheServers()
{
    checkAllChannels();
    m_page->findChild<QDateTimeEdit *>(QStringLiteral("dateTimeEditBegin"))
            ->setDateTime(QDateTime::currentDateTime().addDays(-2));
    QVERIFY(search());
    // Set after the search, so the changed pace bears on the export alone.
    simsnap::setFieldedPushPace(0);
    const QString path = m_dir.filePath(QStringLiteral("throttle/scenes.xlsx"));
    FormExportSet *dialog = openExport(path, 2);
    QVERIFY(dialog);
    // Downloads run one after another: the open ones pile up past these.
    dialog->setThrottle(20, 5, 60);
    QSignalSpy finished(dialog, &FormExportSet::exportFinished);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonOK")), Qt::LeftButton);
    QVERIFY(finished.wait(120000));
    QVERIFY(finished.first().at(0).toBool());
    // One of each is needed: a stop shows that the limit was reached, and a start that the servers
    // were set going again afterwards.
    QVERIFY2(dialog->noticeStops() >= 1 && dialog->noticeStarts() >= 1,
             qPrintable(QStringLiteral("%1 stops, %2 starts").arg(dialog->noticeStops()).arg(dialog->noticeStarts())));
    // Every result has its row, whether its picture came or not.
    const QJsonArray rows = readBack(path);
    // One row is the heading, so 100 results must give 101 rows; fewer would mean that results
    // were lost around a stop.
    QCOMPARE(rows.size() - 1, dialog->expectedTotal());
    QCOMPARE(rows.at(0).toArray().size(), 13);
}

void tst_PersonFielded::timeoutWithNothingCollected()
{
    checkAllChannels();
    QVERIFY(search());
    // Both servers accept and never push.
    for (const char *server : {"iau-1", "iau-2"}) {
        SimFault f;
        f.op = QByteArray("TelvarQueryCategoricalPropertyFaceRequestMessage@") + server;
        f.kind = SimFault::DropReply;
        f.count = 1;
        m_fixture->sim().injectFault(f);
    }
    const QString path = m_dir.filePath(QStringLiteral("stalled.xlsx"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // An older file under the chosen name, whose four bytes must survive the failed export.
    old.write("kept");
    // Closing writes the bytes out and lets the same object be opened again for reading at the
    // end.
    old.close();
    FormExportSet *dialog = openExport(path, 0);
    QVERIFY(dialog);
    // Half a second keeps the test short; the wait of 20 seconds below is only an upper limit.
    dialog->setTimeoutMs(500);
    QSignalSpy finished(dialog, &FormExportSet::exportFinished);
    QSignalSpy tips(dialog, &FormExportSet::setExportTipsSignal);
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonOK")), Qt::LeftButton);
    QVERIFY(finished.wait(20000));
    QVERIFY(!finished.first().at(0).toBool());
    // Exactly two tips are expected, both with outcome 2, so an added or missing notice fails here
    // as well.
    QCOMPARE(tips.size(), 2);
    QCOMPARE(tips.at(0).at(1).toInt(), 2);
    QCOMPARE(tips.at(1).at(1).toInt(), 2);
    // The chosen file is never truncated.
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("kept"));
}

// The page and dialog are widgets and need the QApplication this macro creates.
QTEST_MAIN(tst_PersonFielded)
#include "tst_personfielded.moc"
