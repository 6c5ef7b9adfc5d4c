// The person library page's model alone, under QAbstractItemModelTester:
// one page of persons as rows and card roles, type names and pictures that
// come later, lookups that follow the row keys after sorting; and the card
// view that follows it.

#include "ai/models/personlistmodel.h"
#include "ai/persons/personcardview.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/piclab.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QtTest>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QCheckBox>

namespace {

// Several fields are derived from the id, so a test can work out the expected cell: person 7 gets
// certificate "C7", guardian "guardian-7" and type code 7 % 2 + 1 = 2, while person 12 gets type
// code 1. Both ends of the validity are the epoch, which pageOfPersons expects to read as
// permanent.
TelvarArchive person(int id, const std::string &name, int gender, int group, const std::string &remark = std::string())
{
    TelvarArchive p;
    p.set_id(id);
    p.set_name(name);
    p.set_gender(gender);
    // The time of day is here on purpose: pageOfPersons expects the same cell text as for the bare
    // date.
    p.set_birthday("1990-05-17 08:00:00");
    p.set_certificate_no("C" + std::to_string(id));
    p.set_archive_type_code(id % 2 + 1);
    p.set_archive_group_id(group);
    p.set_valid_time_begin("1970-01-01 00:00:00");
    p.set_valid_time_end("1970-01-01 00:00:00");
    p.set_address(remark);
    p.set_OutGuardian("guardian-" + std::to_string(id));
    return p;
}

// Persons 7, 3 and 12 of libraries 4 and 5; 12 has no face.
PersonListModel::Page threePersons(int firstNumber)
{
    PersonListModel::Page page;
    // The ids are out of numeric order, so row order can only come from the page itself, while the
    // names ascend, so a descending sort by name reverses the rows.
    page.persons = {person(7, "Ada", 2, 4, "night shift"), person(3, "Bo", 1, 5), person(12, "Cy", 0, 4)};
    // The maps are keyed by person id, not by row. Two faces for 7 show that the first one is the
    // card's face path.
    page.faces[7] = {"faces/7_0.jpg", "faces/7_1.jpg"};
    page.faces[3] = {"faces/3_0.jpg"};
    TelvarArchiveAccessInfo access;
    access.set_card_no("CARD-3");
    page.access[3] = access;
    // Only the running number varies between callers; the paging figures below stay fixed and
    // agree with each other, since 11 persons at 3 a page fill 4 pages.
    page.firstNumber = firstNumber;
    page.pageCount = 4;
    page.pageNo = 2;
    page.pageSize = 3;
    page.totalCount = 11;
    return page;
}

// Serves as the path lookup that setPage takes as a callback. The id is in the result, so library
// 4 must show as "Library 4".
QString libraryName(int id)
{
    return QStringLiteral("Library %1").arg(id);
}

} // namespace

// Qt Test runs init and cleanup around each test function and each of its data rows, so every case
// starts with a fresh, empty model and no picture or type name carries over from another case.
class tst_PersonListModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void pageOfPersons();
    void remarkOrGuardian_data();
    void remarkOrGuardian();
    void typeNamesComeLater();
    void picturesComeOnceEach();
    void rolesFollowTheKeysAfterSorting();
    void cardsFollowThePictures();

private:
    // Owned by the fixture: made in init and deleted in cleanup, with no Qt parent.
    PersonListModel *m_model = nullptr;
    QAbstractItemModelTester *m_tester = nullptr;
};

void tst_PersonListModel::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_PersonListModel::init()
{
    m_model = new PersonListModel;
    // Starts with the remark column; remarkOrGuardian sets the columns again when it needs the
    // guardian account.
    m_model->setColumns(PersonListModel::tableColumns(false));
    m_model->setCheckable(true);
    // Every change below is checked against the model contract as it happens.
    m_tester = new QAbstractItemModelTester(m_model, QAbstractItemModelTester::FailureReportingMode::QtTest);
}

void tst_PersonListModel::cleanup()
{
    // The tester listens to the model's signals and holds a pointer to it, so it goes while the
    // model is still alive.
    delete m_tester;
    delete m_model;
}

void tst_PersonListModel::pageOfPersons()
{
    QCOMPARE(m_model->columnCount(), int(PersonListModel::ColumnCount));
    int pathCalls = 0;
    // The second page of three: running numbers from 4.
    m_model->setPage(threePersons(4), false, [&](int id) {
        // Counts the lookups. Persons 7 and 12 share library 4, so three rows may cost only two
        // calls.
        ++pathCalls;
        return libraryName(id);
    });
    QCOMPARE(m_model->rowCount(), 3);
    // One path per library, however many persons it holds.
    QCOMPARE(pathCalls, 2);
    QCOMPARE((QStringList{m_model->keyOfRow(0), m_model->keyOfRow(1), m_model->keyOfRow(2)}),
             (QStringList{"7", "3", "12"}));
    // With no role given, data answers for the display role, so this reads what the table shows.
    auto text = [&](int row, int column) { return m_model->data(m_model->index(row, column)).toString(); };
    QCOMPARE(text(0, PersonListModel::ColumnNumber), QStringLiteral("4"));
    // The running number is firstNumber plus the row: 4 + 2 = 6.
    QCOMPARE(text(2, PersonListModel::ColumnNumber), QStringLiteral("6"));
    QCOMPARE(text(1, PersonListModel::ColumnName), QStringLiteral("Bo"));
    // Gender 2 shows the word for female; gender 0, in row 2, has no word and leaves the cell
    // empty.
    QCOMPARE(text(0, PersonListModel::ColumnGender), AppLanguageTr::translate("TK_female"));
    QCOMPARE(text(2, PersonListModel::ColumnGender), QString());
    QCOMPARE(text(1, PersonListModel::ColumnCertificate), QStringLiteral("C3"));
    QCOMPARE(text(2, PersonListModel::ColumnLibrary), QStringLiteral("Library 4"));
    QCOMPARE(text(0, PersonListModel::ColumnValidity), AppLanguageTr::translate("TK_PermanentValidity"));
    QCOMPARE(text(0, PersonListModel::ColumnBirthday), PersonListModel::birthdayText("1990-05-17"));

    // The card roles are asked for on column 0 and answer for the whole person, whatever that
    // column displays.
    QCOMPARE(m_model->index(1, 0).data(PersonListModel::PersonIdRole).toInt(), 3);
    QCOMPARE(m_model->index(1, 0).data(PersonListModel::NameRole).toString(), QStringLiteral("Bo"));
    QCOMPARE(m_model->index(0, 0).data(PersonListModel::FacePathRole).toString(), QStringLiteral("faces/7_0.jpg"));
    QCOMPARE(m_model->index(2, 0).data(PersonListModel::FacePathRole).toString(), QString());
    // A person with a face path waits for a picture; one without any is told apart at once, so a
    // view need not wait for it.
    QCOMPARE(m_model->index(0, 0).data(PersonListModel::PictureStateRole).toInt(), int(PersonListModel::PictureWaiting));
    QCOMPARE(m_model->index(2, 0).data(PersonListModel::PictureStateRole).toInt(), int(PersonListModel::NoFace));

    QVERIFY(m_model->personById(12));
    QCOMPARE(m_model->personById(12)->get_name(), std::string("Cy"));
    // An id that is not on the page gives a null result, so callers must test it before use.
    QVERIFY(!m_model->personById(99));
    QCOMPARE(m_model->facesOf(7).size(), size_t(2));
    QVERIFY(m_model->facesOf(12).empty());
    QCOMPARE(m_model->accessOf(3).get_card_no(), std::string("CARD-3"));
    // A person without an access entry reads as a default-built one. Comparing with such an object
    // keeps the test free of what its default card number is.
    QCOMPARE(m_model->accessOf(7).get_card_no(), TelvarArchiveAccessInfo().get_card_no());
    QCOMPARE(m_model->totalCount(), 11);
    QCOMPARE(m_model->pageCount(), 4);

    // Clearing drops rows, persons, lookups and the total together, yet takes over the page size
    // it is given.
    m_model->clearPage(20);
    QCOMPARE(m_model->rowCount(), 0);
    QVERIFY(m_model->persons().empty());
    QVERIFY(!m_model->personById(7));
    QCOMPARE(m_model->pageSize(), 20);
    QCOMPARE(m_model->totalCount(), 0);
}

void tst_PersonListModel::remarkOrGuardian_data()
{
    QTest::addColumn<bool>("guardian");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("cell");
    // The guardian account is stored enciphered; a clear one deciphers to itself.
    QTest::newRow("remark") << false << "TK_Remark" << "night shift";
    QTest::newRow("guardian account") << true << "TK_GuardianAccount" << "guardian-7";
}

void tst_PersonListModel::remarkOrGuardian()
{
    QFETCH(bool, guardian);
    QFETCH(QString, title);
    QFETCH(QString, cell);
    // The flag goes to both calls: the columns decide the header, and setPage gets it along with
    // the persons whose cell is checked.
    m_model->setColumns(PersonListModel::tableColumns(guardian));
    m_model->setPage(threePersons(1), guardian, libraryName);
    QCOMPARE(m_model->headerData(PersonListModel::ColumnRemark, Qt::Horizontal).toString(),
             AppLanguageTr::translate(title.toLatin1().constData()));
    QCOMPARE(m_model->data(m_model->index(0, PersonListModel::ColumnRemark)).toString(), cell);
}

void tst_PersonListModel::typeNamesComeLater()
{
    m_model->setPage(threePersons(1), false, libraryName);
    auto type = [&](int row) { return m_model->data(m_model->index(row, PersonListModel::ColumnType)).toString(); };
    // A type code without a known name shows as an empty cell, not as the number.
    QCOMPARE(type(0), QString());
    // The spy starts after setPage, so it counts only what the type names cause.
    QSignalSpy changed(m_model, &QAbstractItemModel::dataChanged);
    m_model->setTypeNames({{1, QStringLiteral("Staff")}, {2, QStringLiteral("Visitor")}});
    // One signal for each of the three rows, and each starts in the type column.
    QCOMPARE(changed.count(), 3);
    for (const QList<QVariant> &args : changed)
        QCOMPARE(args.at(0).toModelIndex().column(), int(PersonListModel::ColumnType));
    QCOMPARE(type(0), QStringLiteral("Visitor")); // 7 % 2 + 1
    QCOMPARE(type(1), QStringLiteral("Visitor"));
    QCOMPARE(type(2), QStringLiteral("Staff"));
    // Names known already go into a page set afterwards, and the same names again change nothing.
    m_model->setPage(threePersons(1), false, libraryName);
    QCOMPARE(type(2), QStringLiteral("Staff"));
    // Forgets the earlier signals, so the count below belongs to the repeated call alone.
    changed.clear();
    m_model->setTypeNames({{1, QStringLiteral("Staff")}, {2, QStringLiteral("Visitor")}});
    QCOMPARE(changed.count(), 0);
}

void tst_PersonListModel::picturesComeOnceEach()
{
    m_model->setPage(threePersons(1), false, libraryName);
    QSignalSpy changed(m_model, &QAbstractItemModel::dataChanged);
    // A picture for a person who is not on the page is refused without a signal, which covers
    // answers that arrive after the page has changed.
    QVERIFY(!m_model->setPicture(99, QStringLiteral("/cache/99.jpg")));
    QCOMPARE(changed.count(), 0);
    QVERIFY(m_model->setPicture(3, QStringLiteral("/cache/3.jpg")));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(0).toModelIndex().row(), 1);
    // The third argument of dataChanged lists the changed roles; the picture role has to be among
    // them for views that filter by role.
    QVERIFY(changed.first().at(2).value<QVector<int>>().contains(PersonListModel::PictureRole));
    const QModelIndex bo = m_model->index(1, 0);
    QCOMPARE(bo.data(PersonListModel::PictureRole).toString(), QStringLiteral("/cache/3.jpg"));
    QCOMPARE(bo.data(PersonListModel::PictureStateRole).toInt(), int(PersonListModel::PictureArrived));
    // The first picture stays.
    QVERIFY(!m_model->setPicture(3, QStringLiteral(":/placeholder.png")));
    QCOMPARE(bo.data(PersonListModel::PictureRole).toString(), QStringLiteral("/cache/3.jpg"));
    // A new page forgets the pictures of the one before.
    m_model->setPage(threePersons(1), false, libraryName);
    // The index is fetched anew because a plain QModelIndex, such as bo, must not be used after
    // the page is replaced.
    QCOMPARE(m_model->index(1, 0).data(PersonListModel::PictureStateRole).toInt(),
             int(PersonListModel::PictureWaiting));
}

void tst_PersonListModel::rolesFollowTheKeysAfterSorting()
{
    m_model->setPage(threePersons(1), false, libraryName);
    m_model->setPicture(12, QStringLiteral(":/placeholder.png"));
    // Descending by name gives Cy, Bo, Ada, so the keys run 12, 3, 7. The picture set before the
    // sort has to move with person 12 from row 2 to row 0.
    m_model->sort(PersonListModel::ColumnName, Qt::DescendingOrder);
    QCOMPARE(m_model->keyOfRow(0), QStringLiteral("12"));
    QCOMPARE(m_model->index(0, 0).data(PersonListModel::PersonIdRole).toInt(), 12);
    QCOMPARE(m_model->index(0, 0).data(PersonListModel::NameRole).toString(), QStringLiteral("Cy"));
    QCOMPARE(m_model->index(0, 0).data(PersonListModel::PictureRole).toString(), QStringLiteral(":/placeholder.png"));
    QCOMPARE(m_model->index(2, 0).data(PersonListModel::PersonIdRole).toInt(), 7);
    // A picture set after the sort must find person 7 in row 2, not in row 0 where the page had
    // put it.
    QVERIFY(m_model->setPicture(7, QStringLiteral("/cache/7.jpg")));
    QCOMPARE(m_model->index(2, 0).data(PersonListModel::PictureRole).toString(), QStringLiteral("/cache/7.jpg"));
}

void tst_PersonListModel::cardsFollowThePictures()
{
    // The view lives on the stack, so it is gone before cleanup deletes the model it follows.
    PersonCardView view(nullptr);
    view.setModel(m_model);
    m_model->setPage(threePersons(1), false, libraryName);
    // Rows alone make no card; a card appears when its person's picture does.
    QCOMPARE(view.cards().size(), 0);
    // Cards come in the order the pictures do, once per person.
    QVERIFY(m_model->setPicture(3, QStringLiteral(":/placeholder.png")));
    QVERIFY(m_model->setPicture(7, QStringLiteral("/cache/7.jpg")));
    // Person 3 already has a picture, so this changes nothing: there are still two cards and the
    // placeholder stays.
    m_model->setPicture(3, QStringLiteral("/cache/3.jpg"));
    QCOMPARE(view.cards().size(), 2);
    QCOMPARE(view.cards().at(0)->firstInfo(), QStringLiteral("Bo"));
    QCOMPARE(view.cards().at(0)->picurl(), QStringLiteral(":/placeholder.png"));
    QCOMPARE(view.cards().at(1)->firstInfo(), QStringLiteral("Ada"));
    QCOMPARE(view.cards().at(1)->picurl(), QStringLiteral("/cache/7.jpg"));
    // Ticked cards name their persons; a card's buttons name its person.
    view.resize(800, 600);
    view.show();
    // The boxes and buttons count as visible only once the window is shown, and the clicks below
    // need that.
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    auto *box = view.cards().at(1)->findChild<QCheckBox *>(QStringLiteral("checkBoxCard"));
    QVERIFY(box && box->isVisible());
    // Clicks near the left edge, where the tick mark is, because the middle of a wide check box
    // may lie beyond its active area. A box 20 pixels high is clicked at (10, 10).
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->height() / 2, box->height() / 2));
    QCOMPARE(view.checkedPersonIds(), (std::vector<int>{7}));
    QSignalSpy edit(&view, &PersonCardView::editRequested);
    auto *editButton = view.cards().at(0)->findChild<QToolButton *>(QStringLiteral("toolButtonEdit"));
    QVERIFY(editButton && editButton->isVisible());
    QTest::mouseClick(editButton, Qt::LeftButton);
    QCOMPARE(edit.count(), 1);
    // The signal carries the person id, 3 for the first card, and not the card's position or the
    // model row.
    QCOMPARE(edit.first().at(0).toInt(), 3);
    // A new page takes every card away.
    m_model->setPage(threePersons(1), false, libraryName);
    QCOMPARE(view.cards().size(), 0);
    // The ticks go with the cards, so person 7 is no longer reported although the new page holds
    // that person again.
    QVERIFY(view.checkedPersonIds().empty());
}

QTEST_MAIN(tst_PersonListModel)
#include "tst_personlistmodel.moc"
