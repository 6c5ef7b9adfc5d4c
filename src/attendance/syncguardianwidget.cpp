/*
 * Builds a frameless dialog from a title bar, a table and a retry/cancel row, and acts as a
 * passive view: rows come in through setTableData, and a wish to retry goes out as sig_retrySync.
 * The constructor creates the widgets before it calls initForm, because the table setup and the
 * texts both work on them. One column list feeds the table's setup and each retranslation, so the
 * headers follow the language while the layout stays the same.
 */
#include "attendance/syncguardianwidget.h"

#include "attendance/attendanceforms.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/zntableview.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

SyncGuardianWidget::SyncGuardianWidget(QWidget *parent) : ZNDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setObjectName(QStringLiteral("SyncGuardianWidget"));
    resize(780, 490);
    auto *root = new QVBoxLayout(this);
    // titleBar fills the member pointers handed to it, which are null until then; the lines below
    // use them at once.
    auto *title = attendanceform::titleBar(this, logoLabel, "logoLabel", titleLabel, "titleLabel", pushButtonClose);
    title->setSpacing(1);
    title->setContentsMargins(5, 5, 5, 1);
    logoLabel->setFixedSize(16, 16);
    logoLabel->setPixmap(QPixmap(QStringLiteral(":/images/home/common/common_16/syn_16.png")));
    titleLabel->setMaximumHeight(40);
    titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    root->addLayout(title);
    tableView = new ZNTableView(this);
    tableView->setObjectName(QStringLiteral("tableView"));
    root->addWidget(tableView, 1);
    auto *buttons = attendanceform::okCancelRow(this, retryPushButton, "retryPushButton", cancelPushButton);
    buttons->setContentsMargins(10, 0, 10, 0);
    root->addLayout(buttons);
    connect(retryPushButton, &QPushButton::clicked, this, &SyncGuardianWidget::on_retryPushButton_clicked);
    connect(cancelPushButton, &QPushButton::clicked, this, &QWidget::close);
    connect(pushButtonClose, &QPushButton::clicked, this, &QWidget::close);
    initForm();
}

SyncGuardianWidget::~SyncGuardianWidget() = default;

// The fractions add up to 1 (0.1 + 0.15 + 0.15 + 0.3 + 0.3), so widening one column means
// narrowing another. The index compares as a number, which puts 10 after 9.
QVector<ZNTableColumn> SyncGuardianWidget::tableColumns()
{
    const auto tr = [](const char *key) { return AppLanguageTr::translate(key); };
    return {{tr("TK_Index"), 0.1, ZNCompareNumber},
            {tr("TK_UserList"), 0.15, ZNCompareText},
            {tr("TK_FaceLib"), 0.15, ZNCompareText},
            {tr("TK_AssociatingUsers"), 0.3, ZNCompareText},
            {tr("TK_FailReason"), 0.3, ZNCompareText}};
}

void SyncGuardianWidget::initForm()
{
    initTable();
    retranslateUi();
}

void SyncGuardianWidget::initTable()
{
    tableView->initTableView(tableColumns(), false, ZNOperatorNone, true);
}

void SyncGuardianWidget::retranslateUi()
{
    titleLabel->setText(AppLanguageTr::translate("TK_SyncGuardian"));
    cancelPushButton->setText(AppLanguageTr::translate("TK_Cancel"));
    retryPushButton->setText(AppLanguageTr::translate("TK_ReTry"));
    AppStyleHelper::updateWidgetStyle(retryPushButton, 1);
    AppStyleHelper::updateWidgetStyle(cancelPushButton, 1);
    tableView->updateTableHeader(tableColumns(), false);
}

void SyncGuardianWidget::clearTable()
{
    tableView->cleanDatas();
}

// Cells must come in the order of tableColumns; nothing here checks their number or order.
void SyncGuardianWidget::setTableData(QList<QList<ZNTableData>> rows)
{
    QVector<ZNTableRow> shown;
    shown.reserve(rows.size());
    for (QList<ZNTableData> &row : rows)
        shown.append(ZNTableRow(row.begin(), row.end()));
    tableView->updateDatas(shown);
}

void SyncGuardianWidget::on_retryPushButton_clicked()
{
    // A directly connected slot runs to its end inside this emit, so rows it sets here would be
    // wiped by the next line.
    Q_EMIT sig_retrySync();
    clearTable();
    close();
}
