/*
 * Keeps one page of mail push rules together with three id-to-name lookups and turns both into
 * table rows. setNames, setRules and clearRules each store their part and then call rebuild, which
 * makes the whole set of rows anew, so names and rules may arrive in either order. rule() leads
 * from a row's key back to the stored record.
 */
#include "attendance/models/mailrulelistmodel.h"

#include "clientlib/i18n/applanguagetr.h"
#include "message/attendancemessages.h"

#include <QtCore/QStringList>

struct MailRuleListModel::Private
{
    std::vector<ST_MSGAttendanceMailRules> rules;
    int firstNumber = 1;
    QHash<int, QString> strategies;
    QHash<int, QString> groups;
    QHash<int, QString> persons;
};

MailRuleListModel::MailRuleListModel(QObject *parent) : ZNTableModel(parent), d(std::make_unique<Private>())
{
}

MailRuleListModel::~MailRuleListModel() = default;

QVector<ZNTableColumn> MailRuleListModel::tableColumns()
{
    const auto tr = [](const char *key) { return AppLanguageTr::translate(key); };
    return {{tr("TK_Id"), 0.1, ZNCompareNumber},       {tr("TK_MailPolicy"), 0.1, ZNCompareText},
            {tr("TK_AssociationTypes"), 0.1, ZNCompareText}, {tr("TK_LinkedList"), 0.5, ZNCompareText},
            {tr("TK_PushStatus"), 0.1, ZNCompareText},   {tr("TK_Operation"), 0.1, ZNCompareText}};
}

void MailRuleListModel::setNames(const QHash<int, QString> &strategies, const QHash<int, QString> &groups,
                                 const QHash<int, QString> &persons)
{
    d->strategies = strategies;
    d->groups = groups;
    d->persons = persons;
    rebuild();
}

void MailRuleListModel::setRules(const std::vector<ST_MSGAttendanceMailRules> &rules, int firstNumber)
{
    d->rules = rules;
    d->firstNumber = firstNumber;
    rebuild();
}

void MailRuleListModel::clearRules()
{
    // Names and first number stay, so the next setRules needs no new lookups.
    d->rules.clear();
    rebuild();
}

const ST_MSGAttendanceMailRules *MailRuleListModel::rule(int id) const
{
    for (const ST_MSGAttendanceMailRules &r : d->rules) {
        // The pointer leads into the stored vector and is stale after the next setRules or
        // clearRules; copy the rule to keep it longer.
        if (r.get_objTelvarAttendanceMail().get_id() == id)
            return &r;
    }
    return nullptr;
}

int MailRuleListModel::ruleCount() const
{
    return int(d->rules.size());
}

void MailRuleListModel::rebuild()
{
    QVector<ZNTableRow> rows;
    rows.reserve(int(d->rules.size()));
    int number = d->firstNumber;
    for (const ST_MSGAttendanceMailRules &r : d->rules) {
        const TelvarAttendanceMail &mail = r.get_objTelvarAttendanceMail();
        // Type 1 means the source ids are groups; other values are read as persons. The lookups
        // are kept apart because a group and a person may share a number.
        const bool groups = mail.get_association_type() == 1;
        QStringList names;
        for (const int id : r.get_sourceIDList())
            names << (groups ? d->groups : d->persons).value(id);
        // Six cells to match tableColumns; the last stays without text for the row buttons.
        ZNTableRow row(6);
        row[0].isKey = true;
        row[0].text = QString::number(number++);
        // The key is the rule's id, not the running number, so it can be passed to rule() whatever
        // page is shown.
        row[0].key = QString::number(mail.get_id());
        row[1].text = d->strategies.value(mail.get_mail_strategy_id());
        row[2].text = AppLanguageTr::translate(groups ? "TK_AttendanceGroup" : "TK_AttendancePernson");
        row[3].text = names.join(QLatin1Char(','));
        // An enable value of 1 gives the not-in-use text, other values the enabled one.
        row[4].text = AppLanguageTr::translate(mail.get_enable() == 1 ? "TK_NoUse" : "TK_Enable");
        rows << row;
    }
    setRows(rows);
}
