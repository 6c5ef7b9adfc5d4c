#pragma once

#include <QtWidgets/QWidget>

#include <vector>

class QLabel;
class QLineEdit;
class TelvarPersonType;
class ZNFlowView;
class ZNTabsWidget;

// The pop-up of the platform's person types: one tag per type and an entry
// tag in which a new type is typed; Enter adds it on the server. A type
// added here reaches every open type choice through
// DAXClientPersonLibManager::signalPersonTypeChanged, which this pop-up follows as well.
// Types are not deleted here: persons keep their type code.
class ZNTabsComboWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ZNTabsComboWidget(QWidget *parent = nullptr);

    // Reads the types afresh and shows the pop-up where it was moved to,
    // with the cursor in the entry tag.
    void openComboWidget();
    // Sends a new person type and returns; signalTypeAdded follows once the
    // server stored it. A name the rules refuse is not sent, one typed while
    // another is on its way is kept in the entry, and every failure is shown
    // in the pop-up.
    void addType(const QString &name);
    // The names of the shown type tags, in the server's order.
    QStringList typeNames() const;

Q_SIGNALS:
    void signalTypeAdded(int typeCode);

protected:
    void changeEvent(QEvent *event) override;

private:
    void loadTypes();
    void showTypes(const std::vector<TelvarPersonType> &types);
    QLineEdit *entryEdit() const;
    void focusEntry();
    void retranslateUi();
    void showError(const QString &text);

    QLabel *m_title;
    QLabel *m_error;
    ZNFlowView *m_flow;
    QList<ZNTabsWidget *> m_tabs;
    quint64 m_typesTicket = 0; //< the types reading on its way
    quint64 m_addTicket = 0; //< the new type on its way
};
