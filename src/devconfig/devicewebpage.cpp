// FormDevConfigWidget's link to the device's web page: the address asked
// of the device, the login tried with its account, and the link shown.

#include "devconfig/formdevconfigwidget.h"

#include "clientlib/config/appconfigrecords.h"
#include "clientlib/core/clientrequest.h"
#include "devconfig/devconfiglogkinds.h"
#include "clientlib/config/appconfighelper.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/core/asynchandlemanager.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/devicetypes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/daxerrorcodetranslator.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/look/qssformathelper.h"
#include "clientlib/widgets/buttonstateswitch.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "devconfig/kit/devconfigasync.h"
#include "devconfig/devconfighost.h"
#include "devconfig/deviceweblink.h"
#include "devconfig/devweblogin.h"
#include "devconfig/tabs/formconfigsetwidget.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"

#include <QtCore/QDebug>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

void FormDevConfigWidget::initLinkWeb()
{
    m_ui.linkWebWidget->hide();
    // The size of the panel's other texts: a link drawn larger than its
    // neighbours pushes the title row out of line.
    QFont font = m_ui.linkWebLabel->font();
    font.setItalic(true);
    font.setUnderline(true);
    m_ui.linkWebLabel->setFont(font);
    QPalette palette = m_ui.linkWebLabel->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    m_ui.linkWebLabel->setPalette(palette);
    m_ui.linkWebLabel->setOpenExternalLinks(true);
    m_ui.linkWebLabel->clear();
    initUrlSlot();
}

bool FormDevConfigWidget::initUrlSlot()
{
    // The platform's address of the device shown, never one from elsewhere.
    DeviceWebLink::Target target;
    const TelvarDevice *d = device();
    if (d && m_baseParam.get_device_uid() == d->get_device_uid())
        target = {d->get_device_uid(), QString::fromStdString(m_baseParam.get_device_ip()), d->get_device_type_id(),
                  m_channelId != -99999};
    return m_webLink->start(target);
}

void FormDevConfigWidget::showLink(int kind, const QString &address)
{
    devweblogin::Link link;
    link.kind = devweblogin::Link::Kind(kind);
    link.address = address;
    m_ui.linkWebLabel->setText(devweblogin::linkHtml(link, QssFormatHelper::getInstance()->findColorStrByKey(QStringLiteral("$word_color_2")),
                                                  AppLanguageTr::translate("TK_LinkWeb")));
    m_webLink->close();
    if (!m_editing)
        m_ui.linkWebWidget->show();
    m_linkShown = true;
}
