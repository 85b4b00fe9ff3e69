#pragma once
// `sqlib`: working against a remote MySQL-speaking database through ODBC. Statements are built from
// local rows and cursors, run over one connection, and results come back as local cursors.
// Values reach a statement only through quote(); table, filter and order texts are fragments written
// by the calling code. Nothing goes to the clipboard, and the connection text is never shown.

#include "store/database.h"

#include <QDateTime>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>
#include <vector>

namespace orl::sqlib {

// The connection settings (`ssdsn`): hdl 0 at creation, above 0 while connected, -999 after a disconnect.
class SsDsn {
public:
    int hdl = 0;
    QString svr, db, uid, pwd;
    int port = 0; // 0: the driver's own port, as the connection text has none
    bool push();
    void pop();

private:
    QString svr_, db_, uid_, pwd_;
};

// "DRIVER=MySql ODBC 3.51 Driver;SERVER=…;DATABASE=…;UID=…;PWD=…", each value braced when it holds ; { or }.
QString connectionText(const SsDsn& ss);

// A local cursor: the columns of a result and its rows, with a current row.
struct Cursor {
    QSqlRecord fields;
    std::vector<QSqlRecord> rows;
    int current = 0;
    bool isOpen() const { return !fields.isEmpty() || !rows.empty(); }
    const QSqlRecord* row() const { return current >= 0 && current < int(rows.size()) ? &rows[current] : nullptr; }
};

// How the library speaks to the user: ErrMsg of the front counter, the status line, the bell.
struct Voice {
    std::function<void(const QString& key, const QString& detail)> errMsg;
    std::function<void(const QString& text)> status;
    std::function<void()> bell;
};

// The 70 marked characters, whose second Big5 byte is a backslash or a bar.
const QString& markedCharacters();
QString tran_mysql(const QString& text);
// An SQL literal: text trimmed, " doubled as '', \ doubled, markers added, in double quotes; numbers
// whole or with `decimals`; logicals 1 or 0; dates and times through convert_tz.
QString quote(const QVariant& value, int decimals = 0);
QString columnname(const QString& text);
QString noTrailingComma(const QString& text);
// The 1-based row of `name` among `fields` (letter case ignored), or 0.
int findfld(const QStringList& fields, const QString& name);
QString gensql_sprice(const QString& origin, const QString& customerCode, const QString& goodsCode);

class Library {
public:
    Library(SsDsn& ss, Voice voice, QString lang = QStringLiteral("C"));
    ~Library();

    // The local cursors by alias.
    std::map<QString, Cursor> cursors;

    QString kavsqlexec(const QString& statement, const QString& cursor = {}, bool keep = false);
    bool sqlopenblank(const QString& table, const QString& alias = {});
    bool sqlopen(const QString& tableOrSelect, const QString& alias, const QString& order = {},
                 const QString& keyword = {}, const QString& filter = {}, int page = 0, int pageSize = 0,
                 bool keep = false);
    bool sqldel(const QString& table, const QString& filter = {});
    bool sqladd(const QString& alias, const QString& table = {});
    // The delete and the inserts are one server transaction: the first failure undoes it and gives false.
    bool sqlupdate(const QString& alias, const QString& table, const QString& filter);
    bool sqlupdaterecord(int operation, const QString& alias, const QString& table = {});
    // Replaces every row of the local table with the remote rows of `parentKey`, in one transaction.
    bool sqlreload(Database& local, const QString& table, const QString& parentKey, const QString& order = {});
    void GENSQL_FETCHTABLE() {}
    QString gensql_addupdate(int operation, const QString& alias, const QString& table = {}) const;
    QString kavsql_readstruct(const QString& table, const QString& cursor);
    qint64 kavsql_reccount(const QString& table, const QString& keywords = {}, const QString& sortColumn = {},
                           const QString& filter = {});
    bool kavsql_view_all_ac_detail();
    QString gendeclare(const QString& columnCursor, const QStringList& fields, const QString& prefix);
    // The user's rights string: for each rights item (its program name, in the order of the string) the
    // flag of the remote row of that program, or no right (0) when there is none. Null when the read fails.
    QString loadpass(const QString& userKey, const QStringList& items);

private:
    bool connect();
    void disconnect();
    QString connectionName_;
    SsDsn& ss_;
    Voice voice_;
    QString lang_;
};

} // namespace orl::sqlib
