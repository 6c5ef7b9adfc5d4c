// The person add dialog against the demo simulator: the field checks, a
// person-type list that failed, the upload of the picture followed by the
// add request (and each way that road can fail), save-and-new, the add
// right checked by the server, the person-type pop-up and the picture choice.

#include "common/enterperson.h"
#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/zncomboboxwithtree.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/zntabscombowidget.h"
#include "clientlib/widgets/zntreeview.h"
#include "message/simcontrolmessages.h"
#include "message/usermessages.h"
#include "message/telvarerrorcode.h"
#include "sdk/daxsdk.h"
#include "sim/records/aipersonrecords.h"
#include "sim/store/simtable.h"
#include "tests/support/gallery.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QDir>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QScreen>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <memory>

class tst_EnterPerson : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void fieldChecks_data();
    void fieldChecks();
    void failedTypeListStopsEverySave();
    void uploadThenAdd();
    void choicesComeLate();
    void answersComeLate_data();
    void answersComeLate();
    void saveFailures_data();
    void saveFailures();
    void saveAndNewKeepsTheDialogOpen();
    void addRightIsCheckedByTheServer();
    void newPersonType_data();
    void newPersonType();
    void newPersonTypeAnswersLater();
    void pictureChoice();

private:
    // Opens the dialog and waits for its libraries and person types.
    void open(const QString &libUid);
    QString tip() const;
    QString face(const QString &name = QStringLiteral("face.jpg"));
    void fill(const QString &name, const QString &number, const QString &remark = QString());
    void click(const char *button);
    void fault(const char *op, int kind, int value);
    QString libraryCode(int id) const;
    std::vector<SimAiPerson> storedWithNumber(const QString &number);
    void loginAs(const QString &user);

    std::unique_ptr<SimFixture> m_fixture;
    std::unique_ptr<QWidget> m_host;
    EnterPerson *m_dialog = nullptr;
    bool m_signedInAsOther = false;
    QTemporaryDir m_dir;
};

void tst_EnterPerson::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    loginAs(QStringLiteral("admin"));
}

void tst_EnterPerson::cleanupTestCase()
{
    m_fixture.reset();
}

void tst_EnterPerson::init()
{
    // The caller keeps one dialog, as the picture browser does.
    m_host.reset(new QWidget);
    m_host->resize(1200, 900);
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
    m_dialog = new EnterPerson(m_host.get());
}

void tst_EnterPerson::cleanup()
{
    m_host.reset();
    m_dialog = nullptr;
    if (m_signedInAsOther) {
        m_signedInAsOther = false;
        loginAs(QStringLiteral("admin"));
    }
    TelvarSimControlRequestMessage req;
    req.set_action("clear_faults");
    TelvarSimControlResponseMessage resp;
    DAX_SendReqAndRecvResp(ClientSession::getCurClientHandle(), req, resp);
}

void tst_EnterPerson::loginAs(const QString &user)
{
    QVERIFY(m_fixture->signIn(user));
}

void tst_EnterPerson::open(const QString &libUid)
{
    m_dialog->showDialog(-1, libUid);
    QVERIFY(m_dialog->isVisible());
    QTRY_VERIFY(!m_dialog->isWaiting());
}

QString tst_EnterPerson::tip() const
{
    const auto *label = m_dialog->findChild<QLabel *>(QStringLiteral("labelBaseTips"), Qt::FindDirectChildrenOnly);
    return label && label->isVisible() ? label->text() : QString();
}

QString tst_EnterPerson::face(const QString &name)
{
    const QString path = m_dir.filePath(name);
    QImage image(240, 300, QImage::Format_RGB32);
    image.fill(QColor(210, 180, 160));
    if (!image.save(path))
        return QString();
    return path;
}

void tst_EnterPerson::fill(const QString &name, const QString &number, const QString &remark)
{
    m_dialog->findChild<QLineEdit *>(QStringLiteral("nameLineEdit"))->setText(name);
    m_dialog->findChild<QLineEdit *>(QStringLiteral("idcardLineEdit"))->setText(number);
    m_dialog->findChild<QLineEdit *>(QStringLiteral("censusLineEdit"))->setText(remark);
}

void tst_EnterPerson::click(const char *button)
{
    m_dialog->findChild<QPushButton *>(QString::fromLatin1(button))->click();
}

void tst_EnterPerson::fault(const char *op, int kind, int value)
{
    TelvarSimControlRequestMessage req;
    req.set_action("fault");
    req.set_target_op(op);
    req.set_fault(kind);
    req.set_value(value);
    TelvarSimControlResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(ClientSession::getCurClientHandle(), req, resp), 0);
}

QString tst_EnterPerson::libraryCode(int id) const
{
    for (const NODE &n : DAXClientPersonLibManager::instance()->getPersonGroupTreeNodes())
        if (n.id == id)
            return n.uid;
    return QString();
}

std::vector<SimAiPerson> tst_EnterPerson::storedWithNumber(const QString &number)
{
    std::vector<SimAiPerson> found;
    m_fixture->sim().runTables([&](SimTables &store) {
        store.table<SimAiPerson>(simcollection::kAiPerson).forEach([&](const SimAiPerson &p) {
            if (p.person.get_certificate_no() == number.toStdString())
                found.push_back(p);
        });
    });
    return found;
}

void tst_EnterPerson::fieldChecks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("remark");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expectedTip");
    const QString name20(20, QLatin1Char('n'));
    const QString length20 = AppLanguageTr::translate("TK_LengthRange").arg(1).arg(20);
    const QString length50 = AppLanguageTr::translate("TK_LengthRange").arg(1).arg(50);
    // A text that passes every check stops at the missing picture.
    const QString noPicture = AppLanguageTr::translate("TK_PictrueEmpty");
    QTest::newRow("empty name") << "" << "A100" << "" << "nameLineEdit" << AppLanguageTr::translate("TK_NameEmpty");
    QTest::newRow("blank name") << "   " << "A100" << "" << "nameLineEdit" << AppLanguageTr::translate("TK_NameEmpty");
    QTest::newRow("special character in the name") << "Ann <b>" << "A100" << "" << "nameLineEdit"
                                                    << AppLanguageTr::translate("TK_SpecialCharNotAllowed").arg("\\/:*?\"<>|'%&;");
    QTest::newRow("name of 21") << name20 + "x" << "A100" << "" << "nameLineEdit" << length20;
    QTest::newRow("empty number") << "Ann" << "" << "" << "idcardLineEdit" << AppLanguageTr::translate("TK_NumberEmpty");
    QTest::newRow("number of 21") << "Ann" << QString(21, QLatin1Char('7')) << "" << "idcardLineEdit" << length20;
    QTest::newRow("blank inside the number") << "Ann" << "A 100" << "" << "idcardLineEdit"
                                            << AppLanguageTr::translate("TK_NormalStringFormat");
    QTest::newRow("remark of 51") << "Ann" << "A100" << QString(51, QLatin1Char('r')) << "censusLineEdit" << length50;
    QTest::newRow("name of 20, remark of 50") << name20 << "A-1_00" << QString(50, QLatin1Char('r')) << ""
                                              << noPicture;
    QTest::newRow("empty remark") << "Ann" << "A100" << "" << "" << noPicture;
    QTest::newRow("blank remark") << "Ann" << "A100" << "   " << "" << noPicture;
}

void tst_EnterPerson::fieldChecks()
{
    QFETCH(QString, name);
    QFETCH(QString, number);
    QFETCH(QString, remark);
    QFETCH(QString, field);
    QFETCH(QString, expectedTip);
    open(QString());
    fill(name, number, remark);
    click("savePushButton");
    QCOMPARE(tip(), expectedTip);
    // Only the failing field is marked, and nothing was started.
    for (const char *edit : {"nameLineEdit", "idcardLineEdit", "censusLineEdit"}) {
        const QLineEdit *e = m_dialog->findChild<QLineEdit *>(QString::fromLatin1(edit));
        QCOMPARE(e->property("verifyFailed").toBool(), field == QLatin1String(edit));
    }
    QVERIFY(!m_dialog->isSaving());
    QVERIFY(m_dialog->findChild<QPushButton *>(QStringLiteral("savePushButton"))->isEnabled());
    QVERIFY(m_dialog->isVisible());
    QVERIFY(storedWithNumber(number).empty());
}

void tst_EnterPerson::failedTypeListStopsEverySave()
{
    fault("TelvarGetPersonTypeRequestMessage", 2, TelvarError::Failed);
    m_dialog->setPicture(face());
    open(QString());
    auto *types = m_dialog->findChild<QComboBox *>(QStringLiteral("comboBoxType"));
    QCOMPARE(types->count(), 0);
    fill(QStringLiteral("Ann Holm"), QStringLiteral("TYPE1"));
    for (const char *button : {"savePushButton", "saveNewPushButton"}) {
        click(button);
        QCOMPARE(tip(), AppLanguageTr::translate("TK_TypeEmpty"));
        QVERIFY(!m_dialog->isSaving());
        QVERIFY(m_dialog->findChild<QPushButton *>(QString::fromLatin1(button))->isEnabled());
    }
    QVERIFY(storedWithNumber(QStringLiteral("TYPE1")).empty());
    // The list comes back once the server answers again.
    cleanup();
    init();
    open(QString());
    QVERIFY(m_dialog->findChild<QComboBox *>(QStringLiteral("comboBoxType"))->count() > 0);
}

void tst_EnterPerson::uploadThenAdd()
{
    const QString picture = face();
    m_dialog->setPicture(picture);
    QCOMPARE(m_dialog->picturePath(), picture);
    open(libraryCode(9));
    auto *gender = m_dialog->findChild<QComboBox *>(QStringLiteral("genderComboBox"));
    gender->setCurrentIndex(gender->findData(2));
    // The operator's date format shows the birthday; a language change
    // applies it and refills the choices from their first items.
    const AppConfigTimeFormat kept = AppConfigHelper::instance()->getTimeFormatConfig();
    AppConfigTimeFormat dotted = kept;
    dotted.TimeFormat = QStringLiteral("dd.MM.yyyy hh:mm:ss");
    QVERIFY(AppConfigHelper::instance()->setTimeFormatConfig(dotted));
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(m_dialog, &change);
    QVERIFY(AppConfigHelper::instance()->setTimeFormatConfig(kept));
    QCOMPARE(m_dialog->findChild<QDateEdit *>(QStringLiteral("dateEdit"))->displayFormat(), QStringLiteral("dd.MM.yyyy"));
    QCOMPARE(gender->currentIndex(), 0);
    gender->setCurrentIndex(gender->findData(2));
    m_dialog->findChild<QDateEdit *>(QStringLiteral("dateEdit"))->setDate(QDate(1984, 3, 7));
    auto *types = m_dialog->findChild<QComboBox *>(QStringLiteral("comboBoxType"));
    QVERIFY(types->count() > 1);
    types->setCurrentIndex(1);
    const int typeCode = types->currentData().toInt();
    fill(QStringLiteral("  Ann Holm "), QStringLiteral("UP-0001"), QStringLiteral("gate 3"));
    const QString libraryName = m_dialog->findChild<QComboBox *>(QStringLiteral("libComboBox"))->currentText();
    QSignalSpy added(m_dialog, &EnterPerson::signalAddPerson);
    click("savePushButton");
    // Until the upload and the add have ended nothing else starts or closes.
    QVERIFY(m_dialog->isSaving());
    for (QPushButton *b : m_dialog->findChildren<QPushButton *>())
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
    m_dialog->shortcutEnter();
    m_dialog->shortcutClose();
    QVERIFY(m_dialog->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(added.count(), 1, 15000);
    QVERIFY(!m_dialog->isVisible());
    QVERIFY(!m_dialog->isSaving());
    QVERIFY(!m_dialog->findChild<ZNLoaddingWidget *>()->isRunning());
    const std::vector<SimAiPerson> stored = storedWithNumber(QStringLiteral("UP-0001"));
    QCOMPARE(int(stored.size()), 1);
    const TelvarArchive &p = stored.front().person;
    QCOMPARE(p.get_name(), std::string("Ann Holm"));
    QCOMPARE(p.get_gender(), 2);
    QCOMPARE(p.get_birthday(), std::string("1984-03-07"));
    QCOMPARE(p.get_certificate_type(), 1);
    QCOMPARE(p.get_address(), std::string("gate 3"));
    QCOMPARE(p.get_archive_group_id(), 9);
    QCOMPARE(p.get_archive_type_code(), typeCode);
    QCOMPARE(int(stored.front().faces.size()), 1);
    const QString uploaded = m_fixture->dataDir() + QStringLiteral("/files/")
                             + QString::fromStdString(stored.front().faces.front());
    QVERIFY(QFileInfo::exists(uploaded));
    QCOMPARE(QImage(uploaded).size(), QSize(240, 300));
    // The inputs are cleared for the next picture.
    QVERIFY(m_dialog->picturePath().isEmpty());
    QVERIFY(m_dialog->findChild<QLineEdit *>(QStringLiteral("nameLineEdit"))->text().isEmpty());
    // The operation log names the library, the person and the number.
    TelvarQueryLogRequestMessage query;
    query.set_end_time(QDateTime::currentSecsSinceEpoch() + 5);
    query.set_page_size(1000);
    TelvarQueryLogResponseMessage logs;
    QCOMPARE(DAX_SendReqAndRecvResp(ClientSession::getCurClientHandle(), query, logs), 0);
    QStringList added147;
    for (const TelvarOperationLog &e : logs.get_logs())
        if (e.get_log_type() == 147)
            added147 << QString::fromStdString(e.get_content());
    QVERIFY2(added147.contains(libraryName + QStringLiteral("_Ann Holm_UP-0001")), qPrintable(added147.join('|')));
}

void tst_EnterPerson::choicesComeLate()
{
    m_fixture->sim().injectFault({"TelvarGetPersonTypeRequestMessage", SimFault::Delay, 400, 1});
    m_fixture->sim().injectFault({"TelvarGetPersonGroupListRequestMessage", SimFault::Delay, 400, 1});
    m_dialog->setPicture(face());
    m_dialog->showDialog(-1, libraryCode(9));
    // Shown at once; the choices, and with them a save, wait for their answers.
    QVERIFY(m_dialog->isVisible());
    QVERIFY(ClientRequest::pendingCount(m_dialog) > 0);
    auto *types = m_dialog->findChild<QComboBox *>(QStringLiteral("comboBoxType"));
    auto *library = m_dialog->findChild<QComboBox *>(QStringLiteral("libComboBox"));
    QCOMPARE(types->count(), 0);
    QVERIFY(library->currentText().isEmpty());
    QVERIFY(m_dialog->findChild<ZNLoaddingWidget *>()->isRunning());
    auto *save = m_dialog->findChild<QPushButton *>(QStringLiteral("savePushButton"));
    QVERIFY(!save->isEnabled());
    QVERIFY(!m_dialog->findChild<QPushButton *>(QStringLiteral("saveNewPushButton"))->isEnabled());
    fill(QStringLiteral("Gus Early"), QStringLiteral("EARLY-1"));
    m_dialog->shortcutEnter();
    QVERIFY(!m_dialog->isSaving());
    QTRY_VERIFY(!m_dialog->isWaiting());
    QVERIFY(types->count() > 1);
    QCOMPARE(library->currentText(), QStringLiteral("Contractors"));
    QVERIFY(save->isEnabled());
    QVERIFY(!m_dialog->findChild<ZNLoaddingWidget *>()->isRunning());
    QVERIFY(storedWithNumber(QStringLiteral("EARLY-1")).empty());
}

void tst_EnterPerson::answersComeLate_data()
{
    QTest::addColumn<QByteArray>("op");
    QTest::addColumn<QString>("number");
    QTest::newRow("upload name") << QByteArray("TelvarFileUploadNameRequestMessage") << QStringLiteral("LATE-1");
    QTest::newRow("add") << QByteArray("TelvarAddPersonRequestMessage") << QStringLiteral("LATE-2");
}

void tst_EnterPerson::answersComeLate()
{
    QFETCH(QByteArray, op);
    QFETCH(QString, number);
    m_dialog->setPicture(face());
    open(libraryCode(9));
    fill(QStringLiteral("Hal Late"), number);
    QSignalSpy added(m_dialog, &EnterPerson::signalAddPerson);
    m_fixture->sim().injectFault({op, SimFault::Delay, 500, 1});
    click("savePushButton");
    // The picture's upload name is asked at once, the add after the upload;
    // either way the dialog goes back to the event loop: open, busy,
    // nothing reported yet.
    QTRY_VERIFY_WITH_TIMEOUT(ClientRequest::pendingCount(m_dialog) > 0, 15000);
    QVERIFY(m_dialog->isSaving());
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(added.count(), 0);
    QVERIFY(!m_dialog->findChild<QPushButton *>(QStringLiteral("savePushButton"))->isEnabled());
    m_dialog->shortcutEnter();
    m_dialog->shortcutClose();
    QVERIFY(m_dialog->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(added.count(), 1, 15000);
    QVERIFY(!m_dialog->isVisible());
    QVERIFY(!m_dialog->isSaving());
    QCOMPARE(storedWithNumber(number).size(), size_t(1));
}

void tst_EnterPerson::saveFailures_data()
{
    QTest::addColumn<QString>("faultOp");
    QTest::addColumn<int>("faultValue");
    QTest::addColumn<bool>("blockRegistry");
    QTest::addColumn<QString>("expectedTip");
    QTest::addColumn<bool>("withReason");
    const QString upload = AppLanguageTr::translate("TK_UploadFailed");
    QTest::newRow("copy into the registration folder fails") << "" << 0 << true << upload << false;
    QTest::newRow("upload name refused") << "TelvarFileUploadNameRequestMessage" << int(TelvarError::Failed) << false
                                         << upload << false;
    QTest::newRow("transfer refused") << "TelvarFileOpenRequestMessage" << -1205 << false << upload << false;
    QTest::newRow("add refused") << "TelvarAddPersonRequestMessage" << int(TelvarError::Failed) << false
                                 << AppLanguageTr::translate("TK_AddFailed") << true;
}

void tst_EnterPerson::saveFailures()
{
    QFETCH(QString, faultOp);
    QFETCH(int, faultValue);
    QFETCH(bool, blockRegistry);
    QFETCH(QString, expectedTip);
    QFETCH(bool, withReason);
    const QString registry = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/registry");
    if (blockRegistry) {
        // A file where the pictures' folder belongs: nothing can be copied there.
        QDir(registry).removeRecursively();
        QVERIFY(QDir().mkpath(registry));
        QFile blocker(registry + QStringLiteral("/faces"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    if (!faultOp.isEmpty())
        fault(faultOp.toLatin1().constData(), 2, faultValue);
    const QString picture = face();
    m_dialog->setPicture(picture);
    open(QString());
    fill(QStringLiteral("Bo Lund"), QStringLiteral("FAIL-1"), QStringLiteral("desk"));
    QSignalSpy added(m_dialog, &EnterPerson::signalAddPerson);
    click("savePushButton");
    QTRY_VERIFY_WITH_TIMEOUT(tip().startsWith(expectedTip), 15000);
    QCOMPARE(tip().size() > expectedTip.size(), withReason);
    if (withReason)
        QCOMPARE(tip(), expectedTip + ClientRequestError(faultValue).text());
    QVERIFY(!m_dialog->isSaving());
    QVERIFY(!m_dialog->findChild<ZNLoaddingWidget *>()->isRunning());
    for (QPushButton *b : m_dialog->findChildren<QPushButton *>())
        QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
    // The inputs stay for another try.
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(m_dialog->picturePath(), picture);
    QCOMPARE(m_dialog->findChild<QLineEdit *>(QStringLiteral("nameLineEdit"))->text(), QStringLiteral("Bo Lund"));
    QCOMPARE(added.count(), 0);
    QVERIFY(storedWithNumber(QStringLiteral("FAIL-1")).empty());
    if (blockRegistry)
        QFile::remove(registry + QStringLiteral("/faces"));
}

void tst_EnterPerson::saveAndNewKeepsTheDialogOpen()
{
    m_dialog->setPicture(face());
    open(libraryCode(6));
    auto *gender = m_dialog->findChild<QComboBox *>(QStringLiteral("genderComboBox"));
    gender->setCurrentIndex(1);
    m_dialog->findChild<QDateEdit *>(QStringLiteral("dateEdit"))->setDate(QDate(2001, 12, 24));
    fill(QStringLiteral("Cai Berg"), QStringLiteral("NEW-1"));
    QSignalSpy added(m_dialog, &EnterPerson::signalAddPerson);
    click("saveNewPushButton");
    QTRY_COMPARE_WITH_TIMEOUT(added.count(), 1, 15000);
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(storedWithNumber(QStringLiteral("NEW-1")).size(), size_t(1));
    QCOMPARE(storedWithNumber(QStringLiteral("NEW-1")).front().person.get_archive_group_id(), 6);
    // Texts and picture go, the choices stay.
    QVERIFY(m_dialog->picturePath().isEmpty());
    QVERIFY(m_dialog->findChild<QLabel *>(QStringLiteral("picshowLabel"))->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(gender->currentData().toInt(), 2);
    QCOMPARE(m_dialog->findChild<QDateEdit *>(QStringLiteral("dateEdit"))->date(), QDate(2001, 12, 24));
    // The next person needs a picture of its own.
    fill(QStringLiteral("Dag Berg"), QStringLiteral("NEW-2"));
    click("saveNewPushButton");
    QCOMPARE(tip(), AppLanguageTr::translate("TK_PictrueEmpty"));
    m_dialog->setPicture(face(QStringLiteral("second.png")));
    click("saveNewPushButton");
    QTRY_COMPARE_WITH_TIMEOUT(added.count(), 2, 15000);
    QCOMPARE(storedWithNumber(QStringLiteral("NEW-2")).size(), size_t(1));
    QVERIFY(m_dialog->isVisible());
    QVERIFY(KelvaneTest::renderToGallery(m_dialog, QStringLiteral("enterperson")));
}

void tst_EnterPerson::addRightIsCheckedByTheServer()
{
    // The clerk sees library 1 but may not add to it; the dialog offers it
    // all the same, and the server refuses.
    loginAs(QStringLiteral("clerk"));
    m_signedInAsOther = true;
    m_dialog->setPicture(face());
    open(libraryCode(1));
    fill(QStringLiteral("Eva Dahl"), QStringLiteral("RIGHT-1"));
    click("savePushButton");
    const QString refused = AppLanguageTr::translate("TK_AddFailed");
    QTRY_VERIFY_WITH_TIMEOUT(tip().startsWith(refused) && tip().size() > refused.size(), 15000);
    QVERIFY(storedWithNumber(QStringLiteral("RIGHT-1")).empty());
    QVERIFY(m_dialog->isVisible());
}

void tst_EnterPerson::newPersonType_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("added");
    QTest::newRow("new type") << "Contractor" << true;
    QTest::newRow("special character") << "Guest/VIP" << false;
}

void tst_EnterPerson::newPersonType()
{
    QFETCH(QString, name);
    QFETCH(bool, added);
    const auto typesNamed = [&] {
        int count = 0;
        m_fixture->sim().runTables([&](SimTables &store) {
            store.table<TelvarPersonType>(simcollection::kPersonType).forEach([&](const TelvarPersonType &t) {
                count += t.get_type_name() == name.toStdString();
            });
        });
        return count;
    };
    const int before = typesNamed();
    open(QString());
    auto *types = m_dialog->findChild<QComboBox *>(QStringLiteral("comboBoxType"));
    const int choices = types->count();
    click("pushButtonType");
    ZNTabsComboWidget *popup = m_dialog->typePopup();
    QVERIFY(popup && popup->isVisible());
    QTRY_COMPARE(popup->typeNames().size(), choices);
    auto *button = m_dialog->findChild<QPushButton *>(QStringLiteral("pushButtonType"));
    // Just below the type button (the window system may nudge a pop-up by a few pixels).
    QVERIFY(qAbs(popup->pos().y() - button->mapToGlobal(QPoint(0, button->height())).y()) <= 4);
    QVERIFY(popup->geometry().right() <= popup->screen()->availableGeometry().right() + 4);
    auto *entry = popup->findChild<QLineEdit *>(QStringLiteral("lineEditTab"));
    QVERIFY(entry);
    QSignalSpy typeAdded(popup, &ZNTabsComboWidget::signalTypeAdded);
    entry->setText(name);
    QTest::keyClick(entry, Qt::Key_Return);
    QVERIFY(KelvaneTest::waitUntil([&] { return ClientRequest::pendingCount(popup) == 0; }));
    QCOMPARE(typeAdded.count(), added ? 1 : 0);
    QCOMPARE(typesNamed(), added ? before + 1 : before);
    auto *error = popup->findChild<QLabel *>(QStringLiteral("labelError"));
    QCOMPARE(error->isVisible(), !added);
    if (added) {
        // The choice follows the new type and picks it.
        QTRY_COMPARE(types->count(), choices + 1);
        QCOMPARE(types->currentText(), name);
        QTRY_VERIFY(popup->typeNames().contains(name));
        // A name the server has already is refused with its reason.
        entry = popup->findChild<QLineEdit *>(QStringLiteral("lineEditTab"));
        entry->setText(name);
        QTest::keyClick(entry, Qt::Key_Return);
        QVERIFY(KelvaneTest::waitUntil([&] { return ClientRequest::pendingCount(popup) == 0; }));
        QCOMPARE(typesNamed(), before + 1);
        QCOMPARE(popup->findChild<QLineEdit *>(QStringLiteral("lineEditTab"))->text(), name);
        QVERIFY(error->isVisible());
        QVERIFY(error->text().startsWith(AppLanguageTr::translate("TK_AddPersonTypeFailed")));
    } else {
        QCOMPARE(types->count(), choices);
        // A refused name stays typed to be corrected.
        QCOMPARE(popup->findChild<QLineEdit *>(QStringLiteral("lineEditTab"))->text(), name);
    }
}

// The new type is sent without waiting: the pop-up stays usable, a second
// name typed meanwhile is kept rather than sent, and the answer adds the tag.
void tst_EnterPerson::newPersonTypeAnswersLater()
{
    open(QString());
    click("pushButtonType");
    ZNTabsComboWidget *popup = m_dialog->typePopup();
    QVERIFY(popup && popup->isVisible());
    QVERIFY(KelvaneTest::waitUntil([&] { return ClientRequest::pendingCount(popup) == 0; }));
    QSignalSpy typeAdded(popup, &ZNTabsComboWidget::signalTypeAdded);
    m_fixture->sim().injectFault({"TelvarAddArchiveTypeRequestMessage", SimFault::Delay, 800, 1});
    auto *entry = popup->findChild<QLineEdit *>(QStringLiteral("lineEditTab"));
    entry->setText(QStringLiteral("Courier"));
    QTest::keyClick(entry, Qt::Key_Return);
    QCOMPARE(ClientRequest::pendingCount(popup), 1);
    QCOMPARE(typeAdded.count(), 0);
    entry->setText(QStringLiteral("Cleaner"));
    QTest::keyClick(entry, Qt::Key_Return);
    QCOMPARE(ClientRequest::pendingCount(popup), 1);
    QCOMPARE(entry->text(), QStringLiteral("Cleaner"));
    QVERIFY(typeAdded.wait(10000));
    QTRY_VERIFY(popup->typeNames().contains(QStringLiteral("Courier")));
    QVERIFY(!popup->typeNames().contains(QStringLiteral("Cleaner")));
    // The name kept meanwhile is still there to be sent.
    QCOMPARE(popup->findChild<QLineEdit *>(QStringLiteral("lineEditTab"))->text(), QStringLiteral("Cleaner"));
}

void tst_EnterPerson::pictureChoice()
{
    const QString first = face();
    m_dialog->setPicture(first);
    open(QString());
    auto *label = m_dialog->findChild<QLabel *>(QStringLiteral("picshowLabel"));
    const QPixmap shown = label->pixmap(Qt::ReturnByValue);
    QVERIFY(!shown.isNull());
    // Shown whole inside the label, its aspect kept.
    QVERIFY(shown.width() <= label->width() && shown.height() <= label->height());
    QCOMPARE(shown.height(), label->height());
    QCOMPARE(shown.width(), 240 * label->height() / 300);
    // Not a picture: the previous one stays.
    QFile text(m_dir.filePath(QStringLiteral("notes.jpg")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("no picture here");
    text.close();
    m_dialog->setPicture(text.fileName());
    QCOMPARE(tip(), AppLanguageTr::translate("TK_LoadFailed"));
    QCOMPARE(m_dialog->picturePath(), first);
    // A press on the picture opens the file dialog; cancelling changes nothing.
    bool opened = false;
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            opened = true;
            dialog->reject();
        }
    });
    closer.start(20);
    QTest::mouseClick(label, Qt::LeftButton);
    closer.stop();
    QVERIFY(opened);
    QCOMPARE(m_dialog->picturePath(), first);
    // Closing clears the texts and the picture; the choices stay.
    auto *gender = m_dialog->findChild<QComboBox *>(QStringLiteral("genderComboBox"));
    gender->setCurrentIndex(1);
    fill(QStringLiteral("Fia"), QStringLiteral("CL-1"), QStringLiteral("x"));
    QSignalSpy closed(m_dialog, &EnterPerson::signalClose);
    m_dialog->findChild<QPushButton *>(QStringLiteral("pushButtonClose"))->click();
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(closed.count(), 1);
    QVERIFY(m_dialog->picturePath().isEmpty());
    QVERIFY(m_dialog->findChild<QLineEdit *>(QStringLiteral("idcardLineEdit"))->text().isEmpty());
    QCOMPARE(gender->currentIndex(), 1);
    // Reopened for the next picture, the library and type chosen last stay.
    auto *library = m_dialog->findChild<ZNComboBoxWithTree *>(QStringLiteral("libComboBox"));
    QVERIFY(library->treeView()->setCurrentItemTo(libraryCode(9)));
    library->showTreeCurrent();
    const QString libraryName = library->currentText();
    auto *types = m_dialog->findChild<QComboBox *>(QStringLiteral("comboBoxType"));
    types->setCurrentIndex(2);
    const QString typeName = types->currentText();
    open(QString());
    QCOMPARE(library->currentText(), libraryName);
    QCOMPARE(types->currentText(), typeName);
    m_dialog->shortcutClose();
    // Only adding is offered.
    m_dialog->showDialog(42, QString());
    QVERIFY(!m_dialog->isVisible());
}

QTEST_MAIN(tst_EnterPerson)
#include "tst_enterperson.moc"
