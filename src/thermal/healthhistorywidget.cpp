/*
 * Shows a person's health archive in a dialog, with five captioned facts in a header and a table
 * of records below. A load empties what the previous person left, sends a request and fills the
 * labels and the table from the first archive in the answer. A counter raised by each load makes
 * the answer or error of an earlier one go unnoticed, so historyLoaded speaks for the latest load
 * only. The constructor builds all widgets before initForm, which writes the title, the captions
 * and the table's columns.
 */
#include "thermal/healthhistorywidget.h"

#include "thermal/healthdynamicpic.h"
#include "thermal/models/healthrows.h"

#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/thermal/daxclienthealthrecords.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/zntableview.h"
#include "dm/airecords.h"
#include "message/thermalmessages.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {
// One index means the same fact in these three arrays, in m_captions and in m_values. loadHistory
// writes the values by literal index, so a change of order here has to be repeated there.
const char *const kCaptionNames[5] = {"labelName", "labelGender", "labelBirthday", "labelNum", "labelClass"};
const char *const kValueNames[5] = {"labelNameValue", "labelGenderValue", "labelBirthdayValue", "labelNumValue",
                                    "labelClassValue"};
const char *const kCaptionKeys[5] = {"TK_Name", "TK_Gender", "TK_Birthday", "TK_IDcard", "TK_Class"};
} // namespace

HealthHistoryWidget::HealthHistoryWidget(QWidget *parent) : ZNDialog(parent)
{
    setObjectName(QStringLiteral("HealthHistoryWidget"));
    resize(986, 529);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(health::dialogTitleRow(this, m_title, m_close));
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    AppStyleHelper::updateWidgetStyle(line, 14);
    layout->addWidget(line);
    auto *header = new QHBoxLayout;
    header->setSpacing(16);
    for (int i = 0; i < 5; ++i) {
        m_captions[i] = new QLabel(this);
        m_captions[i]->setObjectName(QLatin1String(kCaptionNames[i]));
        m_values[i] = new QLabel(this);
        m_values[i]->setObjectName(QLatin1String(kValueNames[i]));
        // Names and other archive texts are shown literally, even where they look like markup.
        m_values[i]->setTextFormat(Qt::PlainText);
        header->addWidget(m_captions[i]);
        header->addWidget(m_values[i]);
    }
    header->addStretch(1);
    layout->addLayout(header);
    m_table = new ZNTableView(this);
    m_table->setObjectName(QStringLiteral("widgetTable"));
    layout->addWidget(m_table, 1);
    initForm();
    hide();
}

void HealthHistoryWidget::initForm()
{
    AppStyleHelper::updateWidgetStyle(m_title, 7);
    retranslateUi();
}

void HealthHistoryWidget::retranslateUi()
{
    m_title->setText(AppLanguageTr::translate("TK_History"));
    for (int i = 0; i < 5; ++i)
        m_captions[i]->setText(AppLanguageTr::translate(kCaptionKeys[i]) + AppLanguageTr::translate("TK_SpaceColon"));
    const auto col = [](const char *key, double share, int kind) {
        return ZNTableColumn{AppLanguageTr::translate(key), share, kind};
    };
    // The headings are translated text, so the columns are set up again whenever the texts are.
    // The shares add up to 1: four of 0.15 and two of 0.2, with 0 for the first column. The order
    // has to agree with the rows that health::historyRows supplies.
    m_table->initTableView({col("TK_Id", 0, 1), col("TK_UpdateTime", 0.15, 5), col("TK_Height", 0.15, 1),
                            col("TK_Weight", 0.15, 1), col("TK_Sight", 0.15, 4), col("TK_ImportantIllness", 0.2, 4),
                            col("TK_FamilyIllness", 0.2, 4)},
                           false, 0, true);
}

void HealthHistoryWidget::showHistory(int personId)
{
    showZNDialog();
    loadHistory(personId);
}

void HealthHistoryWidget::clearHistory()
{
    for (QLabel *v : m_values)
        v->clear();
    m_table->cleanDatas();
}

void HealthHistoryWidget::loadHistory(int personId)
{
    // Emptied before the request goes out, so a slow or failed load does not leave the previous
    // person's facts on show.
    clearHistory();
    // Two loads in quick succession get, say, 4 and 5; the answer to the first then finds 5 here
    // and returns without touching a label or emitting a signal.
    const int generation = ++m_generation;
    ClientRequest::send<TelvarGetHealthArchiveResponseMessage>(
            health::personArchiveRequest(personId, 0), this,
            [this, generation](TelvarGetHealthArchiveResponseMessage &answer) {
                if (generation != m_generation)
                    return;
                // An answer without an archive counts as a failure, and it has to be caught before
                // front(), which is undefined on an empty list. The labels and the table stay as
                // cleared.
                if (answer.get_archiveList().empty()) {
                    ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_DataError"), this, 2, 0);
                    Q_EMIT historyLoaded(false);
                    return;
                }
                // Further archives in the answer are ignored.
                const PersonHealthArchive &a = answer.get_archiveList().front();
                QString group;
                QString parent;
                m_values[0]->setText(QString::fromStdString(a.get_name()));
                m_values[1]->setText(health::genderText(a.get_gender()));
                m_values[2]->setText(QString::fromStdString(a.get_birthday()));
                m_values[3]->setText(QString::fromStdString(a.get_certificate_no()));
                // The label takes the returned path; group and parent serve only as arguments and
                // are not read afterwards.
                m_values[4]->setText(DAXClientHealthRecords::getGroupPath(
                        a.get_group_id(), DAXClientPersonLibManager::instance()->getPersonGroupList(), group, parent));
                m_table->updateDatas(health::historyRows(a));
                Q_EMIT historyLoaded(true);
            },
            [this, generation](const ClientRequestError &error) {
                // Without this check the error of an earlier load would put its message over the
                // newer person's data, and its historyLoaded(false) would be taken for the newer
                // load's result.
                if (generation != m_generation)
                    return;
                ZNMessageBoxFlowDownWidget::showMessage(error.text(), this, 2, 0);
                Q_EMIT historyLoaded(false);
            });
}
