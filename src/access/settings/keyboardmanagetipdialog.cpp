#include "access/settings/keyboardmanagetipdialog.h"
#include "access/accessforms.h"

#include "access/dialogtitle.h"

#include "clientlib/access/accessconfig.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/zntabledata.h"
#include "clientlib/widgets/zntableview.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using accessform::tr_;

namespace {

QVector<ZNTableColumn> columns()
{
    return {ZNTableColumn{tr_("TK_Id"), 0.1, 1}, ZNTableColumn{tr_("TK_Function"), 0.3, 4},
            ZNTableColumn{tr_("TK_OperationCommand"), 0.3, 4}, ZNTableColumn{tr_("TK_Remark"), 0.3, 4}};
}

QVector<ZNTableRow> rows()
{
    const QString none;
    const struct { const char *function; QString command; QString remark; } commands[] = {
            {"TK_GoIntoManagementMode", QStringLiteral("*+") + tr_("TK_ManagePassword") + QStringLiteral("+*"),
             tr_("TK_DefaultPassword") + QLatin1Char(':') + AccessConfig::defaultManagePassword()},
            {"TK_ExitManagementMode", QStringLiteral("*+*"), none},
            {"TK_FastCardIssuance", QStringLiteral("20+#"), tr_("TK_CanReadMultipleCards")},
            {"TK_ReadCardDeleteCard", QStringLiteral("30+#"), tr_("TK_CanDeleteMultipleCards")},
            {"TK_ChangeManagementPassword",
             QStringLiteral(":+") + tr_("TK_NewManagementPassword") + QStringLiteral("+#+")
                     + tr_("TK_EnterPasswordAgain"),
             tr_("TK_EnterPasswordTwiceToConfirm")},
            {"TK_SetElectricLockNormallyOpen", QStringLiteral("83+#"), none},
            {"TK_SetElectricLockNormallyClose", QStringLiteral("84+#"), none},
            {"TK_LockThisDoor", QStringLiteral("85+#"), none},
            {"TK_Unlock", QStringLiteral("86+#"), none},
    };
    QVector<ZNTableRow> out;
    int id = 0;
    for (const auto &c : commands) {
        ZNTableData key;
        key.isKey = true;
        key.key = key.text = QString::number(++id);
        ZNTableData function;
        function.text = tr_(c.function);
        ZNTableData command;
        command.text = c.command;
        ZNTableData remark;
        remark.text = c.remark;
        out.append({key, function, command, remark});
    }
    return out;
}

} // namespace

KeyBoardManageTipDialog::KeyBoardManageTipDialog(QWidget *parent) : ZNDialog(parent)
{
    setObjectName(QStringLiteral("KeyBoardManageTipDialog"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    resize(800, 500);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(12);
    layout->addLayout(access::dialogTitleRow(this, m_title, m_close));
    m_table = new ZNTableView(this);
    m_table->setObjectName(QStringLiteral("widgetTable"));
    layout->addWidget(m_table, 1);
    m_table->initTableView(columns(), false, 0, true);
    m_table->setVertical(50);
    initForm();
    hide();
}

void KeyBoardManageTipDialog::initForm()
{
    AppStyleHelper::updateWidgetStyle(m_title, 7);
    retranslateUi();
}

void KeyBoardManageTipDialog::retranslateUi()
{
    m_title->setText(tr_("TK_CommandInstructions"));
    m_table->updateTableHeader(columns(), false);
    m_table->updateDatas(rows());
}
