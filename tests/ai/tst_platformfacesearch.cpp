// The face search page in platform mode against the demo simulator: it
// opens as page 27 does, finds faces by conditions (pages newest first,
// one order throughout), by a library person's picture on both analysis servers (that person
// first, descending similarity), and ends a server's part at once when its
// upload, request or answer fails, or it falls silent; stop, an empty sample,
// a refused picture and the {"url"} parameter.

#include "ai/facesearch/aifacesearchwidget.h"
#include "ai/facesearch/ainvrfacesearchleftwidget.h"
#include "ai/facesearch/facehitmodel.h"
#include "ai/facesearch/iausearch.h"
#include "ai/kit/personopreateselector.h"
#include "ai/kit/personpickdialog.h"
#include "clientlib/alarm/snapcache.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "map/kit/track/gismaptrackreplaydialog.h"
#include "map/kit/track/trackreplay.h"
#include "ai/kit/formaddpersoninfo.h"
#include "ai/facesearch/platformfacesearchleftwidget.h"
#include "ai/facesearch/platformfacesearchwidget.h"
#include "clientlib/ai/aiconfig.h"
#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "common/picturebrowser.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/transfer/filetransthread.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/piclab.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/config/temperaturetext.h"
#include "clientlib/look/appstylehelper.h"
#include "ai/kit/platformpersontree.h"
#include "common/znstandarditemmodelsimp.h"
#include "common/zntreeviewsimplify.h"
#include "message/filemessages.h"
#include "message/snapmessages.h"
#include "message/telvarerrorcode.h"
#include "sim/handlers/snap.h"
#include "sim/records/aipersonrecords.h"
#include "sim/records/snapcollections.h"
#include "sim/simfaults.h"
#include "sim/simserver.h"
#include "sim/store/simstore.h"
#include "tests/support/pagebar.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"
#include "tests/support/textfit.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

#include <memory>

// Drives the real face search page with clicks and direct calls and checks what it shows against
// one demo simulator. The simulator and its signed-in session live for the whole run, while each
// test gets a new page with the cameras checked and the start time moved back. A test sets
// conditions or a sample picture through platformConditions(), starts a search, waits for
// searchEnded and then reads cards, model, tip and server states from platformResults(). Failures
// come from faults injected into the simulator, and cleanup() clears them. Time limits, language
// and the saved pane width outlast the page, so tests that change them depend on their being set
// again.
class tst_PlatformFaceSearch : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test knows these four names: the first two run once around the whole class, init() and
    // cleanup() around each test function and, for a test with a _data function, around each of
    // its rows. The tests run in the order in which they are declared.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void opensInPlatformMode();
    void byConditionsPagesGoNewestFirst();
    void byConditionsEndsWithoutCards_data();
    void byConditionsEndsWithoutCards();
    void cardsShowTheTemperatureInItsLevelsColour();
    void libraryRowOnlyForASearchWithoutPicture();
    void personsDeletedElsewhereSearchAgain();
    void shortPageHidesTheVideo();
    void byLibraryPersonPictureFindsThatPersonFirst();
    void byPersonsOnlyThosePersons();
    void oneServerFails_data();
    void oneServerFails();
    void searchAgainStops();
    void emptySampleEndsAtOnce();
    void refusedPictureKeepsTheEarlierOne_data();
    void refusedPictureKeepsTheEarlierOne();
    void urlParameterLoadsTheSample();
    void similarityBoxShowsItsValues_data();
    void similarityBoxShowsItsValues();
    void pressedCardFillsTheDetail();
    void onlyTheLastPressedCardFillsTheDetail();
    void detailWidthFollowsTheHandle_data();
    void detailWidthFollowsTheHandle();
    void browserAndAddFromTheDetail();
    void checkModeAndTrack();
    void cardAddReplacesAPickedPersonsFace();

private:
    QString personPicture(int personId);
    void fault(const QByteArray &op, SimFault::Kind kind, int value, int count = 1);
    // Drags the detail pane's handle to x of the results, as the mouse does.
    void dragHandleTo(int x);
    // True means that searchEnded came within the time, not that the search succeeded: refused,
    // timed-out and partly failed searches end with the same signal, so callers check the outcome
    // themselves.
    bool searchAndWait(int timeoutMs = 60000);
    QString tip() const;

    // Members are destroyed in reverse order, so the page goes before the fixture whose simulator
    // it talks to, even if cleanupTestCase() has not reset them.
    std::unique_ptr<SimFixture> m_fixture;
    std::unique_ptr<AIFaceSearchWidget> m_page;
    // Holds the copied and made-up sample pictures. It lives as long as the test object because
    // the page is given these files by path.
    QTemporaryDir m_dir;
};

void tst_PlatformFaceSearch::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    // The order matters: the simulator must run before the session can sign in. QVERIFY leaves the
    // function at the first failure, and Qt Test runs none of the tests when initTestCase() has
    // failed.
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
}

void tst_PlatformFaceSearch::cleanupTestCase()
{
    m_page.reset();
    m_fixture.reset();
}

void tst_PlatformFaceSearch::init()
{
    // These limits are static and outlast a page. Some tests shorten them, for example to 1500 ms
    // or 2000 ms, so each test starts by putting the long ones back.
    PlatformFaceSearchWidget::setSearchTimeouts(60000, 60000);
    IAUSearch::setTimeoutMs(20000);
    m_page.reset(new AIFaceSearchWidget);
    m_page->resize(1400, 900);
    m_page->show();
    // The window must be on screen before a test starts, because isVisible() is false for a child
    // while its window is not shown, and many checks rest on it.
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    // Every camera, as the reset checks them, and a week back.
    m_page->platformConditions()->resetCondition();
    // The reset comes first, since it would overwrite a start time set before it. The start is
    // then put eight days before now, while the end stays as the reset left it.
    auto *start = m_page->platformConditions()->findChild<QDateTimeEdit *>(QStringLiteral("dateTimeEditStart"));
    QVERIFY(start);
    start->setDateTime(QDateTime::currentDateTime().addDays(-8));
    // With no camera checked the later searches would have nothing to look through, so a wrong
    // starting state is reported here and not as missing hits in some test.
    QVERIFY(!m_page->platformConditions()->checkedCameras().empty());
}

void tst_PlatformFaceSearch::cleanup()
{
    // A fault the test did not use up would otherwise hit a request of the next test. This runs
    // after a failed test too.
    m_fixture->sim().clearFaults();
    m_page.reset();
}

QString tst_PlatformFaceSearch::personPicture(int personId)
{
    // The lambda copies the strings out, so nothing points into the simulator's store once it
    // returns. The code below reads them straight away and so relies on run() coming back only
    // when the lambda has finished.
    std::string face;
    QString filesDir;
    m_fixture->sim().run([&](SimServer &s) {
        filesDir = s.filesDir();
        if (const SimAiPerson *p = s.store().table<SimAiPerson>(simcollection::kAiPerson).find(personId))
            if (!p->get_faces().empty())
                face = p->get_faces().front();
    });
    const QString local = m_dir.filePath(QStringLiteral("person_%1.jpg").arg(personId));
    // QFile::copy() does not overwrite. Several tests ask for person 3, so without this removal
    // the second call would find person_3.jpg in place, fail to copy and return an empty path.
    // When there is no such file yet, remove() just returns false.
    QFile::remove(local);
    // A person who is not in the store, or who has no face, leaves the name empty. The test on it
    // comes first, so the folder path alone is not copied, and the caller gets an empty string.
    if (face.empty() || !QFile::copy(filesDir + QLatin1Char('/') + QString::fromStdString(face), local))
        return QString();
    return local;
}

void tst_PlatformFaceSearch::fault(const QByteArray &op, SimFault::Kind kind, int value, int count)
{
    // The operation is the request's message name, optionally followed by @ and a server's uid, as
    // in TelvarSearchSnapFaceRequestMessage@iau-2, when one analysis server is meant. For an
    // ErrorCode fault the value is the error code to answer with.
    SimFault f;
    f.op = op;
    f.kind = kind;
    f.value = value;
    f.count = count;
    m_fixture->sim().injectFault(f);
}

void tst_PlatformFaceSearch::dragHandleTo(int x)
{
    // x is counted from the left edge of the results, but mouse events carry positions relative to
    // the handle, so the handle's own left edge is subtracted. With the handle at 700 and x at 650
    // the target is -50, which is left of the handle.
    PlatformFaceSearchWidget *results = m_page->platformResults();
    auto *handle = results->findChild<QFrame *>(QStringLiteral("lineResize"));
    const QPoint start = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, start);
    const QPoint target(x - handle->mapTo(results, QPoint(0, 0)).x(), start.y());
    // Built by hand so that the move carries the held button: a mouse move has NoButton as its own
    // button and lists the pressed ones separately. sendEvent() delivers it before returning, so
    // the handle has followed the mouse before the release comes.
    QMouseEvent move(QEvent::MouseMove, target, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &move);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, target);
}

QString tst_PlatformFaceSearch::tip() const
{
    // Only the page's direct children are looked at, so a label with the same name deeper inside
    // one of its panes is not taken by mistake. A missing label reads as an empty tip.
    const auto *label = m_page->findChild<QLabel *>(QStringLiteral("labelBaseTips"), Qt::FindDirectChildrenOnly);
    return label ? label->text() : QString();
}

bool tst_PlatformFaceSearch::searchAndWait(int timeoutMs)
{
    // The spy must exist before the search starts, because a search can end inside the starting
    // call, as emptySampleEndsAtOnce() shows. wait() notices only signals that come after it is
    // called, so the spy's list is looked at as well.
    QSignalSpy ended(m_page->platformResults(), &PlatformFaceSearchWidget::searchEnded);
    m_page->platformConditions()->searchFace(1, 50);
    return ended.wait(timeoutMs) || !ended.isEmpty();
}

void tst_PlatformFaceSearch::opensInPlatformMode()
{
    auto *platform = m_page->findChild<QPushButton *>(QStringLiteral("pushButtonPlatformMode"));
    auto *nvr = m_page->findChild<QPushButton *>(QStringLiteral("pushButtonNVRMode"));
    QVERIFY(platform && nvr);
    QVERIFY(platform->isChecked());
    // Recorder mode is a click away; the page opens in platform mode.
    QVERIFY(nvr->isVisible());
    QVERIFY(!nvr->isChecked());
    auto *search = m_page->findChild<QPushButton *>(QStringLiteral("pushButtonFaceSearch"));
    // The click is handled before mouseClick() returns, so the locked state can be checked on the
    // next line without running the event loop. The unlocking needs time and is polled.
    QTest::mouseClick(search, Qt::LeftButton);
    // Locked for a moment after each click, then usable again.
    QVERIFY(!search->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(search->isEnabled(), 10000);
}

void tst_PlatformFaceSearch::byConditionsPagesGoNewestFirst()
{
    QVERIFY(searchAndWait());
    FaceHitModel *model = m_page->platformResults()->model();
    // A full first page of the 50 asked for by searchAndWait(), so the demo data must hold at
    // least that many faces in the chosen days; the page control further down needs more than 50.
    QCOMPARE(model->rowCount(), 50);
    // Reads the model anew at each call, so after the page turn it gives the second page's times.
    // The first page's bounds are therefore kept as values before turning.
    const auto timeAt = [model](int row) { return model->index(row).data(FaceHitModel::SnapTimeRole).toDateTime(); };
    // One order on every page: newest first, the next page going on where
    // this one ends.
    for (int row = 1; row < model->rowCount(); ++row)
        QVERIFY(timeAt(row - 1) >= timeAt(row));
    const QDateTime firstPageNewest = timeAt(0);
    const QDateTime firstPageOldest = timeAt(model->rowCount() - 1);
    // The loop above also passes when all rows have the same time. This strict comparison makes
    // sure that there was an order to check.
    QVERIFY(firstPageNewest > firstPageOldest);
    // Each card shows the file its picture was downloaded to.
    const QList<Piclab *> cards = m_page->platformResults()->cards();
    QCOMPARE(cards.size(), 50);
    for (Piclab *card : cards) {
        QVERIFY(QFileInfo(card->picurl()).isFile());
        QVERIFY(card->picurl().startsWith(SnapCache::dir()));
    }
    QCOMPARE(tip(), AppLanguageTr::translate("TK_SearchFinished"));
    QVERIFY(!m_page->platformResults()->isSearching());

    auto *pages = m_page->platformResults()->findChild<ZNPageToolView *>(QStringLiteral("widgetPageTool"));
    QVERIFY(pages->getTotalCount() > 50);
    QSignalSpy ended(m_page->platformResults(), &PlatformFaceSearchWidget::searchEnded);
    QVERIFY(KelvaneTest::turnToPage(pages, 2));
    QVERIFY(ended.wait(60000));
    QVERIFY(model->rowCount() > 0);
    // Equal times are allowed, since two faces may be snapped in the same moment on either side of
    // the page break. If page one ends at 10:00:05, page two may begin with 10:00:05 or earlier,
    // but not with 10:00:06.
    QVERIFY(timeAt(0) <= firstPageOldest);
    for (int row = 1; row < model->rowCount(); ++row)
        QVERIFY(timeAt(row - 1) >= timeAt(row));
}

void tst_PlatformFaceSearch::byConditionsEndsWithoutCards_data()
{
    QTest::addColumn<QByteArray>("op");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("tip");
    // A row without an operation injects no fault; the test then moves the time range instead. The
    // search itself succeeds, so the tip says finished although no card is shown.
    QTest::newRow("no hits") << QByteArray() << int(SimFault::None) << AppLanguageTr::translate("TK_SearchFinished");
    QTest::newRow("refused") << QByteArray("TelvarSearchSnapFaceRequestMessage") << int(SimFault::ErrorCode)
                             << AppLanguageTr::translate("TK_GetFailed");
    QTest::newRow("time-out") << QByteArray("TelvarSearchSnapFaceRequestMessage") << int(SimFault::DropReply)
                              << AppLanguageTr::translate("TK_TimeOut");
}

void tst_PlatformFaceSearch::byConditionsEndsWithoutCards()
{
    QFETCH(QByteArray, op);
    QFETCH(int, kind);
    QFETCH(QString, tip);
    // Shortens the limit that ends a search without a picture, so the row whose answer is dropped
    // gives up after 1.5 s, well inside the 20 s that the test waits.
    PlatformFaceSearchWidget::setSearchTimeouts(1500, 60000);
    if (op.isEmpty()) {
        // A minute long ago, when no camera saw anyone.
        const QDateTime then = QDateTime::currentDateTime().addYears(-3);
        m_page->platformConditions()->findChild<QDateTimeEdit *>(QStringLiteral("dateTimeEditStart"))->setDateTime(then);
        m_page->platformConditions()->findChild<QDateTimeEdit *>(QStringLiteral("dateTimeEditEnd"))
                ->setDateTime(then.addSecs(60));
    } else {
        fault(op, SimFault::Kind(kind), TelvarError::Failed);
    }
    QVERIFY(searchAndWait(20000));
    PlatformFaceSearchWidget *results = m_page->platformResults();
    QVERIFY(!results->isSearching());
    // The fetched column hides the method of the same name, which is why the method is called
    // through this. Only the beginning is compared, so the page may add more text after the
    // message.
    QVERIFY2(this->tip().startsWith(tip), qPrintable(this->tip()));
    QVERIFY(results->cards().isEmpty());
    auto *stacked = results->findChild<QStackedWidget *>(QStringLiteral("stackedWidgetTable"));
    QCOMPARE(stacked->currentWidget()->objectName(), QStringLiteral("pageTipWidget"));
    auto *pages = results->findChild<ZNPageToolView *>(QStringLiteral("widgetPageTool"));
    QCOMPARE(pages->getTotalCount(), 0);
    // The search button is usable again.
    auto *search = m_page->findChild<QPushButton *>(QStringLiteral("pushButtonFaceSearch"));
    QTRY_VERIFY_WITH_TIMEOUT(search->isEnabled(), 10000);
}

void tst_PlatformFaceSearch::cardsShowTheTemperatureInItsLevelsColour()
{
    QVERIFY(searchAndWait());
    PlatformFaceSearchWidget *results = m_page->platformResults();
    int warm = 0;
    for (Piclab *card : results->cards()) {
        // Each card carries the number of its model row in the hitRow property. Going through it
        // keeps card and hit paired without relying on the order of the card list.
        const TelvarSearchSnapFaceInfo &hit = results->model()->hit(card->property("hitRow").toInt());
        auto *corner = card->findChild<QLabel *>(QStringLiteral("labelLeftTop"));
        QVERIFY(corner);
        // A temperature of zero or less counts as none measured, and such a card must keep the
        // label hidden.
        if (hit.get_temperature() <= 0) {
            QVERIFY(!corner->isVisible());
            continue;
        }
        ++warm;
        QVERIFY(corner->isVisible());
        // The label's text is rich text with the colour written into it, so the expected
        // temperature is escaped in the same way and the colour is looked for by its name, in the
        // form #rrggbb.
        QVERIFY2(corner->text().contains(TemperatureText::format(hit.get_temperature(), true, true).toHtmlEscaped()),
                 qPrintable(corner->text()));
        QVERIFY2(corner->text().contains(AppStyleHelper::getTemperatureStrColor(hit.get_temperature_level()).name()),
                 qPrintable(corner->text()));
        // In the picture's corner, clear of the card's own buttons.
        QVERIFY(corner->geometry().top() < card->height() / 4);
        QVERIFY(corner->geometry().left() < card->width() / 3);
    }
    // Without one measured face the loop would have skipped every temperature check and still
    // passed.
    QVERIFY(warm > 0);
    // The detail pane shows a pressed warm card's temperature in the same colour.
    auto *detail = results->findChild<QLabel *>(QStringLiteral("labelTemperatureValue"));
    QVERIFY(detail);
    QSignalSpy shown(results, &PlatformFaceSearchWidget::detailShown);
    for (Piclab *card : results->cards()) {
        const TelvarSearchSnapFaceInfo &hit = results->model()->hit(card->property("hitRow").toInt());
        if (hit.get_temperature() <= 0)
            continue;
        QTest::mousePress(card, Qt::LeftButton);
        QVERIFY(shown.wait(10000));
        QVERIFY(detail->isVisibleTo(results));
        QCOMPARE(detail->text(), TemperatureText::format(hit.get_temperature(), true, true));
        // A colour from a style sheet reaches the palette only when the widget is polished, so
        // this must come before the palette is read.
        detail->ensurePolished();
        QCOMPARE(detail->palette().color(QPalette::WindowText),
                 AppStyleHelper::getTemperatureStrColor(hit.get_temperature_level()));
        break;
    }
    // In check mode the check box keeps the corner; the temperature moves beside it.
    QTest::mouseClick(results->findChild<QPushButton *>(QStringLiteral("selectPushButton")), Qt::LeftButton);
    // Cards without a temperature are skipped. geometry() is relative to a widget's parent, so the
    // overlap test holds only while the label and the check box share the same parent.
    for (Piclab *card : results->cards()) {
        auto *corner = card->findChild<QLabel *>(QStringLiteral("labelLeftTop"));
        auto *check = card->findChild<QCheckBox *>();
        if (!corner->isVisible())
            continue;
        QVERIFY(check && check->isVisible());
        QVERIFY(!corner->geometry().intersects(check->geometry()));
    }
}

void tst_PlatformFaceSearch::libraryRowOnlyForASearchWithoutPicture()
{
    PlatformFaceSearchWidget *results = m_page->platformResults();
    auto *caption = results->findChild<QLabel *>(QStringLiteral("labelGroup"));
    auto *value = results->findChild<QLabel *>(QStringLiteral("labelGroupValue"));
    QVERIFY(caption && value);
    QVERIFY(searchAndWait());
    QTest::mousePress(results->cards().at(0), Qt::LeftButton);
    QTRY_VERIFY(caption->isVisibleTo(results) && value->isVisibleTo(results));
    QVERIFY(m_page->platformConditions()->loadPicture(personPicture(3)));
    QVERIFY(searchAndWait());
    QVERIFY(!results->cards().isEmpty());
    // Created after the first press was dealt with, so that it answers for the second one. The
    // rows may still be visible from the first press, and only after detailShown does their state
    // belong to the search by picture.
    QSignalSpy shown(results, &PlatformFaceSearchWidget::detailShown);
    QTest::mousePress(results->cards().at(0), Qt::LeftButton);
    QVERIFY(shown.wait(10000));
    QVERIFY(!caption->isVisibleTo(results));
    QVERIFY(!value->isVisibleTo(results));
}

void tst_PlatformFaceSearch::personsDeletedElsewhereSearchAgain()
{
    QVERIFY(searchAndWait());
    PlatformFaceSearchWidget *results = m_page->platformResults();
    QSignalSpy ended(results, &PlatformFaceSearchWidget::searchEnded);
    QSignalSpy again(results, &PlatformFaceSearchWidget::signalReSearch);
    // What the person page tells once its deletion went through.
    DAXClientPersonLibManager::instance()->notifyPersonsDeleted();
    // Checked without waiting: the signal must come, and the new search must be running, before
    // the notification call returns. No person is really deleted in the simulator, so the repeated
    // search fills a page of 50 again.
    QCOMPARE(again.count(), 1);
    QVERIFY(results->isSearching());
    QVERIFY(ended.wait(30000));
    QCOMPARE(results->cards().size(), 50);
}

void tst_PlatformFaceSearch::shortPageHidesTheVideo()
{
    PlatformFaceSearchWidget *results = m_page->platformResults();
    auto *video = results->findChild<QWidget *>(QStringLiteral("videoBoxWidget"));
    auto *picture = results->findChild<QWidget *>(QStringLiteral("picWidget"));
    auto *handle = results->findChild<QFrame *>(QStringLiteral("lineResize"));
    QVERIFY(video && picture && handle);
    QTRY_VERIFY(video->isVisibleTo(results));
    // Kept in the results' coordinates, the same that dragHandleTo() takes, so that the pane can
    // be put back at the end.
    const int before = handle->mapTo(results, handle->rect().center()).x();
    // The widest pane has the tallest picture; a page as short as it goes
    // then has no room for the video under it.
    dragHandleTo(0);
    m_page->resize(1400, 300);
    // resize() stops at the page's minimum size, so the height reached is not taken for granted.
    // This confirms that the results are lower than three picture heights before the video is
    // expected to be gone.
    QTRY_VERIFY(results->height() < 3 * picture->height());
    QTRY_VERIFY(!video->isVisibleTo(results));
    m_page->resize(1400, 1000);
    QTRY_VERIFY(video->isVisibleTo(results));
    // The pane's width is stored in AiConfig and outlasts this page, so the widened pane is not
    // left behind for the tests that follow.
    dragHandleTo(before);
}

void tst_PlatformFaceSearch::byLibraryPersonPictureFindsThatPersonFirst()
{
    const QString picture = personPicture(3);
    QVERIFY(!picture.isEmpty());
    QVERIFY(m_page->platformConditions()->loadPicture(picture));
    QVERIFY(searchAndWait());
    PlatformFaceSearchWidget *results = m_page->platformResults();
    FaceHitModel *model = results->model();
    QVERIFY(model->rowCount() > 0);
    QCOMPARE(model->index(0).data(FaceHitModel::ArchiveIdRole).toInt(), 3);
    for (int row = 1; row < model->rowCount(); ++row)
        QVERIFY(model->index(row - 1).data(FaceHitModel::SimilarityRole).toDouble()
                >= model->index(row).data(FaceHitModel::SimilarityRole).toDouble());
    // Both servers searched on their own and ended; the end batches' hits
    // are among the counted ones.
    const QList<IAUSearch *> servers = results->serverSearches();
    QCOMPARE(servers.size(), 2);
    int total = 0;
    for (IAUSearch *s : servers) {
        QCOMPARE(int(s->state()), int(IAUSearch::Ended));
        QCOMPARE(s->received(), s->total());
        total += s->total();
    }
    QCOMPARE(results->expectedCount(), total);
    QCOMPARE(results->countedCount(), total);
    // A hit gets a row or is counted as a repeat, and none may be lost. With 30 hits from one
    // server and 25 from the other, 5 of them repeats, there are 50 rows and 5 repeats for a total
    // of 55.
    QCOMPARE(model->rowCount() + model->repeatCount(), total);
}

void tst_PlatformFaceSearch::byPersonsOnlyThosePersons()
{
    PlatformPersonTree *persons = m_page->platformConditions()->personTree();
    // Set up before the click, because switching to person mode is what makes the tree build, and
    // its signal must not be missed.
    QSignalSpy built(persons, &PlatformPersonTree::built);
    QTest::mouseClick(m_page->findChild<QPushButton *>(QStringLiteral("pushButtonPersonMode")), Qt::LeftButton);
    QVERIFY(built.wait(20000));
    // Untick all, then tick persons 3 and 5.
    persons->tree()->selectAllNode(Qt::Unchecked);
    QVector<NODE> all, ticked;
    persons->tree()->getAllItemData(all);
    // Each node is a copy, so ticking it changes nothing in the tree until updateItemData() is
    // given the list. The # in the compared ending matters: a uid ending in #13 ends in 3 as well,
    // but not in #3.
    for (NODE n : all)
        if (n.uid.endsWith(QStringLiteral("#3")) || n.uid.endsWith(QStringLiteral("#5"))) {
            n.checked = true;
            ticked.append(n);
        }
    // Two nodes, one for each person; a missing or doubled person would make the search below
    // prove something else.
    QCOMPARE(ticked.size(), 2);
    persons->tree()->treeModel()->updateItemData(ticked);
    QVERIFY(searchAndWait());
    FaceHitModel *model = m_page->platformResults()->model();
    // An empty result would pass the loop below without checking a single hit.
    QVERIFY(model->rowCount() > 0);
    for (int row = 0; row < model->rowCount(); ++row) {
        const int id = model->index(row).data(FaceHitModel::ArchiveIdRole).toInt();
        QVERIFY2(id == 3 || id == 5, qPrintable(QString::number(id)));
    }
}

void tst_PlatformFaceSearch::oneServerFails_data()
{
    QTest::addColumn<QByteArray>("op");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("failed");
    // Servers start in uid order: the first name request is iau-1's.
    QTest::newRow("upload") << QByteArray("TelvarFileUploadNameRequestMessage") << int(SimFault::ErrorCode)
                            << int(TelvarError::Failed) << "iau-1";
    // The part after @ ties the fault to one server. The upload row has none and relies on the
    // starting order to hit the intended server.
    QTest::newRow("request") << QByteArray("TelvarSearchSnapFaceRequestMessage@iau-2") << int(SimFault::ErrorCode)
                             << int(TelvarError::Failed) << "iau-2";
    QTest::newRow("time-out") << QByteArray("TelvarSearchSnapFaceRequestMessage@iau-1") << int(SimFault::DropReply) << 0
                              << "iau-1";
}

void tst_PlatformFaceSearch::oneServerFails()
{
    QFETCH(QByteArray, op);
    QFETCH(int, kind);
    QFETCH(int, value);
    QFETCH(QString, failed);
    // A server that stays silent is given up after 2 s. With the 20 s from init() the time-out row
    // could not pass the limit on the clock below.
    IAUSearch::setTimeoutMs(2000);
    fault(op, SimFault::Kind(kind), value);
    QVERIFY(m_page->platformConditions()->loadPicture(personPicture(3)));
    QElapsedTimer clock;
    clock.start();
    bool failureTold = false;
    QVERIFY(searchAndWait(30000));
    // Ended with its own failure, long before the whole search's 60 s.
    QVERIFY2(clock.elapsed() < 20000, qPrintable(QString::number(clock.elapsed())));
    PlatformFaceSearchWidget *results = m_page->platformResults();
    int other = 0;
    for (IAUSearch *s : results->serverSearches()) {
        if (s->uid() == failed) {
            QCOMPARE(int(s->state()), int(IAUSearch::Failed));
            failureTold = true;
        } else {
            QCOMPARE(int(s->state()), int(IAUSearch::Ended));
            other += s->total();
        }
    }
    // Makes sure that the server named in the row was really among those searched; otherwise the
    // loop would have looked only at servers that ended well.
    QVERIFY(failureTold);
    QVERIFY(other > 0);
    // The failed server must not leave the count open: what was expected and what was counted
    // agree at the end, and the rows and repeats come from the other server alone.
    QCOMPARE(results->countedCount(), results->expectedCount());
    QCOMPARE(results->model()->rowCount() + results->model()->repeatCount(), other);
}

void tst_PlatformFaceSearch::searchAgainStops()
{
    QVERIFY(m_page->platformConditions()->loadPicture(personPicture(3)));
    // A server that never ends keeps the search running until stopped.
    fault("TelvarSearchSnapFaceRequestMessage@iau-1", SimFault::DropReply, 0);
    PlatformFaceSearchWidget *results = m_page->platformResults();
    QSignalSpy ended(results, &PlatformFaceSearchWidget::searchEnded);
    m_page->platformConditions()->searchFace(1, 50);
    // Waits until the last server, iau-2, is done while iau-1 still waits for its dropped answer.
    // The list is tested first because back() must not be called on an empty one.
    QTRY_VERIFY_WITH_TIMEOUT(!results->serverSearches().isEmpty()
                                     && results->serverSearches().back()->state() != IAUSearch::Running,
                             20000);
    QVERIFY(results->isSearching());
    // The same call that starts a search stops it when one is running. The spy has been listening
    // since before the first call, so a count of one shows that the stop ended that search and
    // that no second end followed.
    m_page->platformConditions()->searchFace(1, 50);
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 5000);
    QVERIFY(!results->isSearching());
    QCOMPARE(tip(), AppLanguageTr::translate("TK_StopQuery"));
    for (IAUSearch *s : results->serverSearches())
        QVERIFY(s->state() != IAUSearch::Running);
}

void tst_PlatformFaceSearch::emptySampleEndsAtOnce()
{
    PlatformFaceSearchLeftWidget::IAUSearchParam param;
    param.withoutPicture = false;
    // One server is filled in, so it is the missing sample that ends the search and not an empty
    // server list. The slot is called directly, past the conditions pane, and must end the search
    // before it returns, which is why nothing is waited for.
    param.servers["iau-1"] = FaceSearchServer{ClientSession::getCurClientHandle(), {"x"}};
    QSignalSpy ended(m_page->platformResults(), &PlatformFaceSearchWidget::searchEnded);
    m_page->platformResults()->slotReqPackFinished(true, param, TelvarSearchSnapFaceRequestMessage());
    QCOMPARE(ended.count(), 1);
    QVERIFY(!m_page->platformResults()->isSearching());
}

void tst_PlatformFaceSearch::refusedPictureKeepsTheEarlierOne_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing") << "missing";
    QTest::newRow("folder") << "folder";
    QTest::newRow("not a picture") << "text";
    QTest::newRow("over 10 MiB") << "large";
}

void tst_PlatformFaceSearch::refusedPictureKeepsTheEarlierOne()
{
    QFETCH(QString, kind);
    const QString good = personPicture(4);
    QVERIFY(m_page->platformConditions()->loadPicture(good));
    // For the row named missing, neither branch below creates anything, so this path leads to no
    // file at all.
    QString bad = m_dir.filePath(QStringLiteral("bad_") + kind);
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(bad));
    } else if (kind == QLatin1String("text") || kind == QLatin1String("large")) {
        QFile f(bad + QStringLiteral(".jpg"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        if (kind == QLatin1String("large")) {
            // A real JPEG head followed by more than 10 MiB.
            QFile head(good);
            QVERIFY(head.open(QIODevice::ReadOnly));
            f.write(head.readAll());
            // The zeros alone are 10 MiB, or 10485760 bytes, so with the JPEG in front the file is
            // over that size however small the person's picture is.
            f.write(QByteArray(10 * 1024 * 1024, '\0'));
        } else {
            f.write("not a picture");
        }
        // The path is taken while the file object still exists. At the end of this block the
        // object closes the file and writes out its buffer, so loadPicture() finds the whole
        // content on disk.
        bad = f.fileName();
    }
    // Created after the accepted picture was loaded, so the single tip counted below belongs to
    // the refused one. The text is the signal's second argument, hence index 1.
    QSignalSpy tips(m_page->platformConditions(), &PlatformFaceSearchLeftWidget::showTips);
    QVERIFY(!m_page->platformConditions()->loadPicture(bad));
    QCOMPARE(tips.count(), 1);
    QCOMPARE(tips.at(0).at(1).toString(), AppLanguageTr::translate("TK_LoadFailed"));
    QCOMPARE(m_page->platformConditions()->picturePath(), good);
}

void tst_PlatformFaceSearch::urlParameterLoadsTheSample()
{
    // An earlier search's cards are shown, and the page was left in
    // recorder mode.
    QVERIFY(searchAndWait());
    QVERIFY(!m_page->platformResults()->cards().isEmpty());
    QTest::mouseClick(m_page->findChild<QPushButton *>(QStringLiteral("pushButtonNVRMode")), Qt::LeftButton);
    // Confirms the starting point. Were the page still in platform mode, the checks after the
    // parameter would pass without any switch having taken place.
    QVERIFY(!m_page->nvrConditions()->isHidden() && m_page->platformConditions()->isHidden());
    const QString picture = personPicture(5);
    ParamMap params;
    params.insert(QStringLiteral("url"), picture);
    m_page->processSpecialParam(params);
    // The face is shown on the platform's conditions, and the old search's
    // cards are gone.
    QVERIFY(m_page->platformConditions()->isVisible());
    QVERIFY(m_page->platformResults()->isVisible());
    QVERIFY(m_page->findChild<QPushButton *>(QStringLiteral("pushButtonPlatformMode"))->isChecked());
    QCOMPARE(m_page->platformConditions()->picturePath(), picture);
    QVERIFY(m_page->platformResults()->cards().isEmpty());
    QCOMPARE(m_page->platformResults()->model()->rowCount(), 0);
    // Nothing is searched until the operator asks.
    QVERIFY(!m_page->platformResults()->isSearching());
    // Searched, the hits are of that face.
    QVERIFY(searchAndWait());
    QVERIFY(!m_page->platformResults()->cards().isEmpty());
}

void tst_PlatformFaceSearch::similarityBoxShowsItsValues_data()
{
    QTest::addColumn<QLocale::Language>("language");
    QTest::newRow("English") << QLocale::English;
    QTest::newRow("Chinese") << QLocale::Chinese;
}

void tst_PlatformFaceSearch::similarityBoxShowsItsValues()
{
    QFETCH(QLocale::Language, language);
    // init() has already built the page, so the language changes under a living page, which has to
    // adapt its texts and layout.
    KelvaneTest::useLanguage(language);
    // The similarity comes with a face picture.
    QVERIFY(m_page->platformConditions()->loadPicture(personPicture(5)));
    auto *spin = m_page->platformConditions()->findChild<QSpinBox *>(QStringLiteral("spinBox"));
    QVERIFY(spin && spin->isVisible());
    auto *edit = spin->findChild<QLineEdit *>();
    QVERIFY(edit);
    // The widest value, beside the arrows, whole ("80" read "8(").
    for (const int value : {80, 100}) {
        spin->setValue(value);
        QCOMPARE(edit->text(), QString::number(value));
        // The width left for the text inside the line edit, without frame and margins. It is a
        // lambda so that each retry below measures again while the layout settles; the 4 is slack,
        // so a number 21 px wide needs 25 px of room.
        const auto room = [edit] { return edit->contentsRect().marginsRemoved(edit->textMargins()).width(); };
        QTRY_VERIFY2(edit->fontMetrics().horizontalAdvance(edit->text()) + 4 <= room(),
                     qPrintable(QStringLiteral("%1 px for %2").arg(room()).arg(value)));
    }
    // The language belongs to the application and not to the page, so later tests begin in English
    // whichever row ran last.
    KelvaneTest::useLanguage(QLocale::English);
}

void tst_PlatformFaceSearch::pressedCardFillsTheDetail()
{
    QVERIFY(searchAndWait());
    PlatformFaceSearchWidget *results = m_page->platformResults();
    QSignalSpy shown(results, &PlatformFaceSearchWidget::detailShown);
    Piclab *card = results->cards().at(3);
    QTest::mousePress(card, Qt::LeftButton);
    QVERIFY(shown.wait(10000));
    const int row = card->property("hitRow").toInt();
    // The signal's first argument is the model row of the shown card, the same number that the
    // card carries in hitRow.
    QCOMPARE(shown.last().at(0).toInt(), row);
    const TelvarSearchSnapFaceInfo &hit = results->model()->hit(row);
    // The pane reads the files the card and the scene came in.
    QCOMPARE(results->facePicPath(), card->picurl());
    QVERIFY(QFileInfo(results->bigPicPath()).isFile());
    auto value = [&](const char *name) { return results->findChild<QLabel *>(QLatin1String(name))->text(); };
    QCOMPARE(value("labelPicTimeValue"), results->model()->index(row).data().toString());
    QCOMPARE(value("labelDevInfoValue"), SessionDevices::getDevNameByChannelID(hit.get_channel_uid()));
    QVERIFY(!value("labelGroupValue").isEmpty());
    // An archive id above zero means that the face was matched to a library person. For any other
    // hit the name must be hidden, and its text is not compared.
    const bool matched = hit.get_archive().get_id() > 0;
    QCOMPARE(m_page->findChild<QLabel *>(QStringLiteral("labelNameValue"))->isVisible(), matched);
    if (matched)
        QCOMPARE(value("labelNameValue"), QString::fromStdString(hit.get_archive().get_name()));
    // A mask value of 1 reads as yes and 2 as no; anything else, such as 0, reads as undetected.
    QCOMPARE(value("labelFacemaskValue"),
             AppLanguageTr::translate(hit.get_mask() == 1 ? "TK_DevYes" : hit.get_mask() == 2 ? "TK_DevNo" : "TK_Undetected"));
    // Search by the card's face hands its downloaded file on. The search it
    // starts may replace the cards, so the file is taken before the click.
    const QString cardFile = card->picurl();
    QSignalSpy byPicture(results, &PlatformFaceSearchWidget::searchByPic);
    QTest::mouseClick(results->findChild<QPushButton *>(QStringLiteral("imageSearchPushButton")), Qt::LeftButton);
    QCOMPARE(byPicture.count(), 1);
    QCOMPARE(byPicture.at(0).at(0).toString(), cardFile);
}

void tst_PlatformFaceSearch::onlyTheLastPressedCardFillsTheDetail()
{
    QVERIFY(searchAndWait());
    PlatformFaceSearchWidget *results = m_page->platformResults();
    QSignalSpy shown(results, &PlatformFaceSearchWidget::detailShown);
    Piclab *a = results->cards().at(0);
    Piclab *b = results->cards().at(10);
    QTest::mousePress(a, Qt::LeftButton);
    // Follows at once, without waiting for the first card's details, so both cards' lookups can be
    // under way together.
    QTest::mousePress(b, Qt::LeftButton);
    QVERIFY(shown.wait(10000));
    // The first card's scene picture has come too, and the lookups a press
    // asks: nothing is left that could fill the pane again.
    QTRY_VERIFY(FileTransThread::instance()->isIdle() && ClientRequest::pendingCount(results) == 0);
    // Signals queued between objects may still be waiting although the transfers are idle, so they
    // are delivered before the shown rows are counted.
    QCoreApplication::sendPostedEvents();
    // Each recorded signal is checked, not just the last: filling the pane with the first card and
    // then overwriting it would be a failure too.
    for (const QList<QVariant> &args : shown)
        QCOMPARE(args.at(0).toInt(), b->property("hitRow").toInt());
    QCOMPARE(results->currentRow(), b->property("hitRow").toInt());
}

void tst_PlatformFaceSearch::detailWidthFollowsTheHandle_data()
{
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("width");
    QTest::newRow("far left") << 10 << 484;
    QTest::newRow("far right") << 1390 << 285;
    // Between the bounds, the width left of the handle (-1: as computed).
    QTest::newRow("between") << 650 << -1;
}

void tst_PlatformFaceSearch::detailWidthFollowsTheHandle()
{
    QFETCH(int, to);
    QFETCH(int, width);
    PlatformFaceSearchWidget *results = m_page->platformResults();
    QVERIFY(results->findChild<QFrame *>(QStringLiteral("lineResize")));
    dragHandleTo(to);
    // The results are laid out in the page: the pane's width is the
    // widget's width left of the handle's new place.
    const int expected = std::clamp(results->width() - 30 - to - 2, 285, 484);
    // With results 1100 px wide, a drag to 10 leaves 1058 and is held at 484, a drag to 1390
    // leaves -322 and is held at 285, and a drag to 650 gives 1100 - 30 - 650 - 2 = 418. The last
    // row must fall strictly between the bounds, or it would only test a bound again.
    if (width > 0)
        QCOMPARE(expected, width);
    else
        QVERIFY2(expected > 285 && expected < 484, qPrintable(QString::number(expected)));
    QCOMPARE(results->detailWidth(), expected);
    QCOMPARE(AiConfig::faceSearchDetailWidth(), expected);
    QCOMPARE(results->findChild<QWidget *>(QStringLiteral("widget_detail"))->width(), expected);
}

void tst_PlatformFaceSearch::browserAndAddFromTheDetail()
{
    QVERIFY(searchAndWait());
    PlatformFaceSearchWidget *results = m_page->platformResults();
    QSignalSpy shown(results, &PlatformFaceSearchWidget::detailShown);
    QTest::mousePress(results->cards().at(0), Qt::LeftButton);
    QVERIFY(shown.wait(10000));
    results->slot_showBigPicBrowser();
    PictureBrowser *browser = results->pictureBrowser();
    QVERIFY(browser);
    QSignalSpy faces(browser, &PictureBrowser::facesShown);
    // The faces may be shown before the wait begins, so a signal that the spy has already caught
    // counts as well.
    QVERIFY(faces.wait(10000) || !faces.isEmpty());
    QVERIFY(browser->isVisible());
    // The browser opens on the face picture of the pressed card, not on the scene picture.
    QCOMPARE(browser->currentPath(), results->facePicPath());
    browser->close();
    // Add to a library: the person editor opens with the card's face.
    QMetaObject::invokeMethod(results, "on_addtoLibPushButton_clicked");
    FormAddPersonInfo *editor = PersonOpreateSelector::instance()->editor();
    QVERIFY(editor);
    QCOMPARE(editor->pictureCount(), 1);
    editor->close();
}

void tst_PlatformFaceSearch::checkModeAndTrack()
{
    QVERIFY(searchAndWait());
    PlatformFaceSearchWidget *results = m_page->platformResults();
    auto *select = results->findChild<QPushButton *>(QStringLiteral("selectPushButton"));
    auto *track = results->findChild<QPushButton *>(QStringLiteral("trackPushButton"));
    QVERIFY(select->isEnabled());
    QVERIFY(!track->isEnabled());
    QTest::mouseClick(select, Qt::LeftButton);
    QVERIFY(results->isCheckMode());
    QCOMPARE(select->text(), AppLanguageTr::translate("TK_deselection"));
    const QList<Piclab *> cards = results->cards();
    for (Piclab *card : cards)
        QCOMPARE(card->getType(), 3);
    // Two cards of different cameras, so the track has two points.
    Piclab *first = cards.at(0);
    // The first card of another camera is searched for, since neighbouring cards may come from the
    // same one. thirdInfo() is what tells the cameras apart here.
    Piclab *second = nullptr;
    const QString firstCamera = first->thirdInfo();
    for (Piclab *card : cards)
        if (card->thirdInfo() != firstCamera) {
            second = card;
            break;
        }
    QVERIFY(second);
    auto check = [](Piclab *card) { return card->findChild<QCheckBox *>(QStringLiteral("checkBoxTop")); };
    check(first)->setChecked(true);
    // The track button needs two checked cards. It is tested at one, two, one and two again, so
    // that unticking must lock it just as ticking unlocks it.
    QVERIFY(!track->isEnabled());
    check(second)->setChecked(true);
    QVERIFY(track->isEnabled());
    check(second)->setChecked(false);
    QVERIFY(!track->isEnabled());
    QCOMPARE(results->checkedCount(), 1);
    check(second)->setChecked(true);
    QCOMPARE(results->checkedCount(), 2);
    QSignalSpy shown(results->trackReplay(), &TrackReplay::shown);
    QTest::mouseClick(track, Qt::LeftButton);
    QVERIFY(shown.wait(10000));
    GisMapTrackReplayDialog *dialog = results->trackReplay()->dialog();
    QVERIFY(dialog && dialog->isVisible());
    // Two points make one segment, so fewer would mean that a checked card was lost on its way to
    // the map.
    QVERIFY(dialog->segmentCount() >= 1);
    dialog->close();
    // Out of check mode the cards are plain; a new search starts plain and empty.
    QTest::mouseClick(select, Qt::LeftButton);
    for (Piclab *card : results->cards())
        QCOMPARE(card->getType(), 4);
    QVERIFY(searchAndWait());
    QCOMPARE(results->checkedCount(), 0);
    QVERIFY(!results->isCheckMode());
    QVERIFY(!track->isEnabled());
}

void tst_PlatformFaceSearch::cardAddReplacesAPickedPersonsFace()
{
    QVERIFY(searchAndWait());
    PlatformFaceSearchWidget *results = m_page->platformResults();
    Piclab *stranger = nullptr;
    // Takes the first hit that matched no library person, because the road tested here has the
    // operator pick the person by hand. The first page of the demo data must contain such a face.
    for (Piclab *card : results->cards())
        if (results->model()->hit(card->property("hitRow").toInt()).get_archive().get_id() <= 0) {
            stranger = card;
            break;
        }
    QVERIFY(stranger);
    auto *add = stranger->findChild<QToolButton *>(QStringLiteral("toolButtonAdd"));
    QVERIFY(add && add->isVisible());
    QTest::mouseClick(add, Qt::LeftButton);
    PersonOpreateSelector *selector = PersonOpreateSelector::instance();
    QTRY_VERIFY(selector->menu());
    // Both roads at the card: a new person, or another person's face.
    const QList<QAction *> actions = selector->menu()->actions();
    QCOMPARE(actions.size(), 2);
    actions.at(1)->trigger();
    // trigger() runs the action without a click, and so does not close the menu as a click would;
    // it is closed by hand to keep the popup from lying over the dialogs.
    selector->menu()->close();
    // Matched nobody: the operator picks the person from an editable library.
    PersonPickDialog *picker = selector->picker();
    QVERIFY(picker);
    QSignalSpy listed(picker, &PersonPickDialog::listed);
    QVERIFY(listed.wait(10000));
    auto *persons = picker->findChild<QListWidget *>(QStringLiteral("listWidgetPersons"));
    // The list is polled for entries after the signal, so that row 0 exists before it is selected
    // and its text is read.
    QTRY_VERIFY_WITH_TIMEOUT(persons->count() > 0, 10000);
    persons->setCurrentRow(0);
    // Read before the dialog is confirmed, while its list surely still exists; the editor's name
    // is compared with it at the end.
    const QString name = persons->item(0)->text();
    QTest::mouseClick(picker->findChild<QPushButton *>(QStringLiteral("pushButtonOk")), Qt::LeftButton);
    // A confirmation, then the editor opens that person with the found face.
    ZNMessageDialog *confirm = selector->confirmation();
    QVERIFY(confirm);
    QVERIFY(confirm->isVisible());
    // Emits the dialog's signal by name in place of a press on its button, so what is tested is
    // what follows the confirmation.
    QMetaObject::invokeMethod(confirm, "signalConfirmed");
    QTRY_VERIFY_WITH_TIMEOUT(selector->editor() && selector->editor()->isVisible(), 10000);
    // One picture means that the found face was not simply added beside a face the person already
    // had.
    QCOMPARE(selector->editor()->pictureCount(), 1);
    QCOMPARE(selector->editor()->findChild<QLineEdit *>(QStringLiteral("nameLineEdit"))->text(), name);
    selector->editor()->close();
}

// Makes a main() with a QApplication that runs the slots of the class. The include below is needed
// because a class with Q_OBJECT is declared in this source file, so its generated code has to be
// compiled here.
QTEST_MAIN(tst_PlatformFaceSearch)
#include "tst_platformfacesearch.moc"
