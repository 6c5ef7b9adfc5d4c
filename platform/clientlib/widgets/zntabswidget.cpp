#include "clientlib/widgets/zntabswidget.h"

#include "clientlib/i18n/applanguagetr.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

namespace {
// Longest name the entry tag takes, in characters.
constexpr int kMaxNameChars = 32;
} // namespace

ZNTabsWidget::ZNTabsWidget(QWidget *parent, int type) : QWidget(parent), m_type(type)
{
    setObjectName(QStringLiteral("ZNTabsWidget"));
    setProperty("tabType", type);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 2, 2, 2);
    layout->setSpacing(2);
    if (type == 2) {
        m_edit = new QLineEdit(this);
        m_edit->setObjectName(QStringLiteral("lineEditTab"));
        m_edit->setMaxLength(kMaxNameChars);
        m_edit->setPlaceholderText(AppLanguageTr::translate("TK_AddType"));
        m_edit->setFixedWidth(100);
        layout->addWidget(m_edit);
        connect(m_edit, &QLineEdit::returnPressed, this, [this] {
            const QString name = m_edit->text().trimmed();
            if (name.isEmpty())
                return;
            m_edit->clear();
            Q_EMIT addTab(name);
        });
    } else {
        m_label = new QLabel(this);
        m_label->setObjectName(QStringLiteral("labelTab"));
        m_label->setTextFormat(Qt::PlainText);
        m_delete = new QToolButton(this);
        m_delete->setObjectName(QStringLiteral("toolButtonDelete"));
        m_delete->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
        m_delete->setAutoRaise(true);
        layout->addWidget(m_label);
        layout->addWidget(m_delete);
        connect(m_delete, &QToolButton::clicked, this, [this] { Q_EMIT deleteTab(m_id); });
    }
}

void ZNTabsWidget::setTabsInfo(const QString &name, int id)
{
    m_name = name;
    m_id = id;
    if (m_label)
        m_label->setText(name);
}
