#pragma once

#include "clientlib/widgets/basewidget.h"
#include "dm/linkagerecords.h"

#include <QtCore/QMap>
#include <QtCore/QVector>

class EmailStrategyWidget;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class ZNMessageDialog;

// The mail strategies (the alarm-mail tab of the strategy configuration
// page): their names in a list with an add button, the editor of the
// selected one beside it. A new strategy lives only here until its editor
// saves it; a delete asks the server for a stored one and keeps it when the
// server refuses.
class FormEmailStrategy : public BaseWidget
{
    Q_OBJECT
public:
    explicit FormEmailStrategy(QWidget *parent = nullptr);
    ~FormEmailStrategy() override;

    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void initForm() override;

    QListWidget *list() const { return listWidgetStrategy; }
    EmailStrategyWidget *currentEditor() const { return m_current; }
    ZNMessageDialog *confirmDialog() const { return m_confirm; }
    const QVector<ST_MSGMailStrategy> &model() const { return m_model; }

Q_SIGNALS:
    // The list has been read from the server (or the read failed).
    void strategiesLoaded();
    // A delete has ended (removed or kept).
    void deleteEnded(bool removed);

public Q_SLOTS:
    void slot_addStrategy(bool checked);
    void slot_ItemsChange(QListWidgetItem *current, QListWidgetItem *previous);
    void slot_deleteStrategy();
    void slot_updateItemText(QString text);
    void slot_confirmedDeleteStrategy();

private:
    void loadStrategies();
    void addStrategyItem(ST_MSGMailStrategy &entry);
    // logged: whether the server deleted it (an unsaved strategy is not).
    void removeCurrentStrategy(bool logged);
    void connectSelection(bool on);
    void showCurrent(EmailStrategyWidget *editor);

    QVector<ST_MSGMailStrategy> m_model;
    QMap<QListWidgetItem *, EmailStrategyWidget *> m_editors;
    EmailStrategyWidget *m_current = nullptr;
    QHBoxLayout *m_editorLayout = nullptr;
    int m_counter = 0;
    bool m_loaded = false;
    ZNMessageDialog *m_confirm = nullptr;
    QLabel *labelStrategy = nullptr;
    QPushButton *pushButtonAddStrategy = nullptr;
    QListWidget *listWidgetStrategy = nullptr;
    QWidget *widgetConfig = nullptr;
};
