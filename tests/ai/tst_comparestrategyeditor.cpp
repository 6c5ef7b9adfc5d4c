// The face and plate strategy editors against the demo simulator: camera
// lists and marks, tab limits and numbering, the library rule between tabs,
// which stored strategy fills which tab, the camera's facts answered late,
// wrongly or for a camera no longer chosen, OK with a failure and again, and
// deletes.

#include "ai/strategy/addfacecomparewidget.h"
#include "ai/strategy/addlicenseplatecomp.h"
#include "ai/strategy/cellwidget.h"
#include "ai/strategy/comparestrategytab.h"
#include "ai/strategy/facecompareinfodlg.h"
#include "ai/strategy/unsavedstrategyquestion.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/znswitchcontrol.h"
#include "common/zntreeviewsimplify.h"
#include "message/aierrors.h"
#include "message/aimessages.h"
#include "message/telvarerrorcode.h"
#include "sim/records/aicollections.h"
#include "sim/simfaults.h"
#include "sim/store/simtable.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "tests/support/buttonclick.h"
#include "tests/support/messagedialog.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>

#include <memory>

using KelvaneTest::clickButton;
using KelvaneTest::clickTab;

namespace {
const char kCanteen[] = "fcam-032#1";   // 8 outputs; stranger 4, canteen staff 5, site cameras 2
const char kStaffDoor[] = "fpt-016#1";  // no outputs; site cameras 2 only
const char kLaneIn[] = "fpc-003#1";     // 16 outputs; plates: not in library 10, in library 11 and 12

} // namespace

class tst_CompareStrategyEditor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void addModeListsCamerasWithMarks();
    void tabLimitsNumberingAndDeletes();
    void librariesOfOtherTabsAreFixed();
    void strangerStrategyFillsTheFirstTab();
    void cameraFactsAnsweredLate();
    void cameraFactsRefused();
    void okFailsPartlyThenSavesOnce();
    void enableFlagIsTheSwitch();
    void plateEditorDeletesAStoredTab();
    void storedPortsFewerThanTheCameraHas();
    void cameraChangeAsksAboutEdits_data();
    void cameraChangeAsksAboutEdits();

private:
    std::vector<TelvarArchiveCompareParam> strategies(int type, const std::string &camera = {});
    template<class Editor>
    Editor *open(int mode, const std::string &camera, int type);
    void waitIdle(QObject *editor);

    std::unique_ptr<SimFixture> m_fixture;
    std::unique_ptr<CompareStrategyEditor> m_editor;
};

void tst_CompareStrategyEditor::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
}

void tst_CompareStrategyEditor::cleanupTestCase()
{
    m_editor.reset();
    m_fixture.reset();
}

void tst_CompareStrategyEditor::cleanup()
{
    m_editor.reset();
    m_fixture->sim().clearFaults();
}

std::vector<TelvarArchiveCompareParam> tst_CompareStrategyEditor::strategies(int type, const std::string &camera)
{
    std::vector<TelvarArchiveCompareParam> out;
    m_fixture->sim().runTables([&](SimTables &store) {
        for (const auto &p : store.table<TelvarArchiveCompareParam>(simcollection::kFaceCompare).all())
            if (p.get_strategy_type() == type && (camera.empty() || p.get_group_map().count(camera)))
                out.push_back(p);
    });
    return out;
}

void tst_CompareStrategyEditor::waitIdle(QObject *editor)
{
    QVERIFY(KelvaneTest::waitUntil([editor] { return ClientRequest::pendingCount(editor) == 0; }, 10000));
}

template<class Editor>
Editor *tst_CompareStrategyEditor::open(int mode, const std::string &camera, int type)
{
    auto *editor = new Editor(nullptr, mode);
    m_editor.reset(editor);
    if (mode == 0) {
        editor->setExistingStrategies(strategies(type));
    } else {
        editor->setStrategies(strategies(type, camera));
        editor->setChannelUid(QString::fromStdString(camera));
    }
    editor->show();
    return editor;
}

void tst_CompareStrategyEditor::addModeListsCamerasWithMarks()
{
    auto *editor = open<AddFaceCompareWidget>(0, {}, 1);
    waitIdle(editor);
    auto *box = editor->findChild<QComboBox *>(QStringLiteral("comboBoxDev"));
    QVERIFY(box->count() > 3);
    const QString mark = QStringLiteral("    ") + AppLanguageTr::translate("TK_Face");
    bool sawMarked = false;
    int firstFree = -1;
    for (int i = 0; i < box->count(); ++i) {
        const bool marked = box->itemText(i).endsWith(mark);
        QCOMPARE(box->itemData(i, Qt::UserRole - 1).isValid() && box->itemData(i, Qt::UserRole - 1).toInt() == 0, marked);
        sawMarked = sawMarked || marked;
        if (!marked && firstFree < 0)
            firstFree = i;
    }
    // The canteen's first strategy names it first: taken.
    const int canteen = box->findData(QString::fromLatin1(kCanteen));
    QVERIFY(canteen >= 0);
    QVERIFY(box->itemText(canteen).endsWith(mark));
    QVERIFY(sawMarked);
    QCOMPARE(box->currentIndex(), firstFree);
    // No plain camera is offered.
    QCOMPARE(box->findData(QStringLiteral("ipc-001#1")), -1);
}

void tst_CompareStrategyEditor::tabLimitsNumberingAndDeletes()
{
    auto *editor = open<AddFaceCompareWidget>(0, {}, 1);
    waitIdle(editor);
    QTabWidget *tabs = editor->tabs();
    QCOMPARE(tabs->count(), 3);
    // The tab's Delete button stands inside the dialog, clear of its edge,
    // at the width it opens with and wider.
    for (const int width : {editor->width(), editor->width() + 200}) {
        editor->resize(width, editor->height());
        auto *remove = editor->findChild<QPushButton *>(QStringLiteral("pushButtonDelete"));
        QTRY_VERIFY(remove && remove->isVisible() && editor->width() == width);
        QVERIFY2(remove->geometry().right() <= editor->width() - 16,
                 qPrintable(QStringLiteral("%1 of %2").arg(remove->geometry().right()).arg(editor->width())));
        QVERIFY(remove->geometry().right() <= tabs->geometry().right());
    }
    const QString in = AppLanguageTr::translate("TK_PutInStorage");
    QVERIFY(clickTab(editor->tabs(), 2));
    QVERIFY(clickTab(editor->tabs(), 3));
    QCOMPARE(tabs->count(), 5);
    QCOMPARE(tabs->tabText(2), in + QStringLiteral("2"));
    QCOMPARE(tabs->tabText(3), in + QStringLiteral("3"));
    QVERIFY(clickTab(editor->tabs(), 4));
    QCOMPARE(tabs->count(), 5);
    QVERIFY(!tabs->isTabEnabled(4));
    // The stranger tab stays; deleting "2" frees the add tab, numbers go on.
    QVERIFY(clickTab(tabs, 0));
    QVERIFY(clickButton(editor, "pushButtonDelete"));
    QCOMPARE(tabs->count(), 5);
    QVERIFY(clickTab(tabs, 2));
    QVERIFY(clickButton(editor, "pushButtonDelete"));
    QCOMPARE(tabs->count(), 4);
    QVERIFY(tabs->isTabEnabled(3));
    QVERIFY(clickTab(editor->tabs(), 3));
    QCOMPARE(tabs->tabText(3), in + QStringLiteral("4"));
    // Two strategy tabs are the least.
    QVERIFY(clickTab(tabs, 3));
    QVERIFY(clickButton(editor, "pushButtonDelete"));
    QVERIFY(clickTab(tabs, 2));
    QVERIFY(clickButton(editor, "pushButtonDelete"));
    QCOMPARE(tabs->count(), 3);
    QVERIFY(clickTab(tabs, 1));
    QVERIFY(clickButton(editor, "pushButtonDelete"));
    QCOMPARE(tabs->count(), 3);
    // Add mode asked for no confirmation.
    QVERIFY(!editor->confirmDialog()->isVisible());
}

void tst_CompareStrategyEditor::librariesOfOtherTabsAreFixed()
{
    auto *editor = open<AddFaceCompareWidget>(0, {}, 1);
    waitIdle(editor);
    CompareStrategyTab *first = editor->tabAt(1);
    QVector<NODE> nodes;
    first->getAllLibNodes(nodes);
    QVERIFY(nodes.size() >= 3);
    // The first in-library tab keeps two libraries only.
    for (NODE &n : nodes) {
        n.checked = n.id == 2 || n.id == 5;
        n.enabled = true;
    }
    first->findChild<ZNTreeViewSimplify *>(QStringLiteral("treeViewPersonGroup"))->updateNode(nodes);
    QVERIFY(clickTab(editor->tabs(), 2)); // a new in-library tab
    CompareStrategyTab *second = editor->tabAt(2);
    QVector<NODE> seen;
    second->getAllLibNodes(seen);
    for (const NODE &n : qAsConst(seen)) {
        const bool taken = n.id == 2 || n.id == 5;
        QCOMPARE(n.enabled, !taken);
        if (taken)
            QVERIFY(!n.checked);
    }
    // The stranger tab shows what the in-library tabs keep ticked and fixed
    // (a new tab keeps every free library until the operator unticks them).
    for (NODE &n : seen)
        n.checked = false;
    second->findChild<ZNTreeViewSimplify *>(QStringLiteral("treeViewPersonGroup"))->updateNode(seen);
    QVERIFY(clickTab(editor->tabs(), 0));
    seen.clear();
    editor->tabAt(0)->getAllLibNodes(seen);
    for (const NODE &n : qAsConst(seen)) {
        const bool taken = n.id == 2 || n.id == 5;
        QCOMPARE(n.enabled, !taken);
        if (taken)
            QVERIFY(n.checked);
    }
}

void tst_CompareStrategyEditor::strangerStrategyFillsTheFirstTab()
{
    // Ids 2 (site cameras, in library), 4 (stranger), 5 (canteen staff): the
    // stranger tab takes 4 although 2 is lower.
    auto *editor = open<AddFaceCompareWidget>(1, kCanteen, 1);
    waitIdle(editor);
    QCOMPARE(editor->tabs()->count(), 4);
    QCOMPARE(editor->tabAt(0)->strategyId(), 4);
    QCOMPARE(editor->tabAt(1)->strategyId(), 2);
    QCOMPARE(editor->tabAt(2)->strategyId(), 5);
    QCOMPARE(editor->ioOutputCount(), 8);
    QCOMPARE(int(editor->mailStrategies().size()), 2);
    QCOMPARE(editor->tabAt(0)->findChild<QComboBox *>(QStringLiteral("comboBoxMail_2"))->currentData().toInt(), 1);
    QVERIFY(!editor->findChild<QComboBox *>(QStringLiteral("comboBoxDev"))->isEnabled());
}

void tst_CompareStrategyEditor::cameraFactsAnsweredLate()
{
    // The first camera's answer (the lane, 16 outputs) comes late; the staff
    // door (no outputs), chosen meanwhile, counts.
    m_fixture->sim().injectFault({"TelvarGetDeviceBaseParamRequestMessage", SimFault::Delay, 1500, 1});
    auto *editor = open<AddFaceCompareWidget>(0, {}, 1);
    auto *box = editor->findChild<QComboBox *>(QStringLiteral("comboBoxDev"));
    QTRY_VERIFY(box->count() > 0);
    QCOMPARE(box->currentData().toString(), QString::fromLatin1(kLaneIn));
    QSignalSpy facts(editor, &CompareStrategyEditor::deviceFactsChanged);
    box->setCurrentIndex(box->findData(QString::fromLatin1(kStaffDoor)));
    QVERIFY(facts.wait(10000));
    QCOMPARE(editor->ioOutputCount(), 0);
    // The lane's late answer must change nothing: once the editor waits for
    // no answer, it has come (or it was dropped and cannot reach it).
    waitIdle(editor);
    QCOMPARE(editor->ioOutputCount(), 0);
    QVERIFY(editor->tabAt(0)->cell(1)->isHidden());
    QCOMPARE(int(editor->mailStrategies().size()), 2);
}

void tst_CompareStrategyEditor::cameraFactsRefused()
{
    m_fixture->sim().injectFault({"TelvarGetDeviceBaseParamRequestMessage", SimFault::ErrorCode, TelvarError::Failed, -1});
    auto *editor = open<AddFaceCompareWidget>(1, kCanteen, 1);
    waitIdle(editor);
    QCOMPARE(editor->ioOutputCount(), 0);
    QVERIFY(editor->tabAt(1)->cell(1)->isHidden());
    // Stored ports are still what OK sends for ports the camera shows: none.
    bool isNew = true;
    TelvarArchiveCompareParam p;
    QVERIFY(editor->tabAt(2)->readStrategy(isNew, p));
    QVERIFY(p.get_io_output_list().empty());
}

void tst_CompareStrategyEditor::okFailsPartlyThenSavesOnce()
{
    // The staff door holds the site cameras' strategy only: OK adds a
    // stranger strategy and changes the site cameras' one.
    auto *editor = open<AddFaceCompareWidget>(1, kStaffDoor, 1);
    waitIdle(editor);
    QCOMPARE(editor->tabAt(1)->strategyId(), 2);
    QVERIFY(editor->tabAt(0)->isNewStrategy());
    QSignalSpy ended(editor, &CompareStrategyEditor::saveEnded);
    QSignalSpy saved(editor, &CompareStrategyEditor::signal_NewAddFaceCompSuccess);
    const auto strangers = [&] {
        int n = 0;
        for (const auto &p : strategies(1, kStaffDoor))
            n += p.get_recognition_type() == 2;
        return n;
    };
    const auto siteCameras = [&] {
        TelvarArchiveCompareParam p;
        m_fixture->sim().runTables([&](SimTables &store) {
            p = *store.table<TelvarArchiveCompareParam>(simcollection::kFaceCompare).find(2);
        });
        return p;
    };
    const TelvarArchiveCompareParam siteBefore = siteCameras();
    // Meanwhile another client gave the door a stranger strategy: the
    // editor's is refused, and so the whole save, the site cameras' change
    // with it.
    TelvarArchiveCompareParam other = strategies(1, kStaffDoor).front();
    other.id = telvar::kUnsetInt;
    other.recognition_type = 2;
    other.group_map = {{kStaffDoor, {}}};
    int otherId = 0;
    m_fixture->sim().runTables([&](SimTables &store) {
        otherId = store.table<TelvarArchiveCompareParam>(simcollection::kFaceCompare).insert(other);
    });
    QVERIFY(otherId > 0);
    editor->findChild<QPushButton *>(QStringLiteral("pushButtonOk"))->click();
    QVERIFY(ended.wait(15000));
    QCOMPARE(ended.first().at(0).toInt(), 0);
    QCOMPARE(ended.first().at(1).toInt(), 2);
    QVERIFY(editor->isVisible());
    // The notice says nothing was stored, which strategy was refused and why.
    auto notices = editor->findChildren<ZNMessageBoxFlowDownWidget *>();
    QVERIFY(!notices.isEmpty());
    QCOMPARE(notices.last()->text(), AppLanguageTr::translate("TK_AddStrategyFail") + QStringLiteral(": ")
                                             + editor->tabs()->tabText(0) + QStringLiteral(": ")
                                             + ClientRequestError(int(TelvarError::StrategyLimit)).text());
    QCOMPARE(strangers(), 1);
    QCOMPARE(siteCameras().toCbor(), siteBefore.toCbor());
    QCOMPARE(saved.count(), 0);
    m_fixture->sim().runTables([&](SimTables &store) {
        store.table<TelvarArchiveCompareParam>(simcollection::kFaceCompare).remove(otherId);
    });
    // The save is stored but its answer never comes: a lost answer.
    m_fixture->sim().injectFault({"TelvarSaveFaceCompareParamsRequestMessage", SimFault::DropReply, 0, 1});
    editor->findChild<QPushButton *>(QStringLiteral("pushButtonOk"))->click();
    QVERIFY(ended.wait(15000));
    QCOMPARE(ended.last().at(1).toInt(), 2);
    QVERIFY(editor->isVisible());
    QCOMPARE(saved.count(), 0);
    QCOMPARE(strangers(), 1);
    // The next OK finds the stranger strategy stored and changes it.
    editor->findChild<QPushButton *>(QStringLiteral("pushButtonOk"))->click();
    QVERIFY(ended.wait(15000));
    QCOMPARE(ended.last().at(1).toInt(), 0);
    QCOMPARE(saved.count(), 1);
    QVERIFY(!editor->isVisible());
    QCOMPARE(strangers(), 1);
    QVERIFY(!editor->tabAt(0)->isNewStrategy());
}

void tst_CompareStrategyEditor::enableFlagIsTheSwitch()
{
    auto *editor = open<AddFaceCompareWidget>(1, kCanteen, 1);
    waitIdle(editor);
    auto *toggle = editor->findChild<ZNSwitchControl *>(QStringLiteral("widgetSwitchEnable"));
    QVERIFY(toggle->isToggled());
    QTest::mouseClick(toggle, Qt::LeftButton);
    QVERIFY(!toggle->isToggled());
    QSignalSpy ended(editor, &CompareStrategyEditor::saveEnded);
    editor->findChild<QPushButton *>(QStringLiteral("pushButtonOk"))->click();
    QVERIFY(ended.wait(15000));
    QCOMPARE(ended.first().at(1).toInt(), 0);
    for (const auto &p : strategies(1, kCanteen))
        QCOMPARE(p.get_enable_strategy(), 0);
}

void tst_CompareStrategyEditor::plateEditorDeletesAStoredTab()
{
    auto *editor = open<AddLicensePlateComp>(1, kLaneIn, 3);
    waitIdle(editor);
    QCOMPARE(editor->tabs()->count(), 4);
    QCOMPARE(editor->tabAt(0)->strategyId(), 10);
    QVERIFY(editor->tabAt(0)->isStranger());
    // A tab added here and never saved goes without a request.
    QVERIFY(clickTab(editor->tabs(), 3));
    QCOMPARE(editor->tabs()->count(), 5);
    QVERIFY(clickTab(editor->tabs(), 3));
    QVERIFY(clickButton(editor, "pushButtonDelete"));
    QCOMPARE(editor->tabs()->count(), 4);
    QVERIFY(!editor->confirmDialog()->isVisible());
    // A stored one after the confirmation; the server keeps the others.
    QVERIFY(clickTab(editor->tabs(), 2));
    const int id = editor->tabAt(2)->strategyId();
    QVERIFY(clickButton(editor, "pushButtonDelete"));
    QVERIFY(editor->confirmDialog()->isVisible());
    // It asks about the strategy, not about a device.
    QCOMPARE(editor->confirmDialog()->text(), AppLanguageTr::translate("TK_StrategyDeleteConfirm"));
    QVERIFY(KelvaneTest::confirmDialog(editor->confirmDialog()));
    waitIdle(editor);
    QCOMPARE(editor->tabs()->count(), 3);
    const auto left = strategies(3, kLaneIn);
    QCOMPARE(int(left.size()), 2);
    for (const auto &p : left)
        QVERIFY(p.get_id() != id);
}

void tst_CompareStrategyEditor::storedPortsFewerThanTheCameraHas()
{
    // The lane's not-in-library strategy was stored when its camera had
    // four outputs; it has sixteen now.
    // OK stores every tab of the lane: all of them are put back afterwards.
    const std::vector<TelvarArchiveCompareParam> lane = strategies(3, kLaneIn);
    m_fixture->sim().runTables([&](SimTables &store) {
        auto &table = store.table<TelvarArchiveCompareParam>(simcollection::kFaceCompare);
        TelvarArchiveCompareParam fewer = *table.find(10);
        fewer.io_output_list.resize(4);
        table.update(fewer);
    });
    const auto restore = qScopeGuard([&] {
        m_fixture->sim().runTables([&](SimTables &store) {
            auto &table = store.table<TelvarArchiveCompareParam>(simcollection::kFaceCompare);
            for (const TelvarArchiveCompareParam &p : lane)
                table.update(p);
        });
    });
    auto *editor = open<AddLicensePlateComp>(1, kLaneIn, 3);
    waitIdle(editor);
    QCOMPARE(editor->ioOutputCount(), 16);
    CompareStrategyTab *tab = editor->tabAt(0);
    QCOMPARE(tab->strategyId(), 10);
    QVERIFY(tab->cell(12)->isVisible());
    QTest::mouseClick(tab->cell(12), Qt::LeftButton);
    QSignalSpy ended(editor, &CompareStrategyEditor::saveEnded);
    QVERIFY(clickButton(editor, "pushButtonOk"));
    QVERIFY(ended.wait(15000));
    QCOMPARE(ended.last().at(1).toInt(), 0);
    TelvarArchiveCompareParam after;
    m_fixture->sim().runTables([&](SimTables &store) {
        after = *store.table<TelvarArchiveCompareParam>(simcollection::kFaceCompare).find(10);
    });
    QCOMPARE(after.get_io_output_list().size(), size_t(16));
    QCOMPARE(after.get_io_output_list()[11].get_duration(), 5000);
    QCOMPARE(after.get_io_output_list()[11].get_enable(), 1);
    QVERIFY(after.get_io_port() & (1 << 11));
}

void tst_CompareStrategyEditor::cameraChangeAsksAboutEdits_data()
{
    // The button clicked in the question ("" when the tabs are untouched
    // and nothing is asked), whether the editor is on the next camera
    // afterwards, whether the typed similarity is still in the tab, and
    // whether the first camera got the strategies.
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<bool>("editKept");
    QTest::addColumn<bool>("stored");
    QTest::newRow("untouched") << QString() << true << false << false;
    QTest::newRow("cancel") << "pushButtonCancel" << false << true << false;
    QTest::newRow("discard") << "pushButtonDiscard" << true << false << false;
    QTest::newRow("save") << "pushButtonSave" << true << false << true;
}

void tst_CompareStrategyEditor::cameraChangeAsksAboutEdits()
{
    QFETCH(QString, button);
    QFETCH(bool, moved);
    QFETCH(bool, editKept);
    QFETCH(bool, stored);
    auto *editor = open<AddFaceCompareWidget>(0, {}, 1);
    waitIdle(editor);
    auto *box = editor->findChild<QComboBox *>(QStringLiteral("comboBoxDev"));
    const QString first = box->currentData().toString();
    QVERIFY(!first.isEmpty());
    // The site-wide strategies name it too, with libraries the new tabs
    // tick: they let go of it here, so that a save can be stored.
    const std::vector<TelvarArchiveCompareParam> siteWide = strategies(1, first.toStdString());
    m_fixture->sim().runTables([&](SimTables &store) {
        auto &table = store.table<TelvarArchiveCompareParam>(simcollection::kFaceCompare);
        for (TelvarArchiveCompareParam p : siteWide) {
            p.group_map.erase(first.toStdString());
            table.update(p);
        }
    });
    const auto restore = qScopeGuard([&] {
        m_fixture->sim().runTables([&](SimTables &store) {
            auto &table = store.table<TelvarArchiveCompareParam>(simcollection::kFaceCompare);
            for (const TelvarArchiveCompareParam &p : siteWide)
                table.update(p);
        });
    });
    QVERIFY(strategies(1, first.toStdString()).empty());
    auto *similarity = editor->tabAt(1)->findChild<QLineEdit *>(QStringLiteral("lineEditSimilary"));
    QVERIFY(similarity);
    const QString fresh = similarity->text();
    const QString typed = fresh == QLatin1String("63") ? QStringLiteral("64") : QStringLiteral("63");
    if (!button.isEmpty()) {
        QVERIFY(clickTab(editor->tabs(), 1));
        similarity->setFocus();
        QTest::keyClick(similarity, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(similarity, typed);
        QTest::keyClick(similarity, Qt::Key_Return);
        QVERIFY(editor->hasUnsavedEdits());
    }
    QVERIFY(!editor->hasUnsavedEdits() || !button.isEmpty());
    // The operator picks the next camera the list lets them choose.
    QTest::keyClick(box, Qt::Key_Down);
    UnsavedStrategyQuestion *question = editor->unsavedQuestion();
    QSignalSpy ended(editor, &CompareStrategyEditor::saveEnded);
    if (button.isEmpty()) {
        QVERIFY(!question->isVisible());
    } else {
        // Asked before anything moves: the tabs are still the first camera's.
        QVERIFY(question->isVisible());
        QCOMPARE(box->currentData().toString(), first);
        QVERIFY(question->text().contains(box->currentText().trimmed()));
        QTest::mouseClick(question->findChild<QPushButton *>(button), Qt::LeftButton);
        QVERIFY(!question->isVisible());
    }
    if (stored)
        QVERIFY(ended.wait(15000));
    waitIdle(editor);
    const QString now = box->currentData().toString();
    QCOMPARE(now != first, moved);
    QVERIFY(editor->isVisible());
    auto *shown = editor->tabAt(1)->findChild<QLineEdit *>(QStringLiteral("lineEditSimilary"));
    QCOMPARE(shown->text(), editKept ? typed : fresh);
    const auto saved = strategies(1, first.toStdString());
    QCOMPARE(!saved.empty(), stored);
    if (stored) {
        QCOMPARE(ended.last().at(1).toInt(), 0);
        bool withTyped = false;
        for (const auto &p : saved)
            withTyped = withTyped || (p.get_recognition_type() == 1 && int(p.get_similarity()) == typed.toInt());
        QVERIFY(withTyped);
        // The saved camera is marked and cannot be chosen again.
        const int at = box->findData(first);
        QVERIFY(box->itemText(at).endsWith(AppLanguageTr::translate("TK_Face")));
        QCOMPARE(box->itemData(at, Qt::UserRole - 1).toInt(), 0);
        // Fresh tabs for the next camera: nothing to ask about.
        QVERIFY(!editor->hasUnsavedEdits());
        m_fixture->sim().runTables([&](SimTables &store) {
            auto &table = store.table<TelvarArchiveCompareParam>(simcollection::kFaceCompare);
            for (const auto &p : saved)
                table.remove(p.get_id());
        });
    }
}

QTEST_MAIN(tst_CompareStrategyEditor)
#include "tst_comparestrategyeditor.moc"
