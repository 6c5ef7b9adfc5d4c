// The store's lists: a page of ids and its count from the keys' indexes,
// counts grouped by a key, ids by tag.

#include "sim/store/simstoredb_p.h"

void SimStore::Private::dropKeptLists()
{
    for (auto it = counts.begin(); it != counts.end();) {
        if (it.key().contains(QLatin1String("temp.q_kept_")))
            it = counts.erase(it);
        else
            ++it;
    }
    QSqlQuery drop(db);
    for (const auto &kept : keptLists)
        drop.exec(QStringLiteral("DROP TABLE IF EXISTS ") + kept.second);
    keptLists.clear();
}

QString SimStore::Private::fillTemp(const char *kind, const QString &values,
                                    const std::function<void(QSqlQuery &)> &insertAll)
{
    // Temporary tables belong to this connection alone and never reach the file.
    QString name;
    if (transactionDepth == 0) {
        const auto kept = keptLists.find(values);
        if (kept != keptLists.end())
            return kept->second;
        if (keptLists.size() >= kMaxKeptLists)
            dropKeptLists();
        name = QStringLiteral("temp.q_kept_%1").arg(++keptListNames);
        keptLists.emplace(values, name);
    } else {
        // A transaction may yet roll the table back: it goes after the query.
        name = QStringLiteral("temp.q_%1_%2").arg(QLatin1String(kind)).arg(++tempLists);
    }
    // A list of numbers declares them so: "column IN (SELECT v FROM list)"
    // over an INTEGER column then reads the list's own index, where values
    // of no declared type are first copied into a new one on every run of
    // the statement (a kept count's lookup of one row copied its whole list).
    const QLatin1String type(qstrcmp(kind, "int") == 0 ? "INTEGER " : "");
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("CREATE TEMP TABLE %1 (v %2PRIMARY KEY) WITHOUT ROWID").arg(name.mid(5), type)))
        qWarning() << "sim store: cannot make a temporary list" << q.lastError().text();
    q.prepare(QStringLiteral("INSERT OR IGNORE INTO %1 (v) VALUES (?)").arg(name));
    insertAll(q);
    return name;
}

QString SimStore::Private::intList(const QString &column, const std::vector<qint64> &values)
{
    if (values.empty())
        return QStringLiteral(" AND 0");
    constexpr size_t kInline = 256;
    if (values.size() <= kInline) {
        // Numbers of our own making, never text of a request: written inline.
        QString in;
        in.reserve(int(values.size()) * 8);
        for (const qint64 v : values) {
            if (!in.isEmpty())
                in += QLatin1Char(',');
            in += QString::number(v);
        }
        return QStringLiteral(" AND %1 IN (%2)").arg(column, in);
    }
    QString key = QStringLiteral("int:");
    key.reserve(int(values.size()) * 8);
    for (const qint64 v : values)
        key += QString::number(v) + QLatin1Char(',');
    const QString table = fillTemp("int", key, [&](QSqlQuery &q) {
        for (const qint64 v : values) {
            q.bindValue(0, v);
            q.exec();
        }
    });
    return QStringLiteral(" AND %1 IN (SELECT v FROM %2)").arg(column, table);
}

QString SimStore::Private::textList(const QString &column, const std::vector<QString> &values, QVariantList &binds)
{
    if (values.empty())
        return QStringLiteral(" AND 0");
    constexpr size_t kInline = 256;
    if (values.size() <= kInline) {
        QString marks;
        for (const QString &v : values) {
            marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
            binds << v;
        }
        return QStringLiteral(" AND %1 IN (%2)").arg(column, marks);
    }
    QString key = QStringLiteral("text:");
    for (const QString &v : values)
        key += QString::number(v.size()) + QLatin1Char(':') + v;
    const QString table = fillTemp("text", key, [&](QSqlQuery &q) {
        for (const QString &v : values) {
            q.bindValue(0, v);
            q.exec();
        }
    });
    return QStringLiteral(" AND %1 IN (SELECT v FROM %2)").arg(column, table);
}

QString SimStore::Private::timeBounds(const SimRowQuery &query, bool numbers, bool texts, QVariantList &binds)
{
    // Times kept as text compare with the bounds' texts; those kept as
    // numbers with the numbers of the nearest plain times inside the bounds.
    QString numbered;
    QVariantList numberBinds;
    if (numbers) {
        const auto bound = [&](const QString &text, bool from) {
            if (text.isEmpty())
                return true;
            const std::optional<qint64> number = timeBoundNumber(text, from);
            if (!number)
                return false;
            numbered += QLatin1String(from ? " AND k.time >= ?" : " AND k.time <= ?");
            numberBinds << *number;
            return true;
        };
        if (!bound(query.timeFrom, true) || !bound(query.timeTo, false)) {
            numbered = QStringLiteral(" AND 0");
            numberBinds.clear();
        }
    }
    QString texted;
    QVariantList textBinds;
    if (texts || !numbers) {
        if (!query.timeFrom.isEmpty()) {
            texted += QStringLiteral(" AND k.time >= ?");
            textBinds << query.timeFrom;
        }
        if (!query.timeTo.isEmpty()) {
            texted += QStringLiteral(" AND k.time <= ?");
            textBinds << query.timeTo;
        }
    }
    if (!texts) {
        binds += numberBinds;
        return numbered;
    }
    if (!numbers) {
        binds += textBinds;
        return texted;
    }
    // Both kinds in one collection (a time of another form among plain
    // ones): each row by its own kind.
    binds += numberBinds;
    binds += textBinds;
    return QStringLiteral(" AND ((typeof(k.time) = 'integer'%1) OR (typeof(k.time) = 'text'%2))").arg(numbered, texted);
}

void SimStore::Private::filterOf(const SimRowQuery &query, QString &from, QString &where, QVariantList &binds)
{
    from = QStringLiteral("row_keys k");
    if (!query.joinCollection.isEmpty()) {
        from += QStringLiteral(" LEFT JOIN row_keys j ON j.collection = ? AND j.id = k.id");
        binds << query.joinCollection;
    }
    where = QStringLiteral("k.collection = ?");
    binds << query.collection;
    // True of every row of such a collection; it lets the time index, which
    // holds rows with a time alone, answer the list.
    const auto keyed = rowKeys.find(query.collection);
    if (keyed != rowKeys.end() && !keyed->second.untimed)
        where += QStringLiteral(" AND k.time IS NOT NULL");
    if (query.id) {
        where += QStringLiteral(" AND k.id = ?");
        binds << *query.id;
    }
    if (!query.timeFrom.isEmpty() || !query.timeTo.isEmpty())
        where += timeBounds(query, keyed == rowKeys.end() || keyed->second.numberTimes,
                            keyed == rowKeys.end() || keyed->second.textTimes, binds);
    if (query.types)
        where += intList(QStringLiteral("k.type"), *query.types);
    if (query.statuses)
        where += intList(QStringLiteral("k.status"), *query.statuses);
    if (query.statusNot)
        where += QStringLiteral(" AND (k.status IS NULL OR k.status <> %1)").arg(*query.statusNot);
    if (query.channels)
        where += textList(QStringLiteral("k.channel"), *query.channels, binds);
    if (query.libraries)
        where += intList(QStringLiteral("k.library"), *query.libraries);
    if (query.otherLibraries)
        where += intList(QStringLiteral("k.other_library"), *query.otherLibraries);
    if (query.scopes)
        where += intList(QStringLiteral("k.scope"), *query.scopes);
    if (!query.textContains.isEmpty()) {
        where += QStringLiteral(" AND instr(lower(k.text), lower(?)) > 0");
        binds << query.textContains;
    }
    if (!query.otherTextContains.isEmpty()) {
        where += QStringLiteral(" AND instr(lower(k.other_text), lower(?)) > 0");
        binds << query.otherTextContains;
    }
    if (query.flags)
        where += intList(QStringLiteral("k.flag"), *query.flags);
    if (query.tags) {
        // The collection's own tags from their table, the unique keys' from
        // memory (they ride in the keys).
        std::vector<QString> own;
        std::vector<qint64> ids;
        for (const QString &tag : *query.tags) {
            if (!isUniqueTag(tag)) {
                own.push_back(tag);
                continue;
            }
            if (const UniqueTags *mirror = uniqueTagsOf(query.collection)) {
                const auto found = mirror->ids.find(tag);
                if (found != mirror->ids.end())
                    ids.insert(ids.end(), found->second.begin(), found->second.end());
            }
        }
        QString tagged;
        if (!own.empty() || ids.empty()) {
            tagged = QStringLiteral("k.id IN (SELECT t.id FROM row_tags t WHERE t.collection = ?");
            binds << query.collection;
            tagged += textList(QStringLiteral("t.tag"), own, binds) + QLatin1Char(')');
        }
        if (!ids.empty()) {
            // " AND k.id IN (...)" without its " AND ".
            const QString byId = intList(QStringLiteral("k.id"), ids).mid(5);
            tagged = tagged.isEmpty() ? byId : tagged + QStringLiteral(" OR ") + byId;
        }
        where += QStringLiteral(" AND (") + tagged + QLatin1Char(')');
    }
    if (!query.joinCollection.isEmpty()) {
        if (query.joinLibraries)
            where += intList(QStringLiteral("j.library"), *query.joinLibraries);
        if (query.joinOtherLibraries)
            where += intList(QStringLiteral("j.other_library"), *query.joinOtherLibraries);
        if (query.joinStatus)
            where += QStringLiteral(" AND j.status = %1").arg(*query.joinStatus);
        if (query.joinStatusNot)
            where += QStringLiteral(" AND (j.status IS NULL OR j.status <> %1)").arg(*query.joinStatusNot);
    }
}

bool SimStore::Private::keyedFilter(const SimRowQuery &query, const char *what, QString &from, QString &where,
                                    QVariantList &binds)
{
    if (!open || !rowKeys.count(query.collection)) {
        qWarning() << "sim store:" << what << "of" << query.collection << "which has no keys";
        return false;
    }
    assertThread();
    filterOf(query, from, where, binds);
    return true;
}

bool SimStore::Private::run(QSqlQuery &q, const QString &sql, const QVariantList &binds)
{
    ++keyStatements;
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        qWarning() << "sim store: cannot prepare a query on the keys:" << q.lastError().text();
        return false;
    }
    for (const QVariant &v : binds)
        q.addBindValue(v);
    if (!q.exec()) {
        qWarning() << "sim store: query on the keys failed:" << q.lastError().text();
        return false;
    }
    return true;
}

void SimStore::Private::dropTemps()
{
    if (tempLists == 0)
        return;
    QSqlQuery drop(db);
    for (int n = tempLists; n > 0; --n) {
        drop.exec(QStringLiteral("DROP TABLE IF EXISTS temp.q_int_%1").arg(n));
        drop.exec(QStringLiteral("DROP TABLE IF EXISTS temp.q_text_%1").arg(n));
    }
    tempLists = 0;
}

bool SimStore::Private::readPage(const SimRowQuery &query, const QString &from, const QString &where,
                                 const QVariantList &binds, const QString &countKey, SimIdPage &page)
{
    // The list's order, newest first unless asked otherwise: a row's place
    // is its (time, id), so a page may be read from either end and hold
    // exactly the rows an offset from the start gives; from a neighbour's
    // edge only in a collection whose rows all have a time (a comparison
    // with no time has no answer).
    const bool timeDown = !query.oldestFirst;
    const bool idDown = !(query.oldestFirst || query.tiesOldestFirst);
    const qint64 offset = qint64(page.pageNo - 1) * page.pageSize;
    const int rows = int(std::min<qint64>(page.pageSize, page.totalCount - offset));
    const auto keyed = rowKeys.find(query.collection);
    const bool ordered = keyed != rowKeys.end() && !keyed->second.untimed;
    KeptCount *kept = nullptr;
    if (ordered && !countKey.isEmpty()) {
        const auto found = counts.find(countKey);
        if (found != counts.end())
            kept = &found.value();
    }
    const auto edgesOf = [&](int pageNo) -> const PageEdges * {
        if (!kept)
            return nullptr;
        const auto found =
                kept->edges.constFind(edgeKey(pageNo, page.pageSize, query.oldestFirst, query.tiesOldestFirst));
        return found == kept->edges.constEnd() ? nullptr : &found.value();
    };
    // Rows after (time, id) in the order of (down, idsDown): the time's
    // bound is the index's range, the rows of the edge's own time the only
    // ones tested one by one.
    QString keyset;
    QVariantList keysetBinds;
    const auto after = [&](bool down, bool idsDown, const QVariant &time, int id) {
        keyset = QStringLiteral(" AND k.time %1 ? AND (k.time %2 ? OR k.id %3 ?)")
                         .arg(QLatin1String(down ? "<=" : ">="), QLatin1String(down ? "<" : ">"),
                              QLatin1String(idsDown ? "<" : ">"));
        keysetBinds << time << time << id;
    };
    bool reversed = false;
    qint64 skip = offset;
    const PageEdges *previous = ordered ? edgesOf(page.pageNo - 1) : nullptr;
    const PageEdges *next = ordered && !previous ? edgesOf(page.pageNo + 1) : nullptr;
    if (previous) {
        after(timeDown, idDown, previous->lastTime, previous->lastId);
        skip = 0;
    } else if (next) {
        reversed = true;
        after(!timeDown, !idDown, next->firstTime, next->firstId);
        skip = 0;
    } else if (page.totalCount - offset - rows < offset) {
        // Nearer the end: counted from there, the rows read backwards (the
        // order reversed whole, rows without a time included, is the same
        // list from its other end).
        reversed = true;
        skip = page.totalCount - offset - rows;
    }
    // A page read forwards or before its neighbour is a whole page at most;
    // one counted from the end holds what the count leaves for it.
    const int limit = reversed && !next ? rows : page.pageSize;
    const bool down = reversed ? !timeDown : timeDown;
    const bool idsDown = reversed ? !idDown : idDown;
    // Where no row has a time (a face library's persons) the list is in
    // id order, the keys' own: ordered by the time too, SQLite sorted every
    // row of the list in a temporary tree for each page, through a filter's
    // index, rather than walk the keys in their order.
    const bool timeless = keyed != rowKeys.end() && !keyed->second.numberTimes && !keyed->second.textTimes;
    const QString order = timeless ? QString() : QStringLiteral("k.time %1, ").arg(QLatin1String(down ? "DESC" : "ASC"));
    const QString sql = QStringLiteral("SELECT k.id, k.time FROM %1 WHERE %2%3 ORDER BY %4k.id %5 LIMIT %6"
                                       " OFFSET %7")
                                .arg(from, where, keyset, order, QLatin1String(idsDown ? "DESC" : "ASC"))
                                .arg(limit)
                                .arg(skip);
    QSqlQuery q(db);
    if (!run(q, sql, binds + keysetBinds))
        return false;
    std::vector<QVariant> times;
    page.ids.reserve(size_t(limit));
    while (q.next()) {
        page.ids.push_back(q.value(0).toInt());
        if (kept)
            times.push_back(q.value(1));
    }
    if (reversed) {
        std::reverse(page.ids.begin(), page.ids.end());
        std::reverse(times.begin(), times.end());
    }
    if (kept && !page.ids.empty()) {
        if (kept->edges.size() >= kMaxEdges)
            kept->edges.clear();
        kept->edges.insert(edgeKey(page.pageNo, page.pageSize, query.oldestFirst, query.tiesOldestFirst),
                           PageEdges{times.front(), page.ids.front(), times.back(), page.ids.back()});
    }
    return true;
}

SimIdPage SimStore::queryPage(const SimRowQuery &query)
{
    SimIdPage page;
    page.pageNo = qMax(query.pageNo, 1);
    if (!d->open || !d->rowKeys.count(query.collection)) {
        qWarning() << "sim store: paged query on" << query.collection << "which has no keys";
        page.ok = false;
        return page;
    }
    d->assertThread();
    QVariantList binds;
    QString from;
    QString where;
    d->filterOf(query, from, where, binds);
    const auto run = [&](QSqlQuery &q, const QString &sql) { return d->run(q, sql, binds); };
    // Conditions naming a temporary list made inside a transaction are not
    // kept (its name is reused), nor are those counted inside one, which
    // may yet roll back. A long list asked outside one is a table named by
    // its values (fillTemp): the next page names it again.
    QString countKey;
    if (d->tempLists == 0 && d->transactionDepth == 0) {
        countKey = from + QLatin1Char('\x1f') + where;
        for (const QVariant &v : binds)
            countKey += QLatin1Char('\x1f') + QString::number(v.type()) + QLatin1Char(':') + v.toString();
    }
    const auto known = countKey.isEmpty() ? d->counts.constEnd() : d->counts.constFind(countKey);
    if (known != d->counts.constEnd()) {
        page.totalCount = known->total;
    } else {
        QSqlQuery q(d->db);
        if (!run(q, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(from, where)) || !q.next()) {
            page.ok = false;
        } else {
            page.totalCount = q.value(0).toInt();
            if (!countKey.isEmpty()) {
                if (d->counts.size() >= Private::kMaxCounts)
                    d->clearCounts();
                Private::KeptCount kept{page.totalCount, query.collection, query.joinCollection, {}, {}, {}, {}};
                // A tag's ids are read from memory into the conditions: a
                // row written later would not be among them.
                if (!query.tags) {
                    kept.holdsSql = QStringLiteral("SELECT 1 FROM %1 WHERE %2 AND k.id = ? LIMIT 1").arg(from, where);
                    kept.holdsBinds = binds;
                }
                d->counts.insert(countKey, kept);
            }
        }
    }
    page.pageSize = query.pageSize > 0 ? query.pageSize : page.totalCount;
    if (page.ok && page.totalCount > 0) {
        page.pageCount = int((qint64(page.totalCount) + page.pageSize - 1) / page.pageSize);
        if (page.pageNo <= page.pageCount)
            page.ok = d->readPage(query, from, where, binds, countKey, page);
    }
    d->dropTemps();
    return page;
}

std::vector<int> SimStore::idsByLibrary(const SimRowQuery &query)
{
    std::vector<int> ids;
    QVariantList binds;
    QString from;
    QString where;
    if (!query.libraries || !d->keyedFilter(query, "rows by library", from, where, binds))
        return ids;
    // Ordered by the library first, the libraries' index answers in one walk
    // of each library's range; in the list's time order the planner would
    // rather walk the time index through every row of the range.
    const QString sql = QStringLiteral("SELECT k.id FROM %1 WHERE %2 ORDER BY k.library, k.time %3, k.id %4")
                                .arg(from, where, QLatin1String(query.oldestFirst ? "ASC" : "DESC"),
                                     QLatin1String(query.oldestFirst || query.tiesOldestFirst ? "ASC" : "DESC"));
    QSqlQuery q(d->db);
    if (d->run(q, sql, binds)) {
        while (q.next())
            ids.push_back(q.value(0).toInt());
    }
    q.finish();
    d->dropTemps();
    return ids;
}

std::vector<SimRowCount> SimStore::countRows(const SimRowQuery &query, const SimRowGrouping &by)
{
    std::vector<SimRowCount> out;
    QVariantList binds;
    QString from;
    QString where;
    if (!d->keyedFilter(query, "counts", from, where, binds))
        return out;
    // Grouped in SQLite over the indexed keys: the rows are never read.
    const int prefix = qBound(0, by.timePrefix, 19);
    QStringList columns;
    QStringList groups;
    const auto column = [&](bool grouped, const QString &expression, const QString &none) {
        columns << (grouped ? expression : none);
        if (grouped)
            groups << expression;
    };
    const auto keyed = d->rowKeys.find(query.collection);
    const bool numbers = keyed->second.numberTimes;
    const bool texts = keyed->second.textTimes;
    QString timeGroup = QStringLiteral("substr(k.time, 1, %1)").arg(prefix);
    if (numbers && prefix > 0) {
        // A time kept as a number groups by its digits within the prefix
        // and its form, up to the shortest form that fills the prefix (a
        // shorter time's text is shorter than the prefix, a group of its own).
        int digits = 0;
        for (int i = 0; i < prefix; ++i)
            digits += kTimeForm[i] == '0' ? 1 : 0;
        qint64 unit = 4;
        for (int i = digits; i < 14; ++i)
            unit *= 10;
        const int form = prefix <= 10 ? 0 : (prefix - 10 + 2) / 3;
        timeGroup = QStringLiteral("CASE WHEN typeof(k.time) = 'integer' THEN k.time / %1 * %1 + min(k.time % 4, %2)"
                                   " ELSE %3 END")
                            .arg(unit)
                            .arg(form)
                            .arg(timeGroup);
    }
    column(prefix > 0, timeGroup, QStringLiteral("''"));
    column(by.type, QStringLiteral("k.type"), QStringLiteral("0"));
    column(by.scope, QStringLiteral("k.scope"), QStringLiteral("0"));
    column(by.channel, QStringLiteral("k.channel"), QStringLiteral("''"));
    column(by.flag, QStringLiteral("k.flag"), QStringLiteral("0"));
    column(by.status, QStringLiteral("k.status"), QStringLiteral("0"));
    column(by.library, QStringLiteral("k.library"), QStringLiteral("0"));
    QString sql = QStringLiteral("SELECT %1, COUNT(*) FROM %2 WHERE %3")
                          .arg(columns.join(QStringLiteral(", ")), from, where);
    if (!groups.isEmpty())
        sql += QStringLiteral(" GROUP BY ") + groups.join(QStringLiteral(", "));
    QSqlQuery q(d->db);
    if (d->run(q, sql, binds)) {
        while (q.next()) {
            SimRowCount c;
            const QVariant time = q.value(0);
            c.time = time.type() == QVariant::LongLong || time.type() == QVariant::Int
                             ? timeText(time.toLongLong()).left(prefix)
                             : time.toString();
            c.type = q.value(1).toLongLong();
            c.scope = q.value(2).toLongLong();
            c.channel = q.value(3).toString();
            c.flag = q.value(4).toLongLong();
            c.status = q.value(5).toLongLong();
            c.library = q.value(6).toLongLong();
            c.count = q.value(7).toLongLong();
            if (c.count > 0) // the one row of a count without groups may be empty
                out.push_back(std::move(c));
        }
    }
    q.finish();
    d->dropTemps();
    if (numbers && texts && prefix > 0) {
        // A group of numbered times and one of texts may show the same text.
        std::map<std::tuple<QString, qint64, qint64, QString, qint64, qint64, qint64>, size_t> seen;
        std::vector<SimRowCount> merged;
        for (SimRowCount &c : out) {
            const auto key = std::make_tuple(c.time, c.type, c.scope, c.channel, c.flag, c.status, c.library);
            const auto found = seen.find(key);
            if (found != seen.end()) {
                merged[found->second].count += c.count;
            } else {
                seen.emplace(key, merged.size());
                merged.push_back(std::move(c));
            }
        }
        out = std::move(merged);
    }
    return out;
}

std::vector<int> SimStore::idsTagged(const QString &collection, const QString &tag, int limit)
{
    std::vector<int> ids;
    if (!d->open)
        return ids;
    d->assertThread();
    if (Private::isUniqueTag(tag)) {
        if (const Private::UniqueTags *mirror = d->uniqueTagsOf(collection)) {
            const auto found = mirror->ids.find(tag);
            if (found != mirror->ids.end()) {
                for (const int id : found->second) {
                    if (limit > 0 && int(ids.size()) >= limit)
                        break;
                    ids.push_back(id);
                }
            }
            return ids;
        }
    }
    QSqlQuery q(d->db);
    q.setForwardOnly(true);
    QString sql = QStringLiteral("SELECT id FROM row_tags WHERE collection = ? AND tag = ? ORDER BY id");
    if (limit > 0)
        sql += QStringLiteral(" LIMIT %1").arg(limit);
    if (!d->run(q, sql, {collection, tag}))
        return ids;
    while (q.next())
        ids.push_back(q.value(0).toInt());
    return ids;
}

std::map<QString, int> SimStore::firstIdsTagged(const QString &collection, const std::vector<QString> &tags)
{
    std::map<QString, int> found;
    if (!d->open || tags.empty())
        return found;
    d->assertThread();
    if (std::all_of(tags.begin(), tags.end(), Private::isUniqueTag)) {
        if (const Private::UniqueTags *mirror = d->uniqueTagsOf(collection)) {
            for (const QString &tag : tags) {
                const auto it = mirror->ids.find(tag);
                if (it != mirror->ids.end() && !it->second.empty())
                    found.emplace(tag, *it->second.begin());
            }
            return found;
        }
    }
    // Within SQLite's bound on a statement's parameters.
    constexpr size_t kChunk = 500;
    for (size_t from = 0; from < tags.size(); from += kChunk) {
        const size_t n = std::min(kChunk, tags.size() - from);
        const QString sql = tagsGroupedQuery(QStringLiteral("MIN(id)"), n);
        const QVariantList binds = tagsGroupedBinds(collection, tags, from, n);
        QSqlQuery q(d->db);
        q.setForwardOnly(true);
        if (!d->run(q, sql, binds))
            return found;
        while (q.next())
            found.emplace(q.value(0).toString(), q.value(1).toInt());
    }
    return found;
}

std::map<QString, qint64> SimStore::countTagged(const QString &collection, const std::vector<QString> &tags)
{
    std::map<QString, qint64> counts;
    if (!d->open || tags.empty())
        return counts;
    d->assertThread();
    // The unique keys' from memory, the others from their index.
    std::vector<QString> own;
    own.reserve(tags.size());
    for (const QString &tag : tags) {
        if (!Private::isUniqueTag(tag)) {
            own.push_back(tag);
        } else if (const Private::UniqueTags *mirror = d->uniqueTagsOf(collection)) {
            const auto it = mirror->ids.find(tag);
            if (it != mirror->ids.end() && !it->second.empty())
                counts[tag] = qint64(it->second.size());
        }
    }
    // Within SQLite's bound on a statement's parameters.
    constexpr size_t kChunk = 500;
    for (size_t from = 0; from < own.size(); from += kChunk) {
        const size_t n = std::min(kChunk, own.size() - from);
        const QString sql = tagsGroupedQuery(QStringLiteral("COUNT(*)"), n);
        const QVariantList binds = tagsGroupedBinds(collection, own, from, n);
        QSqlQuery q(d->db);
        q.setForwardOnly(true);
        if (!d->run(q, sql, binds))
            return counts;
        while (q.next())
            counts[q.value(0).toString()] += q.value(1).toLongLong();
    }
    return counts;
}

void SimStoreRows::readRows(const QString &collection, const std::function<void(int, const QByteArray &)> &visit)
{
    if (!d->open)
        return;
    d->assertThread();
    QSqlQuery &q = *d->readRows;
    q.bindValue(0, collection);
    if (!q.exec()) {
        qWarning() << "sim store: cannot read" << collection << q.lastError().text();
        return;
    }
    while (q.next())
        visit(q.value(0).toInt(), q.value(1).toByteArray());
    q.finish(); // ends the read so the next write is not held back by it
}
