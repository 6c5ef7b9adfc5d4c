// The face search page in recorder mode against the demo simulator: a
// search by a recorder person's picture (that person's faces first) and by
// name, the pending answers a recorder gives first (re-sent from a timer,
// bounded), the refusals that end the loading (no picture, a failed
// upload), pushed batches of both kinds (a missing feature info, a
// repeated picture, the end record), the detail rows of both kinds, check
// mode and the track, and a found face added on the searched recorder.

#include "ai/facesearch/aifacesearchwidget.h"
#include "ai/facesearch/ainvrfacesearchleftwidget.h"
#include "ai/facesearch/ainvrfacesearchwidget.h"
#include "ai/facesearch/nvrfacehitmodel.h"
#include "ai/facesearch/platformfacesearchleftwidget.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "ai/kit/formaddpersoninfo.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/widgets/zntreeview.h"
#include "dm/devicerecords.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/piclab.h"
#include "map/kit/track/gismaptrackreplaydialog.h"
#include "map/kit/track/trackreplay.h"
#include "message/filemessages.h"
#include "message/snapmessages.h"
#include "sdk/daxsdk.h"
#include "sim/records/ainvrrecords.h"
#include "sim/simfaults.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"
#include "tests/support/textfit.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <memory>

// One simulator and one signed-in session serve all the tests, while each test gets a page of its
// own from init. The page talks to that session, so it is always taken down before the fixture;
// the order of the members gives the same result on destruction.
class tst_NvrFaceSearch : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void opensOnTheFirstFaceRecorder();
    void pictureSearchFindsThatPersonFirst();
    void featureSearchByNameFillsTheDetail();
    void pictureCardClearsTheFeatureRows();
    void similarityBoxShowsItsValues_data();
    void similarityBoxShowsItsValues();
    void pendingAnswersAreResentFromATimer();
    void pendingBeyondTheBoundEndsTheSearch();
    void refusalsEndTheLoading_data();
    void refusalsEndTheLoading();
    void batchesOfBothKinds();
    void checkModeAndTrack();
    void foundFaceGoesToTheSearchedRecorder();
    void paneWidthAndBand_data();
    void paneWidthAndBand();

private:
    void setPending(int count);
    void fault(const QByteArray &op, SimFault::Kind kind, int value);
    QString personPicture();
    bool searchAndWait(int timeoutMs = 30000);
    QString tip() const;

    std::unique_ptr<SimFixture> m_fixture;
    std::unique_ptr<AIFaceSearchWidget> m_page;
    SimNvrPerson m_person;
    QTemporaryDir m_dir;
};

void tst_NvrFaceSearch::initTestCase()
{
    // Prepares the environment before the fixture starts the simulator and signs in. If a check
    // fails here, Qt Test skips the test functions but still calls cleanupTestCase.
    KelvaneTest::initTestEnvironment();
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
    // These limits are static and hold for every page made later, so one call is enough. A test
    // that changes them has to put them back.
    AiNvrfacesearchleftwidget::setResendLimits(20, 20);
}

void tst_NvrFaceSearch::cleanupTestCase()
{
    m_page.reset();
    m_fixture.reset();
}

void tst_NvrFaceSearch::init()
{
    // The simulator keeps its pending count between tests, so one that asked for 50 would stall
    // the next search without this reset.
    setPending(0);
    m_page.reset(new AIFaceSearchWidget);
    m_page->resize(1500, 950);
    m_page->show();
    // Widgets report isVisible and accept mouse events as a user would see them only once the
    // window is up, and the tests rely on both.
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    QTest::mouseClick(m_page->findChild<QPushButton *>(QStringLiteral("pushButtonNVRMode")), Qt::LeftButton);
    AiNvrfacesearchleftwidget *conditions = m_page->nvrConditions();
    QTRY_VERIFY(conditions->isVisible());
    // The recorder list fills after the mode switch, so the test waits for a real device id before
    // reading it below.
    QTRY_VERIFY(conditions->deviceId() > 0);
    // Four days back: the demo's three days of faces.
    conditions->findChild<QDateTimeEdit *>(QStringLiteral("dateTimeEditStart"))
            ->setDateTime(QDateTime::currentDateTime().addDays(-4));
    const int device = conditions->deviceId();
    // Finds a person on the selected recorder who has at least one picture, and copies the record
    // out, because the pointer belongs to the simulator's table. personPicture takes the first
    // picture and relies on this condition.
    m_fixture->sim().runTables([&](SimTables &store) {
        const SimNvrPerson *p = store.table<SimNvrPerson>(simcollection::kNvrPerson).findFirst(
                [&](const SimNvrPerson &r) { return r.get_device_id() == device && !r.person.get_pictures().empty(); });
        if (p)
            m_person = *p;
    });
    QVERIFY(m_person.get_id() > 0);
}

void tst_NvrFaceSearch::cleanup()
{
    // Faults go first, so that a fault not yet used up cannot hit the requests still running while
    // the page is being closed.
    m_fixture->sim().clearFaults();
    // Waits until the condition pane's requests are answered, so that none is still open when the
    // page is destroyed. The page is missing if init failed early.
    if (m_page)
        QTRY_COMPARE(ClientRequest::pendingCount(m_page->nvrConditions()), 0);
    m_page.reset();
}

// Tells the simulator over the client's own connection how many pending answers to give before the
// real one, so it needs the signed-in session.
void tst_NvrFaceSearch::setPending(int count)
{
    TelvarSimNvrSearchPendingRequestMessage req;
    req.count = count;
    TelvarSimNvrSearchPendingResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(ClientSession::getCurClientHandle(), req, resp), 0);
}

void tst_NvrFaceSearch::fault(const QByteArray &op, SimFault::Kind kind, int value)
{
    SimFault f;
    f.op = op;
    f.kind = kind;
    f.value = value;
    // The fault hits one matching request and is then used up; cleanup removes it if none came.
    f.count = 1;
    m_fixture->sim().injectFault(f);
}

QString tst_NvrFaceSearch::personPicture()
{
    QString filesDir;
    filesDir = m_fixture->sim().filesDir();
    const QString local = m_dir.filePath(QStringLiteral("nvr_person_%1.jpg").arg(m_person.get_id()));
    // QFile::copy does not overwrite an existing file, and several tests ask for the same person's
    // picture, so the old copy has to go first.
    QFile::remove(local);
    QFile::copy(filesDir + QLatin1Char('/') + QString::fromStdString(m_person.person.get_pictures().front()), local);
    return local;
}

// Clicks the page's search button and returns true once the search and its pictures are done. It
// returns false if the button stays locked, if the click does not start the loading at once, or if
// the time runs out. The refusal tests click the button themselves, since there the loading may
// end immediately.
bool tst_NvrFaceSearch::searchAndWait(int timeoutMs)
{
    AINVRFaceSearchWidget *results = m_page->nvrResults();
    auto *search = m_page->findChild<QPushButton *>(QStringLiteral("pushButtonFaceSearch"));
    // Locked for a moment after each click.
    if (!KelvaneTest::waitUntil([&] { return search->isEnabled(); }, 5000))
        return false;
    QTest::mouseClick(search, Qt::LeftButton);
    if (!results->isLoading())
        return false;
    // The loading ends, and every record's picture has come.
    return KelvaneTest::waitUntil([&] { return !results->isLoading() && results->pendingDownloads() == 0; }, timeoutMs);
}

QString tst_NvrFaceSearch::tip() const
{
    // The result pane has a label of the same name, which batchesOfBothKinds reads. Looking at
    // direct children only keeps its text from being taken for the page's.
    const auto *label = m_page->findChild<QLabel *>(QStringLiteral("labelBaseTips"), Qt::FindDirectChildrenOnly);
    return label ? label->text() : QString();
}

void tst_NvrFaceSearch::opensOnTheFirstFaceRecorder()
{
    AiNvrfacesearchleftwidget *conditions = m_page->nvrConditions();
    auto *devices = conditions->findChild<QComboBox *>(QStringLiteral("comboBoxDevice"));
    // The tests switch to the recorder at index 1, so the demo data must offer at least two.
    QVERIFY(devices->count() >= 2);
    QCOMPARE(devices->currentData().toInt(), conditions->deviceId());
    // Every channel of the recorder is ticked at the start, and only its own.
    const std::vector<std::string> uids = conditions->checkedChannelUids();
    QVERIFY(!uids.empty());
    for (const std::string &uid : uids)
        QCOMPARE(SessionDevices::getChannelByUid(QString::fromStdString(uid))->get_device_id(), conditions->deviceId());
    // Another recorder: its channels, and the results learn its id.
    QSignalSpy dmid(conditions, &AiNvrfacesearchleftwidget::signal_deviceDmid);
    devices->setCurrentIndex(1);
    QCOMPARE(dmid.count(), 1);
    // The signal carries the id of the newly chosen recorder. foundFaceGoesToTheSearchedRecorder
    // depends on it, as a face must be added where it was found.
    QCOMPARE(dmid.at(0).at(0).toInt(), devices->currentData().toInt());
    // The page's platform side is untouched by the recorder mode.
    QVERIFY(!m_page->platformConditions()->isVisible());
    QTest::mouseClick(m_page->findChild<QPushButton *>(QStringLiteral("pushButtonPlatformMode")), Qt::LeftButton);
    QVERIFY(m_page->platformConditions()->isVisible());
}

void tst_NvrFaceSearch::pictureSearchFindsThatPersonFirst()
{
    AiNvrfacesearchleftwidget *conditions = m_page->nvrConditions();
    QVERIFY(conditions->loadSamplePicture(personPicture()));
    QVERIFY(searchAndWait());
    AINVRFaceSearchWidget *results = m_page->nvrResults();
    NvrFaceHitModel *model = results->model();
    // A page holds at most 20 hits, the size that slotGoToPage is also called with below.
    QVERIFY(model->rowCount() > 0 && model->rowCount() <= 20);
    QCOMPARE(results->currentKind(), int(NvrFaceHitModel::Picture));
    QCOMPARE(results->cards().size(), model->rowCount());
    // The recorder sends them best first; its own person scores above 90.
    double best = 0.0;
    // The maximum is taken over all rows and not from row 0, so that it can be compared with the
    // first row after the descending sort.
    for (int row = 0; row < model->rowCount(); ++row)
        best = std::max(best, model->index(row).data(NvrFaceHitModel::SimilarityRole).toDouble());
    QVERIFY(best > 0.9);
    // Sorted by similarity: first ascending, then descending.
    QTest::mouseClick(results->findChild<QPushButton *>(QStringLiteral("similarityPushButton")), Qt::LeftButton);
    // The button switches direction: the first click gives type 2, ascending, the second type 3,
    // descending.
    QCOMPARE(results->sortType(), 2);
    QTest::mouseClick(results->findChild<QPushButton *>(QStringLiteral("similarityPushButton")), Qt::LeftButton);
    QCOMPARE(results->sortType(), 3);
    QCOMPARE(model->index(0).data(NvrFaceHitModel::SimilarityRole).toDouble(), best);
    QCOMPARE(results->cards().first()->getPicSimilarity(), NvrFaceHitModel::similarityTag(best));
    // The page bar tells the recorder's count.
    QVERIFY(results->pageTool()->getTotalCount() >= model->rowCount());
    // Search by a card's face: a new search of that picture, in picture mode.
    QSignalSpy byPicture(results, &AINVRFaceSearchWidget::searchByPic);
    // After the descending sort the first card and row 0 are the same hit, so the file of hit(0)
    // read below belongs to the card pressed here.
    QTest::mousePress(results->cards().first(), Qt::LeftButton);
    // The search it starts replaces the cards: the file is taken before.
    const QString cardFile = model->hit(0).picture;
    QTest::mouseClick(results->findChild<QPushButton *>(QStringLiteral("imageSearchPushButton")), Qt::LeftButton);
    QCOMPARE(byPicture.count(), 1);
    QCOMPARE(byPicture.at(0).at(0).toString(), cardFile);
    // This search was started from the results and not from the page's button, so searchAndWait
    // does not fit and its waiting condition is repeated.
    QVERIFY(KelvaneTest::waitUntil([&] { return !results->isLoading() && results->pendingDownloads() == 0; }, 30000));
    QCOMPARE(conditions->searchMode(), 1);
    QVERIFY(model->rowCount() > 0);
}

void tst_NvrFaceSearch::featureSearchByNameFillsTheDetail()
{
    AiNvrfacesearchleftwidget *conditions = m_page->nvrConditions();
    QTest::mouseClick(conditions->findChild<QPushButton *>(QStringLiteral("pushButtonFeatureSearch")), Qt::LeftButton);
    QCOMPARE(conditions->searchMode(), 2);
    conditions->findChild<QLineEdit *>(QStringLiteral("lineEditName"))
            ->setText(QString::fromStdString(m_person.person.get_person_name()));
    QVERIFY(searchAndWait());
    AINVRFaceSearchWidget *results = m_page->nvrResults();
    NvrFaceHitModel *model = results->model();
    QVERIFY(model->rowCount() > 0);
    QCOMPARE(results->currentKind(), int(NvrFaceHitModel::Feature));
    QSignalSpy shown(results, &AINVRFaceSearchWidget::detailShown);
    Piclab *card = results->cards().first();
    QTest::mousePress(card, Qt::LeftButton);
    QCOMPARE(shown.count(), 1);
    // The card's row is asked for after the press, and the labels are compared with the model at
    // that row, so the test does not assume which hit comes first.
    const int row = results->currentRow();
    auto value = [&](const char *name) { return results->findChild<QLabel *>(QLatin1String(name)); };
    // The display role of a hit is its time, so data() without a role gives the text for the time
    // label.
    QCOMPARE(value("pictimeinfoLabel")->text(), model->index(row).data().toString());
    QCOMPARE(value("labelFaceLibInfo")->text(), model->index(row).data(NvrFaceHitModel::LibraryRole).toString());
    QVERIFY(!value("labelFaceLibInfo")->text().isEmpty());
    // The person the face matched, beside the library.
    QVERIFY(value("labelPersonNameInfo")->isVisible());
    QCOMPARE(value("labelPersonNameInfo")->text(), QString::fromStdString(m_person.person.get_person_name()));
    QVERIFY(value("labelWearMaskValue")->isVisible());
    // A mask value of 1 is worn and 2 is uncovered; every other value is shown as undetected and
    // not hidden.
    const int mask = model->index(row).data(NvrFaceHitModel::MaskRole).toInt();
    QCOMPARE(value("labelWearMaskValue")->text(),
             AppLanguageTr::translate(mask == 1 ? "TK_WearMask" : mask == 2 ? "TK_MaskUncovered" : "TK_MaskUndetected"));
    // The big picture is the card's own downloaded file.
    QVERIFY(!value("BigPiclabel")->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(model->hit(row).picture, card->getPicurl());
}

void tst_NvrFaceSearch::pictureCardClearsTheFeatureRows()
{
    // A feature card first, then a picture search's card.
    featureSearchByNameFillsTheDetail();
    AINVRFaceSearchWidget *results = m_page->nvrResults();
    QTest::mouseClick(m_page->nvrConditions()->findChild<QPushButton *>(QStringLiteral("pushButtonPictureSearch")),
                      Qt::LeftButton);
    // Switching the mode alone already drops the feature hits, before any new search.
    QCOMPARE(results->model()->countOf(NvrFaceHitModel::Feature), 0);
    QVERIFY(m_page->nvrConditions()->loadSamplePicture(personPicture()));
    QVERIFY(searchAndWait());
    QTest::mousePress(results->cards().first(), Qt::LeftButton);
    QVERIFY(results->findChild<QLabel *>(QStringLiteral("labelFaceLibInfo"))->text().isEmpty());
    QVERIFY(!results->findChild<QLabel *>(QStringLiteral("labelPersonNameInfo"))->isVisible());
    // The text is checked as well as the visibility, so that an old name cannot come back when the
    // label is shown again.
    QVERIFY(results->findChild<QLabel *>(QStringLiteral("labelPersonNameInfo"))->text().isEmpty());
    QVERIFY(results->findChild<QLabel *>(QStringLiteral("labelTempInfo"))->text().isEmpty());
    QVERIFY(!results->findChild<QLabel *>(QStringLiteral("labelWearMaskValue"))->isVisible());
}

void tst_NvrFaceSearch::similarityBoxShowsItsValues_data()
{
    QTest::addColumn<QLocale::Language>("language");
    // The language is a column because its font decides how wide the digits are; the box has to
    // fit both.
    QTest::newRow("English") << QLocale::English;
    QTest::newRow("Chinese") << QLocale::Chinese;
}

void tst_NvrFaceSearch::similarityBoxShowsItsValues()
{
    QFETCH(QLocale::Language, language);
    KelvaneTest::useLanguage(language);
    AiNvrfacesearchleftwidget *conditions = m_page->nvrConditions();
    QTest::mouseClick(conditions->findChild<QPushButton *>(QStringLiteral("pushButtonPictureSearch")), Qt::LeftButton);
    QVERIFY(conditions->loadSamplePicture(personPicture()));
    auto *spin = conditions->findChild<QSpinBox *>(QStringLiteral("spinBox"));
    QVERIFY(spin && spin->isVisible());
    auto *edit = spin->findChild<QLineEdit *>();
    QVERIFY(edit);
    // The widest value whole beside the arrows, in either language's font.
    spin->setValue(spin->maximum());
    QCOMPARE(edit->text(), QStringLiteral("100"));
    // The width really left for text: the edit's contents without its text margins. It is computed
    // anew on each try, because the layout may still be settling after the language change.
    const auto room = [edit] { return edit->contentsRect().marginsRemoved(edit->textMargins()).width(); };
    QTRY_VERIFY2(edit->fontMetrics().horizontalAdvance(edit->text()) + 4 <= room(),
                 qPrintable(QStringLiteral("%1 px").arg(room())));
    // The language is global to the test program, so English is put back for the tests that
    // follow.
    KelvaneTest::useLanguage(QLocale::English);
}

void tst_NvrFaceSearch::pendingAnswersAreResentFromATimer()
{
    // Set after init, which has reset the count to 0. Three pending answers stay well within the
    // limits of 20, so the search must still succeed.
    setPending(3);
    AiNvrfacesearchleftwidget *conditions = m_page->nvrConditions();
    QVERIFY(conditions->loadSamplePicture(personPicture()));
    QTest::mouseClick(m_page->findChild<QPushButton *>(QStringLiteral("pushButtonFaceSearch")), Qt::LeftButton);
    // The page runs meanwhile: no nested loop holds it.
    QTRY_VERIFY(conditions->isSearching());
    QVERIFY(m_page->nvrResults()->isLoading());
    // A second search while the first re-sends starts nothing.
    conditions->slotGoToPage(1, 20);
    QVERIFY(KelvaneTest::waitUntil([&] { return !m_page->nvrResults()->isLoading(); }, 30000));
    // The loading may end before the first picture has arrived, so a running download counts as a
    // result too.
    QVERIFY(m_page->nvrResults()->model()->rowCount() > 0 || m_page->nvrResults()->pendingDownloads() > 0);
    // The id the recorder handed out is kept for the next page.
    QVERIFY(conditions->searchId() > 0);
}

void tst_NvrFaceSearch::pendingBeyondTheBoundEndsTheSearch()
{
    setPending(50);
    // Far below the 50 pending answers, so the page has to give up; the small values also keep the
    // test short.
    AiNvrfacesearchleftwidget::setResendLimits(3, 10);
    AiNvrfacesearchleftwidget *conditions = m_page->nvrConditions();
    QVERIFY(conditions->loadSamplePicture(personPicture()));
    QTest::mouseClick(m_page->findChild<QPushButton *>(QStringLiteral("pushButtonFaceSearch")), Qt::LeftButton);
    const bool ended = KelvaneTest::waitUntil([&] { return !m_page->nvrResults()->isLoading(); }, 20000);
    // The limits are put back before the check, because a failing QVERIFY leaves the function at
    // once and the later tests would run with the short ones.
    AiNvrfacesearchleftwidget::setResendLimits(20, 20);
    QVERIFY(ended);
    QCOMPARE(tip(), AppLanguageTr::translate("TK_DataError"));
    QCOMPARE(m_page->nvrResults()->model()->rowCount(), 0);
    QVERIFY(!conditions->isSearching());
}

void tst_NvrFaceSearch::refusalsEndTheLoading_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("tipKey");
    // Needs no preparation: a new page opens in picture mode without a sample picture.
    QTest::newRow("picture mode without a picture") << "noPicture" << "TK_SelectSamplePicture";
    QTest::newRow("features without a condition") << "noFeature" << "TK_EnterFeatureCondition";
    QTest::newRow("no channel") << "noChannel" << "TK_NoDeviceSelected";
    QTest::newRow("upload refused") << "uploadName" << "TK_UploadFailed";
}

void tst_NvrFaceSearch::refusalsEndTheLoading()
{
    QFETCH(QString, kind);
    QFETCH(QString, tipKey);
    AiNvrfacesearchleftwidget *conditions = m_page->nvrConditions();
    if (kind == QLatin1String("noFeature")) {
        QTest::mouseClick(conditions->findChild<QPushButton *>(QStringLiteral("pushButtonFeatureSearch")),
                          Qt::LeftButton);
    } else if (kind == QLatin1String("noChannel")) {
        QTest::mouseClick(conditions->findChild<QPushButton *>(QStringLiteral("pushButtonFeatureSearch")),
                          Qt::LeftButton);
        // A name is entered so that the missing channel is the only reason left to refuse the
        // search.
        conditions->findChild<QLineEdit *>(QStringLiteral("lineEditName"))->setText(QStringLiteral("a"));
        auto *tree = conditions->findChild<ZNTreeView *>(QStringLiteral("treeView"));
        QVector<NODE> nodes;
        // The nodes are read into a local list, unticked there and handed back to the tree in one
        // call. The check after it makes sure that the tree really took the change over.
        tree->getAllItemData(nodes);
        for (NODE &n : nodes)
            n.checked = false;
        tree->updateItemCheckData(nodes);
        QVERIFY(conditions->checkedChannelUids().empty());
    } else if (kind == QLatin1String("uploadName")) {
        QVERIFY(conditions->loadSamplePicture(personPicture()));
        // The picture itself loads well; the error code answers the request for an upload name, so
        // the failure comes after the search has begun.
        fault(TelvarFileUploadNameRequestMessage::staticFieldTable().className(), SimFault::ErrorCode, -1);
    }
    QTest::mouseClick(m_page->findChild<QPushButton *>(QStringLiteral("pushButtonFaceSearch")), Qt::LeftButton);
    // Covers both kinds of refusal: one that never starts the loading passes at once, and one that
    // comes with an answer is waited for.
    QVERIFY(KelvaneTest::waitUntil([&] { return !m_page->nvrResults()->isLoading(); }, 10000));
    QCOMPARE(tip(), AppLanguageTr::translate(tipKey));
    QVERIFY(!conditions->isSearching());
}

void tst_NvrFaceSearch::batchesOfBothKinds()
{
    AINVRFaceSearchWidget *results = m_page->nvrResults();
    // Puts the pane into its loading state without asking the recorder, so the batches below can
    // be passed to its slots by hand.
    results->beginSearch();
    QVERIFY(results->isLoading());
    // A picture batch holding only its end record: no card, the loading ends.
    ST_MSGNvrRealTimeDataIndex end;
    // Status 2 marks the last record of a search. It carries no picture here, so nothing is left
    // to wait for.
    end.status = 2;
    results->slot_nvrRealTimeDataDownloadNotifyMessage({end});
    QVERIFY(!results->isLoading());
    QCOMPARE(results->model()->rowCount(), 0);
    // Feature records: one without its info is not fetched; two naming one
    // picture warn and wait for one transfer; the last ends the loading later.
    results->beginSearch();
    ST_MSGSearchNvrFeatureInfo info;
    info.key_id = "k1";
    info.snap_time = "2026-12-18 10:00:00";
    info.similarity = 0.5f;
    ST_MSGSearchNvrFeatureInfo second = info;
    second.key_id = "k2";
    // The feature infos arrive separately from the picture records and are matched by key id, so
    // they must be known before the batch comes. k9 is left out on purpose.
    results->setSnapCompareResult({{QStringLiteral("k1"), info}, {QStringLiteral("k2"), second}});
    ST_MSGNvrMulitObectDataIndex a;
    a.key_id = "k1";
    a.pic_urls = {"snaps/nvr/0/none.jpg"};
    ST_MSGNvrMulitObectDataIndex b = a;
    b.key_id = "k2";
    b.status = 2;
    ST_MSGNvrMulitObectDataIndex stray;
    stray.key_id = "k9";
    stray.pic_urls = {"snaps/nvr/0/other.jpg"};
    // Of the three records the stray one is skipped for want of an info, and a and b share one
    // picture address, so a single download remains.
    results->slot_nvrMulitObectDataDownloadNotifyMessage({stray, a, b});
    QCOMPARE(results->pendingDownloads(), 1);
    const auto *warning = results->findChild<QLabel *>(QStringLiteral("labelBaseTips"), Qt::FindDirectChildrenOnly);
    QVERIFY(warning);
    QCOMPARE(warning->text(), AppLanguageTr::translate("TK_RepeatDatasWarnning"));
    // Still loading although the end record has been seen: the transfer it waits for cannot finish
    // before the event loop runs, which happens in the next line.
    QVERIFY(results->isLoading());
    QTRY_VERIFY_WITH_TIMEOUT(!results->isLoading(), 5000);
    // The pictures do not exist: no card, nothing left behind.
    QTRY_COMPARE(results->pendingDownloads(), 0);
    QCOMPARE(results->model()->rowCount(), 0);
}

void tst_NvrFaceSearch::checkModeAndTrack()
{
    QTest::mouseClick(m_page->nvrConditions()->findChild<QPushButton *>(QStringLiteral("pushButtonFeatureSearch")),
                      Qt::LeftButton);
    // Everyone of one gender: faces from several channels.
    m_page->nvrConditions()->findChild<QComboBox *>(QStringLiteral("comboBoxGender"))->setCurrentIndex(1);
    QVERIFY(searchAndWait());
    AINVRFaceSearchWidget *results = m_page->nvrResults();
    auto *select = results->findChild<QPushButton *>(QStringLiteral("selectPushButton"));
    auto *track = results->findChild<QPushButton *>(QStringLiteral("trackPushButton"));
    // A track needs at least two faces: the button stays disabled with none or one checked and is
    // enabled at the second.
    QVERIFY(!track->isEnabled());
    QTest::mouseClick(select, Qt::LeftButton);
    const QList<Piclab *> cards = results->cards();
    QVERIFY(cards.size() >= 2);
    for (Piclab *card : cards)
        QCOMPARE(card->getType(), 3);
    auto check = [](Piclab *card) { return card->findChild<QCheckBox *>(QStringLiteral("checkBoxTop")); };
    check(cards.at(0))->setChecked(true);
    QVERIFY(!track->isEnabled());
    check(cards.at(1))->setChecked(true);
    QVERIFY(track->isEnabled());
    QCOMPARE(results->model()->checkedSerials().size(), 2);
    // Checking again changes nothing.
    check(cards.at(1))->setChecked(true);
    QCOMPARE(results->model()->checkedSerials().size(), 2);
    // The spy is set up before the click, and wait() then runs the event loop until the dialog
    // reports itself, for at most ten seconds.
    QSignalSpy shown(results->trackReplay(), &TrackReplay::shown);
    QTest::mouseClick(track, Qt::LeftButton);
    QVERIFY(shown.wait(10000));
    QVERIFY(results->trackReplay()->dialog()->isVisible());
    results->trackReplay()->dialog()->close();
    // A new search: plain cards, nothing checked.
    QVERIFY(searchAndWait());
    QCOMPARE(results->model()->checkedSerials().size(), 0);
}

void tst_NvrFaceSearch::foundFaceGoesToTheSearchedRecorder()
{
    AiNvrfacesearchleftwidget *conditions = m_page->nvrConditions();
    // The second recorder, after the results knew the first.
    auto *devices = conditions->findChild<QComboBox *>(QStringLiteral("comboBoxDevice"));
    AINVRFaceSearchWidget *results = m_page->nvrResults();
    // Pressed before any search: with no face chosen the page answers with a tip and opens no
    // dialog.
    QTest::mouseClick(results->findChild<QPushButton *>(QStringLiteral("addtoLibPushButton")), Qt::LeftButton);
    QCOMPARE(tip(), AppLanguageTr::translate("TK_NO_Picture"));
    // Changes the recorder after the page has already worked with the first, so an id kept from
    // the start would show up in the dialog's device below.
    devices->setCurrentIndex(1);
    QTest::mouseClick(conditions->findChild<QPushButton *>(QStringLiteral("pushButtonFeatureSearch")), Qt::LeftButton);
    conditions->findChild<QComboBox *>(QStringLiteral("comboBoxGender"))->setCurrentIndex(2);
    QVERIFY(searchAndWait());
    QVERIFY(!results->cards().isEmpty());
    QTest::mousePress(results->cards().first(), Qt::LeftButton);
    QTest::mouseClick(results->findChild<QPushButton *>(QStringLiteral("addtoLibPushButton")), Qt::LeftButton);
    FormAddPersonInfo *dialog = results->addPersonDialog();
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->dataSource(), 3);
    // The dialog must point at the recorder that was searched, here the one at index 1, and start
    // with the found face as its single picture.
    QCOMPARE(dialog->deviceId(), devices->currentData().toInt());
    QCOMPARE(dialog->pictureCount(), 1);
    dialog->close();
}

void tst_NvrFaceSearch::paneWidthAndBand_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("inBand");
    // A widget 1400 wide, the handle at x 900 (0 to 600 high), spacing 10.
    QTest::newRow("far left") << 10 << 484 << false;
    QTest::newRow("far right") << 1390 << 285 << false;
    QTest::newRow("between") << 950 << 418 << false;
    // The band is not symmetric: it reaches 10 pixels to the left of the handle's x and 11 to the
    // right, so 890 and 911 are inside and 889 and 912 are outside.
    QTest::newRow("10 left of the handle") << 890 << 478 << true;
    QTest::newRow("11 left of the handle") << 889 << 479 << false;
    QTest::newRow("11 right of the handle") << 911 << 457 << true;
    QTest::newRow("12 right of the handle") << 912 << 456 << false;
}

void tst_NvrFaceSearch::paneWidthAndBand()
{
    QFETCH(int, x);
    QFETCH(int, width);
    QFETCH(bool, inBand);
    // Both functions are static and work on plain numbers, so the rows need no particular window
    // size or mouse movement.
    QCOMPARE(AINVRFaceSearchWidget::detailWidthFor(1400, 10, x), width);
    QCOMPARE(AINVRFaceSearchWidget::inResizeBand(900, 0, 600, x, 300), inBand);
    // The x is exactly on the handle but the y is one pixel below its end at 600, so the height
    // must be checked too.
    QVERIFY(!AINVRFaceSearchWidget::inResizeBand(900, 0, 600, 900, 601));
}

// Creates the application object with GUI support that the page, its dialogs and its pixmaps need,
// unlike the guiless macro of the speech test.
QTEST_MAIN(tst_NvrFaceSearch)
#include "tst_nvrfacesearch.moc"
