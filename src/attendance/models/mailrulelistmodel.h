#pragma once

// The mail push rules of the page shown: a row per rule, numbered on from
// the page's first running number, with its mail strategy, the kind and
// names of its sources and whether it is in use. Names come from lookups the
// page fills from what it loaded (strategies, groups, persons); when they
// change, the rows show the new names. An id without a name shows an empty
// name between the commas.

#include "clientlib/widgets/zntablemodel.h"

#include <QtCore/QHash>

#include <memory>

#include <vector>

class ST_MSGAttendanceMailRules;

class MailRuleListModel : public ZNTableModel
{
    Q_OBJECT
public:
    explicit MailRuleListModel(QObject *parent = nullptr);
    ~MailRuleListModel() override;

    // Number, strategy, association, linked list, status and the row buttons.
    static QVector<ZNTableColumn> tableColumns();

    void setNames(const QHash<int, QString> &strategies, const QHash<int, QString> &groups,
                  const QHash<int, QString> &persons);
    // Replaces the rows; the first is numbered firstNumber.
    void setRules(const std::vector<ST_MSGAttendanceMailRules> &rules, int firstNumber);
    void clearRules();
    // The rule of a row's key (its id); null when the page holds none.
    const ST_MSGAttendanceMailRules *rule(int id) const;
    int ruleCount() const;

private:
    void rebuild();

    struct Private;
    std::unique_ptr<Private> d;
};
