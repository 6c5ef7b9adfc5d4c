#include "video/kit/downloadstreamchoice.h"

#include "clientlib/core/basehelper.h"
#include "clientlib/i18n/applanguagetr.h"
#include "common/clipcontrols.h"

#include <QtWidgets/QMenu>
#include <QtWidgets/QRadioButton>

DownloadStreamChoice::DownloadStreamChoice(QWidget *owner) : QObject(owner), m_owner(owner) {}

void DownloadStreamChoice::popUpAbove(QWidget *button)
{
    const bool made = m_main;
    if (!made)
        m_stream = BaseHelper::getDownloadStreamType(1);
    QMenu *menu = ClipControls::streamMenu(m_owner, m_stream, &m_main, &m_secondary);
    if (!made) {
        connect(m_main, &QRadioButton::clicked, this, [this] { choose(1); });
        connect(m_secondary, &QRadioButton::clicked, this, [this] { choose(2); });
    }
    ClipControls::popUpAbove(menu, button);
}

void DownloadStreamChoice::choose(int stream)
{
    m_stream = stream;
    BaseHelper::setDownloadStreamType(1, m_stream);
}

void DownloadStreamChoice::retranslate()
{
    if (m_main)
        m_main->setText(AppLanguageTr::translate("TK_Mainstream"));
    if (m_secondary)
        m_secondary->setText(AppLanguageTr::translate("TK_Secondarystream"));
}
