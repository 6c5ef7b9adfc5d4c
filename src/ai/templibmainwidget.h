#pragma once

// The temporary library of strangers, inside the person library page: the
// strangers page by page as a table or as picture cards, filtered by device,
// occurrences and time (each condition a removable chip), reloaded by hand
// or every 60 s; the platform's collecting switched on and off; strangers
// deleted, enrolled one at a time through the person form or several at once,
// and a stranger's face handed to the face search. Every question goes
// through ClientRequest and is handled when its answer comes; the page never
// waits on the server.

#include "ai/templib/templibfilterdlg.h"
#include "clientlib/widgets/basewidget.h"
#include "ai/airowbuttons.h"
#include "dm/airecords.h"

#include <memory>


class TelvarGetTemporaryGroupInfoResponseMessage;
class TempLibPageForm;

class TempLibMainWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit TempLibMainWidget(QWidget *parent = nullptr);
    ~TempLibMainWidget() override;

    // Page 1 with the pager's current size; the page is filled when the
    // answer comes (ClientRequest::pendingCount(this) is 0 again).
    void refresh();
    int refreshCount() const { return m_refreshes; }

    void initForm() override;
    void retranslateUi() override;

    // For tests: the strangers of the loaded page, the condition, whether a
    // load waits for pictures, and the card shown for a stranger (null none).
    const TempGroupInfoList &strangers() const;
    const TempLibFilterParam &condition() const;
    bool downloadsPending() const;
    QWidget *cardOf(int strangerId) const;

public Q_SLOTS:
    void slotGoToPage(int pageNum, int pageSize);
    void on_listPushButton_clicked();
    void on_marginPushButton_clicked();
    void slot_refreshUI();
    void on_checkBoxAutoRefresh_clicked(bool checked);
    void slot_CheckAutoRefreshFaceLibTimer();
    void slot_autoAddLibEnabled(bool enable);
    void on_pushButtonFilter_clicked();
    void slotStartFilterSearch(TempLibFilterParam param);
    void FilterTipsclose(QString strcontent);
    void on_pushButtonDelete_clicked();
    void slot_ConfirmToDeletePerson(TempGroupInfoList p_groupInfoList);
    void slot_ConfirmToDeletePersons();
    void slot_DeletePersonAndFace(TempGroupInfoList &p_groupInfoList);
    void on_pushButtonBatchEnroll_clicked();
    void slotOperatorButtonClicked(ZNOperatorType type, QString data);
    void slot_picLabAdd();
    void slot_picLabSearch();
    void slotAddPersonFinished();
    void on_pushButtonTempLibSet_clicked();
    void slotTempSetFinished();

private:
    class Private;
    void checkSetPrivilege();
    void showPage(const TelvarGetTemporaryGroupInfoResponseMessage &answer, int page, int size);
    void clearPage();
    void loadEnded();
    void downloadPic(const QString &picPath, const TempGroupInfo &stranger);
    void downloadEnded(int strangerId, int load, bool ok);
    void addPicCard(const TempGroupInfo &stranger);
    void strangerEnrolled();
    void startAutoRefresh();
    void applyEnable(bool on);
    void enrollOne(const TempGroupInfo &stranger);
    TempGroupInfoList chosen() const;

    std::unique_ptr<Private> d;
    std::unique_ptr<TempLibPageForm> ui;
    int m_refreshes = 0;
};
