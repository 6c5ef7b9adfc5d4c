#include "ai/strategy/formemailstrategy.h"

#include "ai/strategy/emailstrategywidget.h"
#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "ai/ailogkinds.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "message/linkagemessages.h"
#include "message/aierrors.h"

#include <QtGui/QIcon>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

FormEmailStrategy::FormEmailStrategy(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("FormEmailStrategy"));
    resize(676, 294);
    auto *layout = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    left->setSpacing(0);
    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("widget"));
    header->setFixedHeight(36);
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(8, 0, 0, 0);
    labelStrategy = new QLabel(header);
    labelStrategy->setObjectName(QStringLiteral("labelStrategy"));
    headerLayout->addWidget(labelStrategy);
    headerLayout->addStretch(1);
    pushButtonAddStrategy = new QPushButton(QIcon(QStringLiteral(":/images/home/video/ptz/ptz_plus.png")), QString(), header);
    pushButtonAddStrategy->setObjectName(QStringLiteral("pushButtonAddStrategy"));
    headerLayout->addWidget(pushButtonAddStrategy);
    left->addWidget(header);
    listWidgetStrategy = new QListWidget(this);
    listWidgetStrategy->setObjectName(QStringLiteral("listWidgetStrategy"));
    left->addWidget(listWidgetStrategy);
    widgetConfig = new QWidget(this);
    widgetConfig->setObjectName(QStringLiteral("widgetConfig"));
    layout->addLayout(left, 1);
    layout->addWidget(widgetConfig, 5);
    initForm();
}

FormEmailStrategy::~FormEmailStrategy() = default;

void FormEmailStrategy::initForm()
{
    AppStyleHelper::updateWidgetStyle(labelStrategy, AppStyleHelper::StyleLabelSubHeading);
    AppStyleHelper::updateWidgetStyle(listWidgetStrategy, AppStyleHelper::StyleListNavigation);
    m_editors.clear();
    m_model.clear();
    connect(pushButtonAddStrategy, &QPushButton::clicked, this, &FormEmailStrategy::slot_addStrategy);
    retranslateUi();
}

void FormEmailStrategy::retranslateUi()
{
    labelStrategy->setText(AppLanguageTr::translate("TK_FaceStrategy"));
    pushButtonAddStrategy->setToolTip(AppLanguageTr::translate("TK_AddStrategy"));
}

void FormEmailStrategy::doAfterWidgetShow()
{
    // Once per life of the list, once it has been read: a later showing
    // keeps the strategies being edited, saved or not.
    if (m_loaded)
        return;
    m_loaded = true;
    loadStrategies();
}

void FormEmailStrategy::connectSelection(bool on)
{
    if (on)
        connect(listWidgetStrategy, &QListWidget::currentItemChanged, this, &FormEmailStrategy::slot_ItemsChange,
                Qt::UniqueConnection);
    else
        disconnect(listWidgetStrategy, &QListWidget::currentItemChanged, this, &FormEmailStrategy::slot_ItemsChange);
}

void FormEmailStrategy::loadStrategies()
{
    ClientRequest::send<TelvarGetMailStrategyResponseMessage>(
            TelvarGetMailStrategyRequestMessage(), this,
            [this](TelvarGetMailStrategyResponseMessage &answer) {
                connectSelection(false);
                for (ST_MSGMailStrategy &entry : answer.strategies)
                    addStrategyItem(entry);
                if (!m_model.isEmpty() && !m_editors.isEmpty()) {
                    listWidgetStrategy->setCurrentRow(0);
                    showCurrent(m_editors.value(listWidgetStrategy->item(0)));
                }
                connectSelection(true);
                emit strategiesLoaded();
            },
            [this](const ClientRequestError &) {
                // The list stays as it was; the tab says nothing, and its
                // next showing asks again.
                m_loaded = false;
                connectSelection(true);
                emit strategiesLoaded();
            });
}

void FormEmailStrategy::showCurrent(EmailStrategyWidget *editor)
{
    for (EmailStrategyWidget *e : qAsConst(m_editors))
        if (e != editor)
            e->hide();
    m_current = editor;
    if (editor)
        editor->show();
}

void FormEmailStrategy::addStrategyItem(ST_MSGMailStrategy &entry)
{
    auto *item = new QListWidgetItem(listWidgetStrategy);
    const QString defaultName = AppLanguageTr::translate("TK_FaceStrategy") + QString::number(m_counter + 1);
    if (entry.get_strategy().get_strategy_name().empty()) {
        entry.strategy.strategy_name = defaultName.toStdString();
        item->setText(defaultName);
    } else {
        item->setText(QString::fromStdString(entry.get_strategy().get_strategy_name()));
    }
    item->setSizeHint(QSize(100, 40));
    listWidgetStrategy->setCurrentItem(item);
    m_model.append(entry);
    if (!m_editorLayout) {
        m_editorLayout = new QHBoxLayout(widgetConfig);
        m_editorLayout->setContentsMargins(0, 0, 0, 0);
    }
    auto *editor = new EmailStrategyWidget(widgetConfig);
    editor->hide();
    editor->setRecipientTextMode(AppConfigHelper::instance()->getOEMConfig().mailRecipientText);
    editor->setStrategy(entry);
    m_current = editor;
    connect(editor, &EmailStrategyWidget::signal_deleteStrategy, this, &FormEmailStrategy::slot_deleteStrategy);
    connect(editor, &EmailStrategyWidget::signal_updateItemText, this, &FormEmailStrategy::slot_updateItemText);
    m_editorLayout->addWidget(editor);
    m_editors.insert(item, editor);
    ++m_counter;
}

void FormEmailStrategy::slot_addStrategy(bool checked)
{
    Q_UNUSED(checked)
    connectSelection(false);
    if (m_current)
        m_current->hide();
    ST_MSGMailStrategy entry;
    entry.recipients = {std::string()};
    entry.strategy.image_quality = 2;
    entry.strategy.id = -1;
    entry.strategy.host_port = 25;
    entry.strategy.trans_mode = 0;
    addStrategyItem(entry);
    showCurrent(m_current);
    connectSelection(true);
}

void FormEmailStrategy::slot_ItemsChange(QListWidgetItem *current, QListWidgetItem *previous)
{
    Q_UNUSED(previous)
    if (m_current)
        m_current->hide();
    if (EmailStrategyWidget *editor = m_editors.value(current))
        showCurrent(editor);
}

void FormEmailStrategy::slot_updateItemText(QString text)
{
    // The editor that saved names its own item, whichever is current.
    auto *editor = qobject_cast<EmailStrategyWidget *>(sender());
    QListWidgetItem *item = editor ? m_editors.key(editor) : listWidgetStrategy->currentItem();
    if (item)
        item->setText(text);
}

void FormEmailStrategy::slot_deleteStrategy()
{
    if (!m_current)
        return;
    if (m_current->getStrategyId() <= 0) {
        // Never saved: nothing to ask the server, nothing to log.
        removeCurrentStrategy(false);
        emit deleteEnded(true);
        return;
    }
    if (!m_confirm) {
        m_confirm = new ZNMessageDialog(listWidgetStrategy);
        m_confirm->setObjectName(QStringLiteral("confirmDialog"));
        connect(m_confirm, &ZNMessageDialog::signalConfirmed, this, &FormEmailStrategy::slot_confirmedDeleteStrategy);
    }
    m_confirm->showDialog(AppLanguageTr::translate("TK_AlarmMail"), AppLanguageTr::translate("TK_MailDeleteConfirm"), 1,
                          QVariant());
}

void FormEmailStrategy::slot_confirmedDeleteStrategy()
{
    if (!m_current)
        return;
    EmailStrategyWidget *editor = m_current;
    TelvarDelMailStrategyRequestMessage request;
    request.setListID({editor->getStrategyId()});
    // The editor takes nothing until the server has answered: a second
    // delete, a save or a test of a strategy that may be going.
    editor->setEnabled(false);
    ClientRequest::send<TelvarDelMailStrategyResponseMessage>(
            request, this,
            [this, editor](TelvarDelMailStrategyResponseMessage &) {
                ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_DeleteSuccess"), this, 1, 0);
                // The editor asked may no longer be the one shown.
                if (m_editors.key(editor)) {
                    listWidgetStrategy->setCurrentItem(m_editors.key(editor));
                    showCurrent(editor);
                    removeCurrentStrategy(true);
                }
                emit deleteEnded(true);
            },
            [this, editor](const ClientRequestError &error) {
                // Refused: the strategy stays, with its editor.
                if (m_editors.key(editor))
                    editor->setEnabled(true);
                if (error.code() == TelvarError::MailStrategyInUse)
                    ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_NoDeleteMail"), this, 2, 0);
                else
                    ZNMessageBoxFlowDownWidget::showMessage(
                            AppLanguageTr::translate("TK_DeletePolicyFailed") + error.text(), this, 2, 0);
                emit deleteEnded(false);
            });
}

void FormEmailStrategy::removeCurrentStrategy(bool logged)
{
    connectSelection(false);
    const int row = listWidgetStrategy->currentRow();
    QListWidgetItem *item = listWidgetStrategy->takeItem(row);
    if (row >= 0 && row < m_model.size())
        m_model.remove(row);
    m_editors.remove(item);
    delete item;
    if (m_current) {
        if (logged)
            CuDAXClientLogManager::instance()->addLog(LogKind::DeleteMailStrategy, m_current->getStrategyName(),
                                                      QStringLiteral("TK_AlarmMail"));
        delete m_current;
        m_current = nullptr;
    }
    if (!m_model.isEmpty() && !m_editors.isEmpty()) {
        listWidgetStrategy->setCurrentRow(0);
        showCurrent(m_editors.value(listWidgetStrategy->item(0)));
    }
    if (m_model.isEmpty()) {
        delete m_editorLayout;
        m_editorLayout = nullptr;
        m_counter = 0;
    }
    connectSelection(true);
}
