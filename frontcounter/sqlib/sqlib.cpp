/*
 * Builds MySQL statements as text, runs them over an ODBC connection and keeps select results as
 * local cursors. Every statement goes through kavsqlexec, which connects when needed, stores the
 * rows under an alias in `cursors`, and closes the connection again unless told to keep it. The
 * open and count methods compose a select and then look for its alias; the save methods turn a
 * cursor's current row into an insert or update through gensql_addupdate. The connection state is
 * shared through SsDsn::hdl, above 0 while open. An empty error text means success throughout.
 */
#include "sqlib/sqlib.h"

#include "base/decimal.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QUuid>

namespace orl::sqlib {

// Keeps one saved set of server, database, user and password, so a second push overwrites the
// first. The port and hdl are not part of it.
bool SsDsn::push() {
    svr_ = svr, db_ = db, uid_ = uid, pwd_ = pwd;
    return true;
}

// Puts the saved settings back without touching hdl: a connection already open goes on as it is,
// and the restored values count from the next connect().
void SsDsn::pop() {
    svr = svr_, db = db_, uid = uid_, pwd = pwd_;
}

// A value holding ; or a brace would break the key=value list, so it goes in braces with each
// closing brace doubled: p}w; becomes {p}}w;}. Other values pass unchanged.
static QString odbcValue(const QString& v) {
    if (!v.contains(QLatin1Char(';')) && !v.contains(QLatin1Char('{')) && !v.contains(QLatin1Char('}')))
        return v;
    return QLatin1Char('{') + QString(v).replace(QLatin1String("}"), QLatin1String("}}")) + QLatin1Char('}');
}

QString connectionText(const SsDsn& ss) {
    QString text = QStringLiteral("DRIVER=MySql ODBC 3.51 Driver;") + QStringLiteral("SERVER=") + odbcValue(ss.svr) +
                   QStringLiteral(";") + QStringLiteral("DATABASE=") + odbcValue(ss.db) + QStringLiteral(";") +
                   QStringLiteral("UID=") + odbcValue(ss.uid) + QStringLiteral(";") + QStringLiteral("PWD=") +
                   odbcValue(ss.pwd);
    // Port 0 leaves the PORT key out altogether, so the driver picks its own.
    if (ss.port > 0)
        text += QStringLiteral(";PORT=%1").arg(ss.port);
    return text;
}

// Built once at the first call and returned by reference, since tran_mysql asks for it for each
// character of a text.
const QString& markedCharacters() {
    static const QString marked =
        QStringLiteral(
            "么娉稞擺功珮鈾黠吒豹暝孀吭崤蓋髏沔淚墦躡坼許穀歿廄閱俞琵璞枯跚餐苒愧縷泜揉育魯琍慝鸛尚逖罵坑悴誡疊帆") +
        QStringLiteral("院漏辮咽稅糕洱閏嚐迢會舉弋徑腮甕四砝頌牘");
    return marked;
}

// Copies the text and puts a backslash and two tildes after each marked character. The server
// reads an escaped tilde as a plain one; unmarked() takes the markers out again when sqlopen reads
// rows back.
QString tran_mysql(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        out += c;
        if (markedCharacters().contains(c))
            out += QStringLiteral("\\~~");
    }
    return out;
}

// Undoes tran_mysql on text that was read. The form with the backslash is removed before the bare
// pair of tildes.
static QString unmarked(QString text) {
    return text.remove(QStringLiteral("\\~")).remove(QStringLiteral("~~"));
}

// Both offsets are the same, so convert_tz hands the value back unshifted. The text must already
// be in year-month-day form, as quote() makes it.
static QString dateLiteral(const QString& text) {
    return QStringLiteral("convert_tz('") + text + QStringLiteral("','+00:00','+00:00')");
}

// Picks the literal by the variant's own type, not by its content: a number held in a string is
// still written as quoted text.
QString quote(const QVariant& value, int decimals) {
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        // An invalid date still has to give a valid literal, so the year 1 stands in for it.
        return dateLiteral(d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QStringLiteral("0001-01-01"));
    }
    case QMetaType::QDateTime: {
        const QDateTime t = value.toDateTime();
        return dateLiteral(t.isValid() ? t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                       : QStringLiteral("0001-01-01 00:00:00"));
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float: {
        // Numbers are parsed from their text into a Decimal and rounded there, so the digits
        // written are those of decimal arithmetic. Text that doesn't parse falls back to a default
        // Decimal.
        const auto d = Decimal::parse(value.toString().trimmed());
        const Decimal n = d.value_or(Decimal());
        return decimals > 0 ? n.rounded(decimals).toString(decimals).trimmed() : n.rounded(0).toString(0).trimmed();
    }
    default:
        break;
    }
    // The order matters: quotes first, then backslashes, and the markers last, because they bring
    // a backslash of their own that must not be doubled. For example, a"b\c comes out as
    // "a''b\\c".
    QString t = value.toString().trimmed();
    t.replace(QLatin1String("\""), QLatin1String("''"));
    t.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    return QLatin1Char('"') + tran_mysql(t) + QLatin1Char('"');
}

// Takes what follows the last dot, so both goods.code and shop.goods.code give code; a name
// without a dot comes back unchanged.
QString columnname(const QString& text) {
    const int dot = text.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? text : text.mid(dot + 1);
}

// Removes a single comma at most. Lists built with a comma after each item, as in
// gensql_addupdate, are closed with it; an empty list stays empty.
QString noTrailingComma(const QString& text) {
    return text.endsWith(QLatin1Char(',')) ? text.chopped(1) : text;
}

// Counting from 1 lets callers use the result as a yes or no, as gendeclare does.
int findfld(const QStringList& fields, const QString& name) {
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].compare(name, Qt::CaseInsensitive) == 0)
            return i + 1;
    return 0;
}

// Customer and goods are given by code, while the view is keyed by their unicode values, so two
// subselects look these up on the server.
QString gensql_sprice(const QString& origin, const QString& customerCode, const QString& goodsCode) {
    return QStringLiteral("select unit_price from goods_sprice_view where origin=") + quote(origin) +
           QStringLiteral(" and origin_unicode=(select unicode from customer where code=") + quote(customerCode) +
           QStringLiteral(") and goods_unicode=(select unicode from goods where code=") + quote(goodsCode) +
           QStringLiteral(")");
}

// The random part of the name gives each Library its own Qt connection, so two of them alive
// together don't replace each other's. The SsDsn is held by reference and must outlive the object.
Library::Library(SsDsn& ss, Voice voice, QString lang)
    : connectionName_(QStringLiteral("sqlib-") + QUuid::createUuid().toString(QUuid::Id128))
    , ss_(ss)
    , voice_(std::move(voice))
    , lang_(std::move(lang)) {}

Library::~Library() {
    // Closing comes first, and inside disconnect() the QSqlDatabase handle goes out of scope: Qt
    // wants no handle left when a connection is removed.
    disconnect();
    QSqlDatabase::removeDatabase(connectionName_);
}

// The native code is padded to five places and followed by a colon, so code 7 gives four spaces
// and then 7:. The result therefore holds at least the colon and is never empty, which lets
// callers take an empty string as success.
static QString errorText(const QSqlError& e) {
    return e.nativeErrorCode().rightJustified(5, QLatin1Char(' ')) + QLatin1Char(':') +
           (e.driverText().isEmpty() ? e.databaseText() : e.driverText() + QLatin1Char(' ') + e.databaseText());
}

// The Qt connection is registered once and then reused. Its settings are written anew before each
// open, so a change made to SsDsn, by pop() for instance, takes effect at the next connect.
bool Library::connect() {
    QSqlDatabase db = QSqlDatabase::contains(connectionName_)
                          ? QSqlDatabase::database(connectionName_, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QODBC"), connectionName_);
    db.setDatabaseName(connectionText(ss_));
    db.setConnectOptions(QStringLiteral("SQL_ATTR_PACKET_SIZE=8192"));
    if (!db.open())
        return false;
    ss_.hdl = 1;
    return true;
}

void Library::disconnect() {
    if (QSqlDatabase::contains(connectionName_)) {
        QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
        db.close();
    }
    // Only an open connection turns to -999; one never opened keeps its 0. Both count as closed,
    // since the tests elsewhere ask for hdl above 0.
    if (ss_.hdl > 0)
        ss_.hdl = -999;
}

// Runs one statement and returns its error text, empty on success. A select replaces the cursor of
// the given name; a failed statement leaves an older cursor there as it was, so a caller that
// judges by the cursor's presence has to erase it beforehand. An empty statement only opens the
// connection, or closes it when `keep` is false.
QString Library::kavsqlexec(const QString& statement, const QString& cursor, bool keep) {
    const QString name =
        cursor.isEmpty() ? QStringLiteral("sql_") + QUuid::createUuid().toString(QUuid::Id128) : cursor;
    if (voice_.status)
        voice_.status(lang_ == QLatin1String("C") ? QStringLiteral("從伺服器讀取資料中...")
                                                  : QStringLiteral("Pulling Data ..."));
    QString error;
    if (ss_.hdl <= 0 && !connect())
        error = errorText(QSqlDatabase::database(connectionName_, false).lastError());
    // Asked again because connect() above may just have raised hdl; after a failed connect the
    // statement is skipped and the connect error is returned.
    if (ss_.hdl > 0) {
        if (!statement.isEmpty()) {
            QSqlQuery q(QSqlDatabase::database(connectionName_, false));
            // The rows are read once from first to last and copied into the cursor, so the driver
            // needn't buffer them for moving back.
            q.setForwardOnly(true);
            if (!q.exec(statement)) {
                error = errorText(q.lastError());
            } else if (q.isSelect()) {
                Cursor c;
                // The columns are taken before any row is fetched, so a select without rows still
                // gives a cursor that knows its fields. sqlopenblank relies on this.
                c.fields = q.record();
                while (q.next())
                    c.rows.push_back(q.record());
                cursors[name] = std::move(c);
            }
        }
        // By now the query object is gone with its block, so the connection is closed with no
        // statement still active on it.
        if (!keep)
            disconnect();
    }
    if (keep && ss_.hdl <= 0 && voice_.errMsg)
        voice_.errMsg(QStringLiteral("Unable to maintain SQL connection!"), {});
    // Without a cursor name the caller wants no rows, so whatever was stored under the generated
    // name is dropped.
    if (cursor.isEmpty())
        cursors.erase(name);
    if (voice_.status)
        voice_.status({});
    return error;
}

// Fetches a table's columns and no rows, for a blank cursor to fill. The old cursor is erased
// first, so finding the alias afterwards proves that the read worked.
bool Library::sqlopenblank(const QString& table, const QString& alias) {
    const QString a = alias.isEmpty() ? table : alias;
    cursors.erase(a);
    const QString error = kavsqlexec(QStringLiteral("select * from ") + table + QStringLiteral(" limit 0,0"), a);
    if (!cursors.count(a)) {
        if (voice_.errMsg)
            voice_.errMsg(QStringLiteral("errmsg.error_reading_sql_table"), error);
        return false;
    }
    return true;
}

// Adds search, filter, order and page to a table name or a ready select. Table goods, order name,
// keyword tea, page 1 and page size 20 give: select * from goods where (name like "%tea%") order
// by name limit 20, 20. The keyword is looked for in the order column, so it needs an order.
bool Library::sqlopen(const QString& tableOrSelect, const QString& alias, const QString& order, const QString& keyword,
                      const QString& filter, int page, int pageSize, bool keep) {
    QString sql = tableOrSelect.trimmed().startsWith(QLatin1String("select"), Qt::CaseInsensitive)
                      ? tableOrSelect
                      : QStringLiteral("select * from ") + tableOrSelect;
    if (!keyword.trimmed().isEmpty())
        sql += QStringLiteral(" where (") + order + QStringLiteral(" like ") +
               quote(QStringLiteral("%") + keyword.trimmed() + QStringLiteral("%")) + QStringLiteral(")");
    // The first condition brings the where; a filter after a keyword search is joined with and.
    if (!filter.isEmpty())
        sql += (keyword.trimmed().isEmpty() ? QStringLiteral(" where ") : QStringLiteral(" and ")) + filter;
    // A leading minus asks for descending order and is cut off before the column name.
    if (!order.isEmpty())
        sql += order.startsWith(QLatin1Char('-'))
                   ? QStringLiteral(" order by ") + order.mid(1) + QStringLiteral(" desc ")
                   : QStringLiteral(" order by ") + order;
    // Pages count from 0, and page size 0 means no limit at all. The product is taken in 64 bits
    // so that a high page number can't overflow an int.
    if (pageSize > 0)
        sql += QStringLiteral(" limit %1, %2").arg(qint64(page) * pageSize).arg(pageSize);
    cursors.erase(alias);
    const QString error = kavsqlexec(sql, alias, keep);
    auto it = cursors.find(alias);
    if (it == cursors.end()) {
        if (voice_.errMsg)
            voice_.errMsg(QStringLiteral("errmsg.error_reading_sql_table"), error);
        return false;
    }
    // Text fields lose the markers that tran_mysql put in when they were saved. Nulls are skipped
    // and so stay null.
    for (QSqlRecord& r : it->second.rows)
        for (int i = 0; i < r.count(); ++i)
            if (r.field(i).metaType().id() == QMetaType::QString && !r.isNull(i))
                r.setValue(i, unmarked(r.value(i).toString()));
    it->second.current = 0;
    return true;
}

// An empty filter leaves out the where, and the statement then deletes all rows of the table.
bool Library::sqldel(const QString& table, const QString& filter) {
    QString sql = QStringLiteral("delete from ") + table;
    if (!filter.isEmpty())
        sql += QStringLiteral(" where ") + filter;
    const QString error = kavsqlexec(sql);
    if (!error.isEmpty()) {
        if (voice_.errMsg)
            voice_.errMsg(QStringLiteral("errmsg.error_reading_sql_table"), error);
        return false;
    }
    return true;
}

// Writes the cursor's current row as a statement: 1 or -1 gives an insert, 2 an update by unicode.
// An unknown alias, no current row or another operation gives an empty string, which callers must
// check. A row with code A1 and a null whole number qty becomes: insert into t (code,qty ) values
// ( "A1",0 ).
QString Library::gensql_addupdate(int operation, const QString& alias, const QString& table) const {
    auto it = cursors.find(alias);
    if (it == cursors.end() || !it->second.row())
        return {};
    const QString target = table.isEmpty() ? alias : table;
    QString start;
    if (operation == 1 || operation == -1)
        start = QStringLiteral("insert into ") + target + QStringLiteral(" (");
    else if (operation == 2)
        start = QStringLiteral("update ") + target + QStringLiteral(" set ");
    else
        return {};
    const QSqlRecord& row = *it->second.row();
    QString names, values, sets;
    for (int i = 0; i < row.count(); ++i) {
        const QSqlField f = row.field(i);
        const QString name = f.name().toLower();
        // An update finds its row by unicode, so that column belongs in the where and not among
        // the values set; timestamp_column is left alone as well.
        if (operation == 2 && (name == QLatin1String("unicode") || name == QLatin1String("timestamp_column")))
            continue;
        const int type = f.metaType().id();
        const bool dated = type == QMetaType::QDate || type == QMetaType::QDateTime;
        QVariant v = row.value(i);
        if (dated && (v.isNull() || !v.isValid()))
            continue; // a null date or time is left out
        // Nulls never reach the statement: an empty text or byte column is written as "", any
        // other empty column as 0.
        if (!dated && (v.isNull() || v.toString().isEmpty()))
            v = type == QMetaType::QString || type == QMetaType::QByteArray ? QVariant(QString()) : QVariant(0);
        // The field's own precision decides how many decimals quote() writes; an unknown or
        // negative one gives whole numbers.
        const QString value = quote(v, f.precision() > 0 ? f.precision() : 0);
        names += name + QLatin1Char(',');
        values += value + QLatin1Char(',');
        if (name != QLatin1String("unicode"))
            sets += name + QLatin1Char('=') + value + QLatin1Char(',');
    }
    if (operation == 2) {
        const int k = row.indexOf(QStringLiteral("unicode"));
        return start + noTrailingComma(sets) + QStringLiteral(" where unicode=") +
               quote(k >= 0 ? row.value(k) : QVariant(QString()));
    }
    return start + noTrailingComma(names) + QStringLiteral(" ) values ( ") + noTrailingComma(values) +
           QStringLiteral(" )");
}

// Inserts the cursor's rows one after another over one kept connection. A row that fails rings the
// bell and is reported, and the loop goes on with the next; the return value doesn't tell of it.
bool Library::sqladd(const QString& alias, const QString& table) {
    auto it = cursors.find(alias);
    if (it != cursors.end()) {
        for (int r = 0; r < int(it->second.rows.size()); ++r) {
            // gensql_addupdate reads the current row, so the cursor is moved along with the loop
            // and ends on its last row.
            it->second.current = r;
            if (!kavsqlexec(gensql_addupdate(1, alias, table), QStringLiteral("sqladd"), true).isEmpty()) {
                if (voice_.bell)
                    voice_.bell();
                if (voice_.errMsg)
                    voice_.errMsg(QStringLiteral("errmsg.save_failed"), {});
            }
        }
    }
    // An empty statement without `keep` does nothing but close the connection that the inserts
    // held open.
    kavsqlexec({});
    return true;
}

bool Library::sqlupdate(const QString& alias, const QString& table, const QString& filter) {
    const QString target = table.isEmpty() ? alias : table;
    // The transaction needs an open connection, so it is made here and not left to the first
    // kavsqlexec.
    if (ss_.hdl <= 0 && !connect()) {
        if (voice_.errMsg)
            voice_.errMsg(QStringLiteral("errmsg.error_reading_sql_table"),
                          errorText(QSqlDatabase::database(connectionName_, false).lastError()));
        return false;
    }
    QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
    // Every failure from here on leaves this way. The rollback has to come before disconnect(),
    // while the connection that owns the transaction is still open.
    auto fail = [&](const QString& key, const QString& error) {
        db.rollback();
        disconnect();
        if (voice_.bell)
            voice_.bell();
        if (voice_.errMsg)
            voice_.errMsg(key, error);
        return false;
    };
    if (!db.transaction())
        return fail(QStringLiteral("errmsg.save_failed"), errorText(db.lastError()));
    // This call and the inserts pass `keep`, because closing the connection between them would end
    // the transaction. With an empty filter the delete takes every row of the target.
    QString error = kavsqlexec(QStringLiteral("delete from ") + target +
                                   (filter.isEmpty() ? QString() : QStringLiteral(" where ") + filter),
                               QStringLiteral("sqlupdate"), true);
    if (!error.isEmpty())
        return fail(QStringLiteral("errmsg.error_reading_sql_table"), error);
    auto it = cursors.find(alias);
    if (it != cursors.end()) {
        for (int r = 0; r < int(it->second.rows.size()); ++r) {
            it->second.current = r;
            error = kavsqlexec(gensql_addupdate(1, alias, target), QStringLiteral("sqlupdate"), true);
            if (!error.isEmpty())
                return fail(QStringLiteral("errmsg.save_failed"), {});
        }
    }
    if (!db.commit())
        return fail(QStringLiteral("errmsg.save_failed"), errorText(db.lastError()));
    disconnect();
    return true;
}

// Saves the current row alone and leaves the connection open for the next one. A statement that
// couldn't be built counts as a failed save, just like one the server refused.
bool Library::sqlupdaterecord(int operation, const QString& alias, const QString& table) {
    const QString sql = gensql_addupdate(operation == -1 ? 1 : operation, alias, table);
    if (sql.isEmpty() || !kavsqlexec(sql, QStringLiteral("sqlupdaterecord"), true).isEmpty()) {
        if (voice_.bell)
            voice_.bell();
        if (voice_.errMsg)
            voice_.errMsg(QStringLiteral("errmsg.save_failed"), {});
        return false;
    }
    return true;
}

bool Library::sqlreload(Database& local, const QString& table, const QString& parentKey, const QString& order) {
    const QStringList columns = local.columns(table);
    if (columns.isEmpty())
        return false; // not a table of the local database
    QString sql =
        QStringLiteral("select * from ") + table + QStringLiteral(" where parent_unicode=") + quote(parentKey);
    // A leading ! sorts descending and a leading # is merely dropped: !line gives order by line
    // DESC, #line gives order by line.
    if (order.startsWith(QLatin1Char('!')))
        sql += QStringLiteral(" order by ") + order.mid(1) + QStringLiteral(" DESC");
    else if (!order.isEmpty())
        sql += QStringLiteral(" order by ") + (order.startsWith(QLatin1Char('#')) ? order.mid(1) : order);
    const QString alias = QStringLiteral("sqlreload");
    // The remote rows are read completely before anything local is deleted, so a failed read
    // leaves the local table as it was.
    if (!sqlopen(sql, alias))
        return false;
    // Copied out and erased at once, so the working alias doesn't stay among the caller's cursors.
    const Cursor c = cursors[alias];
    cursors.erase(alias);
    // Only the local table's own columns are written, every value bound.
    QStringList names, marks;
    for (const QString& col : columns)
        if (col != QLatin1String("recno") && c.fields.indexOf(col) >= 0)
            names << QLatin1Char('"') + col + QLatin1Char('"'), marks << QStringLiteral("?");
    Transaction tx(local);
    local.exec(QStringLiteral("DELETE FROM \"%1\"").arg(table));
    const QString insert = QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                               .arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    for (const QSqlRecord& r : c.rows) {
        QVariantList values;
        // The names were quoted for the insert; the two quote marks are cut off again to find the
        // field in the remote record.
        for (const QString& n : names)
            values << r.value(n.mid(1, n.size() - 2));
        local.exec(insert, values);
    }
    tx.commit();
    return true;
}

// Reads the column descriptions that gendeclare expects, one row per column in name order. Passing
// hdl > 0 as `keep` leaves an open connection open and closes one made just for this.
QString Library::kavsql_readstruct(const QString& table, const QString& cursor) {
    const QString sql =
        QStringLiteral("select column_name as COLNAME, data_type as DTYPE, character_maximum_length as MAXLEN, "
                       "numeric_precision as PRCSN, numeric_scale as SCALE from information_schema.columns "
                       "where table_schema=database() and table_name=") +
        quote(table) + QStringLiteral(" order by COLNAME");
    const QString error = kavsqlexec(sql, cursor, ss_.hdl > 0);
    auto it = cursors.find(cursor);
    if (it != cursors.end()) {
        for (QSqlRecord& r : it->second.rows) {
            const QString type = r.value(QStringLiteral("DTYPE")).toString().toLower();
            // Without a precision, and with no scale either, gendeclare writes these types without
            // a size in brackets.
            if (type == QLatin1String("bit") || type == QLatin1String("datetime") || type == QLatin1String("timestamp"))
                r.setNull(QStringLiteral("PRCSN"));
        }
    }
    return error;
}

// Counts what a search by the same keyword and filter would list; the keyword is matched against
// the sort column, or unicode when none is given. A failed read also returns 0, and only the error
// message tells it from an empty table.
qint64 Library::kavsql_reccount(const QString& table, const QString& keywords, const QString& sortColumn,
                                const QString& filter) {
    const QString sort = sortColumn.isEmpty() ? QStringLiteral("unicode") : sortColumn.toLower();
    QStringList where;
    if (!keywords.trimmed().isEmpty())
        where << QStringLiteral("(") + sort + QStringLiteral(" like ") +
                     quote(QStringLiteral("%") + keywords.trimmed() + QStringLiteral("%")) + QStringLiteral(")");
    if (!filter.isEmpty())
        where << QStringLiteral("(") + filter + QStringLiteral(")");
    QString sql = QStringLiteral("select count(*) as rcnt from ") + table;
    if (!where.isEmpty())
        sql += QStringLiteral(" where ") + where.join(QStringLiteral(" and "));
    const QString alias = QStringLiteral("reccount");
    const QString error = kavsqlexec(sql, alias);
    auto it = cursors.find(alias);
    if (!error.isEmpty() || it == cursors.end() || it->second.rows.empty()) {
        cursors.erase(alias);
        if (voice_.errMsg)
            voice_.errMsg(QStringLiteral("errmsg.error_reading_sql_table"), error);
        return 0;
    }
    const qint64 n = it->second.rows.front().value(QStringLiteral("rcnt")).toString().toLongLong();
    cursors.erase(alias);
    return n;
}

// The rows stay in `cursors` under the fixed alias all_ac_detail for the caller to use.
bool Library::kavsql_view_all_ac_detail() {
    const QString error =
        kavsqlexec(QStringLiteral("select * from all_ac_detail_view"), QStringLiteral("all_ac_detail"));
    if (!error.isEmpty() && voice_.errMsg)
        voice_.errMsg(QStringLiteral("errmsg.error_reading_sql_table"), error);
    return cursors.count(QStringLiteral("all_ac_detail")) > 0;
}

// Needs a cursor filled by kavsql_readstruct. With prefix m, a decimal column price of precision
// 10 and scale 2 gives @mprice decimal(10,2), and a varchar column name of length 20 gives @mname
// varchar(20). Items follow the cursor's order, not that of `fields`.
QString Library::gendeclare(const QString& columnCursor, const QStringList& fields, const QString& prefix) {
    QStringList items;
    auto it = cursors.find(columnCursor);
    if (it != cursors.end()) {
        for (const QSqlRecord& r : it->second.rows) {
            const QString name = r.value(QStringLiteral("COLNAME")).toString();
            if (!findfld(fields, name))
                continue;
            const QString type = r.value(QStringLiteral("DTYPE")).toString();
            QString item = QLatin1Char('@') + prefix + name + QLatin1Char(' ') + type;
            // An int is declared bare although it has a precision. For other types a length is
            // preferred to precision and scale.
            if (type != QLatin1String("int")) {
                if (!r.isNull(QStringLiteral("MAXLEN")))
                    item += QStringLiteral("(%1)").arg(r.value(QStringLiteral("MAXLEN")).toString());
                else if (!r.isNull(QStringLiteral("PRCSN")) || !r.isNull(QStringLiteral("SCALE")))
                    item += QStringLiteral("(%1,%2)").arg(r.value(QStringLiteral("PRCSN")).toString(),
                                                          r.value(QStringLiteral("SCALE")).toString());
            }
            items << item;
        }
    }
    const QString list = items.join(QLatin1Char(','));
    if (voice_.status)
        voice_.status(list);
    return list;
}

QString Library::loadpass(const QString& userKey, const QStringList& items) {
    const QString alias = QStringLiteral("loadpass");
    if (!sqlopen(QStringLiteral("pwtran"), alias, QStringLiteral("item_code"), {},
                 QStringLiteral("parent_unicode=") + quote(userKey)))
        return {};
    const Cursor c = cursors[alias];
    cursors.erase(alias);
    QString rights;
    for (const QString& program : items) {
        // Each item adds exactly one character, found or not, so a flag's place in the string is
        // its item's place in `items`. The first row with the program's name decides.
        QChar flag(0); // a rights item without a remote row gives no right
        for (const QSqlRecord& r : c.rows) {
            if (r.value(QStringLiteral("prog_name")).toString().trimmed() == program.trimmed()) {
                flag = QChar(char16_t(r.value(QStringLiteral("flag")).toInt() & 0x7f));
                break;
            }
        }
        rights += flag;
    }
    // With no items the string would still be null, which stands for a failed read, so an empty
    // one is returned instead.
    return rights.isNull() ? QStringLiteral("") : rights;
}

} // namespace orl::sqlib
