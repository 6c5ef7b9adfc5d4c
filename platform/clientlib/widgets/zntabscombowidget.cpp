#include "clientlib/widgets/zntabscombowidget.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/core/clientrequest.h"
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
            DAXClientPersonLibManager::instance(), &DAXClientPersonLibManager::signalPersonTypeChanged, this,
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
    focusEntry();
}

QStringList ZNTabsComboWidget::typeNames() const
{
    QStringList names;
    for (const ZNTabsWidget *tab : m_tabs)
        if (tab->tabType() == 1)
            names << tab->name();
    return names;
}

QLineEdit *ZNTabsComboWidget::entryEdit() const
{
    return m_tabs.isEmpty() ? nullptr : m_tabs.last()->findChild<QLineEdit *>(QStringLiteral("lineEditTab"));
}

void ZNTabsComboWidget::focusEntry()
{
    if (QLineEdit *edit = entryEdit())
        edit->setFocus();
}

// The tags keep showing the types known so far until the answer; a newer
// reading replaces an older one.
void ZNTabsComboWidget::loadTypes()
{
    ClientRequest::cancel(m_typesTicket);
    m_typesTicket = DAXClientPersonLibManager::askPersonTypes(this, [this](const std::vector<TelvarPersonType> &types, int code) {
        m_typesTicket = 0;
        if (code != 0)
            showError(ClientRequestError(code).text());
        showTypes(types);
    });
}

void ZNTabsComboWidget::showTypes(const std::vector<TelvarPersonType> &types)
{
    // A name on its way to the server, or being typed, goes into the new entry.
    const QLineEdit *oldEntry = entryEdit();
    const QString typed = oldEntry ? oldEntry->text() : QString();
    m_tabs.clear();
    m_flow->removeAll();
    for (const TelvarPersonType &t : types) {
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
        edit->setText(typed);
    }
    connect(entry, &ZNTabsWidget::addTab, this, &ZNTabsComboWidget::addType);
    m_flow->addWidget(entry);
    m_tabs << entry;
    m_flow->resizeWnd();
    adjustSize();
    if (isVisible())
        focusEntry();
}

void ZNTabsComboWidget::addType(const QString &name)
{
    // A refused name, or one typed while another is on its way, stays in
    // the entry to be corrected or sent again.
    const auto keepTyped = [this, name] {
        if (QLineEdit *edit = entryEdit())
            edit->setText(name);
    };
    if (m_addTicket) {
        keepTyped();
        return;
    }
    QString message;
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || APPTextValidator::isStringWithSpecialChar(trimmed, message)
        || !APPTextValidator::isStringLengthValid(trimmed, message, 1, kMaxTypeName)) {
        showError(message.isEmpty() ? AppLanguageTr::translate("TK_TypeEmpty") : message);
        keepTyped();
        return;
    }
    TelvarAddArchiveTypeRequestMessage request;
    request.set_kind(1);
    request.setTypeName(trimmed.toStdString());
    m_addTicket = ClientRequest::send<TelvarAddArchiveTypeResponseMessage>(
            request, this,
            [this](TelvarAddArchiveTypeResponseMessage &response) {
                m_addTicket = 0;
                m_error->hide();
                // Every open type choice, this pop-up's tags included, reads the types again.
                DAXClientPersonLibManager::instance()->refreshPersonTypes();
                Q_EMIT signalTypeAdded(response.get_id());
            },
            [this, keepTyped](const ClientRequestError &error) {
                m_addTicket = 0;
                qDebug() << "ZNTabsComboWidget: addType fail " << error.text();
                showError(AppLanguageTr::translate("TK_AddPersonTypeFailed") + error.text());
                keepTyped();
            });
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
