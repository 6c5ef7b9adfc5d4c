#pragma once

// The schedule tab of the attendance page: the attendance groups on the
// left, one page of the selected group's persons on the right with the
// shift and the working period in force today (the server's answer, only
// formatted here), and the buttons that open the scheduling dialogs.

#include "clientlib/core/clientrequest.h"
#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/zntabledata.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>

#include <memory>

class AttendancePersonModel;
class ClassesSettWidget;
class DailySchedulingWidget;
class PersonScheduleWidget;
class AttendanceArchiveDetail;
class QModelIndex;
class ZNLoaddingWidget;

namespace Ui {
class AttendanceScheduleManage;
}

class AttendanceScheduleManage : public BaseWidget
{
    Q_OBJECT
public:
    explicit AttendanceScheduleManage(QWidget *parent = nullptr);
    ~AttendanceScheduleManage() override;

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;

    // The person last clicked in the table; -99999 for none.
    int selectedPersonId() const { return m_selectedPersonId; }
    AttendancePersonModel *personModel() const { return m_model; }
    ClassesSettWidget *shiftDialog() const { return m_shiftDialog; }
    DailySchedulingWidget *dayDialog() const;
    PersonScheduleWidget *personDialog() const;

Q_SIGNALS:
    // A page of persons is shown (or the query failed and the table emptied).
    void personsLoaded();

public Q_SLOTS:
    void on_orderSetButton_clicked();
    void on_groupDaysOrderButton_clicked();
    void on_addTempOrderButton_clicked();
    void slot_operatorButtonClicked(ZNOperatorType type, const QString &key);
    void slot_clickedlistWidget(const QModelIndex &index);
    void slot_treeViewItemClicked(const QString &key);
    void slot_updateAttendanceArchiveDetail();
    void slot_updateAttendanceGroup();
    void slot_updateAttendanceGroupList();
    void slot_goToPage(int pageNum, int pageSize);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void initPersonTable();
    // Rows two lines of the table's font high, whatever its language.
    void fitRowHeight();
    void initConnect();
    void queryAttendancePersons(int pageNum, int pageSize);
    void updatePageTool();
    // The library paths of the person groups the session sees, read once a
    // showing without waiting; the rows use what came.
    void askLibraryPaths();
    void openPersonSchedule(const AttendanceArchiveDetail &person);

    std::unique_ptr<Ui::AttendanceScheduleManage> ui;
    AttendancePersonModel *m_model = nullptr;
    ZNLoaddingWidget *m_loading = nullptr;
    QPointer<ClassesSettWidget> m_shiftDialog;
    QPointer<DailySchedulingWidget> m_dayDialog;
    QPointer<PersonScheduleWidget> m_personDialog;
    QHash<int, QString> m_libraryPaths;
    ClientRequest::Ticket m_query = 0;
    int m_selectedPersonId = -99999;
    bool m_groupListChanged = false;
    // Caches still to refill before the group list is built at a showing.
    int m_refills = 0;
};
