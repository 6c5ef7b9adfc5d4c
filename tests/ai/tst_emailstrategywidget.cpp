// The mail strategy editor and its list: recipient texts and token marks
// as tables, the editor filled and read back (new, stored, both recipient
// modes, tokens), a save that adds then modifies, the test mail's outcomes,
// and the list's deletes (refused while named, unsaved without a request).

#include "ai/strategy/emailstrategywidget.h"
#include "ai/strategy/formemailstrategy.h"
#include "ai/strategy/mailstrategytext.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "message/linkagemessages.h"
#include "sim/handlers/linkage.h"
#include "sim/handlers/linkage/linkageparts.h"
#include "sim/store/simtable.h"
#include "tests/support/buttonclick.h"
#include "tests/support/messagedialog.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>

#include <memory>

namespace {

// Builds the record the form tests start from. The password is never set, so an editor filled from
// it shows an empty password field. Other cases count on these texts: the subject holds two known
// tokens, the body one known token, one unknown token and typed mark-up, which gives the mark
// counts 2 and 1 expected in fillsAStoredStrategy.
ST_MSGMailStrategy stored(int id, std::vector<std::string> recipients, int frequency = 1)
{
    ST_MSGMailStrategy m;
    m.recipients = std::move(recipients);
    m.strategy.id = id;
    m.strategy.strategy_name = "Night desk";
    m.strategy.host_adress = "smtp.example.org";
    m.strategy.host_port = 587;
    m.strategy.user_name = "alarms";
    m.strategy.sender = "alarms@example.org";
    m.strategy.image_quality = 1;
    m.strategy.trans_mode = 2;
    m.strategy.send_frequency = frequency;
    m.strategy.mail_subject = "[[AlarmType]] on [[DeviceName]]";
    m.strategy.mail_content = "At [[AlarmTime]]\n[[Unknown]] <b>x</b>";
    return m;
}

// Finds a descendant by its object name and type. The result is null when either does not match,
// and callers use it directly, so renaming a widget in the form means changing the name here as
// well.
template<class T>
T *child(QWidget *w, const char *name)
{
    return w->findChild<T *>(QLatin1String(name));
}

// Reads the text of the last message box found below the widget, at any depth, so a box shown
// inside an editor is also found from the list that holds it. With no box the text is empty and
// kind keeps the value it had.
QString lastMessage(QWidget *w, int *kind = nullptr)
{
    const auto boxes = w->findChildren<ZNMessageBoxFlowDownWidget *>();
    if (boxes.isEmpty())
        return QString();
    if (kind)
        *kind = boxes.last()->property("kind").toInt();
    return boxes.last()->text();
}

} // namespace

// All cases share one simulator, started and signed in once, so the rows a case adds or changes
// are still there for the later ones. Qt Test runs the private slots in the order declared here,
// and moving one changes the data the others meet. The helpers stay out of the slots section, as
// Qt Test would otherwise take them for tests.
class tst_EmailStrategyWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void recipients_data();
    void recipients();
    void marks_data();
    void marks();
    void fillsANewStrategy_data();
    void fillsANewStrategy();
    void fillsAStoredStrategy_data();
    void fillsAStoredStrategy();
    void rowsStopAtFive();
    void insertsTokens();
    void savesThenModifies();
    void applyTakesOneClickAtATime();
    void passwordKeptOnlyWhereItBelongs_data();
    void passwordKeptOnlyWhereItBelongs();
    void mailTest_data();
    void mailTest();
    void listDeletes();
    void listReadsAgainAfterAFailedRead();
    void listDeleteTakesOneClickAtATime();

private:
    void waitMenu(EmailStrategyWidget &editor);
    SimMailStrategy storedRow(int id);
    std::unique_ptr<SimFixture> m_fixture;
};

// A failed check here makes Qt Test skip the test functions, so no case runs without a started
// simulator and a signed-in client.
void tst_EmailStrategyWidget::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
}

void tst_EmailStrategyWidget::cleanupTestCase()
{
    m_fixture.reset();
}

// Reads a strategy straight from the simulator's tables, so a test sees what was really stored and
// not what the form shows. The row is copied out inside the lambda and is used after runTables has
// returned. An unknown id yields a default row and no failure, hence the id check in
// passwordKeptOnlyWhereItBelongs.
SimMailStrategy tst_EmailStrategyWidget::storedRow(int id)
{
    SimMailStrategy row;
    m_fixture->sim().runTables([&](SimTables &store) {
        if (const auto *found = store.table<SimMailStrategy>(simcollection::kMailStrategy).find(id))
            row = *found;
    });
    return row;
}

void tst_EmailStrategyWidget::recipients_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("parsed");
    QTest::addColumn<bool>("tooMany");
    QTest::newRow("as loaded") << "a@example.org;b@example.org;" << QStringList{"a@example.org", "b@example.org"} << false;
    QTest::newRow("blank, line break, no dot, digit tld")
            << "a b@example.org;c@example.org\n;d@example;e@example.c0m;f@example.org"
            << QStringList{"f@example.org"} << false;
    QTest::newRow("none acceptable") << "nobody" << QStringList{} << false;
    // The text ends in a semicolon, so 100 addresses make 101 parts, the last one empty. That is
    // still accepted and all 100 equal addresses are kept. One address more makes 102 parts, which
    // sets the flag and returns an empty list.
    QTest::newRow("101 parts") << QString(QStringLiteral("x@example.org;")).repeated(100) << QStringList() << false;
    QTest::newRow("102 parts") << QString(QStringLiteral("x@example.org;")).repeated(101) << QStringList() << true;
}

void tst_EmailStrategyWidget::recipients()
{
    QFETCH(QString, text);
    QFETCH(QStringList, parsed);
    QFETCH(bool, tooMany);
    bool over = false;
    const QStringList got = MailStrategyText::parseRecipients(text, &over);
    QCOMPARE(over, tooMany);
    // The row's own list is empty to spare writing out a hundred addresses, so only the size is
    // compared for it.
    if (QTest::currentDataTag() == QByteArray("101 parts"))
        QCOMPARE(got.size(), 100);
    else
        QCOMPARE(got, parsed);
}

// The number of marks follows the tokens in the text and not the entries in the field list:
// marks() passes AlarmTime twice, and two tokens still give 2 marks, not 4. Names match by exact
// case, so [[alarmtime]] stays unmarked.
void tst_EmailStrategyWidget::marks_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<int>("marks");
    QTest::addColumn<bool>("escaped");
    QTest::newRow("twice") << "[[AlarmTime]] and [[AlarmTime]]" << 2 << false;
    QTest::newRow("unknown and other case") << "[[Nobody]] [[alarmtime]]" << 0 << false;
    QTest::newRow("mark-up typed") << "<b>[[AlarmTime]]</b>" << 1 << true;
}

void tst_EmailStrategyWidget::marks()
{
    QFETCH(QString, plain);
    QFETCH(int, marks);
    QFETCH(bool, escaped);
    // The doubled name and the one that is itself mark-up are there on purpose: neither may add a
    // mark or let a raw tag into the result.
    const QString html = MailStrategyText::highlightFields(plain, {"AlarmTime", "AlarmTime", "<i>"}, true);
    QCOMPARE(html.count(QStringLiteral("<font color=\"orange\">")), marks);
    QCOMPARE(html.contains(QStringLiteral("&lt;b&gt;")), escaped);
    QVERIFY(!html.contains(QStringLiteral("<b>")));
    // The editor's plain text is what was typed.
    QTextEdit edit;
    edit.setHtml(html);
    QCOMPARE(edit.toPlainText(), plain);
}

// Lets the event loop run until the token menu is filled and no request is pending for the editor.
// Tests call it before they create their signal spies, so that what they count comes from their
// own clicks. A failed check returns from this helper only; the calling test is marked failed but
// runs on.
void tst_EmailStrategyWidget::waitMenu(EmailStrategyWidget &editor)
{
    QTRY_VERIFY(!editor.elementMenu()->actions().isEmpty());
    QTRY_COMPARE(ClientRequest::pendingCount(&editor), 0);
}

void tst_EmailStrategyWidget::fillsANewStrategy_data()
{
    QTest::addColumn<bool>("textMode");
    QTest::newRow("text") << true;
    QTest::newRow("rows") << false;
}

// The record has one empty recipient and no port or quality set. The form must then show port 25,
// quality index 2 and, in rows mode, a single empty row rather than none.
void tst_EmailStrategyWidget::fillsANewStrategy()
{
    QFETCH(bool, textMode);
    EmailStrategyWidget editor;
    editor.setRecipientTextMode(textMode);
    ST_MSGMailStrategy fresh;
    fresh.recipients = {std::string()};
    fresh.strategy.id = -1;
    fresh.strategy.strategy_name = "Strategy1";
    editor.setStrategy(fresh);
    editor.show();
    QCOMPARE(editor.getStrategyId(), -1);
    QCOMPARE(editor.getStrategyName(), QStringLiteral("Strategy1"));
    QCOMPARE(child<QLineEdit>(&editor, "lineEditSmtpProt")->text(), QStringLiteral("25"));
    QCOMPARE(child<QComboBox>(&editor, "comboBoxEmailQuality")->currentIndex(), 2);
    QVERIFY(child<QWidget>(&editor, "widgetCustom")->isHidden());
    // Only one of the two recipient inputs may be in use. The checks use isHidden, which tells
    // whether the widget itself was hidden, whatever the state of its parents.
    if (textMode) {
        QVERIFY(child<QTextEdit>(&editor, "textEdit")->toPlainText().isEmpty());
        QVERIFY(child<QLineEdit>(&editor, "lineEditRecipient_1")->isHidden());
    } else {
        QVERIFY(child<QTextEdit>(&editor, "textEdit")->isHidden());
        QVERIFY(!child<QLineEdit>(&editor, "lineEditRecipient_1")->isHidden());
        QVERIFY(child<QLineEdit>(&editor, "lineEditRecipient_1")->text().isEmpty());
        QCOMPARE(editor.visibleRecipientRows(), 1);
    }
    waitMenu(editor);
}

// The combo box index is the stored frequency less one, so 6 selects index 5 and 3 selects index
// 2. A stored 0 has no entry of its own and falls to index 0, the same as 1.
void tst_EmailStrategyWidget::fillsAStoredStrategy_data()
{
    QTest::addColumn<bool>("textMode");
    QTest::addColumn<int>("frequency");
    QTest::addColumn<int>("index");
    QTest::newRow("text, frequency 0") << true << 0 << 0;
    QTest::newRow("text, frequency 1") << true << 1 << 0;
    QTest::newRow("rows, frequency 6") << false << 6 << 5;
    QTest::newRow("rows, frequency 3") << false << 3 << 2;
}

void tst_EmailStrategyWidget::fillsAStoredStrategy()
{
    QFETCH(bool, textMode);
    QFETCH(int, frequency);
    QFETCH(int, index);
    EmailStrategyWidget editor;
    editor.setRecipientTextMode(textMode);
    // The recipient mode is set before the strategy, so the recipients are filled straight into
    // the input under test.
    editor.setStrategy(stored(7, {"a@example.org", "b@example.org"}, frequency));
    editor.show();
    waitMenu(editor);
    QCOMPARE(editor.getStrategyId(), 7);
    QCOMPARE(child<QLineEdit>(&editor, "lineEditSmtpProt")->text(), QStringLiteral("587"));
    QVERIFY(child<QLineEdit>(&editor, "lineEditPassword")->text().isEmpty());
    QCOMPARE(child<QComboBox>(&editor, "comboBoxSendFrequency")->currentIndex(), index);
    QCOMPARE(child<QComboBox>(&editor, "comboBoxTranMode")->currentIndex(), 2);
    QVERIFY(!child<QWidget>(&editor, "widgetCustom")->isHidden());
    auto *subject = child<QTextEdit>(&editor, "textEdittitle");
    auto *content = child<QTextEdit>(&editor, "textEditMainBody");
    QCOMPARE(subject->toPlainText(), QStringLiteral("[[AlarmType]] on [[DeviceName]]"));
    QCOMPARE(content->toPlainText(), QStringLiteral("At [[AlarmTime]]\n[[Unknown]] <b>x</b>"));
    // Known tokens marked once, the unknown one and the typed mark-up plain.
    QTRY_COMPARE(subject->toHtml().count(QStringLiteral("color:#ffa500")), 2);
    // The rich text writes orange as #ffa500, so counting that string counts the marked tokens.
    QCOMPARE(content->toHtml().count(QStringLiteral("color:#ffa500")), 1);
    if (textMode) {
        // Each address is followed by a semicolon, the last one too. This is the form
        // parseRecipients takes in its "as loaded" row, where the empty part at the end is
        // ignored.
        QCOMPARE(child<QTextEdit>(&editor, "textEdit")->toPlainText(), QStringLiteral("a@example.org;b@example.org;"));
    } else {
        QCOMPARE(editor.visibleRecipientRows(), 2);
        QCOMPARE(child<QLineEdit>(&editor, "lineEditRecipient_2")->text(), QStringLiteral("b@example.org"));
    }
    // Reading back adds the one again: frequency 6 shows as index 5 and returns as 6, while a
    // stored 0 returns as 1. The subject must come back as plain tokens, with nothing of the
    // orange marking in it.
    const ST_MSGMailStrategy back = editor.formRecord();
    QCOMPARE(back.get_strategy().get_send_frequency(), index + 1);
    QCOMPARE(back.get_strategy().get_mail_subject(), std::string("[[AlarmType]] on [[DeviceName]]"));
}

void tst_EmailStrategyWidget::rowsStopAtFive()
{
    EmailStrategyWidget editor;
    editor.setRecipientTextMode(false);
    editor.setStrategy(stored(8, {"a@example.org"}));
    auto *add = child<QPushButton>(&editor, "pushButtonRecipient_1");
    // One recipient gives one row, and four clicks bring it to five, where the add button turns
    // itself off. Removing the third row leaves four and must turn it on again.
    for (int i = 0; i < 4; ++i)
        add->click();
    QCOMPARE(editor.visibleRecipientRows(), 5);
    QVERIFY(!add->isEnabled());
    child<QPushButton>(&editor, "pushButtonRecipient_3")->click();
    QCOMPARE(editor.visibleRecipientRows(), 4);
    QVERIFY(add->isEnabled());
    waitMenu(editor);
}

void tst_EmailStrategyWidget::insertsTokens()
{
    EmailStrategyWidget editor;
    editor.setStrategy(stored(9, {"a@example.org"}));
    editor.show();
    waitMenu(editor);
    QAction *first = nullptr;
    // Takes the first real entry and passes over separators, which trigger nothing. The check
    // below expects this entry to be AlarmTime, so the order of the menu matters here.
    for (QAction *a : editor.elementMenu()->actions())
        if (!a->isSeparator() && !first)
            first = a;
    QVERIFY(first);
    auto *content = child<QTextEdit>(&editor, "textEditMainBody");
    // The slot is called directly, as pressing the main body's button would do, so that the entry
    // triggered afterwards goes into that text. The menu is then hidden because the test triggers
    // the action itself.
    editor.on_pushButtonAddFieId_2_clicked();
    editor.elementMenu()->hide();
    // The cursor is moved to the end so the inserted token can be checked with endsWith. The body
    // had one marked token, and the new one must be marked as well, which makes 2.
    QTextCursor end = content->textCursor();
    end.movePosition(QTextCursor::End);
    content->setTextCursor(end);
    first->trigger();
    QVERIFY(content->toPlainText().endsWith(QStringLiteral("[[AlarmTime]]")));
    QCOMPARE(content->toHtml().count(QStringLiteral("color:#ffa500")), 2);
}

void tst_EmailStrategyWidget::savesThenModifies()
{
    EmailStrategyWidget editor;
    ST_MSGMailStrategy fresh;
    fresh.recipients = {std::string()};
    fresh.strategy.id = -1;
    fresh.strategy.strategy_name = "Strategy1";
    editor.setStrategy(fresh);
    editor.show();
    waitMenu(editor);
    QSignalSpy ended(&editor, &EmailStrategyWidget::requestEnded);
    QSignalSpy renamed(&editor, &EmailStrategyWidget::signal_updateItemText);
    child<QLineEdit>(&editor, "lineEditName")->setText(QStringLiteral("Lobby desk"));
    child<QLineEdit>(&editor, "lineEditSmtpAddress")->setText(QStringLiteral("smtp.example.org"));
    child<QLineEdit>(&editor, "lineEditUserName")->setText(QStringLiteral("alarms"));
    child<QLineEdit>(&editor, "lineEditSendPeople")->setText(QStringLiteral("alarms@example.org"));
    child<QTextEdit>(&editor, "textEdit")->setPlainText(QStringLiteral("lobby@example.org;bad address;"));
    // A new strategy needs its password.
    child<QPushButton>(&editor, "pushButtonSave")->click();
    // The refusal is reported during the click itself, so the count is already 1 without waiting,
    // and the id stays -1 because nothing was added.
    QCOMPARE(ended.count(), 1);
    QCOMPARE(editor.getStrategyId(), -1);
    child<QLineEdit>(&editor, "lineEditPassword")->setText(QStringLiteral("lobby-pass"));
    child<QPushButton>(&editor, "pushButtonSave")->click();
    QVERIFY(ended.wait(10000));
    // The id comes with the server's answer. From here on the editor stands for a stored strategy,
    // which is why the next save modifies it and does not add a second one.
    QVERIFY(editor.getStrategyId() > 0);
    QCOMPARE(editor.getStrategyName(), QStringLiteral("Lobby desk"));
    QCOMPARE(renamed.count(), 1);
    SimMailStrategy row = storedRow(editor.getStrategyId());
    // "bad address" contains a blank and is dropped without stopping the save, so only the
    // acceptable recipient is stored.
    QCOMPARE(row.get_mail().get_recipients(), std::vector<std::string>{"lobby@example.org"});
    QCOMPARE(row.get_mail().get_strategy().get_user_pwd(), std::string("lobby-pass"));
    // The second save modifies, and the emptied password field keeps the stored one.
    QVERIFY(child<QLineEdit>(&editor, "lineEditPassword")->text().isEmpty());
    // Index 5 is stored as frequency 6, which shows below that the second save reached the server.
    child<QComboBox>(&editor, "comboBoxSendFrequency")->setCurrentIndex(5);
    ended.clear();
    child<QPushButton>(&editor, "pushButtonSave")->click();
    QVERIFY(ended.wait(10000));
    row = storedRow(editor.getStrategyId());
    QCOMPARE(row.get_mail().get_strategy().get_send_frequency(), 6);
    QCOMPARE(row.get_mail().get_strategy().get_user_pwd(), std::string("lobby-pass"));
}

// Apply clicked twice on a new strategy while the add is out: one add, no
// refusal of a second one reported after the success.
void tst_EmailStrategyWidget::applyTakesOneClickAtATime()
{
    EmailStrategyWidget editor;
    ST_MSGMailStrategy fresh;
    fresh.recipients = {std::string()};
    fresh.strategy.id = -1;
    fresh.strategy.host_port = 25;
    fresh.strategy.strategy_name = "Gate desk";
    editor.setStrategy(fresh);
    editor.show();
    waitMenu(editor);
    child<QLineEdit>(&editor, "lineEditSmtpAddress")->setText(QStringLiteral("smtp.example.org"));
    child<QLineEdit>(&editor, "lineEditUserName")->setText(QStringLiteral("gate"));
    child<QLineEdit>(&editor, "lineEditPassword")->setText(QStringLiteral("gate-pass"));
    child<QLineEdit>(&editor, "lineEditSendPeople")->setText(QStringLiteral("gate@example.org"));
    child<QTextEdit>(&editor, "textEdit")->setPlainText(QStringLiteral("gate@example.org;"));
    // The delay keeps the add unanswered long enough for the second click to fall into the wait.
    // It applies to one request only.
    SimFault slow;
    slow.op = "TelvarAddMailStrategyRequestMessage";
    slow.kind = SimFault::Delay;
    slow.value = 1500;
    slow.count = 1;
    m_fixture->sim().injectFault(slow);
    QSignalSpy ended(&editor, &EmailStrategyWidget::requestEnded);
    auto *save = child<QPushButton>(&editor, "pushButtonSave");
    QVERIFY(KelvaneTest::clickButton(&editor, "pushButtonSave"));
    QTest::mouseClick(save, Qt::LeftButton); // the second click of a double click
    // Neither Apply, Test nor Delete takes a click until the add is answered.
    const bool offWhileOut = !save->isEnabled() && !child<QPushButton>(&editor, "pushButtonEmailTest")->isEnabled()
                             && !child<QPushButton>(&editor, "pushButtonDelete")->isEnabled();
    QVERIFY(ended.wait(10000));
    // The signal alone could come from the first of two adds. Waiting until nothing is pending
    // makes sure a second one would have been answered too, before the signals, messages and rows
    // are counted.
    QTRY_COMPARE(ClientRequest::pendingCount(&editor), 0);
    // The faults are cleared ahead of the comparisons, since a failed one leaves the function at
    // once and the next cases use the same simulator.
    m_fixture->sim().clearFaults();
    QCOMPARE(ended.count(), 1);
    QVERIFY(editor.getStrategyId() > 0);
    QCOMPARE(lastMessage(&editor), AppLanguageTr::translate("TK_MailAddSuccess"));
    for (const ZNMessageBoxFlowDownWidget *box : editor.findChildren<ZNMessageBoxFlowDownWidget *>())
        QVERIFY2(!box->text().startsWith(AppLanguageTr::translate("TK_NewPolicyFailed")), qPrintable(box->text()));
    // Counted in the simulator by name, because the editor knows only its own id and would not
    // show a second row.
    int stored = 0;
    m_fixture->sim().runTables([&](SimTables &store) {
        store.table<SimMailStrategy>(simcollection::kMailStrategy).forEach([&](const SimMailStrategy &m) {
            stored += m.get_mail().get_strategy().get_strategy_name() == "Gate desk" ? 1 : 0;
        });
    });
    QCOMPARE(stored, 1);
    // The button states were taken while the add was out but are checked only now. A failure at
    // that point would have left the function with the request still open and the fault still set.
    QVERIFY(offWhileOut);
    QVERIFY(save->isEnabled());
    QVERIFY(child<QPushButton>(&editor, "pushButtonDelete")->isEnabled());
    QVERIFY(child<QPushButton>(&editor, "pushButtonEmailTest")->isEnabled());
}

// Each row changes a single field of the stored strategy. The port row relies on the first
// strategy being stored with a port other than 587; with the same port nothing would have moved
// and the save would go through.
void tst_EmailStrategyWidget::passwordKeptOnlyWhereItBelongs_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("saved");
    QTest::newRow("unchanged place") << "lineEditName" << "Duty desk" << true;
    QTest::newRow("another host") << "lineEditSmtpAddress" << "mail.example.net" << false;
    QTest::newRow("another port") << "lineEditSmtpProt" << "587" << false;
    QTest::newRow("another account") << "lineEditUserName" << "night@example.org" << false;
}

// A stored strategy saved with the password field left empty keeps the
// server's password only for the host, port and account it was stored
// with; pointed elsewhere, the save asks for the password and sends nothing.
void tst_EmailStrategyWidget::passwordKeptOnlyWhereItBelongs()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(bool, saved);
    SimMailStrategy row = storedRow(1);
    QVERIFY(row.get_id() == 1);
    // Name and password are written anew for each data row, so every row starts from the same
    // known values whatever an earlier save left behind.
    row.mail.strategy.strategy_name = "Duty desk";
    row.mail.strategy.user_pwd = "duty-pass";
    m_fixture->sim().runTables([&](SimTables &store) {
        QVERIFY(store.table<SimMailStrategy>(simcollection::kMailStrategy).update(row));
    });
    ST_MSGMailStrategy answered = row.get_mail();
    answered.strategy.user_pwd.clear(); // as the server answers it
    EmailStrategyWidget editor;
    editor.setStrategy(answered);
    editor.show();
    waitMenu(editor);
    child<QLineEdit>(&editor, qPrintable(field))->setText(text);
    QSignalSpy ended(&editor, &EmailStrategyWidget::requestEnded);
    QVERIFY(KelvaneTest::clickButton(&editor, "pushButtonSave"));
    // Only a save that is sent has an answer to wait for. A refused one ends inside the click,
    // before a wait could begin, and waiting for it would run into the timeout. The count of 1
    // then holds for both.
    if (saved)
        QVERIFY(ended.wait(10000));
    QCOMPARE(ended.count(), 1);
    QCOMPARE(lastMessage(&editor), saved ? AppLanguageTr::translate("TK_MailModifySuccess")
                                         : AppLanguageTr::translate("TK_Password")
                                                   + AppLanguageTr::translate("TK_StrCanNotEmpty"));
    QCOMPARE(ClientRequest::pendingCount(&editor), 0);
    const TelvarMailStrategy after = storedRow(1).get_mail().get_strategy();
    // Holds for every row: the accepted save changes only the name, and the refused ones must
    // leave host, port, account and password as they were on the server.
    QCOMPARE(after.get_user_pwd(), std::string("duty-pass"));
    QCOMPARE(after.get_host_adress(), row.get_mail().get_strategy().get_host_adress());
    QCOMPARE(after.get_host_port(), row.get_mail().get_strategy().get_host_port());
    QCOMPARE(after.get_user_name(), row.get_mail().get_strategy().get_user_name());
}

// The host decides the outcome, and the three differ only slightly, so they are easily mixed up.
// The last row leaves the password empty and can succeed only with the one stored for this host.
// The kind is 2 throughout, also for the success, because one of its two recipients is refused.
void tst_EmailStrategyWidget::mailTest_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("expected"); // a key the message starts with
    QTest::addColumn<int>("kind");
    QTest::newRow("accepting host, one refused") << "smtp.example.org" << "pw" << "TK_MailTestSuccess" << 2;
    QTest::newRow("refusing host") << "mail.example.net" << "pw" << "TK_InitMailError" << 2;
    QTest::newRow("unreachable") << "smtp.example.com" << "pw" << "TK_LoginMailError" << 2;
    QTest::newRow("stored password") << "smtp.example.org" << "" << "TK_MailTestSuccess" << 2;
}

void tst_EmailStrategyWidget::mailTest()
{
    QFETCH(QString, host);
    QFETCH(QString, password);
    QFETCH(QString, expected);
    QFETCH(int, kind);
    // The demo's first strategy, whose password the simulator keeps for the
    // host and account stored with it (those the form shows).
    ST_MSGMailStrategy m = stored(1, {"duty@example.org", "nobody@mail.invalid"});
    m.strategy.host_port = 25;
    // Gives the stored row the host, port and account the form will show, as the kept password
    // counts only for those. The row with id 1 must exist, since the result of find is used
    // without a check.
    m_fixture->sim().runTables([&](SimTables &store) {
        auto &table = store.table<SimMailStrategy>(simcollection::kMailStrategy);
        SimMailStrategy row = *table.find(1);
        row.mail.strategy.host_adress = m.get_strategy().get_host_adress();
        row.mail.strategy.host_port = m.get_strategy().get_host_port();
        row.mail.strategy.user_name = m.get_strategy().get_user_name();
        row.mail.strategy.user_pwd = "duty-pass";
        table.update(row);
    });
    EmailStrategyWidget editor;
    editor.setStrategy(m);
    editor.show();
    waitMenu(editor);
    child<QLineEdit>(&editor, "lineEditSmtpAddress")->setText(host);
    child<QLineEdit>(&editor, "lineEditPassword")->setText(password);
    QSignalSpy ended(&editor, &EmailStrategyWidget::requestEnded);
    child<QPushButton>(&editor, "pushButtonEmailTest")->click();
    QVERIFY(ended.wait(10000));
    int shown = 0;
    const QString text = lastMessage(&editor, &shown);
    // Only the start is compared, because the message may go on with details after the translated
    // key.
    QVERIFY2(text.startsWith(AppLanguageTr::translate(qPrintable(expected))), qPrintable(text));
    QCOMPARE(shown, kind);
    if (expected == QLatin1String("TK_MailTestSuccess"))
        QVERIFY(text.contains(AppLanguageTr::translate("TK_Recipient") + QLatin1Char('2')));
    if (QTest::currentDataTag() == QByteArray("refusing host")) {
        // The error stays past a notice's few seconds, until it is clicked.
        QPointer<ZNMessageBoxFlowDownWidget> box = editor.findChildren<ZNMessageBoxFlowDownWidget *>().last();
        // The wait is expected to time out: no destroyed signal within 4.5 seconds means the box
        // did not close by itself. The guarded pointer turns null if the box is deleted, so the
        // later checks can still ask for it.
        QSignalSpy gone(box.data(), &QObject::destroyed);
        QVERIFY(!gone.wait(4500));
        QVERIFY(box && box->isVisible());
        QTest::mouseClick(box.data(), Qt::LeftButton);
        // After the click the box may be deleted or merely hidden, and both count as gone.
        QTRY_VERIFY(box.isNull() || !box->isVisible());
    }
}

void tst_EmailStrategyWidget::listDeletes()
{
    FormEmailStrategy list;
    QSignalSpy loaded(&list, &FormEmailStrategy::strategiesLoaded);
    list.show();
    QVERIFY(loaded.wait(10000));
    const int count = list.list()->count();
    // The count is taken from the list and not fixed, since earlier cases add strategies to the
    // same simulator. The later checks are relative to it.
    QVERIFY(count >= 2);
    QCOMPARE(list.list()->currentRow(), 0);
    QVERIFY(list.currentEditor() && list.currentEditor()->isVisible());
    // The demo's face strategies name the first mail strategy: refused, kept.
    QSignalSpy ended(&list, &FormEmailStrategy::deleteEnded);
    // The slot returns while the question is still open, and the next line answers it with the
    // dialog's Enter shortcut. Only then is the delete sent.
    list.slot_deleteStrategy();
    list.confirmDialog()->shortcutEnter();
    QVERIFY(ended.wait(10000));
    QCOMPARE(ended.first().at(0).toBool(), false);
    QCOMPARE(list.list()->count(), count);
    QCOMPARE(lastMessage(&list), AppLanguageTr::translate("TK_NoDeleteMail"));
    // A new strategy is named by the counter and goes without a request.
    list.slot_addStrategy(false);
    QCOMPARE(list.list()->count(), count + 1);
    QCOMPARE(list.currentEditor()->getStrategyId(), -1);
    // The number is the length of the list with the new entry included: with four strategies
    // listed, the new one ends in 5.
    QCOMPARE(list.list()->currentItem()->text(),
             AppLanguageTr::translate("TK_FaceStrategy") + QString::number(count + 1));
    ended.clear();
    list.slot_deleteStrategy();
    // No dialog is answered and nothing is awaited here: the signal must already have come when
    // the slot returns, with no request pending. The selection then goes back to the first row.
    QCOMPARE(ended.count(), 1);
    QCOMPARE(ended.first().at(0).toBool(), true);
    QCOMPARE(ClientRequest::pendingCount(&list), 0);
    QCOMPARE(list.list()->count(), count);
    QCOMPARE(list.list()->currentRow(), 0);
}

// A read the server refuses leaves the list empty and silent; showing the
// tab again reads it again.
void tst_EmailStrategyWidget::listReadsAgainAfterAFailedRead()
{
    SimFault refused;
    refused.op = "TelvarGetMailStrategyRequestMessage";
    refused.kind = SimFault::ErrorCode;
    refused.value = -1;
    // One refusal only, so the second read below succeeds without the faults being cleared.
    refused.count = 1;
    m_fixture->sim().injectFault(refused);
    FormEmailStrategy list;
    QSignalSpy loaded(&list, &FormEmailStrategy::strategiesLoaded);
    list.show();
    // The signal also comes after a failed read, which is what lets the test wait for it before
    // checking the empty list.
    QVERIFY(loaded.wait(10000));
    QCOMPARE(list.list()->count(), 0);
    QVERIFY(!list.currentEditor());
    QVERIFY(lastMessage(&list).isEmpty());
    list.hide();
    list.show();
    QVERIFY(loaded.wait(10000));
    QVERIFY(list.list()->count() >= 2);
    QCOMPARE(list.list()->currentRow(), 0);
    QVERIFY(list.currentEditor() && list.currentEditor()->isVisible());
    // Once read, a further showing asks nothing and keeps what is there.
    const int count = list.list()->count();
    list.hide();
    list.show();
    // Checked directly after the show, when a request made by it would still be waiting for its
    // answer.
    QCOMPARE(ClientRequest::pendingCount(&list), 0);
    QCOMPARE(list.list()->count(), count);
}

// While a delete is out, the strategy's editor takes no second delete; a
// refusal gives it back.
void tst_EmailStrategyWidget::listDeleteTakesOneClickAtATime()
{
    FormEmailStrategy list;
    QSignalSpy loaded(&list, &FormEmailStrategy::strategiesLoaded);
    list.resize(1200, 800);
    list.show();
    QVERIFY(loaded.wait(10000));
    EmailStrategyWidget *editor = list.currentEditor();
    QVERIFY(editor && editor->getStrategyId() > 0);
    // The demo's face strategies name the first mail strategy: refused, late.
    SimFault slow;
    slow.op = "TelvarDelMailStrategyRequestMessage";
    slow.kind = SimFault::Delay;
    slow.value = 1500;
    slow.count = 1;
    m_fixture->sim().injectFault(slow);
    QSignalSpy ended(&list, &FormEmailStrategy::deleteEnded);
    QVERIFY(KelvaneTest::clickButton(editor, "pushButtonDelete"));
    QVERIFY(KelvaneTest::confirmDialog(list.confirmDialog()));
    // The result is kept and checked at the end, once the delete is answered and the fault is
    // cleared. If the click does go through, its dialog is confirmed too, so that a second delete
    // is really sent and shows in the count of ended deletes.
    const bool again = KelvaneTest::clickButton(editor, "pushButtonDelete");
    if (again)
        KelvaneTest::confirmDialog(list.confirmDialog());
    QVERIFY(ended.wait(10000));
    QTRY_COMPARE(ClientRequest::pendingCount(&list), 0);
    m_fixture->sim().clearFaults();
    QVERIFY(!again);
    QCOMPARE(ended.count(), 1);
    QCOMPARE(lastMessage(&list), AppLanguageTr::translate("TK_NoDeleteMail"));
    // The refused delete must leave the same editor object in place, not one built anew, and
    // usable again.
    QCOMPARE(list.currentEditor(), editor);
    QVERIFY(editor->isEnabled());
}

// Supplies main with a QApplication, which the widgets need. The .moc include after it belongs to
// the Q_OBJECT class defined in this source file and must stay below that class.
QTEST_MAIN(tst_EmailStrategyWidget)
#include "tst_emailstrategywidget.moc"
