#include "access/settings/filterchips.h"

#include "common/filtertipslab.h"
#include "common/search/searchfilterchips.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"

#include <QtCore/QStringList>
#include <QtWidgets/QPushButton>

FilterChips::FilterChips(QWidget *host, QPushButton *filterButton)
    : QObject(host),
      m_host(host),
      m_button(filterButton),
      m_dialog(new AccessControlFilterDlg(host)),
      m_chips(new SearchFilterChips(filterButton, host))
{
    connect(m_dialog, &AccessControlFilterDlg::startFilterSearch, this, &FilterChips::apply);
    connect(m_chips, &SearchFilterChips::closedType, this, &FilterChips::onChipRemoved);
    connect(m_button, &QPushButton::clicked, this, &FilterChips::toggleDialog);
}

QVector<FilterTipsLab *> FilterChips::chips() const
{
    return m_chips->chips().toVector();
}

std::vector<int> FilterChips::orgIds() const
{
    std::vector<int> ids;
    for (const NODE &n : m_filter.orgNodes)
        ids.push_back(n.id);
    return ids;
}

void FilterChips::toggleDialog()
{
    if (m_dialog->isVisible()) {
        m_dialog->hide();
        return;
    }
    const QPoint below = m_button->mapTo(m_host, QPoint(0, m_button->height() + 1));
    m_dialog->move(m_host->mapToGlobal(below));
    m_dialog->show();
}

void FilterChips::apply(const AccessControlFilterParam &param)
{
    m_filter = param;
    const QString colon = QStringLiteral(":");
    QStringList texts, types;
    if (!param.deviceName.isEmpty()) {
        texts << QLatin1Char(' ') + AppLanguageTr::translate("TK_DevName") + colon + param.deviceName;
        types << QStringLiteral("DevName");
    }
    if (!param.orgNodes.isEmpty()) {
        texts << QLatin1Char(' ') + AppLanguageTr::translate("TK_SubordinateGroup") + colon
                        + accessfilter::strCutShow(param.orgText, 150, 14);
        types << QStringLiteral("Group");
    }
    m_chips->show(texts, types);
    ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_FilterFinished"), m_host, 1, 0);
    Q_EMIT filterApplied();
}

void FilterChips::onChipRemoved(const QString &key)
{
    AccessControlFilterParam reduced = m_filter;
    if (key == QLatin1String("DevName")) {
        reduced.deviceName.clear();
    } else if (key == QLatin1String("Group")) {
        reduced.orgText.clear();
        reduced.orgNodes.clear();
    }
    m_dialog->setFilterParam(reduced);
}
