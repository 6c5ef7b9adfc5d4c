// The editor dialogs' base: save and close, save and start a new record,
// Enter, refused and later-answered saves, the busy state between.

#include "clientlib/widgets/zneditordialog.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

// Puts a dialog built on ZNEditorDialog through simulated clicks and key presses and compares what
// the base class did with it. Editor overrides saveRecord(), recordStored() and startNextRecord()
// and logs the calls; its outcome field, set before the trigger, decides whether a save is
// answered at once or later from a zero timer through finishSave(). saves() crosses the triggers
// with the outcomes, while the other tests hold an answer back, disable a button beforehand or
// send an answer no save is waiting for.
enum class Trigger { SaveButton, ContinueButton, Enter, KeypadEnter };
enum class Outcome { Saved, Refused, LaterSaved, LaterRefused };

// A record editor whose store answers as the case says.
class Editor : public ZNEditorDialog
{
public:
    Editor()
    {
        auto *layout = new QHBoxLayout(this);
        name = new QLineEdit(this);
        save = new QPushButton(QStringLiteral("Save"), this);
        saveNew = new QPushButton(QStringLiteral("Save and new"), this);
        layout->addWidget(name);
        layout->addWidget(save);
        layout->addWidget(saveNew);
        // The base class has to know both buttons: the tests click them without connecting
        // anything here, and expect them disabled during a save and restored after it.
        setSaveButtons(save, saveNew);
    }

    // The answer of a save that returned Pending.
    void answer(bool saved) { finishSave(saved); }

    Outcome outcome = Outcome::Saved;
    QLineEdit *name;
    QPushButton *save;
    QPushButton *saveNew;
    QStringList stored;       // names stored, in order
    QList<AfterSave> asked;   // what each save was asked to do next
    QList<AfterSave> told;    // recordStored() calls
    int nextRecords = 0;
    // True only if the base had set its saving state and disabled both buttons before calling
    // saveRecord(). Overwritten by each save that runs Editor's own saveRecord().
    bool busyInStore = false; // isSaving() seen from inside saveRecord()

protected:
    // Logs the request first, then answers as outcome says. The name is stored only on the two
    // successful paths, and on the late one not until the timer fires, so a test can tell a stored
    // record from a merely requested one.
    SaveResult saveRecord(AfterSave next) override
    {
        asked << next;
        busyInStore = isSaving() && !save->isEnabled() && !saveNew->isEnabled();
        switch (outcome) {
        case Outcome::Saved:
            stored << name->text();
            return SaveResult::Saved;
        case Outcome::Refused:
            setTips(QStringLiteral("refused"), 3);
            return SaveResult::Refused;
        case Outcome::LaterSaved:
            // A zero timer fires from the event loop, so the answer arrives after Pending has been
            // returned and never from inside saveRecord(). With the dialog as context object, the
            // lambda is dropped if the dialog is destroyed first.
            QTimer::singleShot(0, this, [this] {
                stored << name->text();
                answer(true);
            });
            return SaveResult::Pending;
        case Outcome::LaterRefused:
            QTimer::singleShot(0, this, [this] { answer(false); });
            return SaveResult::Pending;
        }
        return SaveResult::Refused;
    }
    void recordStored(AfterSave next) override { told << next; }
    // Clearing the field makes the call visible in the widget too: after a successful save and
    // continue the name must be empty, while after a refusal it must still hold the typed text.
    void startNextRecord() override
    {
        ++nextRecords;
        name->clear();
    }
};

struct EditorCase
{
    Trigger trigger;
    Outcome outcome;
};

} // namespace

// Lets EditorCase travel through a test data column, which stores its values as QVariant. The
// macro specialises a template, so it stands outside the unnamed namespace.
Q_DECLARE_METATYPE(EditorCase)

class tst_ZNEditorDialog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void saves_data();
    void saves();
    void busyWhileTheAnswerIsOutstanding();
    void buttonDisabledByTheDialogStaysDisabled();
    void lateAnswerWithoutSaveIsIgnored();
};

void tst_ZNEditorDialog::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_ZNEditorDialog::saves_data()
{
    QTest::addColumn<EditorCase>("c");
    const struct
    {
        const char *name;
        Trigger trigger;
    } triggers[] = {{"save button", Trigger::SaveButton},
                    {"save-and-new button", Trigger::ContinueButton},
                    {"Enter", Trigger::Enter},
                    {"keypad Enter", Trigger::KeypadEnter}};
    const struct
    {
        const char *name;
        Outcome outcome;
    } outcomes[] = {{"saved", Outcome::Saved},
                    {"refused", Outcome::Refused},
                    {"saved later", Outcome::LaterSaved},
                    {"refused later", Outcome::LaterRefused}};
    // Four triggers by four outcomes give sixteen rows, named like "Enter, saved later". A new
    // entry in either array is crossed with the whole other one.
    for (const auto &t : triggers) {
        for (const auto &o : outcomes)
            QTest::addRow("%s, %s", t.name, o.name) << EditorCase{t.trigger, o.outcome};
    }
}

void tst_ZNEditorDialog::saves()
{
    QFETCH(EditorCase, c);
    Editor dialog;
    dialog.outcome = c.outcome;
    // The window must be exposed before events are sent to it, and the name is typed and the spy
    // attached before the trigger, so that the counts below cover exactly one save.
    dialog.showZNDialog();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.name->setText(QStringLiteral("Quay 4"));
    QSignalSpy saved(&dialog, &ZNEditorDialog::recordSaved);

    switch (c.trigger) {
    case Trigger::SaveButton:
        QTest::mouseClick(dialog.save, Qt::LeftButton);
        break;
    case Trigger::ContinueButton:
        QTest::mouseClick(dialog.saveNew, Qt::LeftButton);
        break;
    // The keys go to the dialog itself, not to a button, so it is the dialog's own handling of
    // Return and Enter that is checked here.
    case Trigger::Enter:
        QTest::keyClick(&dialog, Qt::Key_Return);
        break;
    case Trigger::KeypadEnter:
        QTest::keyClick(&dialog, Qt::Key_Enter, Qt::KeypadModifier);
        break;
    }
    const bool continuing = c.trigger == Trigger::ContinueButton;
    const bool later = c.outcome == Outcome::LaterSaved || c.outcome == Outcome::LaterRefused;
    const bool succeeds = c.outcome == Outcome::Saved || c.outcome == Outcome::LaterSaved;
    using AfterSave = ZNEditorDialog::AfterSave;
    // Comparing the whole list also proves that the trigger asked for a single save. Only the
    // save-and-new button yields Continue; both Enter keys behave like the save button and yield
    // Close.
    QCOMPARE(dialog.asked, QList<AfterSave>{continuing ? AfterSave::Continue : AfterSave::Close});
    QVERIFY(dialog.busyInStore);
    // The click returns while the timer is still pending, so the dialog has to report saving here.
    // QTRY_VERIFY then runs the event loop, which delivers the answer.
    if (later) {
        QVERIFY(dialog.isSaving());
        QTRY_VERIFY(!dialog.isSaving());
    }
    QVERIFY(!dialog.isSaving());

    // For "save button, refused later" this expects an empty list and no signal; for "save-and-new
    // button, saved" it expects one "Quay 4" and one signal carrying true.
    QCOMPARE(dialog.stored, succeeds ? QStringList{QStringLiteral("Quay 4")} : QStringList());
    QCOMPARE(saved.count(), succeeds ? 1 : 0);
    if (succeeds)
        QCOMPARE(saved.at(0).at(0).toBool(), continuing);
    // recordStored() must receive the same next step that saveRecord() was given, and must not be
    // called at all for a refused save.
    QCOMPARE(dialog.told, succeeds ? QList<AfterSave>{dialog.asked.front()} : QList<AfterSave>());
    // Saved and closing: gone. Saved and continuing: open and empty for the
    // next record. Refused: open with what was typed.
    QCOMPARE(dialog.isVisible(), !succeeds || continuing);
    QCOMPARE(dialog.nextRecords, succeeds && continuing ? 1 : 0);
    if (!succeeds || continuing)
        QCOMPARE(dialog.name->text(), succeeds ? QString() : QStringLiteral("Quay 4"));
    // Checked for all cases, including the one where the dialog has closed: a finished save gives
    // both buttons back whatever its result.
    QVERIFY(dialog.save->isEnabled());
    QVERIFY(dialog.saveNew->isEnabled());
}

void tst_ZNEditorDialog::busyWhileTheAnswerIsOutstanding()
{
    // An answer the test gives itself: no timer answers for it.
    struct Holding : Editor
    {
        // Replaces Editor's version, so neither stored nor busyInStore is touched here. The save
        // stays open until the test calls answer(), which makes the time in between as long as the
        // checks need.
        SaveResult saveRecord(AfterSave next) override
        {
            asked << next;
            return SaveResult::Pending;
        }
    } holding;
    holding.showZNDialog();
    QVERIFY(QTest::qWaitForWindowExposed(&holding));
    holding.name->setText(QStringLiteral("Gate 2"));
    QSignalSpy saved(&holding, &ZNEditorDialog::recordSaved);
    // Started with save and new, so the successful answer further down has to leave the dialog
    // open and begin another record.
    QTest::mouseClick(holding.saveNew, Qt::LeftButton);
    QVERIFY(holding.isSaving());
    QVERIFY(!holding.save->isEnabled());
    QVERIFY(!holding.saveNew->isEnabled());

    // Neither a second save, Enter nor a close gets through while it runs.
    holding.saveAndClose();
    QTest::keyClick(&holding, Qt::Key_Return);
    // Still one request: the direct call and the key press were both dropped before reaching
    // saveRecord().
    QCOMPARE(holding.asked.size(), 1);
    // close() returns false when the close event is ignored. Were the dialog to close here, the
    // pending answer would arrive at a hidden window.
    QVERIFY(!holding.close());
    QVERIFY(holding.isVisible());

    // answer() runs synchronously, so the effects are checked right away without waiting. The
    // attempts blocked above were not queued either: a queued one would leave the dialog saving
    // again.
    holding.answer(true);
    QVERIFY(!holding.isSaving());
    QCOMPARE(saved.count(), 1);
    QCOMPARE(saved.at(0).at(0).toBool(), true);
    QVERIFY(holding.isVisible());
    QCOMPARE(holding.nextRecords, 1);
    QVERIFY(holding.save->isEnabled());
    QVERIFY(holding.saveNew->isEnabled());

    // The next save goes through, and may close.
    QTest::keyClick(&holding, Qt::Key_Return);
    QCOMPARE(holding.asked.size(), 2);
    // The second save is a plain Enter, so the Continue of the first must not have stuck. The
    // signal then carries false where the first carried true.
    QCOMPARE(holding.asked.back(), ZNEditorDialog::AfterSave::Close);
    holding.answer(true);
    QVERIFY(!holding.isVisible());
    QCOMPARE(saved.count(), 2);
    QCOMPARE(saved.at(1).at(0).toBool(), false);
}

void tst_ZNEditorDialog::buttonDisabledByTheDialogStaysDisabled()
{
    Editor dialog;
    dialog.outcome = Outcome::Refused;
    dialog.showZNDialog();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The record could not be loaded: the dialog offers no save, yet Enter
    // still reaches the check, which refuses.
    dialog.save->setEnabled(false);
    QTest::keyClick(&dialog, Qt::Key_Return);
    QCOMPARE(dialog.asked.size(), 1);
    // Ending a save restores the state each button had before it, rather than enabling both: save
    // was off and stays off, saveNew was on and comes back.
    QVERIFY(!dialog.save->isEnabled());
    QVERIFY(dialog.saveNew->isEnabled());
    QVERIFY(dialog.isVisible());
}

void tst_ZNEditorDialog::lateAnswerWithoutSaveIsIgnored()
{
    // No save is started in this test. Taken at face value, the positive answer would emit
    // recordSaved and then close the dialog or start a new record, which is what the three checks
    // rule out.
    Editor dialog;
    dialog.showZNDialog();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QSignalSpy saved(&dialog, &ZNEditorDialog::recordSaved);
    // An answer for a save that already ended (or never began) changes nothing.
    dialog.answer(true);
    QCOMPARE(saved.count(), 0);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.nextRecords, 0);
}

// Defines main() with an application object for the widgets. The moc output is included after it
// because the Q_OBJECT class lives in this source file.
QTEST_MAIN(tst_ZNEditorDialog)
#include "tst_zneditordialog.moc"
