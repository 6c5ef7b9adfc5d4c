#include "clientlib/widgets/zntabscombowidget.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/ai/daxclientaimanager.h"
#include "clientlib/widgets/apptextvalidator.h"
#include "clientlib/widgets/znflowview.h"
#include "clientlib/widgets/zntabswidget.h"
#include "message/aiimportmessages.h"
#include "message/aimessages.h"

#include <QtCore/QDebug>
#include <QtCore/QEvent>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {
// The longest type name the platform keeps, in characters.
constexpr int kMaxTypeName = 20;
constexpr int kPopupWidth = 340;
constexpr int kMargin = 8;
} // namespace

ZNTabsComboWidget::ZNTabsComboWidget(QWidget *parent)
    : QWidget(parent, Qt::Popup), m_title(new QLabel(this)), m_error(new QLabel(this)),
      m_flow(new ZNFlowView(this, QMargins(6, 6, 6, 6), -1, 6, 6))
{
    setObjectName(QStringLiteral("ZNTabsComboWidget"));
    setAttribute(Qt::WA_StyledBackground);
    setFixedWidth(kPopupWidth);
    m_title->setObjectName(QStringLiteral("labelTitle"));
    m_error->setObjectName(QStringLiteral("labelError"));
    m_error->setWordWrap(true);
    m_error->setTextFormat(Qt::PlainText);
    m_error->hide();
    m_flow->setObjectName(QStringLiteral("flowViewTypes"));
    // A known width lets the tags wrap before the pop-up takes its height.
    m_flow->setFixedWidth(kPopupWidth - 2 * kMargin - 2);
    // The outline sets the pop-up apart from the dialog beneath it.
    auto *outline = new QFrame(this);
    outline->setObjectName(QStringLiteral("frameTypes"));
    outline->setFrameShape(QFrame::Box);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(outline);
    auto *layout = new QVBoxLayout(outline);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(4);
    layout->addWidget(m_title);
    layout->addWidget(m_flow);
    layout->addWidget(m_error);
    // Queued: the change may come from this pop-up's own entry tag, which
    // the reload replaces.
    connect(
            DaxClient::instance(), &DaxClient::signalPersonTypeChanged, this,
            [this] {
                if (isVisible())
                    loadTypes();
            },
            Qt::QueuedConnection);
    retranslateUi();
}

void ZNTabsComboWidget::openComboWidget()
{
    m_error->hide();
    loadTypes();
    show();
    raise();
    activateWindow();
    if (!m_tabs.isEmpty())
        if (auto *entry = m_tabs.last()->findChild<QLineEdit *>(QStringLiteral("lineEditTab")))
            entry->setFocus();
}

QStringList ZNTabsComboWidget::typeNames() const
{
    QStringList names;
    for (const ZNTabsWidget *tab : m_tabs)
        if (tab->tabType() == 1)
            names << tab->name();
    return names;
}

void ZNTabsComboWidget::loadTypes()
{
    TelvarGetPersonTypeRequestMessage request;
    request.set_user_id(DaxClient::instance()->getCurUserId());
    TelvarGetPersonTypeResponseMessage response;
    DAXClientAIManager *ai = DAXClientAIManager::instance();
    if (!ai->getPersonType(request, response)) {
        qDebug() << "ZNTabsComboWidget: getPersonType fail " << ai->getLastErrorString();
        showError(ai->getLastErrorString());
    }
    m_tabs.clear();
    m_flow->removeAll();
    for (const TelvarPersonType &t : response.get_types()) {
        auto *tab = new ZNTabsWidget(m_flow, 1);
        tab->setTabsInfo(AppTranslationHelper::getStringAfterTranslation(t.get_type_name()), t.get_type_code());
        // Types stay: persons refer to them by code.
        if (auto *remove = tab->findChild<QToolButton *>(QStringLiteral("toolButtonDelete")))
            remove->hide();
        m_flow->addWidget(tab);
        m_tabs << tab;
    }
    auto *entry = new ZNTabsWidget(m_flow, 2);
    if (auto *edit = entry->findChild<QLineEdit *>(QStringLiteral("lineEditTab"))) {
        edit->setMaxLength(kMaxTypeName);
        edit->setPlaceholderText(AppLanguageTr::translate("TK_NewPersonType"));
        edit->setFixedWidth(qMax(160, edit->fontMetrics().horizontalAdvance(edit->placeholderText()) + 24));
    }
    connect(entry, &ZNTabsWidget::addTab, this, [this, entry](const QString &name) {
        // A refused name stays in the entry to be corrected.
        if (!addType(name))
            if (auto *edit = entry->findChild<QLineEdit *>(QStringLiteral("lineEditTab")))
                edit->setText(name);
    });
    m_flow->addWidget(entry);
    m_tabs << entry;
    m_flow->resizeWnd();
    adjustSize();
}

bool ZNTabsComboWidget::addType(const QString &name)
{
    QString message;
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || APPTextValidator::isStringWithSpecialChar(trimmed, message)
        || !APPTextValidator::isStringLengthValid(trimmed, message, 1, kMaxTypeName)) {
        showError(message.isEmpty() ? AppLanguageTr::translate("TK_TypeEmpty") : message);
        return false;
    }
    TelvarAddArchiveTypeRequestMessage request;
    request.set_kind(1);
    request.setTypeName(trimmed.toStdString());
    TelvarAddArchiveTypeResponseMessage response;
    DAXClientAIManager *ai = DAXClientAIManager::instance();
    if (!ai->addNvrArchiveType(request, response)) {
        qDebug() << "ZNTabsComboWidget: addType fail " << ai->getLastErrorString();
        showError(AppLanguageTr::translate("TK_AddPersonTypeFailed") + ai->getLastErrorString());
        return false;
    }
    m_error->hide();
    // Every open type choice, this pop-up's tags included, reads the types again.
    DaxClient::instance()->refreshPersonTypes();
    Q_EMIT signalTypeAdded(response.get_id());
    return true;
}

void ZNTabsComboWidget::showError(const QString &text)
{
    m_error->setText(text);
    m_error->show();
    adjustSize();
}

void ZNTabsComboWidget::retranslateUi()
{
    m_title->setText(AppLanguageTr::translate("TK_PersonTypes"));
    for (ZNTabsWidget *tab : qAsConst(m_tabs))
        if (auto *edit = tab->findChild<QLineEdit *>(QStringLiteral("lineEditTab")))
            edit->setPlaceholderText(AppLanguageTr::translate("TK_NewPersonType"));
}

void ZNTabsComboWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}
