// The add and modify dialog against the simulator: the type, protocol, port
// and server rules, the field checks, saving, the real-type question and the
// device ID read from QR and Code 128 pictures.

#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/device/devicetypes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "device/devadddialog.h"
#include "device/devaddrules.h"
#include "message/usermessages.h"
#include "sim/handlers/device/device.h"
#include "sim/handlers/simcollections.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QStandardItemModel>
#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

// Drives a real dialog through its widgets and reads the outcome from three places: the widgets,
// the dialog's finished signal and the tables of a simulated server. Before each test or data row
// a new fixture is started and signed in and a new dialog is built, so no device or fault carries
// over. A typical test opens the dialog, picks a type, fills the form, clicks a button and waits
// until the dialog has no pending request before it looks at the tables. Tests of slow or refused
// answers inject a fault for one named message ahead of the step that sends it.
class tst_DevAddDialog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    // Qt Test pairs a slot ending in _data with the slot of the same name and runs that one once
    // per row, so the two names must change together.
    void typeDecidesProtocolsPortAndServers_data();
    void typeDecidesProtocolsPortAndServers();
    void protocolDecidesPortRowAndType_data();
    void protocolDecidesPortRowAndType();
    void hostCheck_data();
    void hostCheck();
    void fieldChecks_data();
    void fieldChecks();
    void addSendsTheFormAndItsFollowUps();
    void saveAndNewKeepsTheDialogOpen();
    void realTypeQuestion_data();
    void realTypeQuestion();
    void modifyKeepsPortAndPassword();
    void modifyFollowUpsOnlyAfterASuccessfulUpdate_data();
    void modifyFollowUpsOnlyAfterASuccessfulUpdate();
    void deviceIdFromPictures_data();
    void deviceIdFromPictures();
    void connectionTest();
    void serversDoNotHoldTheDialog();
    void failedServerListSaysSo();
    void modifyKeepsAnAnalysisServerTheTypeDoesNotOffer();
    void savingDoesNotWait_data();
    void savingDoesNotWait();
    void connectionTestDoesNotWait();

private:
    bool signIn();
    // Opens the dialog and waits for its servers.
    void open(TelvarOperatorType mode, TelvarDevice *device);
    // Every request of the dialog (a save and its follow-ups, a test) answered.
    bool answered() const;
    // Finds a widget by the object name the dialog gave it. A name or type that does not match
    // gives null, so a widget renamed in the dialog has to be renamed in these tests as well.
    template<class T>
    T *child(const char *name) const { return m_dialog->findChild<T *>(QLatin1String(name)); }
    void chooseType(int code);
    void chooseProtocol(int accessProtocol);
    int protocolOfCurrent() const;
    void fillValidForm(const QString &name, const QString &ip);
    QStringList enabledProtocols() const;
    std::vector<SimDeviceFollowUp> followUps();
    QString note(int kind) const;

    std::unique_ptr<SimFixture> m_fixture;
    // Created in init and deleted in cleanup. It is the parent handed to the dialog, which is why
    // m_dialog is a plain pointer that is cleared and not deleted.
    QWidget *m_page = nullptr;
    DevAddDialog *m_dialog = nullptr;
};

// Qt Test calls this once, before the first init, so the environment is set up before any fixture
// starts.
void tst_DevAddDialog::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

// Runs before every test function and every data row. The order matters: the server has to be up
// before signing in, and the session has to exist before a dialog is built that sends requests
// through it.
void tst_DevAddDialog::init()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(signIn());
    m_page = new QWidget;
    m_page->resize(1000, 700);
    m_dialog = new DevAddDialog(m_page);
}

void tst_DevAddDialog::cleanup()
{
    // Deleting the page takes the dialog with it. This comes before the fixture is reset, so the
    // dialog is gone while the server it talks to still exists.
    delete m_page;
    m_page = nullptr;
    m_dialog = nullptr;
    m_fixture.reset();
}

bool tst_DevAddDialog::signIn()
{
    return m_fixture->signIn();
}

// Counts the requests pending for the dialog alone. Something sent without waiting for its answer,
// such as the operation log entry of an added device, is not covered and needs a wait of its own.
bool tst_DevAddDialog::answered() const
{
    return KelvaneTest::waitUntil([this] { return ClientRequest::pendingCount(m_dialog) == 0; });
}

void tst_DevAddDialog::open(TelvarOperatorType mode, TelvarDevice *device)
{
    // The call returns while the server list is still being fetched, so the wait below is what
    // lets a test use the server boxes and the save buttons. A test of the loading state itself
    // calls openDialog directly.
    m_dialog->openDialog(mode, device);
    QVERIFY(KelvaneTest::waitUntil([this] { return ClientRequest::pendingCount(m_dialog) == 0; }));
}

// Selects the type by its code, not by its position, so the order of the list may change.
// Selecting runs the dialog's own reaction, which sets the protocol, port and servers; call this
// before filling in a port. When the entry is already current, Qt sends no change signal.
void tst_DevAddDialog::chooseType(int code)
{
    auto *types = child<QComboBox>("comboBoxDevType");
    for (int i = 0; i < types->count(); ++i) {
        // Each entry carries a NODE whose untyped object pointer is read here as a device type;
        // entries without an object are passed over.
        const auto *t = static_cast<const TelvarDeviceType *>(types->itemData(i).value<NODE>().object);
        if (t && t->get_device_type_code() == code) {
            types->setCurrentIndex(i);
            return;
        }
    }
    // The failure is recorded and ends this helper; control then goes back to the calling test.
    QFAIL(qPrintable(QStringLiteral("no type %1").arg(code)));
}

// Like chooseType, but by access protocol. setCurrentIndex also takes an entry that is disabled
// for the user, so this can choose a protocol the current type does not offer.
void tst_DevAddDialog::chooseProtocol(int accessProtocol)
{
    auto *protocols = child<QComboBox>("comboBoxProtocol");
    for (int i = 0; i < protocols->count(); ++i) {
        const auto *p = static_cast<const TelvarDeviceProvider *>(protocols->itemData(i).value<NODE>().object);
        if (p->get_access_protocol() == accessProtocol) {
            protocols->setCurrentIndex(i);
            return;
        }
    }
    QFAIL("no such protocol");
}

int tst_DevAddDialog::protocolOfCurrent() const
{
    const auto *p = static_cast<const TelvarDeviceProvider *>(
            child<QComboBox>("comboBoxProtocol")->currentData().value<NODE>().object);
    // The -1 stands for an entry without a provider; no protocol in the tables below has that
    // number.
    return p ? p->get_access_protocol() : -1;
}

// Lists the protocols a user could pick, in the order of the box, so the expected strings must
// follow that order: "0,3,9" matches, "3,0,9" would not.
QStringList tst_DevAddDialog::enabledProtocols() const
{
    auto *box = child<QComboBox>("comboBoxProtocol");
    // Whether an entry is enabled is kept in the items of the standard model a combo box has by
    // default, not in the box itself.
    auto *model = qobject_cast<QStandardItemModel *>(box->model());
    QStringList out;
    for (int i = 0; i < box->count(); ++i) {
        if (model->item(i)->isEnabled())
            out << QString::number(static_cast<const TelvarDeviceProvider *>(box->itemData(i).value<NODE>().object)
                                           ->get_access_protocol());
    }
    return out;
}

// Gives the fields a user must type values that pass the checks. The port is left as the type or
// protocol set it, so a test that wants another one sets it afterwards.
void tst_DevAddDialog::fillValidForm(const QString &name, const QString &ip)
{
    child<QLineEdit>("lineEditDevName")->setText(name);
    child<QLineEdit>("lineEditDevIp")->setText(ip);
    child<QLineEdit>("lineEditDevUsername")->setText(QStringLiteral("admin"));
    child<QLineEdit>("lineEditDevPassword")->setText(QStringLiteral("Secret-123"));
}

// Copies the rows out while runTables has the tables at hand, so the result can be compared
// afterwards without touching the store.
std::vector<SimDeviceFollowUp> tst_DevAddDialog::followUps()
{
    std::vector<SimDeviceFollowUp> out;
    m_fixture->sim().runTables([&](SimTables &store) {
        out = store.table<SimDeviceFollowUp>(simcollection::kDeviceFollowUp).all();
    });
    return out;
}

QString tst_DevAddDialog::note(int kind) const
{
    // Returns the text of the first message box with the wanted kind, or an empty string when
    // there is none. In these tests kind 1 carries the success text and kind 3 the errors, so an
    // empty note(3) means no error was shown.
    for (auto *box : m_dialog->findChildren<ZNMessageBoxFlowDownWidget *>()) {
        if (box->property("kind").toInt() == kind)
            return box->text();
    }
    return QString();
}

// What the dialog has to show right after the type with this code is chosen in a newly opened add
// dialog. The rows fill it by position, so the order of the fields is part of every row.
struct TypeCase
{
    int code;
    int protocol;        // chosen access protocol
    QString enabled;     // enabled access protocols
    QString port;
    QString mduFirst;    // key or server name
    bool mduEnabled;
    QString iauFirst;
    bool iauEnabled;
};
// Lets the struct be stored in a QVariant, which addColumn and QFETCH need for a type of one's
// own.
Q_DECLARE_METATYPE(TypeCase)

void tst_DevAddDialog::typeDecidesProtocolsPortAndServers_data()
{
    // The demo's protocols: 0, 2, 3, 5, 8, 9, 11, 12, 13; one domain with two
    // analysis servers and one media server.
    QTest::addColumn<TypeCase>("c");
    QTest::newRow("ip camera: every protocol")
            << TypeCase{1, 0, "0,2,3,5,8,9,11,12,13", "30001", "TK_Auto", true, "TK_NotSupport", false};
    QTest::newRow("face camera")
            << TypeCase{14, 0, "0,3,9", "30001", "TK_Auto", true, "Analysis Server 1", true};
    QTest::newRow("analysis box of code 5")
            << TypeCase{5, 0, "0,3,8,9", "30001", "TK_Auto", true, "TK_NotConfig", true};
    // The first media entry is a real server here, where the other rows start with the automatic
    // one.
    QTest::newRow("decoder: no automatic media server")
            << TypeCase{7, 5, "5", "8000", "Media Distribution Server 1", true, "TK_NotSupport", false};
    // Both server boxes are off for this type, yet each still shows its first entry, so the text
    // and the enabled state are checked apart.
    QTest::newRow("access terminal") << TypeCase{121, 11, "11", "8000", "TK_Auto", false, "Analysis Server 1", false};
    QTest::newRow("encoder: media box off") << TypeCase{21, 0, "0,2,3,5,8,9,11,12,13", "30001", "TK_Auto", false,
                                                        "TK_NotSupport", false};
    // Protocol 12 is enabled and comes first, but 13 must be the one chosen, with port 80. Taking
    // the first enabled protocol would fail this row.
    QTest::newRow("temperature panel takes the entry after protocol 12")
            << TypeCase{123, 13, "12,13", "80", "TK_Auto", true, "Analysis Server 1", true};
}

void tst_DevAddDialog::typeDecidesProtocolsPortAndServers()
{
    QFETCH(TypeCase, c);
    open(TelvarOperatorAdd, nullptr);
    QCOMPARE(child<QLabel>("labelTitle")->text(), AppLanguageTr::translate("TK_AddDevice"));
    chooseType(c.code);
    QCOMPARE(protocolOfCurrent(), c.protocol);
    QCOMPARE(enabledProtocols().join(QLatin1Char(',')), c.enabled);
    QCOMPARE(child<QLineEdit>("lineEditDevPort")->text(), c.port);
    // Expected texts that start with TK_ are translation keys and are translated before comparing;
    // others, such as "Analysis Server 1", are server names and are compared as they are.
    const auto text = [](const QString &s) {
        return s.startsWith(QLatin1String("TK_")) ? AppLanguageTr::translate(s.toLatin1().constData()) : s;
    };
    QCOMPARE(child<QComboBox>("comboBoxMDU")->itemText(0), text(c.mduFirst));
    QCOMPARE(child<QComboBox>("comboBoxMDU")->currentIndex(), 0);
    QCOMPARE(child<QComboBox>("comboBoxMDU")->isEnabled(), c.mduEnabled);
    QCOMPARE(child<QComboBox>("comboBoxIAU")->itemText(0), text(c.iauFirst));
    QCOMPARE(child<QComboBox>("comboBoxIAU")->isEnabled(), c.iauEnabled);
    // The hidden rows stay hidden.
    QVERIFY(child<QComboBox>("comboBoxDomain")->isHidden());
    QVERIFY(child<QComboBox>("comboBoxNRU")->isHidden());
}

// Each row chooses a type and then a protocol, and gives the port, the visible address row and the
// type that must result.
void tst_DevAddDialog::protocolDecidesPortRowAndType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QString>("port");
    QTest::addColumn<bool>("deviceIdRow");
    QTest::addColumn<int>("typeAfter");
    QTest::newRow("device ID protocol") << 1 << 3 << "30001" << true << 1;
    QTest::newRow("cloud protocol") << 1 << 9 << "20001" << false << 1;
    // The protocol choice also changes the type: 30 is chosen first, then protocol 2 moves the
    // dialog to type 1 with port 80.
    QTest::newRow("http makes an access controller an ip camera") << 30 << 2 << "80" << false << 1;
    QTest::newRow("decoder protocol") << 1 << 5 << "8000" << false << 7;
}

void tst_DevAddDialog::protocolDecidesPortRowAndType()
{
    QFETCH(int, type);
    QFETCH(int, protocol);
    QFETCH(QString, port);
    QFETCH(bool, deviceIdRow);
    QFETCH(int, typeAfter);
    open(TelvarOperatorAdd, nullptr);
    chooseType(type);
    // The protocol has to come second, because choosing a type selects a protocol of its own and
    // would undo an earlier choice.
    chooseProtocol(protocol);
    QCOMPARE(child<QLineEdit>("lineEditDevPort")->text(), port);
    // isHidden reads the widget's own flag and does not depend on whether its parents are shown.
    // The two rows exclude each other: with protocol 3 the device ID is visible and the address
    // hidden, with the other rows' protocols it is the reverse.
    QCOMPARE(!child<QLineEdit>("lineEditP2PDevId")->isHidden(), deviceIdRow);
    QCOMPARE(!child<QLineEdit>("lineEditDevIp")->isHidden(), !deviceIdRow);
    QCOMPARE(m_dialog->currentTypeCode(), typeAfter);
}

void tst_DevAddDialog::hostCheck_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("valid");
    QTest::newRow("address") << "192.168.1.10" << true;
    QTest::newRow("octet above 255") << "300.1.1.1" << false;
    // Numbers and dots alone count as an address, so three parts are refused and do not pass as a
    // dotted name.
    QTest::newRow("three numbers") << "10.1.1" << false;
    QTest::newRow("www name") << "www.example.com" << true;
    QTest::newRow("dotted name") << "cam1.site.example" << true;
    QTest::newRow("hyphen inside a label") << "cam-1.example.com" << true;
    QTest::newRow("hyphen at a label's end") << "cam-.example.com" << false;
    QTest::newRow("web address") << "https://nvr.example.com" << true;
    QTest::newRow("web address of one word") << "http://nvr" << false;
    QTest::newRow("one word") << "nvr01" << true;
    QTest::newRow("underscore") << "cam_1.example.com" << false;
    QTest::newRow("square bracket") << "cam[1].example.com" << false;
    QTest::newRow("backslash") << "cam\\1.example.com" << false;
    QTest::newRow("caret") << "cam^1.example.com" << false;
    QTest::newRow("backquote") << "cam`1.example.com" << false;
    QTest::newRow("blank") << "cam 1" << false;
    QTest::newRow("empty") << "" << false;
}

// Calls the rule directly, without opening the dialog, though init still builds the fixture and
// the dialog for every row.
void tst_DevAddDialog::hostCheck()
{
    QFETCH(QString, host);
    QFETCH(bool, valid);
    QCOMPARE(DevAddRules::isValidHost(host), valid);
}

// Each row spoils one field of a form that is otherwise valid, so an error can come only from that
// field. An empty field name leaves the form as it is.
void tst_DevAddDialog::fieldChecks_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error"); // empty: the form passes
    QTest::newRow("valid") << 1 << "" << "" << "";
    QTest::newRow("empty name") << 1 << "lineEditDevName" << "" << "TK_DevNameEmpty";
    QTest::newRow("empty port") << 1 << "lineEditDevPort" << "" << "TK_DevPortEmpty";
    QTest::newRow("port out of range") << 1 << "lineEditDevPort" << "70000" << "TK_DevPortInvalidate";
    QTest::newRow("bad address") << 1 << "lineEditDevIp" << "300.1.1.1" << "TK_InvalidIpAddress";
    QTest::newRow("empty password") << 1 << "lineEditDevPassword" << "" << "TK_PasswordEmpty";
    // The length limits depend on the type. 23 characters pass for type 1, while 17 are too many
    // for type 121 in the next row; the password rows do the same with 20 and 17.
    QTest::newRow("user of 23") << 1 << "lineEditDevUsername" << QString(23, QLatin1Char('u')) << "";
    QTest::newRow("user of 17 on a terminal") << 121 << "lineEditDevUsername" << QString(17, QLatin1Char('u'))
                                              << "TK_LengthRange";
    QTest::newRow("password of 20") << 1 << "lineEditDevPassword" << QString(20, QLatin1Char('p')) << "";
    QTest::newRow("password of 17 on a terminal") << 121 << "lineEditDevPassword" << QString(17, QLatin1Char('p'))
                                                  << "TK_LengthRange";
}

void tst_DevAddDialog::fieldChecks()
{
    QFETCH(int, type);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, error);
    open(TelvarOperatorAdd, nullptr);
    chooseType(type);
    // The type is chosen first and the spoiled field written last. In another order the type's own
    // port, or the valid values filled in here, would replace the text under test.
    fillValidForm(QStringLiteral("Gate"), QStringLiteral("10.0.0.5"));
    if (!field.isEmpty())
        m_dialog->findChild<QLineEdit *>(field)->setText(text);
    QCOMPARE(m_dialog->verifyInputs(), error.isEmpty());
    // Rows that pass end here, since there is no error text to compare.
    if (error.isEmpty())
        return;
    const QString shown = m_dialog->findChild<QLineEdit *>(field)->property("verifyText").toString();
    const QString expected = AppLanguageTr::translate(error.toLatin1().constData());
    // The translated text may hold placeholders such as %1 that the dialog has filled in by now,
    // so only the part before the first % is compared. For a pattern "Use %1 to %2" that would be
    // "Use "; a text without % is compared in full.
    QVERIFY2(shown.startsWith(expected.left(expected.indexOf(QLatin1Char('%')) < 0 ? expected.size()
                                                                                     : expected.indexOf(QLatin1Char('%')))),
             qPrintable(shown));
}

void tst_DevAddDialog::addSendsTheFormAndItsFollowUps()
{
    open(TelvarOperatorAdd, nullptr);
    chooseType(18); // face and plate camera: both follow-ups
    fillValidForm(QStringLiteral("Fence cam"), QStringLiteral("10.0.0.7"));
    m_dialog->toggleShowMore();
    QCOMPARE(m_dialog->height(), 570);
    auto *iau = child<QComboBox>("comboBoxIAU");
    // The entries of this box carry the server ID as their data, so the server is picked by ID 3
    // and not by position. The stored device must show the same 3 further down.
    iau->setCurrentIndex(iau->findData(3));
    // The spy records only what is sent after it is made, so it has to exist before the click.
    QSignalSpy finished(m_dialog, &DevAddDialog::signalAddDeviceFinised);
    QTest::mouseClick(child<QPushButton>("pushButtonAdd"), Qt::LeftButton);
    QVERIFY(answered());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toBool(), true);
    QCOMPARE(finished.at(0).at(1).value<TelvarOperatorType>(), TelvarOperatorAdd);
    QVERIFY(!m_dialog->isVisible());
    const TelvarDevice *added = nullptr;
    TelvarDevice stored;
    m_fixture->sim().runTables([&](SimTables &store) {
        added = store.table<TelvarDevice>(simcollection::kDevice).findFirst(
                [](const TelvarDevice &d) { return d.get_device_name() == "Fence cam"; });
        if (added)
            stored = *added;
    });
    // The pointer serves only to tell whether the device was found; its values are read from the
    // copy made inside runTables.
    QVERIFY(added);
    QCOMPARE(stored.get_device_type_id(), 18);
    QCOMPARE(stored.get_iau_id(), 3);
    // The test picks no group, so this is the group the dialog fills in by itself.
    QCOMPARE(stored.get_group_id(), 1);
    QCOMPARE(stored.get_device_authpassword(), std::string("Secret-123"));
    // Type 18 recognises faces and plates and gives two follow-ups, where the face camera of type
    // 14 in realTypeQuestion gives one.
    QCOMPARE(int(followUps().size()), 2);
    std::vector<TelvarOperationLog> log;
    // The entry goes out without waiting for its answer: wait until it is stored.
    QVERIFY(KelvaneTest::waitUntil([&] {
        // Reads the table again at each try; the assignment replaces the earlier copy, so entries
        // do not pile up in the vector.
        m_fixture->sim().runTables([&](SimTables &store) {
            log = store.table<TelvarOperationLog>(QStringLiteral("operation_log")).all();
        });
        return !log.empty();
    }));
    QCOMPARE(int(log.size()), 1);
    QCOMPARE(log.front().get_log_type(), 13);
    QCOMPARE(log.front().get_content(), std::string("Fence cam"));
}

void tst_DevAddDialog::saveAndNewKeepsTheDialogOpen()
{
    open(TelvarOperatorAdd, nullptr);
    chooseType(1);
    // Protocol 9 sets port 20001. The later checks for index 0 and port 30001 therefore show a
    // real reset and not values that were there from the start.
    chooseProtocol(9);
    fillValidForm(QStringLiteral("Dock 1"), QStringLiteral("10.0.0.8"));
    QSignalSpy finished(m_dialog, &DevAddDialog::signalAddDeviceFinised);
    QTest::mouseClick(child<QPushButton>("pushButtonContinue"), Qt::LeftButton);
    QVERIFY(answered());
    QCOMPARE(finished.count(), 1);
    QVERIFY(m_dialog->isVisible());
    QVERIFY(child<QLineEdit>("lineEditDevName")->text().isEmpty());
    QVERIFY(child<QLineEdit>("lineEditDevPassword")->text().isEmpty());
    QCOMPARE(child<QComboBox>("comboBoxProtocol")->currentIndex(), 0);
    QCOMPARE(child<QLineEdit>("lineEditDevPort")->text(), QStringLiteral("30001"));
}

void tst_DevAddDialog::realTypeQuestion_data()
{
    // Both answers save the device; they differ only in the type that is stored. Confirming stores
    // the reported type 14, declining keeps the chosen type 1.
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<int>("storedType");
    QTest::newRow("keep the real type") << true << 14;
    QTest::newRow("keep the chosen type") << false << 1;
}

void tst_DevAddDialog::realTypeQuestion()
{
    QFETCH(bool, confirm);
    QFETCH(int, storedType);
    open(TelvarOperatorAdd, nullptr);
    chooseType(1);
    // 192.168.2.11 answers as a face camera.
    fillValidForm(QStringLiteral("Lobby"), QStringLiteral("192.168.2.11"));
    QSignalSpy finished(m_dialog, &DevAddDialog::signalAddDeviceFinised);
    QTest::mouseClick(child<QPushButton>("pushButtonAdd"), Qt::LeftButton);
    QVERIFY(answered());
    // The first round ends with a question instead of a result: nothing is reported as finished
    // until it is answered, and the mismatch does not count as an error, so note(3) stays empty
    // below.
    QCOMPARE(finished.count(), 0);
    ZNMessageDialog *question = m_dialog->typeConfirmDialog();
    QVERIFY(question->isVisible());
    QVERIFY(question->text().contains(AppLanguageTr::translate("TK_IPCamera")));
    QVERIFY(question->text().contains(AppLanguageTr::translate("TK_FaceCamera")));
    QVERIFY(note(3).isEmpty());
    if (confirm)
        question->shortcutEnter();
    else
        question->shortcutClose();
    // Answering the question sends new requests, so a second wait is needed before the tables are
    // read.
    QVERIFY(answered());
    QCOMPARE(finished.count(), 1);
    QVERIFY(!m_dialog->isVisible());
    int type = -1;
    m_fixture->sim().runTables([&](SimTables &store) {
        const TelvarDevice *d = store.table<TelvarDevice>(simcollection::kDevice).findFirst(
                [](const TelvarDevice &x) { return x.get_device_name() == "Lobby"; });
        // A missing device gives -1, which neither row expects, so it fails the comparison instead
        // of being dereferenced.
        type = d ? d->get_device_type_id() : -1;
    });
    QCOMPARE(type, storedType);
    // The follow-ups go by the real type; the server runs them only for a
    // device it knows as a face device.
    QCOMPARE(int(followUps().size()), confirm ? 1 : 0);
}

void tst_DevAddDialog::modifyKeepsPortAndPassword()
{
    // Changes the server's record only. The device handed to the dialog is a separate copy and
    // gets the same protocol and port further down; its password is not set there.
    m_fixture->sim().runTables([](SimTables &store) {
        auto &devices = store.table<TelvarDevice>(simcollection::kDevice);
        TelvarDevice d = *devices.find(1);
        d.set_access_protocol(9);
        d.set_device_port(554);
        d.set_device_authpassword("Stored-1");
        devices.update(d);
    });
    std::vector<TelvarDevice> devices;
    TelvarDevice device = *SessionDevices::getDevicesById(1);
    device.set_access_protocol(9);
    // 554 differs from 20001, the port that choosing protocol 9 fills in. If opening the dialog
    // applied that default, the port check would fail.
    device.set_device_port(554);
    open(TelvarOperatorModify, &device);
    QCOMPARE(child<QLabel>("labelTitle")->text(), AppLanguageTr::translate("TK_ModifyDevice"));
    QCOMPARE(child<QLineEdit>("lineEditDevPort")->text(), QStringLiteral("554"));
    QCOMPARE(protocolOfCurrent(), 9);
    // The box starts empty and is left empty. Saving it that way must keep "Stored-1" on the
    // server, which is checked at the end.
    QVERIFY(child<QLineEdit>("lineEditDevPassword")->text().isEmpty());
    QVERIFY(!child<QComboBox>("comboBoxDevType")->isEnabled());
    QVERIFY(!child<QPushButton>("pushButtonUpdate")->isHidden());
    QVERIFY(child<QPushButton>("pushButtonAdd")->isHidden());
    child<QLineEdit>("lineEditDevName")->setText(QStringLiteral("Gate Entrance 2"));
    QSignalSpy finished(m_dialog, &DevAddDialog::signalAddDeviceFinised);
    QTest::mouseClick(child<QPushButton>("pushButtonUpdate"), Qt::LeftButton);
    QVERIFY(answered());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(1).value<TelvarOperatorType>(), TelvarOperatorModify);
    TelvarDevice stored;
    m_fixture->sim().runTables([&](SimTables &store) {
        stored = *store.table<TelvarDevice>(simcollection::kDevice).find(1);
    });
    QCOMPARE(stored.get_device_name(), std::string("Gate Entrance 2"));
    QCOMPARE(stored.get_device_authpassword(), std::string("Stored-1"));
    QCOMPARE(stored.get_device_port(), 554);
    // A change of name alone must not cause any follow-up.
    QVERIFY(followUps().empty());
}

// A thermal camera's analysis server, which the dialog shows as not
// supported for its type, survives a save of the camera.
void tst_DevAddDialog::modifyKeepsAnAnalysisServerTheTypeDoesNotOffer()
{
    const TelvarDevice *thermal = nullptr;
    for (const TelvarDevice &d : SessionDevices::getCurUserDevices()) {
        // Takes the first device whose type is no AI type but which has an analysis server. The
        // pointer comes from getDevicesById, so it does not depend on the list this loop walks
        // through.
        if (!thermal && !DeviceTypes::isAIDevice(d.get_device_type_id()) && d.get_iau_id() > 0)
            thermal = SessionDevices::getDevicesById(d.get_id());
    }
    QVERIFY(thermal);
    TelvarDevice device = *thermal;
    open(TelvarOperatorModify, &device);
    // The box holds 0 although the device has a server ID above 0. A save that simply took the
    // value of the box would store 0 and lose the server.
    QCOMPARE(child<QComboBox>("comboBoxIAU")->currentData().toInt(), 0);
    child<QLineEdit>("lineEditDevName")->setText(QStringLiteral("Renamed"));
    QSignalSpy finished(m_dialog, &DevAddDialog::signalAddDeviceFinised);
    QTest::mouseClick(child<QPushButton>("pushButtonUpdate"), Qt::LeftButton);
    QVERIFY(answered());
    QCOMPARE(finished.count(), 1);
    TelvarDevice stored;
    m_fixture->sim().runTables([&](SimTables &store) {
        stored = *store.table<TelvarDevice>(simcollection::kDevice).find(device.get_id());
    });
    QCOMPARE(stored.get_device_name(), std::string("Renamed"));
    QCOMPARE(stored.get_iau_id(), device.get_iau_id());
    QVERIFY(followUps().empty());
}

void tst_DevAddDialog::modifyFollowUpsOnlyAfterASuccessfulUpdate_data()
{
    QTest::addColumn<bool>("updateFails");
    QTest::addColumn<int>("followUps");
    QTest::newRow("update accepted") << false << 2;
    QTest::newRow("update refused") << true << 0;
}

void tst_DevAddDialog::modifyFollowUpsOnlyAfterASuccessfulUpdate()
{
    QFETCH(bool, updateFails);
    QFETCH(int, followUps);
    // "Gate Lane In" is a face and plate camera (type 18) on analysis server 2 or 3.
    TelvarDevice device;
    // Without a break the last device of type 18 is taken. If there is none, device stays
    // default-made and the ID check after the loop stops the test.
    for (const TelvarDevice &d : SessionDevices::getCurUserDevices()) {
        if (d.get_device_type_id() == 18)
            device = d;
    }
    QVERIFY(device.get_id() > 0);
    open(TelvarOperatorModify, &device);
    auto *iau = child<QComboBox>("comboBoxIAU");
    QCOMPARE(iau->currentData().toInt(), device.get_iau_id());
    // Moves the camera to the other server, from 2 to 3 or from 3 to 2, so the save really changes
    // something the follow-ups depend on.
    iau->setCurrentIndex(iau->findData(device.get_iau_id() == 2 ? 3 : 2));
    // Only the update message is made to fail. Follow-ups sent without regard to its answer would
    // still arrive and break the expected 0.
    if (updateFails)
        m_fixture->sim().injectFault({"TelvarUpdateDeviceRequestMessage", SimFault::ErrorCode, -1, 1});
    QSignalSpy finished(m_dialog, &DevAddDialog::signalAddDeviceFinised);
    m_dialog->shortcutEnter();
    QVERIFY(answered());
    QCOMPARE(finished.count(), updateFails ? 0 : 1);
    // The local number followUps hides the method of the same name, hence this->.
    QCOMPARE(int(this->followUps().size()), followUps);
    if (updateFails) {
        QVERIFY(m_dialog->isVisible());
        QVERIFY(!note(3).isEmpty());
    }
}

void tst_DevAddDialog::deviceIdFromPictures_data()
{
    // The value "text" is not a symbology: it makes the test write a text file under the picture's
    // name.
    QTest::addColumn<QString>("symbology"); // zint's number; empty for a plain picture
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("placeholder");
    QTest::newRow("QR code") << "58" << "P2P-7F3A9C21" << "P2P-7F3A9C21" << "";
    QTest::newRow("Code 128") << "20" << "SN0042XY77" << "SN0042XY77" << "";
    QTest::newRow("no symbol") << "" << "" << "" << "TK_ReadQrcodeFailed";
    QTest::newRow("not a picture") << "text" << "" << "" << "TK_ImgLoadFailed";
}

void tst_DevAddDialog::deviceIdFromPictures()
{
    QFETCH(QString, symbology);
    QFETCH(QString, content);
    QFETCH(QString, expected);
    QFETCH(QString, placeholder);
    // The directory and the picture in it are removed when the test function ends, also after a
    // failed check.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("code.png"));
    if (symbology == QLatin1String("text")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
    } else if (symbology.isEmpty()) {
        QImage blank(200, 200, QImage::Format_RGB32);
        blank.fill(Qt::white);
        QVERIFY(blank.save(path));
    } else {
        const QString zint = QStandardPaths::findExecutable(QStringLiteral("zint"));
        // Without the zint program the two code rows fail; they are not skipped.
        QVERIFY2(!zint.isEmpty(), "zint (scripts/packages) draws the test pictures");
        QProcess p;
        // The arguments go as a list, without a shell, so the content needs no quoting.
        p.start(zint, {QStringLiteral("-b"), symbology, QStringLiteral("--scale=4"), QStringLiteral("-d"), content,
                       QStringLiteral("-o"), path});
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitCode(), 0);
    }
    open(TelvarOperatorAdd, nullptr);
    // Protocol 3 is the one that shows the device ID row.
    chooseProtocol(3);
    auto *id = child<QLineEdit>("lineEditP2PDevId");
    QVERIFY(!id->isHidden());
    // Puts something in the field first, so the rows that read nothing show that a failed read
    // clears the old ID.
    id->setText(QStringLiteral("old"));
    m_dialog->readDeviceIdFromPicture(path);
    QCOMPARE(id->text(), expected);
    // When reading fails, the reason appears as the placeholder of the emptied field. After a
    // successful read the placeholder must be empty.
    QCOMPARE(id->placeholderText(),
             placeholder.isEmpty() ? QString() : AppLanguageTr::translate(placeholder.toLatin1().constData()));
}

void tst_DevAddDialog::connectionTest()
{
    open(TelvarOperatorAdd, nullptr);
    chooseType(1);
    fillValidForm(QStringLiteral("Probe"), QStringLiteral("192.168.2.10"));
    QTest::mouseClick(child<QPushButton>("pushButtonCheck"), Qt::LeftButton);
    QVERIFY(answered());
    QCOMPARE(note(1), AppLanguageTr::translate("TK_ConnectSuccess"));
    child<QLineEdit>("lineEditDevIp")->setText(QStringLiteral("10.9.9.9"));
    QTest::mouseClick(child<QPushButton>("pushButtonCheck"), Qt::LeftButton);
    QVERIFY(answered());
    QCOMPARE(note(3), AppLanguageTr::translate("TK_DeviceConnectFailed"));
}

void tst_DevAddDialog::serversDoNotHoldTheDialog()
{
    // Has to be set before the dialog opens, because opening is what sends this request.
    m_fixture->sim().injectFault({"TelvarGetDomainServerRequestMessage", SimFault::Delay, 400, 1});
    // Called directly because open() would wait for the servers and skip the state under test.
    m_dialog->openDialog(TelvarOperatorAdd, nullptr);
    // Shown at once; the servers are on their way and saving waits for them.
    QVERIFY(m_dialog->isVisible());
    QVERIFY(m_dialog->isLoadingServers());
    QCOMPARE(ClientRequest::pendingCount(m_dialog), 1);
    QVERIFY(!child<QPushButton>("pushButtonAdd")->isEnabled());
    QVERIFY(!child<QPushButton>("pushButtonContinue")->isEnabled());
    // The type is chosen while the boxes have no servers yet. The list that arrives later must
    // still be filled in for type 18, as the search for server 3 below checks.
    chooseType(18);
    fillValidForm(QStringLiteral("Early cam"), QStringLiteral("10.0.0.9"));
    QSignalSpy finished(m_dialog, &DevAddDialog::signalAddDeviceFinised);
    // Enter does not go through the disabled buttons, so the dialog itself has to refuse to save
    // while it is loading.
    m_dialog->shortcutEnter();
    QCOMPARE(finished.count(), 0);
    QVERIFY(m_dialog->isVisible());
    // Keeps the event loop running while it checks again and again, so the delayed answer can
    // arrive.
    QTRY_VERIFY(!m_dialog->isLoadingServers());
    QVERIFY(child<QPushButton>("pushButtonAdd")->isEnabled());
    QVERIFY(child<QPushButton>("pushButtonContinue")->isEnabled());
    auto *iau = child<QComboBox>("comboBoxIAU");
    QVERIFY(iau->findData(3) >= 0);
    QVERIFY(child<QComboBox>("comboBoxMDU")->count() > 1);
    // Nothing was added while the servers were unknown.
    bool stored = true;
    // findFirst gives a pointer, which becomes true when a device was found. The variable starts
    // as true, so the check passes only if the search ran and found nothing.
    m_fixture->sim().runTables([&](SimTables &store) {
        stored = store.table<TelvarDevice>(simcollection::kDevice).findFirst(
                [](const TelvarDevice &d) { return d.get_device_name() == "Early cam"; });
    });
    QVERIFY(!stored);
}

void tst_DevAddDialog::failedServerListSaysSo()
{
    m_fixture->sim().injectFault({"TelvarGetDomainServerRequestMessage", SimFault::ErrorCode, -1, 1});
    open(TelvarOperatorAdd, nullptr);
    QCOMPARE(note(3), ClientRequestError(-1).text());
    // The dialog stays usable: the save buttons are on again.
    QVERIFY(child<QPushButton>("pushButtonAdd")->isEnabled());
    // Being enabled does not depend on being shown, so this button can be checked in add mode too.
    QVERIFY(child<QPushButton>("pushButtonUpdate")->isEnabled());
}

void tst_DevAddDialog::savingDoesNotWait_data()
{
    QTest::addColumn<bool>("refused");
    QTest::newRow("answered late") << false;
    QTest::newRow("refused") << true;
}

void tst_DevAddDialog::savingDoesNotWait()
{
    QFETCH(bool, refused);
    open(TelvarOperatorAdd, nullptr);
    chooseType(1);
    fillValidForm(QStringLiteral("Late cam"), QStringLiteral("10.0.0.11"));
    // Set only once the form is filled, for the next add alone: either the answer comes late or it
    // is an error. In both cases the click below has to return before the answer is there.
    if (refused)
        m_fixture->sim().injectFault({"TelvarAddDeviceRequestMessage", SimFault::ErrorCode, -1, 1});
    else
        m_fixture->sim().injectFault({"TelvarAddDeviceRequestMessage", SimFault::Delay, 400, 1});
    QSignalSpy finished(m_dialog, &DevAddDialog::signalAddDeviceFinised);
    QTest::mouseClick(child<QPushButton>("pushButtonAdd"), Qt::LeftButton);
    // Back at once: the add is on its way, the dialog open and busy.
    QVERIFY(m_dialog->isSaving());
    QVERIFY(m_dialog->isWaitingForServer());
    QCOMPARE(finished.count(), 0);
    QVERIFY(m_dialog->isVisible());
    // A second click or Enter sends nothing more, and the dialog does not close meanwhile.
    QTest::mouseClick(child<QPushButton>("pushButtonAdd"), Qt::LeftButton);
    m_dialog->shortcutEnter();
    m_dialog->shortcutClose();
    QVERIFY(m_dialog->isVisible());
    // One request is pending after two clicks and an Enter, so the repeats sent nothing.
    QCOMPARE(ClientRequest::pendingCount(m_dialog), 1);
    QVERIFY(answered());
    QVERIFY(!m_dialog->isSaving());
    int stored = 0;
    m_fixture->sim().runTables([&](SimTables &store) {
        // Counts all matches instead of looking for the first, so a device added twice would show
        // up as 2.
        stored = int(store.table<TelvarDevice>(simcollection::kDevice).select(
                [](const TelvarDevice &d) { return d.get_device_name() == "Late cam"; }).size());
    });
    if (refused) {
        // The answer's error, the dialog kept with what was typed, ready for another try.
        QCOMPARE(note(3), ClientRequestError(-1).text());
        QCOMPARE(finished.count(), 0);
        QVERIFY(m_dialog->isVisible());
        QCOMPARE(child<QLineEdit>("lineEditDevName")->text(), QStringLiteral("Late cam"));
        QCOMPARE(stored, 0);
        // The fault was meant for one request and is used up, so the same form, not typed again,
        // is now accepted.
        QTest::mouseClick(child<QPushButton>("pushButtonAdd"), Qt::LeftButton);
        QVERIFY(answered());
        QCOMPARE(finished.count(), 1);
    } else {
        QCOMPARE(finished.count(), 1);
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(stored, 1);
    }
}

void tst_DevAddDialog::connectionTestDoesNotWait()
{
    open(TelvarOperatorAdd, nullptr);
    chooseType(1);
    fillValidForm(QStringLiteral("Probe"), QStringLiteral("192.168.2.10"));
    // The delay keeps the test request pending long enough to see the state in between: the button
    // off and no success note yet.
    m_fixture->sim().injectFault({"TelvarTestDeviceConnectRequestMessage", SimFault::Delay, 400, 1});
    auto *check = child<QPushButton>("pushButtonCheck");
    QTest::mouseClick(check, Qt::LeftButton);
    QCOMPARE(ClientRequest::pendingCount(m_dialog), 1);
    QVERIFY(!check->isEnabled());
    QVERIFY(note(1).isEmpty());
    QVERIFY(answered());
    // The button must come back once the answer is in, or a second test would not be possible.
    QVERIFY(check->isEnabled());
    QCOMPARE(note(1), AppLanguageTr::translate("TK_ConnectSuccess"));
}

// Supplies the main function that runs the slots. The moc output is included after it because the
// Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(tst_DevAddDialog)
#include "tst_devadddialog.moc"
