/*
 * Moves rows between the database and table files. Both exports hand writeFile a function that
 * yields the rows slice by slice. The imports and the table update check the file first, throwing
 * Refusal if it does not fit, and then insert through insertRow. Once rows are being copied, an
 * export or import reports a failure in its Outcome, which explain fills, while updateTables
 * throws and relies on its one transaction to undo everything.
 */
#include "rules/transfer.h"

#include "base/text.h"
#include "rules/maintenance.h"
#include "rules/texts.h"
#include "store/tablefile.h"

#include <QDir>
#include <QFileInfo>

namespace orl::transfer {
namespace {

const QString NotTableFile = QStringLiteral("errmsg.not_table_file");

// Turns a StoreError from opening into a Refusal with the caller's message key and keeps the
// detail; other exceptions pass through unchanged.
std::unique_ptr<TableFile> openFile(const QString& path, const QString& refusalKey = NotTableFile) {
    try {
        return TableFile::open(path);
    } catch (const StoreError& e) {
        throw Refusal{refusalKey, e.detail()};
    }
}

// Stops at the first column the file lacks and names it. Callers run this before they write, so a
// wrong file leaves the tables as they were.
void require(const TableFile& f, const QStringList& columns) {
    for (const QString& c : columns)
        if (!f.has(c))
            throw Refusal{NotTableFile,
                          QDir::toNativeSeparators(f.path()) + QStringLiteral(" (no column ") + c + QLatin1Char(')')};
}

// The columns of `table` that the file also has, in the table's order, as the table names them.
QStringList shared(Database& db, const QString& table, const TableFile& f, bool withRecno) {
    // The names come from the schema and not from the file, because they are put into statement
    // text later. Without recno the database numbers the new rows itself; with it the rows keep
    // the numbers they have in the file.
    QStringList out;
    for (const QString& c : db.columns(table))
        if (f.has(c) && (withRecno || c != QLatin1String("recno")))
            out << c;
    return out;
}

// Text is stored without its trailing blanks.
QVariant stored(const QVariant& v) {
    return v.typeId() == QMetaType::QString ? QVariant(text::rtrim(v.toString())) : v;
}

// Inserts the values that are not null; a null takes the column's default, as a field the file lacks does.
void insertRow(Database& db, const QString& table, const QStringList& columns, const QVariantList& values) {
    // The three lists grow together, so the n-th mark always belongs to the n-th name and value.
    QStringList names, marks;
    QVariantList bound;
    for (int i = 0; i < columns.size(); ++i) {
        if (values[i].isNull())
            continue;
        names << columns[i];
        marks << QStringLiteral("?");
        bound << stored(values[i]);
    }
    // When every value is null no column is left to name, and an INSERT with an empty column list
    // is not valid SQL.
    if (names.isEmpty())
        db.exec(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table));
    else
        db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                bound);
}

// A StoreError has its own detail text for the log; any other exception has only what().
QString reason(const std::exception& e) {
    if (const auto* s = dynamic_cast<const StoreError*>(&e))
        return s->detail();
    return QString::fromUtf8(e.what());
}

// Why a row could not be copied, as a message key and what it names.
void explain(Outcome& o, const std::exception& e) {
    // Outcome::whole() looks at `failure` alone, so this line is what marks the copy as stopped;
    // `why` and `whyOf` are for the user.
    o.failure = reason(e);
    if (const auto* r = dynamic_cast<const RowRefusedError*>(&e)) {
        o.why = r->why() == RowRefusedError::Why::Duplicate ? QStringLiteral("errmsg.row_duplicate")
                                                            : QStringLiteral("errmsg.row_wrong_value");
        o.whyOf = r->column();
    } else if (dynamic_cast<const BusyError*>(&e)) {
        o.why = QStringLiteral("errmsg.row_busy");
    } else {
        // What the database or the file said, without the statement it said it of.
        o.why = QStringLiteral("errmsg.row_not_copied");
        const QString said = QString::fromUtf8(e.what());
        // The statement is taken to start at the last " [": "disk full [INSERT INTO goods ...]"
        // becomes " (disk full)". A message without that mark is shown whole.
        const qsizetype statement = said.lastIndexOf(QLatin1String(" ["));
        o.whyOf = QStringLiteral(" (%1)").arg(statement > 0 ? said.left(statement) : said);
    }
}

// Writes the rows `next` yields (a slice at a time, empty at the end) to a new file; nothing is left at
// `path` unless every row went in.
Outcome writeFile(Database& db, const QString& path, const QString& table, const QString& source, qint64 total,
                  const std::function<std::vector<Record>()>& next) {
    Outcome o;
    o.total = total;
    // From here on errors end up in the Outcome. The callers count their rows before this point,
    // so an error in that count is thrown to whoever asked for the export.
    try {
        const auto columns = declaredColumns(db, source);
        TableFileWriter out(path, table, columns);
        QVariantList values;
        for (auto rows = next(); !rows.empty(); rows = next())
            for (const Record& r : rows) {
                values.clear();
                // The values must follow the order of `columns`, with which the writer was opened.
                for (const auto& c : columns)
                    values << r.value(c.first);
                out.add(values);
                ++o.done;
            }
        // Reached only when every slice has been written; an exception earlier skips it, and no
        // file appears at `path`.
        out.commit();
    } catch (const std::exception& e) {
        explain(o, e);
    }
    return o;
}

} // namespace

QString Outcome::detail() const {
    // `failure` is filled in last, so a "%1" inside it is not mistaken for a place to fill.
    return QStringLiteral("%1/%2: %3").arg(done).arg(total).arg(failure);
}

QString told(Database& db, const Outcome& o) {
    // The message and `whyOf` go in with one arg() call, so a percent sign and digit in the
    // message text cannot be taken for the place of `whyOf`.
    return QStringLiteral("%1/%2: %3%4").arg(o.done).arg(o.total).arg(texts::message(db, o.why), o.whyOf);
}

Outcome exportDocuments(Database& db, const QString& path) {
    // Counts rows of the view, not documents, because writeFile counts `done` in rows too.
    const qint64 total = db.scalar(QStringLiteral("SELECT count(*) FROM export_view")).toLongLong();
    // A slice is a run of whole documents, so that the rows of one document stay together.
    qint64 after = 0;
    return writeFile(db, path, QStringLiteral("export_view"), QStringLiteral("export_view"), total, [&] {
        // Finds the highest recno among the next 500 headers. With headers 1 to 1200 the slices
        // end at 500, 1000 and 1200; after that max() over no rows is null, which ends the export.
        const QVariant last = db.scalar(
            QStringLiteral("SELECT max(recno) FROM (SELECT recno FROM ar_invoice WHERE recno > ? ORDER BY recno "
                           "LIMIT 500)"),
            {after});
        if (last.isNull())
            return std::vector<Record>{};
        // Selecting by header number and not by a row limit is what keeps a document from being
        // cut between two slices.
        auto rows = db.query(QStringLiteral("SELECT * FROM export_view WHERE h_recno > ? AND h_recno <= ? "
                                            "ORDER BY h_recno, l_recno"),
                             {after, last});
        // The next call starts behind this header. Without this step the same slice would come
        // again without end.
        after = last.toLongLong();
        return rows;
    });
}

Outcome exportGoods(Database& db, const QString& path) {
    const qint64 total = db.scalar(QStringLiteral("SELECT count(*) FROM goods")).toLongLong();
    qint64 after = 0;
    return writeFile(db, path, QStringLiteral("goods"), QStringLiteral("goods"), total, [&] {
        // Each slice starts after the last recno written: 5000 goods come as 2000, 2000, 1000 and
        // then an empty slice that ends the export.
        auto rows = db.query(QStringLiteral("SELECT * FROM goods WHERE recno > ? ORDER BY recno LIMIT 2000"), {after});
        if (!rows.empty())
            after = rows.back().recno();
        return rows;
    });
}

Outcome importDocuments(Database& db, const QString& path, const std::function<void(const QString&)>& status) {
    // Positions in this list are used below: v[0] is refno, v[1] is unicode, and the line's
    // columns start at v[9], which is header.size().
    static const QStringList header{"refno", "unicode", "date",  "act_code", "amount",
                                    "c_man", "c_time",  "e_man", "e_time"};
    static const QStringList line{"cust_code", "cust_name", "amt"};
    auto f = openFile(path);
    require(*f, header + line);
    Outcome o;
    o.total = f->rowCount();
    bool started = false, passOver = false;
    QVariant current;
    QString currentKey;
    try {
        f->eachRow(header + line, [&](const QVariantList& v) {
            // A change of refno starts a new document, so the rows of one document have to be
            // adjacent in the file, as exportDocuments writes them. `started` makes the first row
            // open a document even if its refno is null.
            if (!started || v[0] != current) {
                started = true;
                current = v[0];
                currentKey = v[1].toString();
                const QString refno = v[0].toString();
                // Decided once per document, before its own header goes in; asked again on the
                // second row, it would find that header and drop the remaining lines. The number
                // is compared without trailing blanks because insertRow stores it so.
                passOver =
                    db.scalar(QStringLiteral("SELECT count(*) FROM ar_invoice WHERE refno = ?"), {text::rtrim(refno)})
                        .toLongLong() > 0;
                if (passOver) {
                    if (status)
                        status(refno + QStringLiteral("duplicate"));
                } else {
                    Transaction tx(db);
                    // Only the first row of a document supplies the header; the header columns of
                    // its later rows are not read.
                    insertRow(db, QStringLiteral("ar_invoice"), header, v.mid(0, header.size()));
                    tx.commit();
                }
            }
            // A null cust_code means a document without lines: its header is kept and no line is
            // added.
            if (!passOver && !v[header.size()].isNull()) {
                if (status)
                    status(v[0].toString());
                Transaction tx(db);
                // The line is tied to its header by the key from the document's first row, put in
                // front of cust_code, cust_name and amt.
                insertRow(db, QStringLiteral("ar_invtran"), QStringList{"unicode"} + line,
                          QVariantList{currentKey} + v.mid(header.size()));
                tx.commit();
            }
            // Rows of passed-over documents count as done too, so `done` reaches `total` whenever
            // the whole file was read.
            ++o.done;
        });
    } catch (const std::exception& e) {
        explain(o, e);
    }
    return o;
}

Outcome importGoods(Database& db, const QString& path, bool onlyNew, const std::function<void()>& each) {
    auto f = openFile(path);
    // The name looked at is the table's name inside the file, not the file's name.
    if (f->table().compare(QLatin1String("goods"), Qt::CaseInsensitive) != 0)
        throw Refusal{QStringLiteral("errmsg.not_goods_file"), QDir::toNativeSeparators(path)};
    require(*f, {QStringLiteral("code")});
    // A row without a code could only be added as goods that nothing can find: the file is refused whole.
    qint64 row = 0, blank = 0;
    // A first pass over the codes alone, before any write. Rows are counted from 1, and only the
    // first blank one is remembered for the message.
    f->eachRow({QStringLiteral("code")}, [&](const QVariantList& v) {
        ++row;
        if (blank == 0 && v[0].toString().trimmed().isEmpty())
            blank = row;
    });
    if (blank > 0)
        throw Refusal{QStringLiteral("errmsg.import_code_blank"), QString::number(blank)};
    const QStringList columns = shared(db, QStringLiteral("goods"), *f, false);
    const int codeAt = static_cast<int>(columns.indexOf(QStringLiteral("code")));
    // `kept` and `keptAt` run in parallel: for the columns code, name, price, unit they hold the
    // assignments of code, name and unit, and the positions 0, 1 and 3.
    QStringList kept; // what overwrites an existing row: everything but its price
    QList<int> keptAt;
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i] != QLatin1String("price")) {
            kept << columns[i] + QStringLiteral(" = ?");
            keptAt << i;
        }
    Outcome o;
    o.total = f->rowCount();
    try {
        f->eachRow(columns, [&](const QVariantList& v) {
            // If several goods share the code, the one with the lowest recno is updated. A code
            // repeated in the file finds the row its first occurrence added.
            const QVariant found =
                db.scalar(QStringLiteral("SELECT recno FROM goods WHERE code = ? ORDER BY recno LIMIT 1"),
                          {v[codeAt].toString()});
            if (found.isNull()) {
                Transaction tx(db);
                insertRow(db, QStringLiteral("goods"), columns, v);
                tx.commit();
            } else if (!onlyNew) {
                QStringList set;
                QVariantList bound;
                // A null in the file leaves the present value alone. The list cannot end up empty,
                // because the first pass made sure that each row has a code, and an UPDATE needs
                // at least one assignment.
                for (int k = 0; k < keptAt.size(); ++k)
                    if (!v[keptAt[k]].isNull()) {
                        set << kept[k];
                        bound << stored(v[keptAt[k]]);
                    }
                // The recno goes last, since its mark stands behind all the assignments.
                bound << found;
                Transaction tx(db);
                db.exec(QStringLiteral("UPDATE goods SET %1 WHERE recno = ?").arg(set.join(QLatin1Char(','))), bound);
                tx.commit();
            }
            // Rows left alone because of `onlyNew` are counted as well.
            ++o.done;
            if (each)
                each();
        });
    } catch (const std::exception& e) {
        explain(o, e);
    }
    return o;
}

QString updateFile(const QString& folder, const QString& table) {
    const QDir dir(folder);
    const QString wanted = table + QStringLiteral(".DBF");
    // The exact name is preferred. Otherwise the first file in name order that differs only in
    // letter case is taken, so the choice is the same on every run.
    if (QFileInfo(dir.filePath(wanted)).isFile())
        return dir.filePath(wanted);
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    return {};
}

QStringList updateTables(Database& db, const QString& folder, const std::function<void(int)>& step,
                         const std::function<void(const QString&)>& file) {
    static const QString Refused = QStringLiteral("errmsg.update_file_refused");
    // One entry for each table of the update list, at the same index; a null `file` means the
    // folder has nothing for that table.
    struct Planned {
        std::unique_ptr<TableFile> file;
        QStringList columns;
    };
    const QStringList& tables = maintenance::updateTables();
    // Every file is looked at before any table changes.
    std::vector<Planned> plan(tables.size());
    for (int i = 0; i < tables.size(); ++i) {
        const QString path = updateFile(folder, tables[i]);
        if (path.isEmpty())
            continue;
        auto f = openFile(path, Refused);
        const QStringList& own = db.columns(tables[i]);
        // A column unknown to the table refuses the file, while a table column the file lacks is
        // accepted and takes its default in insertRow.
        for (const QString& c : f->columns())
            if (!own.contains(c, Qt::CaseInsensitive))
                throw Refusal{Refused, QDir::toNativeSeparators(path) + QStringLiteral(" (no column ") + c +
                                           QStringLiteral(" in ") + tables[i] + QLatin1Char(')')};
        plan[i].columns = shared(db, tables[i], *f, true);
        plan[i].file = std::move(f);
    }
    QStringList replaced;
    // Opened only after all files passed. An exception from here on, also one from `file` or
    // `step`, leaves before the commit, and the tables keep their old rows.
    Transaction tx(db);
    for (int i = 0; i < tables.size(); ++i) {
        if (Planned& p = plan[i]; p.file) {
            if (file)
                file(p.file->path());
            db.exec(QStringLiteral("DELETE FROM %1").arg(tables[i]));
            qint64 row = 0;
            try {
                p.file->eachRow(p.columns, [&](const QVariantList& v) {
                    // Counted before the insert, so that the message names the row that was
                    // refused and not the one before it.
                    ++row;
                    insertRow(db, tables[i], p.columns, v);
                });
            } catch (const BusyError&) {
                // Caught ahead of std::exception, so that a busy database reaches the caller as
                // such and not as a refusal of the file.
                throw;
            } catch (const DamagedError&) {
                throw;
            } catch (const std::exception& e) {
                // The file and its row, and why in the system's words; the database's own words go to the log.
                Outcome o;
                // This Outcome only carries the reason out of explain; its counts are not used.
                explain(o, e);
                qWarning("FILE_UPDATE: %s row %lld: %s", qPrintable(p.file->path()), row, qPrintable(o.failure));
                throw Refusal{QStringLiteral("errmsg.update_failed"), QStringLiteral("%1 #%2: %3%4")
                                                                          .arg(QDir::toNativeSeparators(p.file->path()))
                                                                          .arg(row)
                                                                          .arg(texts::message(db, o.why), o.whyOf)};
            }
            db.reindex(tables[i]);
            replaced << tables[i];
        }
        // Tables without a file are reported as well, so the progress runs to the end of the list.
        if (step)
            step(i + 1);
    }
    tx.commit();
    return replaced;
}

} // namespace orl::transfer
