#include "access/settings/filterchips.h"

#include "common/filtertipslab.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"

#include <QtWidgets/QPushButton>

FilterChips::FilterChips(QWidget *host, QPushButton *filterButton)
    : QObject(host), m_host(host), m_button(filterButton), m_dialog(new AccessControlFilterDlg(host))
{
    connect(m_dialog, &AccessControlFilterDlg::startFilterSearch, this, &FilterChips::apply);
    connect(m_button, &QPushButton::clicked, this, &FilterChips::toggleDialog);
}

QVector<FilterTipsLab *> FilterChips::chips() const
{
    QVector<FilterTipsLab *> out;
    for (const QPointer<FilterTipsLab> &c : m_chips) {
        if (c)
            out << c.data();
    }
    return out;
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
    for (const QPointer<FilterTipsLab> &c : m_chips) {
        if (c) {
            c->hide();
            c->deleteLater();
        }
    }
    m_chips.clear();
    const QString colon = QStringLiteral(":");
    if (!param.deviceName.isEmpty()) {
        auto *chip = new FilterTipsLab(QLatin1Char(' ') + AppLanguageTr::translate("TK_DevName") + colon
                                               + param.deviceName,
                                       m_host);
        chip->setTipType(QStringLiteral("DevName"));
        m_chips << chip;
    }
    if (!param.orgNodes.isEmpty()) {
        auto *chip = new FilterTipsLab(QLatin1Char(' ') + AppLanguageTr::translate("TK_SubordinateGroup") + colon
                                               + accessfilter::strCutShow(param.orgText, 150, 14),
                                       m_host);
        chip->setTipType(QStringLiteral("Group"));
        m_chips << chip;
    }
    const QPoint at = m_button->mapTo(m_host, QPoint(0, 0));
    int x = at.x() + m_button->width() + 25;
    const int y = m_chips.isEmpty() ? 0 : at.y() + (m_button->height() - m_chips.front()->sizeHint().height()) / 2 + 1;
    for (const QPointer<FilterTipsLab> &c : m_chips) {
        c->resize(c->sizeHint());
        c->move(x, y);
        c->show();
        c->raise();
        x += c->width() + 8;
        connect(c.data(), &FilterTipsLab::sig_delTip, this, &FilterChips::onChipRemoved);
    }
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
