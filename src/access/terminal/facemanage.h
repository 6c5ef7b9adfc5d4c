#pragma once

#include "clientlib/widgets/basewidget.h"
#include "access/accessrowbuttons.h"

#include <QtCore/QPointer>

#include <vector>

class DeviceWidget;
class ExtAddPerson;
class ImportTask;
class QLabel;
class QPushButton;
class ST_MSGNvrPersonIndex;
class ZNLoaddingWidget;
class ZNMessageDialog;
class ZNPageToolView;
class ZNTableView;
struct NODE;

// The persons tab of the access-terminal page: one terminal's persons a page
// at a time, a person viewed with the picture the terminal holds for the
// card, added through ExtAddPerson, deleted one or several at once, the
// import template saved and a workbook imported (ImportTask). Every request
// is sent and answered later; a page answered after another was asked is
// dropped.
class FaceManage : public BaseWidget
{
    Q_OBJECT
public:
    explicit FaceManage(QWidget *parent = nullptr);
    ~FaceManage() override;

    void retranslateUi() override;
    void doAfterWidgetShow() override;

    int deviceId() const { return m_deviceId; }
    const std::vector<ST_MSGNvrPersonIndex> &pagePersons() const;
    ExtAddPerson *personEditor() const { return m_editor; }

Q_SIGNALS:
    // A page of persons is on the table (or its load failed).
    void pageLoaded(bool ok);
    // A person's view is open (after its picture arrived, or without one).
    void personShown();
    // An import ended and its results were offered.
    void importEnded();

public Q_SLOTS:
    void on_pushButtonAdd_clicked();
    void on_pushButtonDelete_clicked();
    void on_pushButtonImport_clicked();
    void on_pushButtonExport_clicked();
    void treeItemClickedSlot(const NODE &node);
    void slotGoToPage(int pageNum, int pageSize);
    void slotOperatorButtonClicked(ZNOperatorType type, QString userData);
    void slotAddPerson();

private:
    void setButtonsEnabled(bool enabled);
    ExtAddPerson *createPersonEditor();
    void viewPerson(const QString &card);
    void showPersonView(const ST_MSGNvrPersonIndex &person, const QString &picturePath);
    void confirmDelete(const QStringList &cards);
    void deletePersons(const QStringList &cards);
    void importFinished();

    struct Private;
    Private *const d;
    DeviceWidget *m_tree;
    QLabel *m_devName;
    QPushButton *m_add;
    QPushButton *m_delete;
    QPushButton *m_import;
    QPushButton *m_export;
    ZNTableView *m_table;
    ZNPageToolView *m_paging;
    ZNLoaddingWidget *m_loading;
    ZNMessageDialog *m_confirm;
    ExtAddPerson *m_editor = nullptr;
    int m_deviceId = -1;
};
